// The level's ground: tiles and bounds from the ground multi-sprite, the
// ground object, collision traced from the collision image, the sprite
// elements and the map's colour image.

#include "Game/App/cLevelLoader.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cInvalidPolygon.h"
#include "Game/Map/cMapControl.h"
#include "core/math/zMathUtil.h"
#include "core/math/zPolygonSimplifier.h"
#include "core/zLog.h"
#include "gfx2d/zMultiSprite.h"
#include "gla/cGlaSet.h"
#include "image/zBitmapContourTracer.h"
#include "image/zImage.h"
#include "render/zSprite.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

namespace {

// Scene surfaces: the image traced into collision fixtures, and the image handed to the map
// control for its colours.
const zString kCollisionSurface = u"MapCollision";
const zString kColourSurface = u"MapColors";
// Sprite elements with these names, compared ignoring case, go to the map control instead of
// becoming decorations.
const zString kMinimapSprite = u"minimap";
const zString kLoadingSprite = u"loadingsprite";
// These properties are read in pixels and scaled to world units before use.
const zString kOverhangLengthProperty = u"Overhang-Length";
const zString kToleranceProperty = u"Collision-Tollerance";
// Ground tiles and decorations draw in separate sort layers.
constexpr int32_t kTileSortLayer = 63;
constexpr int32_t kTileBlendMode = 0;
constexpr int32_t kDecorationSortLayer = 17;
// When either level property reads 0, both take these (world units).
constexpr float kDefaultOverhangLength = 1.0f;
constexpr float kDefaultTolerance = 0.21875f;
// Invalid outlines whose box covers more than this (square units) are shown and warned about.
constexpr float kLargeInvalidArea = 1.0f;
// Simplified outlines with fewer points than this are skipped.
constexpr size_t kMinimumPolygonPoints = 3;
// The overhang: the filled polygon, then the band along its outline.
constexpr int32_t kOverhangFill = 1;
constexpr int32_t kOverhangBand = 0;

// What a traced value of the collision image gives besides its fixtures.
enum class GroundUse { NONE, WATER, OVERHANG };

// One traced pixel value: the collision group its fixtures get, and any water or overhang made
// from it.
struct CollisionClass {
    uint8_t value;
    int32_t group;
    GroundUse use;
};

// In the order in which they are traced.
const CollisionClass kCollisionClasses[] = {
    {0, GROUP_LEVEL_COLLISION, GroundUse::NONE},
    {3, GROUP_HALF_HEIGHT, GroundUse::NONE},
    {2, GROUP_HALF_HEIGHT, GroundUse::WATER},
    {4, GROUP_STRUCTURE, GroundUse::OVERHANG},
};

// Returns null for a value not in the table, which buildCollisionPolygon then ignores.
const CollisionClass* collisionClassOf(uint8_t value) {
    for (const CollisionClass& candidate : kCollisionClasses)
        if (candidate.value == value)
            return &candidate;
    return nullptr;
}

} // namespace

