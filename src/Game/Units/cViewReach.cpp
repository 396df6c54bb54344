/*
 * Tests a point against the camera's visible box grown by a margin. With view x from 0 to 100 and
 * margin 10, x from -10 to 110 passes.
 */
#include "Game/Units/cViewReach.h"

#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

bool isWithinView(const zWorld2Layer* layer, const zVec2f& point, float margin) {
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    // Unlike isInCameraView, having no camera here means nothing is in view.
    if (!camera)
        return false;
    const zAABB2f& view = camera->getViewAabb();
    return point.x >= view.minX - margin && point.x <= view.maxX + margin && point.y >= view.minY - margin &&
           point.y <= view.maxY + margin;
}
