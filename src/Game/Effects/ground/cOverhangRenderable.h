#pragma once
// One ground cell's share of an overhang: parts of the ground picture drawn
// a second time, above the objects, so that whatever passes under them is
// hidden. The level loader makes two per outline of the collision image's
// overhang value: the filled interior, opaque, and a blended band of the
// overhang length along the outline. addPolygon cuts each per cell and makes
// one renderable per cell reached, each on a holder that is never active.
// The renderable owns its mesh; the ground map lends the cell's sprite.

#include "Game/Effects/ground/cGroundCellRenderable.h"

#include <vector>

class zMultiSprite;
class zWorld2Layer;

class cOverhangRenderable : public cGroundCellRenderable {
    Z_DECLARE_CLASS(cOverhangRenderable)
public:
    static constexpr int32_t SORT_LAYER = 17;
    static const char16_t* const EFFECT_NAME;

    // Takes the mesh (shared 2D vertices); the cell centre is in pixels.
    cOverhangRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre, bool opaque);

    // With a width above 0 a band of that width along the outline (world
    // units), else the filled outline; nothing without a ground map.
    static void addPolygon(zMultiSprite* ground, zWorld2Layer& layer, const std::vector<zVec2f>& outline,
                           bool opaque, float width);

protected:
    void mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) override;
};
