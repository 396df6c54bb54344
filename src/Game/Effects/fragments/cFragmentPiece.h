#pragma once
// One debris polygon cut out of an object's picture: made once per fragment
// state and shared by every flying piece cut from that state. The level's
// cFragmentManager owns the pieces; renderables only point at them.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"

#include <memory>
#include <vector>

class cGlaSceneState;
class zTexture;

struct cFragmentPiece {
    // Corners relative to the centre, in the zone's order.
    std::vector<zVec2f> points;
    // One per corner.
    std::vector<zVec2f> uvs;
    // The picture's texture, kept alive by its sprite asset.
    zTexture* texture = nullptr;
    // The centre of the zone's box in the object's own coordinates.
    zVec2f centre;
    // The box of the points, relative to the centre.
    zAABB2f bounds{0.0f, 0.0f, 0.0f, 0.0f};
};

using cFragmentPieceList = std::vector<std::unique_ptr<cFragmentPiece>>;

// Zones of more corners than this are not cut (one Box2D polygon each).
constexpr size_t kMaxFragmentCorners = 8;
// Fewer corners outline no area.
constexpr size_t kMinFragmentCorners = 3;

// Cuts the state's picture (its first sprite element, unrotated and
// unscaled, centred on the element's position at frame 0) along its convex
// zones of 3 to 8 corners, in zone order. No sprite element, or a sprite
// without size or texture, gives no piece.
cFragmentPieceList cutFragmentState(const cGlaSceneState& state);
