#include "Game/UI/menu/cMouseRenderable.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "core/math/zAABB2f.h"
#include "gfx2d/zGfx2D.h"
#include "platform/zEngine.h"
#include "render/zRenderEnums.h"

#include <cstring>

Z_DEFINE_CLASS(cMouseRenderable, zRenderable2)

namespace {

// The largest finite floats but one step: the cursor's bounds reach this far
// on every side, so no camera ever culls it.
float boundsLimit(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
const float kBoundsMin = boundsLimit(0xfeffffffu);
const float kBoundsMax = boundsLimit(0x7effffffu);

} // namespace

cMouseRenderable::cMouseRenderable() {
    setLocalRect(zAABB2f(kBoundsMin, kBoundsMin, kBoundsMax, kBoundsMax));
    markChanged();
    // Drawn in the camera's space: the mouse position is a screen position.
    setWorldSpace(true);
    if (zEngine* engine = zEngine::getInstance())
        engine->setCursorVisible(false);
}

cMouseRenderable::~cMouseRenderable() {
    if (gDisplaySettings && gDisplaySettings->mouseRenderable == this)
        gDisplaySettings->mouseRenderable = nullptr;
}

void cMouseRenderable::render(zGfx2D* gfx) {
    const zEngine* engine = zEngine::getInstance();
    // The layers drawn before may have left blending off.
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->pushTransform();
    if (cursorMode == MODE_POINTER) {
        zSprite* pointer = gCommonResources ? gCommonResources->cursorSprite : nullptr;
        if (pointer && engine && engine->isMouseInside()) {
            gfx->translate(-POINTER_HOT_SPOT_X, -POINTER_HOT_SPOT_Y);
            const zVec2i mouse = engine->getMousePosition();
            gfx->translate((float)mouse.x, (float)mouse.y);
            gfx->implDrawSprite(pointer, ALIGN_LEFT_TOP);
        }
    } else if (cursorMode == MODE_RETICULE) {
        if (zSprite* reticule = gCommonResources ? gCommonResources->reticuleSprite : nullptr) {
            gfx->translate(cursorPoint.x, cursorPoint.y);
            gfx->implDrawSprite(reticule, ALIGN_CENTRE);
        }
    }
    gfx->popTransform();
}

void setMouseCursorMode(int32_t mode) {
    if (gDisplaySettings && gDisplaySettings->mouseRenderable)
        gDisplaySettings->mouseRenderable->cursorMode = mode;
}
