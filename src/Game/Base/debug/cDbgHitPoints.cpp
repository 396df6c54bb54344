/*
 * A debug renderable that shows a number in red. Each update moves its owning world object up, and
 * it deletes that object once the age reaches the lifetime. Its text fades from full alpha to none
 * as the age grows.
 */
#include "Game/Base/debug/cDbgHitPoints.h"

#include "Game/Base/settings/cWorldScale.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DHost.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cDbgHitPoints, zRenderable2)
Z_REGISTER_CLASS(cDbgHitPoints, nullptr);

namespace {

const zRGBA kColour(255, 0, 0, 255);
const int32_t kAlphaBlend = 1;
// The text is drawn at 1.5 pixels per font pixel, at 32 pixels per unit.
const float kTextScale = 1.5f / WORLD_PIXELS_PER_UNIT;
const int32_t kFullAlpha = 255;

} // namespace

cDbgHitPoints::cDbgHitPoints(float value)
    : m_text(value < 1.0f ? formatString(u"%.1f", (double)value) : formatString(u"%d", (int32_t)value)) {
    setLocalRect(zAABB2f(0.0f, 0.0f, 1.0f, 1.0f));
    setSortLayer(SORT_LAYER);
    setColour(kColour);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cDbgHitPoints, zEventUpdate>(this, &cDbgHitPoints::onUpdate)));
}

uint8_t cDbgHitPoints::getAlpha() const {
    // Scales age over lifetime into 0 to -255, truncates, subtracts one and wraps into a byte. Age
    // 0 gives -1, so 255. Half the lifetime gives -128, so 128. The full lifetime gives -256, so
    // 0.
    return (uint8_t)((int32_t)(getAge() / m_lifetime * -(float)kFullAlpha) - 1);
}

void cDbgHitPoints::onUpdate(zEventUpdate* event) {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // The rise is a fixed step per update, not scaled by the time step.
    owner->setPosition(owner->getPosition() + zVec2f(0.0f, -RISE_PER_STEP));
    m_age += (double)event->timeStep;
    // Deleting the owner at or past the lifetime removes this text with it.
    if (m_lifetime <= m_age)
        owner->deleteObject();
}

void cDbgHitPoints::render(zGfx2D* gfx) {
    if (zGfx2DHost* host = zGfx2DHost::getInstance())
        gfx->setFont(host->getDebugFont());
    // Layer, colour and transform are pushed here and popped in reverse order, so the drawing
    // state returns to what it was.
    gfx->pushLayer();
    gfx->pushColour();
    gfx->pushTransform();
    gfx->setBlendMode(kAlphaBlend);
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x * kTextScale, getScale().y * kTextScale);
    const zRGBA& colour = getColour();
    // Keeps the set colour but replaces its alpha with the faded one.
    gfx->colour = zRGBA(colour.r, colour.g, colour.b, getAlpha());
    gfx->drawTextAt(zVec2f(), ALIGN_CENTRE, m_text);
    gfx->popTransform();
    gfx->popColour();
    gfx->popLayer();
}
