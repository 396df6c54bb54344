/*
 * Recognises objective elements by a case-insensitive match of the template name. For each one it
 * builds a named objective, with a script component when the element names a script.
 */
#include "Game/Level/cObjectiveFactory.h"

#include "Game/Level/cObjective.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "scripting/zScriptComponent.h"

namespace {

const char16_t* const kObjectiveTemplate = u"Objective";
const char16_t* const kScriptProperty = u"Script";

} // namespace

bool isObjectiveElement(const cGlaElement& element) {
    // An element without a template is never an objective.
    return element.glaTemplate && compareNoCase(element.glaTemplate->name, kObjectiveTemplate) == 0;
}

cObjective* createObjective(const cGlaElement& element) {
    auto* objective = new cObjective();
    objective->setName(element.getName());
    if (zScript* script = element.getScriptProp(kScriptProperty))
        objective->addComponent(new zScriptComponent(script));
    return objective;
}
