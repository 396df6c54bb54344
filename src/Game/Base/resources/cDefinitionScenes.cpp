/*
 * Finds scenes that level elements name through properties and picks random named states from
 * them. findElementScene tries the element's own scene property, then a scene reference's target
 * or a text property's value looked up among the level object definitions held by gLevelResources.
 */
#include "Game/Base/resources/cDefinitionScenes.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zRandom.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaProp.h"
#include "gla/cGlaSet.h"

#include <vector>

cGlaSet* levelObjectDefinitions() { return gLevelResources ? gLevelResources->objectsSet : nullptr; }

cGlaScene* findElementScene(const cGlaElement& element, const zString& key) {
    // A scene property resolved in the element's own set wins over any name lookup.
    if (cGlaScene* own = element.getSceneProp(key))
        return own;
    const cGlaPropRefScene* reference = element.props.findExactly<cGlaPropRefScene>(key);
    const zString& name = reference ? reference->target : element.getStringProp(key);
    cGlaSet* definitions = levelObjectDefinitions();
    // Outside a level, or with an empty name, the lookup gives none.
    if (name.empty() || !definitions)
        return nullptr;
    return definitions->findScene(name);
}

cGlaSceneState* randomStateNamed(const cGlaScene& scene, const zString& name) {
    std::vector<cGlaSceneState*> states;
    scene.collectStatesNamed(name, states);
    if (states.empty())
        return nullptr;
    // Each matching state has an equal chance apart from the slight bias of the modulo.
    return states[(size_t)randomInt() % states.size()];
}
