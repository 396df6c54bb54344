/*
 * Builds one stick's ring and knob as sprite components of this object. Each update turns the ring
 * by the knob offset's angle and moves the knob to that offset, so knobOffset is the only input it
 * reads.
 */
#include "Game/UI/hud/cCircleRenderable.h"

#include "Game/UI/hud/cStickImages.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zRenderableSprite.h"

Z_DEFINE_CLASS(cCircleRenderable, zWorld2Obj)
Z_REGISTER_CLASS(cCircleRenderable, nullptr);

namespace {

// Both sprites share one sort layer; with no stick images they are made without an image.
zRenderableSprite* makeStickSprite(zSprite* image) {
    auto* sprite = new zRenderableSprite(image);
    sprite->setSortLayer(cCircleRenderable::SORT_LAYER);
    return sprite;
}

} // namespace

cCircleRenderable::cCircleRenderable(bool isMoveStick)
    : ring(makeStickSprite(gStickImages ? gStickImages->ring : nullptr)),
      knob(makeStickSprite(gStickImages ? (isMoveStick ? gStickImages->driveKnob : gStickImages->fireKnob)
                                        : nullptr)),
      isMoveStick(isMoveStick) {
    addComponent(ring);
    addComponent(knob);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cCircleRenderable, zEventUpdate>(this, &cCircleRenderable::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cCircleRenderable, zEventWorldInitialise>(
        this, &cCircleRenderable::onWorldInitialise)));
}

cCircleRenderable::~cCircleRenderable() = default;

void cCircleRenderable::setSpritesVisible(bool visible) {
    ring->setVisible(visible);
    knob->setVisible(visible);
}

bool cCircleRenderable::areSpritesVisible() const {
    return ring->isVisible() && knob->isVisible();
}

void cCircleRenderable::onWorldInitialise(zEventWorldInitialise*) {}

void cCircleRenderable::onUpdate(zEventUpdate*) {
    // zVec2f::angle answers 0 for the zero vector.
    ring->setRotation(knobOffset.angle());
    // The knob's offset is relative to the object, so a knobOffset of (30, 0) puts it 30 units
    // right of the ring's centre.
    knob->setOffset(knobOffset.x, knobOffset.y);
}
