/*
 * Builds a hiding area from a level element, whose first scene state gives both its static body
 * and its renderable. Contacts go through applyHidingContact and set occupied, and each update
 * steps the renderable's alpha toward the matching target.
 */
#include "Game/Level/cHidingArea.h"

#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Level/cHiding.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"

#include <algorithm>

Z_DEFINE_CLASS(cHidingArea, cVorlashObject)
Z_REGISTER_CLASS(cHidingArea, nullptr);

namespace {

const zString kSceneProperty = u"Scene";

// Null for a missing scene and for one without states; the constructor treats both alike.
cGlaSceneState* firstStateOf(cGlaScene* scene) {
    return scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
}

} // namespace

cHidingArea::cHidingArea(const cGlaElementGameObj& element) : m_hideValue(HIDE_VALUE) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHidingArea, zEventUpdate>(this, &cHidingArea::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHidingArea, zEventContact2>(this, &cHidingArea::onContact)));
    cGlaSceneState* state = firstStateOf(findElementScene(element, kSceneProperty));
    if (state)
        buildStaticPhysics(state);
    else
        logPrintf(u"Hiding Area [%s]: no scene with a state in its \"Scene\"; it hides nothing",
                  element.getName().c_str());
    // The rotation is negated as it is turned from degrees to radians, so the element's angle runs
    // the other way from the object's.
    setTransform(element.position.valueAt(0), -element.rotation.valueAt(0) * Z_DEGREES_TO_RADIANS);
    if (state) {
        renderable = new zGlaAnimRenderable(state);
        renderable->setSortLayer(SORT_LAYER);
        addComponent(renderable);
    }
}

void cHidingArea::onContact(zEventContact2* event) {
    switch (applyHidingContact(*this, *event, m_hideValue)) {
    case cHidingChange::HIDDEN:
        occupied = true;
        break;
    case cHidingChange::SHOWN:
        occupied = false;
        break;
    case cHidingChange::NONE:
        break;
    }
}

void cHidingArea::onUpdate(zEventUpdate*) {
    if (!renderable)
        return;
    const int32_t alpha = renderable->getColour().a;
    int32_t faded = alpha;
    // Example: occupied at 255 goes 245, 235 and on to 135, then clamps to 128 on the thirteenth
    // update; below 128 it jumps straight to 128. Unoccupied, 128 climbs to 248 and then clamps to
    // 255.
    if (occupied && alpha != OCCUPIED_ALPHA)
        faded = alpha > OCCUPIED_ALPHA ? std::max(alpha - FADE_STEP, OCCUPIED_ALPHA) : OCCUPIED_ALPHA;
    else if (!occupied && alpha != OPAQUE_ALPHA)
        faded = std::min(alpha + FADE_STEP, OPAQUE_ALPHA);
    // Writes only on a change, and sets the colour to white with the new alpha.
    if (faded != alpha)
        renderable->setColour(zRGBA(255, 255, 255, (uint8_t)faded));
}
