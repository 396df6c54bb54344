/*
 * Builds a red polygon whose bounds keep it from culling, and draws it with an extra line from the
 * position of the world object holding it to the polygon's first point.
 */
#include "Game/Map/cInvalidPolygon.h"

#include "gfx2d/zGfx2D.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cInvalidPolygon, zRenderablePoly)
Z_REGISTER_CLASS(cInvalidPolygon, nullptr);

namespace {

const zRGBA kRed(255, 0, 0, 255);

} // namespace

cInvalidPolygon::cInvalidPolygon(const std::vector<zVec2f>& points) {
    setPoints(points);
    setLocalRect(zAABB2f(-kUnboundedExtent, -kUnboundedExtent, kUnboundedExtent, kUnboundedExtent));
    setColour(kRed);
}

void cInvalidPolygon::render(zGfx2D* gfx) {
    zRenderablePoly::render(gfx);
    // A polygon with no holder yet, or with no points, draws only its fill.
    const zWorld2Obj* holder = getWorldObj();
    if (!holder || getPoints().empty())
        return;
    const zVec2f& from = holder->getPosition();
    const zVec2f& to = getPoints().front();
    gfx->drawLine(from.x, from.y, to.x, to.y);
}
