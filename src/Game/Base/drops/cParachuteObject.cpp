/*
 * Drives the canopy of an object falling under a parachute. The constructor makes two animation
 * components from one scene, a canopy and a darkened copy used as its shadow, both hidden and
 * turned to the same random angle. World initialisation scales the shadow and takes sort layers
 * from the shared counter gParachuteDrawOrder, then lowers the counter, so later parachute objects
 * draw below earlier ones. Each update opens the canopy once the object is low enough, brakes the
 * fall when the opening animation ends, and keeps the canopy scaled to the sprite. onLanded starts
 * the folding, and a later update hides the canopy, calls onCanopyFolded and may restart the
 * counter.
 */
#include "Game/Base/drops/cParachuteObject.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zWorld2Layer.h"

// Abstract, because subclasses must supply onCanopyFolded.
Z_DEFINE_ABSTRACT_CLASS(cParachuteObject, cDepthObject)
Z_REGISTER_CLASS(cParachuteObject, nullptr);

// Shared by every parachute object: each world initialisation takes the current value as its
// sprite layer and then decrements it.
int32_t gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;

const char16_t* const cParachuteObject::PARACHUTE_SCENE = u"Parachute";
const char16_t* const cParachuteObject::PARATROOPER_SCENE = u"Paratrooper";

namespace {
// Black at alpha 64, so the shadow copy of the canopy shows as a faint dark patch.
const zRGBA kCanopyShadowColour(0, 0, 0, 64);
// The draw order a parachute object never resets from.
constexpr int32_t kKeptDrawOrder = 3;

// Picks the paratrooper or plain parachute scene from the level's object set. It returns null when
// there are no level resources or no set, and both canopy renderables are then built on a null
// scene.
cGlaScene* canopyScene(bool isParatrooper) {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    if (!definitions)
        return nullptr;
    return definitions->findScene(isParatrooper ? cParachuteObject::PARATROOPER_SCENE
                                                : cParachuteObject::PARACHUTE_SCENE);
}

// A missing controller counts as stopped, so a canopy with nothing playing opens at once on its
// first low update.
bool stopped(const zGlaAnimRenderable& animation) {
    const cGlaControllerScene* player = animation.getCurrentController();
    return !player || !player->isPlaying();
}

} // namespace

// m_drawOrder takes one below the counter at construction time; it is only compared with
// kKeptDrawOrder when the canopy folds.
cParachuteObject::cParachuteObject(bool isParatrooper) : m_drawOrder(gParachuteDrawOrder - 1) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cParachuteObject, zEventWorldInitialise>(
        this, &cParachuteObject::onWorldInitialiseParachute)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cParachuteObject, zEventUpdate>(this, &cParachuteObject::onUpdateParachute)));
    cGlaScene* scene = canopyScene(isParatrooper);
    // One angle for both renderables, so the shadow lines up with the canopy it copies.
    const float angle = Z_TWO_PI * randomUnit();
    m_canopy = new zGlaAnimRenderable(scene);
    m_canopy->setVisible(false);
    m_canopy->setRotation(angle);
    // The shadow's sort layer here holds only until world initialisation, which gives every
    // parachute's shadow a new layer.
    m_canopyShadow = new zGlaAnimRenderable(scene);
    m_canopyShadow->setColour(kCanopyShadowColour);
    m_canopyShadow->setSortLayer(CANOPY_SHADOW_SORT_LAYER);
    m_canopyShadow->setVisible(false);
    m_canopyShadow->setRotation(angle);
    addComponent(m_canopy);
    addComponent(m_canopyShadow);
}

