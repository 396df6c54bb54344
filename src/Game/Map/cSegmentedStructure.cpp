/*
 * Builds a wall from a level path element. The points are offset by the element's position and
 * sampled every kSampleSpacing units. Each pair of consecutive samples becomes one static piece
 * with a collision quad, a picture and a shadow, and all pieces use the type's sprites. The pieces
 * are linked both ways, and the outer ends of the first and last pieces are opened by sending them
 * the neighbour event. Sprites load with placeholders off, so a missing file gives null.
 */
#include "Game/Map/cSegmentedStructure.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Map/cSegRenderable.h"
#include "Game/Map/cSegmentPath.h"
#include "Game/Map/cSegmentedObject.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "gla/cGlaElement.h"
#include "render/zSprite.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <vector>

namespace {

const zString kTypeProperty = u"Type";
const zString kSegmentFolder = u"res/segments/";

struct StructureType {
    const char16_t* name;
    // Scales the shadow's offset down and right.
    float shadowFactor;
};

const StructureType kStructureTypes[] = {
    {u"hedge01", 1.5f},
    {u"fence01", 1.5f},
    {u"wall01", 1.0f},
};
// The table has three rows, so any Type of 3 or above fails the build.
constexpr uint32_t kStructureTypeCount = sizeof(kStructureTypes) / sizeof(kStructureTypes[0]);

// Samples lie this far apart along the path.
constexpr float kSampleSpacing = 2.0f;
const zRGBA kShadowColour(0, 0, 0, 255);
constexpr int32_t kShadowSortLayer = 52;

// The four pictures of a piece in the order of cSegRenderable::Shown.
struct PieceSprites {
    zSprite* shown[cSegRenderable::SHOWN_COUNT] = {};