void cLevelLoader::buildGroundTiles(cGlaSceneState& state) {
    // Reset first, so a level without a ground multi-sprite keeps no image from before and later
    // steps see none.
    m_groundImage = nullptr;
    std::vector<cGlaElement*> grounds;
    state.collectByClass(grounds, cGlaElementMultiSprite::getStaticClass());
    if (grounds.empty()) {
        addWarning(u"Can't find multisprite object for level " + levelTag());
        return;
    }
    // Only the first multi-sprite element is used.
    const auto& element = static_cast<const cGlaElementMultiSprite&>(*grounds.front());
    if (!element.multiSprite) {
        addWarning(u"Can't find multisprite images for level " + levelTag());
        return;
    }
    m_groundImage = element.multiSprite;

    const zVec2f position = element.position.valueAt(0);
    // The bounds are the image's size around the element's position: a 1024 by 512 pixel image at
    // (0, 0) spans ±512 by ±256 pixels, each times WORLD_UNITS_PER_PIXEL.
    const float halfWidth = (float)m_groundImage->getTotalWidth() * 0.5f * WORLD_UNITS_PER_PIXEL;
    const float halfHeight = (float)m_groundImage->getTotalHeight() * 0.5f * WORLD_UNITS_PER_PIXEL;
    gLevelBounds = zAABB2f(position.x - halfWidth, position.y - halfHeight, position.x + halfWidth,
                           position.y + halfHeight);

    const std::vector<zSprite*>& tiles = m_groundImage->getTiles();
    const std::vector<zVec2f>& offsets = m_groundImage->getOffsets();
    // Stops at the shorter of the tile and offset lists, so no tile is read without a matching
    // offset.
    for (size_t i = 0; i < tiles.size() && i < offsets.size(); ++i) {
        auto* tile = new zWorld2Obj();
        tile->setActivationMode(zWorld2Obj::ACTIVATION_NEVER);
        // The renderable's bounds are the tile's pixel size around its centre.
        auto* renderable = new zRenderableSprite(tiles[i]);
        renderable->setScale(WORLD_UNITS_PER_PIXEL, WORLD_UNITS_PER_PIXEL);
        renderable->setBlendMode(kTileBlendMode);
        renderable->setSortLayer(kTileSortLayer);
        // Tile offsets are in pixels and are converted like the bounds.
        tile->setPosition(position + offsets[i] * WORLD_UNITS_PER_PIXEL);
        tile->addComponent(renderable);
        m_layer->addObject(tile);
    }
}

void cLevelLoader::buildGroundObject() {
    // One static body on the ground object; zone and traced collision fixtures are added to it
    // later.
    m_ground = new cGround();
    m_ground->addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
    m_layer->addObject(m_ground);
}

void cLevelLoader::buildCollision(cGlaSceneState& state) {
    const cGlaElementSurface* surface = state.findSurface(kCollisionSurface);
    if (!surface || !surface->image)
        return;
    const zImage& image = *surface->image;
    // An image the tracer cannot read gives a warning and no traced collision at all.
    if (!zBitmapContourTracer::canTrace(image)) {
        addWarning(u"MapCollision image is not 8-bit for level " + levelTag());
        return;
    }

    // Centred on the world origin, image rows running down while world y runs up.
    const float scale = surface->scaleTrack.valueAt(0).x;
    zBitmapContourTracer tracer;
    tracer.setScale(zVec2f(scale, -scale));
    // With scale 0.5 on a 200 by 100 image the offset is (-50, 25), so pixel (0, 0) maps to (-50,
    // 25) and pixel (200, 100) maps to (50, -25).
    tracer.setOffset(zVec2f(-scale * (float)image.getWidth() / 2.0f, scale * (float)image.getHeight() / 2.0f));

    float overhangLength = m_scene->getFloatProp(kOverhangLengthProperty) * WORLD_UNITS_PER_PIXEL;
    float tolerance = m_scene->getFloatProp(kToleranceProperty) * WORLD_UNITS_PER_PIXEL;
    // Both values are replaced together, so a level that sets only one of them still gets both
    // defaults.
    if (overhangLength == 0.0f || tolerance == 0.0f) {
        overhangLength = kDefaultOverhangLength;
        tolerance = kDefaultTolerance;
    }
    zPolygonSimplifier simplifier;
    simplifier.setTolerance(tolerance);

    // Each pixel value is traced in table order, and every outline is simplified with the shared
    // tolerance before it becomes a fixture.
    for (const CollisionClass& collisionClass : kCollisionClasses) {
        tracer.trace(image, collisionClass.value);
        for (const std::vector<zVec2f>& traced : tracer.getPolygons()) {
            simplifier.simplify(traced);
            buildCollisionPolygon(simplifier.getResult(), collisionClass.value, overhangLength);
        }
    }
}