// The base initialisation runs first; only then are the sprite, shadow and baseScale read.
void cParachuteObject::onWorldInitialiseParachute(zEventWorldInitialise* event) {
    cDepthObject::onWorldInitialise(event);
    zRenderable2* look = activeSprite();
    zRenderable2* lookShadow = activeShadow();
    if (lookShadow)
        lookShadow->setScale(baseScale);
    // Example: baseScale 0.5 gives a ratio of 2, so a sprite at scale 0.5 gets a canopy at 1. A
    // baseScale of 0 gives a ratio of 0 instead of dividing by zero.
    m_canopyScaleRatio = baseScale != 0.0f ? m_canopyBaseScale / baseScale : 0.0f;
    if (lookShadow)
        m_canopyShadow->setScale(m_canopyScaleRatio * lookShadow->getScale().x, m_canopyScaleRatio * lookShadow->getScale().y);

    // Example: with the counter at 4, the sprite gets layer 4, the canopy 3 and the shadows 2, and
    // the next object starts from 3.
    const int32_t ownLayer = gParachuteDrawOrder;
    --gParachuteDrawOrder;
    if (look)
        look->setSortLayer(ownLayer);
    m_canopy->setSortLayer(ownLayer - 1);
    // Every parachute object in the layer, this one included, moves its shadow to two below this
    // object's layer, so all canopy shadows share one layer under the newest canopy.
    if (zWorld2Layer* layer = getLayer()) {
        std::vector<zWorld2Obj*> parachutes;
        layer->getObjectsOfClass(cParachuteObject::getStaticClass(), parachutes);
        for (zWorld2Obj* each : parachutes)
            static_cast<cParachuteObject*>(each)->m_canopyShadow->setSortLayer(ownLayer - 2);
    }
}

void cParachuteObject::onUpdateParachute(zEventUpdate* event) {
    cDepthObject::onUpdate(event);
    // The base update may have deleted the object; nothing below may touch it then.
    if (isDeleted())
        return;
    zRenderable2* look = activeSprite();
    zRenderable2* lookShadow = activeShadow();
    // The canopy stage runs only at or below m_canopyHeight and only before landing.
    if (height <= m_canopyHeight && !landed) {
        // Done once: show both canopy renderables, start their opening, and hide the object's own
        // shadow, which the canopy shadow replaces.
        if (!m_canopyShown) {
            m_canopyShown = true;
            m_canopy->setVisible(true);
            m_canopyShadow->setVisible(true);
            m_canopy->play(false, CANOPY_SPEED);
            m_canopyShadow->play(false, CANOPY_SPEED);
            if (lookShadow)
                lookShadow->setVisible(false);
        }
        // The brake is applied once, when the opening animation ends. Example: a vertical speed of
        // 50 becomes 10.
        if (!m_canopyOpen && stopped(*m_canopy)) {
            m_canopyOpen = true;
            gravity *= CANOPY_BRAKE;
            verticalSpeed *= CANOPY_BRAKE;
        }
        if (look)
            m_canopy->setScale(m_canopyScaleRatio * look->getScale().x, m_canopyScaleRatio * look->getScale().y);
        if (lookShadow) {
            m_canopyShadow->setScale(m_canopyScaleRatio * lookShadow->getScale().x,
                                   m_canopyScaleRatio * lookShadow->getScale().y);
            m_canopyShadow->setOffset(lookShadow->getOffset().x, lookShadow->getOffset().y);
        }
    }
    // Folding is finished once the object has landed and the folding animation has stopped. The
    // canopy must have opened first, so an object that lands before its canopy opens never reaches
    // onCanopyFolded.
    if (m_canopyOpen && landed && stopped(*m_canopy)) {
        m_canopy->setVisible(false);
        m_canopyShadow->setVisible(false);
        m_canopyOpen = false;
        onCanopyFolded();
        zWorld2Layer* layer = getLayer();
        // getClass() is the subclass's class, so only the first object of that same class in the
        // layer restarts the counter. An object made while the counter was 4 (m_drawOrder 3) never
        // restarts it.
        if (layer && layer->getFirstObjectOfClass(getClass()) == this && m_drawOrder != kKeptDrawOrder)
            gParachuteDrawOrder = FIRST_DRAW_ORDER;
    }
}

// Setting landed ends the canopy stage in onUpdateParachute; the folding animation then runs until
// that update sees it stop.
void cParachuteObject::onLanded() {
    landed = true;
    // The second state of the canopy scene, when it has one, is its folding.
    for (zGlaAnimRenderable* animation : {m_canopy, m_canopyShadow}) {
        // With no state, or a scene of a single state, the current animation is replayed at
        // CANOPY_SPEED instead of switching to the folding.
        cGlaSceneState* shown = animation->getState();
        cGlaScene* scene = shown ? shown->getScene() : nullptr;
        if (scene && scene->getStates().size() > 1)
            animation->setState(scene->getStates()[1].get());
        animation->play(false, CANOPY_SPEED);
    }
}
