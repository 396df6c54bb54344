/*
 * Finds the scene that an element names under a key. It looks at the element itself first, then by
 * name among the object definitions of the loaded level.
 */
#include "Game/Base/cDefinitionScenes.h"

#include "Game/Base/cLevelResources.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaProp.h"
#include "gla/cGlaSet.h"

// Null while no level resources exist.
cGlaSet* levelObjectDefinitions() { return gLevelResources ? gLevelResources->objectsSet : nullptr; }

cGlaScene* findElementScene(const cGlaElement& element, const zString& key) {
    if (cGlaScene* own = element.getSceneProp(key))
        return own;
    const cGlaPropRefScene* reference = element.props.findExactly<cGlaPropRefScene>(key);
    // A scene-reference prop supplies the name; without one, a string prop of the same key does.
    const zString& name = reference ? reference->target : element.getStringProp(key);
    cGlaSet* definitions = levelObjectDefinitions();
    if (name.empty() || !definitions)
        return nullptr;
    return definitions->findScene(name);
}
