/*
 * Builds the status cluster's scene player from the state that firstState finds for SCENE in the
 * HUD set. It draws that scene under the renderable's offset, rotation and scale, and answers
 * element positions, logging each missing element name only once.
 */
#include "Game/UI/cCompassSet.h"

#include "Game/Base/cResourceLoader.h"
#include "Game/UI/cHudResources.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"

Z_DEFINE_CLASS(cCompassSet, zRenderable2)

const char16_t* const cCompassSet::SCENE = u"CompassSet";

cCompassSet::cCompassSet() {
    // With no HUD resources or no such state, the scene stays empty, so render draws nothing and
    // every position lookup reports a missing name.
    if (cGlaSceneState* state = cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, SCENE))
        scene = std::make_unique<cGlaControllerScene>(nullptr, state);
}

cCompassSet::~cCompassSet() = default;

zVec2f cCompassSet::elementPosition(const zString& name) const {
    const cGlaController* element = scene ? scene->findController(name) : nullptr;
    if (!element) {
        reportMissing(name);
        return zVec2f();
    }
    return zVec2f(element->positionX, element->positionY);
}

void cCompassSet::render(zGfx2D* gfx) {
    if (!scene)
        return;
    gfx->pushState();
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    scene->notifyChildControllersWithValue(gfx);
    gfx->popState();
}

void cCompassSet::reportMissing(const zString& name) const {
    // insert's second is true only for a name not yet in the set, so repeated lookups of one
    // missing name log a single line.
    if (m_missingReported.insert(name).second)
        logText(u"Status cluster: the scene has no [" + name + u"]");
}
