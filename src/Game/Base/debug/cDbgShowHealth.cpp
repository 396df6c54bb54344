/*
 * A debug renderable that draws, in green, the whole part of the hit points of the game object it
 * belongs to. On any other object it draws nothing.
 */
#include "Game/Base/debug/cDbgShowHealth.h"

#include "Game/Base/settings/cWorldScale.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DHost.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cDbgShowHealth, zRenderable2)
Z_REGISTER_CLASS(cDbgShowHealth, nullptr);

namespace {

const zRGBA kColour(0, 255, 0, 255);
const int32_t kAlphaBlend = 1;
// The text is drawn at 1.5 pixels per font pixel, at 32 pixels per unit.
const float kTextScale = 1.5f / WORLD_PIXELS_PER_UNIT;
// The largest float below 2^31: whole parts beyond it are clamped.
const float kLargestWhole = 2147483520.0f;

// Clamps, then truncates toward zero: 42.9 gives 42, -1.5 gives -1, 3e9 gives 2147483520 and NaN
// gives 0. The clamp keeps the cast inside the int32 range.
int32_t wholePart(float value) {
    if (std::isnan(value))
        return 0;
    return (int32_t)std::max(-kLargestWhole, std::min(kLargestWhole, value));
}

} // namespace

cDbgShowHealth::cDbgShowHealth() {
    setLocalRect(zAABB2f(0.0f, 0.0f, 1.0f, 1.0f));
    setSortLayer(SORT_LAYER);
}

zString cDbgShowHealth::getText() const {
    const cVorlashObject* object = castToVorlashObject(getWorldObj());
    // Empty when the owner is not a game object.
    return object ? formatString(u"%d", wholePart(object->hitPoints)) : zString();
}

void cDbgShowHealth::render(zGfx2D* gfx) {
    const cVorlashObject* object = castToVorlashObject(getWorldObj());
    if (!object)
        return;
    // State is pushed here and popped in reverse order after the text is drawn.
    gfx->pushColour();
    gfx->pushLayer();
    gfx->pushTransform();
    gfx->layer = getSortLayer();
    // Turns the text by the negative of the object's angle.
    gfx->rotate(-object->getAngle());
    gfx->scale(kTextScale, kTextScale);
    gfx->colour = kColour;
    gfx->setBlendMode(kAlphaBlend);
    if (zGfx2DHost* host = zGfx2DHost::getInstance())
        gfx->setFont(host->getDebugFont());
    gfx->drawTextAt(zVec2f(), ALIGN_CENTRE, getText());
    gfx->popTransform();
    gfx->popLayer();
    gfx->popColour();
}