    cSegRenderable* makeRenderable() const { return new cSegRenderable(shown[0], shown[1], shown[2], shown[3]); }
};

// Numbers of the files in the order of cSegRenderable::Shown: intact, next end open, previous end open, both open.
const char16_t* const kStateNumbers[cSegRenderable::SHOWN_COUNT] = {u"02.png", u"03.png", u"01.png", u"04.png"};

PieceSprites loadSprites(zAssetManager& assets, const zString& stem) {
    PieceSprites sprites;
    for (int32_t i = 0; i < cSegRenderable::SHOWN_COUNT; ++i)
        sprites.shown[i] = assets.getSprite(kSegmentFolder + stem + kStateNumbers[i]);
    return sprites;
}

struct Sample {
    zVec2f point;
    zVec2f normal;
};

std::vector<Sample> samplePath(const cSegmentPath& path) {
    std::vector<Sample> samples;
    const float length = path.getLength();
    if (!(length > 0.0f))
        return samples;
    // Samples start at 0 and step by 2 while below the length: a length of 5 gives samples at 0, 2
    // and 4, so two pieces.
    for (float along = 0.0f; along < length; along += kSampleSpacing)
        samples.push_back({path.getPointAtFraction(along / length), path.getNormalAtFraction(along / length)});
    // A path shorter than the spacing gives a single sample. Its end point is added so that it
    // still makes one piece.
    if (samples.size() == 1)
        samples.push_back({path.getPointAtFraction(1.0f), path.getNormalAtFraction(1.0f)});
    return samples;
}

// Missing files give no sprite while the structure loads; the previous
// setting comes back afterwards.
class NoPlaceholders {
public:
    explicit NoPlaceholders(zAssetLoader* loader) : m_loader(loader) {
        if (m_loader) {
            m_previous = m_loader->getAllowPlaceholders();
            m_loader->setAllowPlaceholders(false);
        }
    }
    ~NoPlaceholders() {
        if (m_loader)
            m_loader->setAllowPlaceholders(m_previous);
    }
    NoPlaceholders(const NoPlaceholders&) = delete;
    NoPlaceholders& operator=(const NoPlaceholders&) = delete;

private:
    zAssetLoader* m_loader;
    bool m_previous = true;
};

cSegmentedObject* buildPiece(const Sample& from, const Sample& to, float halfThickness, const zVec2f& shadowOffset,
                             const PieceSprites& sprites, const PieceSprites& shadows) {
    auto* piece = new cSegmentedObject();
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    piece->addComponent(body);

    // The corners run around the quad: both sides at the from sample, then back along the to
    // sample. Each is offset by half the thickness along that sample's own normal, so neighbouring
    // pieces share their joining edge.
    zVec2f quad[cQuadRenderable::kCornerCount] = {
        from.point - from.normal * halfThickness, from.point + from.normal * halfThickness,
        to.point + to.normal * halfThickness, to.point - to.normal * halfThickness};
    zAABB2f box;
    for (const zVec2f& corner : quad)
        box.extend(corner);
    // The piece sits at the centre of the box, and its corners are made local to it. This way the
    // collision poly and both renderables share the origin that setPosition places.
    const zVec2f centre((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    for (zVec2f& corner : quad)
        corner -= centre;

    body->addShape(new zCollisionPoly2(std::vector<zVec2f>(quad, quad + cQuadRenderable::kCornerCount)));

    cSegRenderable* picture = sprites.makeRenderable();
    picture->setQuad(quad);
    piece->addComponent(picture);

    // The shadow quad runs from the centre line, not the outer edge, and reaches out by
    // shadowOffset at both ends.
    const zVec2f shadowQuad[cQuadRenderable::kCornerCount] = {from.point - centre, from.point + shadowOffset - centre,
                                                              to.point + shadowOffset - centre, to.point - centre};
    cSegRenderable* shadow = shadows.makeRenderable();
    shadow->setQuad(shadowQuad);
    shadow->setColour(kShadowColour);
    shadow->setSortLayer(kShadowSortLayer);
    piece->addComponent(shadow);

    piece->setPosition(centre);
    return piece;
}

} // namespace

zString buildSegments(cGlaElementPath& path, zWorld2Layer& layer) {
    zAssetManager* assets = zAssetManager::getCurrent();
    // The guard gives the loader back its placeholder setting on every return below.
    NoPlaceholders noPlaceholders(assets ? assets->getLoader() : nullptr);

    const zVec2f position = path.position.valueAt(0);
    std::vector<zVec2f> points;
    for (const zVec2f& point : path.points)
        points.push_back(point + position);
    cSegmentPath line;
    line.setPoints(points, path.flag2);

    const uint32_t typeValue = path.getEnumProp(kTypeProperty);
    const zString failure =
        formatString(u"Can't build segmented structure [%s] of type [%u]", path.getName().c_str(), typeValue);
    if (typeValue >= kStructureTypeCount || !assets)
        return failure;
    const StructureType& type = kStructureTypes[typeValue];
    const PieceSprites sprites = loadSprites(*assets, zString(type.name) + u"-");
    const PieceSprites shadows = loadSprites(*assets, zString(type.name) + u"-shadow");
    zSprite* intact = sprites.shown[cSegRenderable::INTACT];
    if (!intact || !shadows.shown[cSegRenderable::INTACT])
        return failure;

    const std::vector<Sample> samples = samplePath(line);
    // The offset has length shadowFactor, split evenly between x and y: a factor of 1.5 gives
    // about 1.06 on each.
    const float shadowStep = type.shadowFactor / std::sqrt(2.0f);
    const zVec2f shadowOffset(shadowStep, shadowStep);
    // The thickness is the intact picture's width in pixels, turned into world units. Every piece
    // of the structure uses it.
    const float halfThickness = (float)intact->getWidth() * 0.5f * WORLD_UNITS_PER_PIXEL;

    std::vector<cSegmentedObject*> pieces;
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
        cSegmentedObject* piece = buildPiece(samples[k], samples[k + 1], halfThickness, shadowOffset, sprites, shadows);
        layer.addObject(piece);
        pieces.push_back(piece);
    }
    // Links are set once all pieces exist: the first has no previous and the last has no next.
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieces[k]->previous = k > 0 ? pieces[k - 1] : nullptr;
        pieces[k]->next = k + 1 < pieces.size() ? pieces[k + 1] : nullptr;
    }
    // The free ends open as if a neighbour were gone: the first piece loses its previous side and
    // the last its next side. A one-piece wall gets both events and moves to BOTH_OPEN when it has
    // those sprites.
    if (!pieces.empty()) {
        cEventNeighbourDestroyed previousGone(false);
        pieces.front()->sendEvent(&previousGone);
        cEventNeighbourDestroyed nextGone(true);
        pieces.back()->sendEvent(&nextGone);
    }
    // An empty answer means success, including a path with no length that added no pieces.
    return zString();
}
