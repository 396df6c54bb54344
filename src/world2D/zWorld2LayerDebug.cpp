// The layer's debug views: the grid and the activation boxes.

#include "world2D/zWorld2Layer.h"

#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DHost.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

namespace {

const zRGBA kGridColour(255, 255, 255, 128);
const zRGBA kActivationColour(0, 255, 0, 128);
const zRGBA kDeactivationColour(255, 0, 0, 128);
// Labels: the y value right of a crossing, the x value below it.
const uint32_t kRowLabelAlignment = ALIGN_BOTTOM;
const uint32_t kColumnLabelAlignment = ALIGN_LEFT;
// A view this many cells across draws no grid: the lines would fill it.
const float kMaxGridLines = 512.0f;

// The multiple of the cell size that v rounds to, away from zero at halves.
float snapToCell(float v, float cell) {
    const float shifted = std::fabs(v) + cell * 0.5f;
    return std::copysign(shifted - std::fmod(shifted, cell), v);
}

zRect2f toRect(const zAABB2f& box) {
    return zRect2f(box.minX, box.minY, box.maxX, box.maxY);
}

} // namespace

void zWorld2Layer::drawDebug(zGfx2D& gfx, const zWorld2Camera& camera) {
    const float cell = m_debugGridSize;
    if (!m_debugGridEnabled || !(cell > 0.0f))
        return;
    const zAABB2f& view = camera.getViewAabb();
    const float half = cell * 0.5f;
    const float x0 = snapToCell(view.minX - half, cell), x1 = snapToCell(view.maxX + half, cell);
    const float y0 = snapToCell(view.minY - half, cell), y1 = snapToCell(view.maxY + half, cell);
    const float columns = std::round((x1 - x0) / cell), rows = std::round((y1 - y0) / cell);
    if (!(columns >= 0.0f && rows >= 0.0f && columns <= kMaxGridLines && rows <= kMaxGridLines))
        return;

    gfx.pushColour();
    gfx.colour = kGridColour;
    if (zGfx2DHost* host = zGfx2DHost::getInstance())
        gfx.setFont(host->getDebugFont());
    const float zoom = camera.getZoom();
    const float textScale = zoom > 0.0f ? 1.0f / zoom : 1.0f;
    auto label = [&gfx, textScale](float x, float y, uint32_t alignment, float value) {
        gfx.pushTransform();
        gfx.translate(x, y);
        gfx.scale(textScale, textScale);
        gfx.drawTextAt(zVec2f(), alignment, formatString(u"%f", (double)value));
        gfx.popTransform();
    };
    for (int32_t i = 0; i <= (int32_t)columns; ++i) {
        const float x = x0 + (float)i * cell;
        gfx.drawLine(x, y0, x, y1);
    }
    for (int32_t j = 0; j <= (int32_t)rows; ++j) {
        const float y = y0 + (float)j * cell;
        gfx.drawLine(x0, y, x1, y);
        for (int32_t i = 0; i <= (int32_t)columns; ++i) {
            const float x = x0 + (float)i * cell;
            label(x + half, y, kRowLabelAlignment, y);
            label(x, y + half, kColumnLabelAlignment, x);
        }
    }
    gfx.popColour();
}

void zWorld2Layer::drawActivationDebug(zGfx2D& gfx) {
    forEachActiveObject([&gfx](zWorld2Obj* object) { gfx.drawRect(toRect(object->getActivationBox())); });
    gfx.pushColour();
    gfx.colour = kActivationColour;
    gfx.drawRect(toRect(m_activationRect));
    gfx.colour = kDeactivationColour;
    gfx.drawRect(toRect(m_deactivationRect));
    gfx.popColour();
}
