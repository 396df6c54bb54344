// Cutting a fragment state into pieces: the zones become polygons around
// their own centres, with texture coordinates that place them on the
// state's sprite.

#include "Game/Effects/fragments/cFragmentPiece.h"

#include "Game/Base/settings/cWorldScale.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"

namespace {

// Where the picture lies in the state: its sprite, its centre and its size in world units.
struct Picture {
    zSprite* sprite = nullptr;
    zVec2f centre;
    float width = 0.0f;
    float height = 0.0f;
};

bool findPicture(const cGlaSceneState& state, Picture& picture) {
    std::vector<cGlaElement*> sprites;
    state.collectSprites(sprites);
    if (sprites.empty())
        return false;
    auto* element = static_cast<cGlaElementSprite*>(sprites.front());
    zSprite* sprite = element->getSprite();
    if (!sprite || !sprite->getTexture() || sprite->getWidth() <= 0 || sprite->getHeight() <= 0)
        return false;
    picture.sprite = sprite;
    picture.centre = element->position.valueAt(0);
    picture.width = (float)sprite->getWidth() / WORLD_PIXELS_PER_UNIT;
    picture.height = (float)sprite->getHeight() / WORLD_PIXELS_PER_UNIT;
    return true;
}

bool isCuttable(const cGlaElementZone& zone) {
    const size_t corners = zone.points.size();
    return zone.convex && corners >= kMinFragmentCorners && corners <= kMaxFragmentCorners;
}

std::unique_ptr<cFragmentPiece> cutZone(const cGlaElementZone& zone, const Picture& picture) {
    std::unique_ptr<cFragmentPiece> piece(new cFragmentPiece());
    const zVec2f position = zone.position.valueAt(0);
    std::vector<zVec2f> points;
    for (const zVec2f& point : zone.points)
        points.push_back(point + position);
    zAABB2f box;
    box.setFromPoints(points);
    const zVec2f centre((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    piece->centre = centre;
    piece->bounds = zAABB2f(box.minX - centre.x, box.minY - centre.y, box.maxX - centre.x, box.maxY - centre.y);
    piece->texture = picture.sprite->getTexture();

    // The picture spans its size around its centre; the first stored corner
    // of the sprite is its top left, the differences lead to the opposite one.
    const zVec2f first = picture.sprite->getCorners()[0];
    const float du = picture.sprite->getDu(), dv = picture.sprite->getDv();
    for (const zVec2f& point : points) {
        const zVec2f relative = point - centre;
        piece->points.push_back(relative);
        const float u = first.x + du * ((relative.x + centre.x - picture.centre.x + picture.width * 0.5f) / picture.width);
        const float v =
            first.y + dv * ((relative.y + centre.y - picture.centre.y + picture.height * 0.5f) / picture.height);
        piece->uvs.push_back(zVec2f(u, v));
    }
    return piece;
}

} // namespace

cFragmentPieceList cutFragmentState(const cGlaSceneState& state) {
    cFragmentPieceList pieces;
    Picture picture;
    if (!findPicture(state, picture))
        return pieces;
    std::vector<cGlaElement*> zones;
    state.collectZones(zones);
    for (cGlaElement* element : zones) {
        const auto& zone = static_cast<const cGlaElementZone&>(*element);
        if (isCuttable(zone))
            pieces.push_back(cutZone(zone, picture));
    }
    return pieces;
}
