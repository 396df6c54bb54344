#pragma once
// Shows, in the level, a traced collision outline that could not become a
// fixture: the filled polygon in red and a line from its holder to the
// polygon's first point. Never culled.

#include "world2D/zRenderablePoly.h"

#include <vector>

class cInvalidPolygon : public zRenderablePoly {
    Z_DECLARE_CLASS(cInvalidPolygon)
public:
    // Bounds this large on every side keep the polygon out of culling.
    static constexpr float kUnboundedExtent = 1.7014117e38f;

    explicit cInvalidPolygon(const std::vector<zVec2f>& points);

    void render(zGfx2D* gfx) override;
};
