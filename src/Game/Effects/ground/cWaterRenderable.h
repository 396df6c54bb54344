#pragma once
// One ground cell's piece of a level's water: a static mesh over that cell
// that redraws the ground image under it through the water effect, with two
// scrolling normal maps and a shore alpha per vertex (255 inside the
// outline, 0 on the shore line one unit outside it). The level loader hands
// every water outline to addPolygon, which cuts it per cell and makes one
// renderable per cell reached, each on its own holder object, plus one
// shore sensor per outline. The renderable owns its mesh; the ground map
// lends the cell's sprite.

#include "Game/Effects/ground/cGroundCellRenderable.h"

#include <vector>

class cGlaElementZone;
class zMultiSprite;
class zWorld2Layer;

class cWaterRenderable : public cGroundCellRenderable {
    Z_DECLARE_CLASS(cWaterRenderable)
public:
    static constexpr int32_t SORT_LAYER = 63;
    // How far the shore band reaches beyond the outline (world units).
    static constexpr float SHORE_WIDTH = 1.0f;
    static constexpr float UPDATES_PER_SECOND = 60.0f;
    static const char16_t* const EFFECT_NAME;
    static const char16_t* const NORMAL_MAP_NAME;
    static const char16_t* const SECOND_NORMAL_MAP_NAME;

    // Takes the mesh (water vertices); the cell centre is in pixels.
    cWaterRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre);

    // The water of one outline (world units, closed, at least three points)
    // over the ground map, added to the layer: the shore sensor always, the
    // pieces unless effects are reduced; nothing at all without a ground map.
    static void addPolygon(zMultiSprite* ground, zWorld2Layer& layer, const std::vector<zVec2f>& outline);
    // The zone element's points moved by its position at frame 0.
    static void addZone(const cGlaElementZone& zone, zMultiSprite* ground, zWorld2Layer& layer);

protected:
    void mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) override;
    // The time: the holder's layer's update count in seconds.
    void prepareDraw() override;
};
