/*
 * Builds the glow strip meshes. Inner and outer points are appended as pairs, so the strip
 * alternates between the outline and the offset outline, and the band is closed by repeating the
 * first pair with u = 1. Polygon outlines take u from the walked perimeter and circles from equal
 * angle steps. buildGlowMesh picks the shape: a weak-point polygon or circle first, then any
 * polygon or circle, then the single part of an object without a body.
 */
#include "Game/Effects/cScrollingGlow.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cBuildingBit.h"
#include "core/math/zMathUtil.h"
#include "core/math/zPolygonOffset.h"
#include "render/zMeshBuilder.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

namespace cScrollingGlow {

namespace {
constexpr float kDegreesPerStep = 10.0f;

// Inner point first, then outer, so consecutive pairs form the strip's quads; v runs from 0 inside
// to 1 outside.
void appendPair(zMeshBuilder& builder, const zVec2f& innerPoint, const zRGBA& inner, float innerU,
                const zVec2f& outerPoint, const zRGBA& outer, float outerU) {
    appendMeshVertex(innerPoint, builder);
    builder.vertices.back().colour = inner.toPacked();
    builder.vertices.back().u = innerU;
    builder.vertices.back().v = 0.0f;
    appendMeshVertex(outerPoint, builder);
    builder.vertices.back().colour = outer.toPacked();
    builder.vertices.back().u = outerU;
    builder.vertices.back().v = 1.0f;
}

// The length walked to each point, and the whole closed perimeter last.
std::vector<float> walkedLengths(const std::vector<zVec2f>& points) {
    // For a unit square the lengths are 0, 1, 2, 3 and the closing 4, one more entry than there
    // are points.
    std::vector<float> lengths(1, 0.0f);
    for (size_t k = 1; k < points.size(); ++k)
        lengths.push_back(lengths.back() + (points[k] - points[k - 1]).length());
    lengths.push_back(lengths.back() + (points.front() - points.back()).length());
    return lengths;
}

// A zero perimeter, as when all points coincide, gives u = 0 instead of a division by zero.
float fractionOf(float walked, float perimeter) { return perimeter > 0.0f ? walked / perimeter : 0.0f; }

bool isWeakPoint(const zCollisionFixture2& shape) {
    return shape.tag >= TAG_WEAK_POINT_FIRST && shape.tag <= TAG_WEAK_POINT_LAST;
}

zMesh* buildShapeGlow(const zCollisionFixture2& shape, const zRGBA& inner, const zRGBA& outer, float width) {
    if (shape.isKindOf(zCollisionPoly2::getStaticClass())) {
        // Polygon points are in the shape's frame; adding the shape's offset puts them in the
        // body's frame.
        std::vector<zVec2f> points = static_cast<const zCollisionPoly2&>(shape).getPoints();
        for (zVec2f& point : points)
            point += shape.getOffset();
        return buildPolygonGlow(points, inner, outer, width);
    }
    if (shape.isKindOf(zCollisionSphere2::getStaticClass()))
        return buildRingGlow(shape.getOffset(), static_cast<const zCollisionSphere2&>(shape).getRadius(), inner,
                             outer, width);
    // Shapes of other kinds give no mesh, so the caller moves on to the next shape.
    return nullptr;
}

// The first polygon or circle among the shapes that pass the test.
zMesh* buildFirstShapeGlow(const zRigidBody2& body, bool weakPointsOnly, const zRGBA& inner, const zRGBA& outer,
                           float width) {
    for (const zCollisionFixture2* shape : body.getShapes()) {
        if (weakPointsOnly && !isWeakPoint(*shape))
            continue;
        if (zMesh* mesh = buildShapeGlow(*shape, inner, outer, width))
            return mesh;
    }
    return nullptr;
}

} // namespace

zMesh* buildPolygonGlow(const std::vector<zVec2f>& points, const zRGBA& inner, const zRGBA& outer, float width) {
    if (points.empty())
        return nullptr;
    zPolygonOffset offset;
    // offset.outline is read at the same indices as points, so each outer point pairs with the
    // inner point of the same index.
    offsetPolygon(offset, points, width);
    const std::vector<float> innerWalk = walkedLengths(points);
    const std::vector<float> outerWalk = walkedLengths(offset.outline);
    const float innerPerimeter = innerWalk.back(), outerPerimeter = outerWalk.back();

    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_STRIP);
    for (size_t k = 0; k < points.size(); ++k)
        appendPair(builder, points[k], inner, fractionOf(innerWalk[k], innerPerimeter), offset.outline[k], outer,
                   fractionOf(outerWalk[k], outerPerimeter));
    // Repeats the first pair with u = 1, so the texture runs on to 1 at the closing edge instead
    // of stretching back from the last point's u to 0.
    appendPair(builder, points[0], inner, 1.0f, offset.outline[0], outer, 1.0f);
    return createMesh(builder);
}

zMesh* buildRingGlow(const zVec2f& centre, float radius, const zRGBA& inner, const zRGBA& outer, float width) {
    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_STRIP);
    for (int32_t i = 0; i < RING_STEPS; ++i) {
        // Step i lies at i * 10 degrees; the direction (sin, -cos) gives (0, -1) at i = 0 and (1,
        // 0) at i = 9.
        const float angle = (float)i * kDegreesPerStep * Z_DEGREES_TO_RADIANS;
        const zVec2f direction(std::sin(angle), -std::cos(angle));
        const float u = (float)i / (float)RING_STEPS;
        appendPair(builder, centre + direction * radius, inner, u, centre + direction * (radius + width), outer, u);
    }
    appendPair(builder, centre + zVec2f(0.0f, -radius), inner, 1.0f, centre + zVec2f(0.0f, -(radius + width)),
               outer, 1.0f);
    return createMesh(builder);
}

zMesh* buildGlowMesh(cVorlashObject& object, const zRGBA& inner, const zRGBA& outer, float width) {
    if (const zRigidBody2* body = object.getBody()) {
        if (zMesh* mesh = buildFirstShapeGlow(*body, true, inner, outer, width))
            return mesh;
        // No weak-point shape gave a mesh, so any polygon or circle of the body is taken.
        return buildFirstShapeGlow(*body, false, inner, outer, width);
    }
    if (cVorlashObject* part = findSinglePart(object))
        if (part != &object)
            return buildGlowMesh(*part, inner, outer, width);
    return nullptr;
}

} // namespace cScrollingGlow