void cLevelLoader::buildCollisionPolygon(const std::vector<zVec2f>& points, uint8_t value, float overhangLength) {
    const CollisionClass* collisionClass = collisionClassOf(value);
    // This is a public step, so the value, the point count and the layer are checked here again.
    if (!collisionClass || points.size() < kMinimumPolygonPoints || !m_layer)
        return;
    auto* fixture = new zCollisionPoly2();
    fixture->setPoints(points, false);
    // An outline that cannot be cut into triangles would give a fixture of no shapes.
    const bool valid = fixture->isValid() && !fixture->getTriangles().empty();
    zRigidBody2* body = m_ground ? m_ground->getBody() : nullptr;
    // An invalid outline is reported; a valid one with no ground body is dropped without a report.
    if (!valid || !body) {
        delete fixture;
        if (!valid)
            reportInvalidPolygon(points);
        return;
    }
    body->addShape(fixture);
    // The group is set once the fixture is on the body.
    fixture->setGroup(collisionClass->group);
    switch (collisionClass->use) {
    case GroundUse::WATER:
        m_parts.addWaterPolygon(m_groundImage, *m_layer, points);
        break;
    case GroundUse::OVERHANG:
        // An overhang is added twice: first filled with length 0, then as a band of the level's
        // overhang length along its outline.
        m_parts.addOverhangPolygon(m_groundImage, *m_layer, points, kOverhangFill, 0.0f);
        m_parts.addOverhangPolygon(m_groundImage, *m_layer, points, kOverhangBand, overhangLength);
        break;
    case GroundUse::NONE:
        break;
    }
}

void cLevelLoader::reportInvalidPolygon(const std::vector<zVec2f>& points) {
    zAABB2f box;
    box.setFromPoints(points);
    const zVec2f size = box.getSize();
    // The area of the bounding box decides. A 2 by 0.6 box gives 1.2, which warns and keeps the
    // outline visible in a cInvalidPolygon; a 0.5 by 1.5 box gives 0.75 and is only logged.
    if (size.x * size.y > kLargeInvalidArea) {
        addWarning(u"Invalid collision polygons generated for level " + levelTag());
        auto* holder = new cVorlashObject();
        holder->addComponent(new cInvalidPolygon(points));
        m_layer->addObject(holder);
    } else {
        logText(u"Invalid (small) collision polygon generated for level " + levelTag());
    }
}

void cLevelLoader::placeSprites(cGlaSceneState& state) {
    std::vector<cGlaElement*> sprites;
    state.collectSprites(sprites);
    for (cGlaElement* found : sprites) {
        auto& element = static_cast<cGlaElementSprite&>(*found);
        // Without a map control of this level the map pictures have nowhere to go.
        if (compareNoCase(element.getName(), kMinimapSprite) == 0) {
            if (m_mapControl)
                m_mapControl->setMinimapSprite(element.getSprite());
            continue;
        }
        if (compareNoCase(element.getName(), kLoadingSprite) == 0) {
            if (m_mapControl)
                m_mapControl->setLoadingSprite(element.getSprite());
            continue;
        }
        auto* decoration = new zWorld2Obj();
        decoration->setPosition(element.position.valueAt(0));
        // The scene's degrees are negated and converted, so a rotation of 90 becomes -π/2 radians.
        decoration->setAngle(-element.rotation.valueAt(0) * Z_DEGREES_TO_RADIANS);
        auto* renderable = new zRenderableSprite(element.getSprite());
        renderable->setSortLayer(kDecorationSortLayer);
        const zVec2f scale = element.scaleTrack.valueAt(0);
        renderable->setScale(scale.x, scale.y);
        renderable->setColour(element.colour.valueAt(0));
        decoration->addComponent(renderable);
        m_layer->addObject(decoration);
    }
}

void cLevelLoader::attachColourMap(cGlaSceneState& state) {
    const cGlaElementSurface* surface = state.findSurface(kColourSurface);
    // Without a map control there is nothing to take the colour image, so it is left unused.
    if (!surface || !m_mapControl)
        return;
    // Also sets the sampling factors: image pixels per world unit of the level.
    m_mapControl->setMapColourImage(surface->image);
}
