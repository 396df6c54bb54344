/*
 * Keeps one maker function per definition template name and sends object creation through it.
 * installBaddyMaker accepts only the five names makesObjects knows, so the map never holds another
 * key. createBaddyFromDef reads the definition's template name, checks it and calls that
 * template's maker. spawnBaddy works out a level element's placement and definition scene, then
 * hands them to createBaddyFromDef on the enemy team. Makers must be installed before the first
 * spawn, or creation logs an error and gives none.
 */
#include "Game/Base/objects/cBaddyFactory.h"

#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaSet.h"

#include <map>

const char16_t* const BADDY_TEMPLATE_BUILDING = u"Building - Def";
const char16_t* const BADDY_TEMPLATE_SOLDIER = u"Soldier - Def";
const char16_t* const BADDY_TEMPLATE_VEHICLE = u"Vehicle - Def";
const char16_t* const BADDY_TEMPLATE_TRAIN = u"Train - Def";
const char16_t* const BADDY_TEMPLATE_PLANE = u"Plane - Def";

namespace {

const char16_t* const kErrorCaption = u"Creating Object Error";
const char16_t* const kErrorText = u"Object def of type [%s] has not been implemented.";
const char16_t* const kBaddyPrefix = u"Baddy - ";
const char16_t* const kVehicleTemplate = u"Vehicle";
const char16_t* const kSceneProperty = u"Scene";
// Scene rotations are degrees; placed objects take the negated rotation.

std::map<zString, cBaddyMaker>& makers() {
    // A function-local static is built on first use, so makers installed from other files at
    // start-up always find the map in place.
    static std::map<zString, cBaddyMaker> s_makers;
    return s_makers;
}

// Only a whole-name match counts: "Baddy - Soldier - Def" is none of the five.
bool makesObjects(const zString& templateName) {
    for (const char16_t* name : {BADDY_TEMPLATE_BUILDING, BADDY_TEMPLATE_SOLDIER, BADDY_TEMPLATE_VEHICLE,
                                 BADDY_TEMPLATE_TRAIN, BADDY_TEMPLATE_PLANE})
        if (templateName == name)
            return true;
    return false;
}

// A missing template gives an empty name, which matches no maker template, so every caller refuses
// it.
zString templateNameOf(const cGlaTemplate* glaTemplate) { return glaTemplate ? glaTemplate->name : zString(); }

// The element's position and rotation (degrees) at the first frame.
void placementOf(const cGlaElement& element, zVec2f& position, float& degrees) {
    // Both outputs are reset first, so an element of neither kind is placed at the origin with no
    // turn; an element of both kinds gets both values.
    position = zVec2f();
    degrees = 0.0f;
    if (const cGlaElementPos* placed = zDynamicCast<cGlaElementPos>(&element))
        position = placed->position.valueAt(0);
    if (const cGlaElementGameObj* turned = zDynamicCast<cGlaElementGameObj>(&element))
        degrees = turned->rotation.valueAt(0);
}

} // namespace

bool installBaddyMaker(const zString& templateName, cBaddyMaker maker) {
    if (!makesObjects(templateName)) {
        logPrintf(u"ERROR: no object is made from definitions of type [%s]; maker refused", templateName.c_str());
        return false;
    }
    // Installing for a template that already has a maker replaces it; removing one that has none
    // changes nothing and still answers true.
    if (maker)
        makers()[templateName] = std::move(maker);
    else
        makers().erase(templateName);
    return true;
}

cBaddyMaker getBaddyMaker(const zString& templateName) {
    const auto found = makers().find(templateName);
    return found != makers().end() ? found->second : cBaddyMaker();
}

cVorlashObject* createBaddyFromDef(cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
    if (!definition)
        return nullptr;
    const zString templateName = templateNameOf(definition->glaTemplate);
    // An unknown template shows a box to the user, while a known template without a maker is only
    // logged.
    if (!makesObjects(templateName)) {
        showMessageBox(kErrorCaption, formatString(kErrorText, templateName.c_str()));
        return nullptr;
    }
    const auto found = makers().find(templateName);
    if (found == makers().end()) {
        logPrintf(u"ERROR: no maker installed for object definitions of type [%s]", templateName.c_str());
        return nullptr;
    }
    // The maker's pointer is returned as it is and may be none; the caller adds the object to a
    // layer.
    return found->second(definition, position, angle, team);
}

cVorlashObject* spawnBaddy(cGlaElement* element) {
    if (!element)
        return nullptr;
    zVec2f position;
    float degrees = 0.0f;
    placementOf(*element, position, degrees);
    // Degrees become radians with the sign flipped: a scene rotation of 90 gives about -1.5708.
    const float angle = degrees * -Z_DEGREES_TO_RADIANS;
    const zString templateName = templateNameOf(element->glaTemplate);
    cGlaScene* definition = nullptr;
    const zString prefix(kBaddyPrefix);
    // "Baddy - Tank" looks up "Tank": substr drops exactly the prefix's eight characters.
    if (startsWith(templateName, prefix)) {
        cGlaSet* definitions = levelObjectDefinitions();
        definition = definitions ? definitions->findScene(templateName.substr(prefix.size())) : nullptr;
    } else if (templateName == kVehicleTemplate) {
        definition = findElementScene(*element, kSceneProperty);
    }
    if (!definition)
        return nullptr;
    // Every object spawned from a level element goes to the enemy team, whatever the element
    // holds.
    return createBaddyFromDef(definition, position, angle, cVorlashObject::TEAM_ENEMY);
}
