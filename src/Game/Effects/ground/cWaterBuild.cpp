// Building a level's water from its outlines: the shore band and the
// interior as one mesh, cut per ground cell, and the shore sensor.

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/ground/cGroundCells.h"
#include "Game/Effects/ground/cWaterDetectionZone.h"
#include "Game/Effects/ground/cWaterRenderable.h"
#include "Game/Effects/ground/cWaterVertex.h"
#include "core/math/zPolygonOffset.h"
#include "gla/cGlaElement.h"
#include "render/zMesh.h"
#include "world2D/zWorld2Layer.h"

namespace {

const uint32_t kOpaqueWhite = zRGBA(255, 255, 255, 255).toPacked();
const uint32_t kClearWhite = zRGBA(255, 255, 255, 0).toPacked();

// Colours each vertex as it is appended, which lets the strip alternate between opaque outline
// points and clear outer points.
void appendColoured(cWaterMeshBuilder& builder, const zVec2f& point, uint32_t colour) {
    appendMeshVertex(point, builder);
    setMeshVertexColours(builder, colour);
}

// The strip from the outline (opaque) to the outer outline (clear), closed
// by the first pair once more, then the outline's interior.
void buildWaterMesh(cWaterMeshBuilder& builder, const std::vector<zVec2f>& outline,
                    const std::vector<zVec2f>& outer) {
    // Alpha falls from 255 on the outline to 0 on the outer line; a three-point outline gives 8
    // strip vertices and 6 triangles.
    builder.begin(MESH_BUILDER_STRIP);
    for (size_t i = 0; i < outline.size(); ++i) {
        appendColoured(builder, outline[i], kOpaqueWhite);
        appendColoured(builder, outer[i], kClearWhite);
    }
    appendColoured(builder, outline[0], kOpaqueWhite);
    appendColoured(builder, outer[0], kClearWhite);
    builder.end();
    // The interior goes into the same builder as the band, and its colours are set only when
    // addFilledPolygon reports success.
    if (builder.addFilledPolygon(outline))
        setMeshVertexColours(builder, kOpaqueWhite);
}

// Two triangles per edge over the band between the outline and the outer outline.
void addShoreSensor(zWorld2Layer& layer, const std::vector<zVec2f>& outline, const std::vector<zVec2f>& outer) {
    auto* zone = new cWaterDetectionZone();
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        // The last edge wraps to the first point: with n = 3, i = 2 joins to 0.
        const size_t next = (i + 1) % n;
        // These two triangles cover the quad between edge i of the outline and edge i of the outer
        // line.
        zone->addPolygon({outline[i], outer[i], outer[next]});
        zone->addPolygon({outline[i], outer[next], outline[next]});
    }
    layer.addObject(zone);
}

// Missing display settings count as full effects.
bool effectsReduced() { return gDisplaySettings && gDisplaySettings->lowEnd; }

} // namespace

void cWaterRenderable::addPolygon(zMultiSprite* ground, zWorld2Layer& layer, const std::vector<zVec2f>& outline) {
    if (!ground || outline.size() < 3)
        return;
    zPolygonOffset offset;
    // The outer line lies SHORE_WIDTH outside the outline; both the mesh and the sensor index it
    // with the outline's indices, so it needs at least as many points.
    offsetPolygon(offset, outline, SHORE_WIDTH);
    const std::vector<zVec2f>& outer = offset.outline;

    cWaterMeshBuilder builder;
    buildWaterMesh(builder, outline, outer);
    // The sensor is added before the low-end check, so reduced effects still detect the shore.
    addShoreSensor(layer, outline, outer);
    cGroundCells::Grid<cWaterVertex> cells = cGroundCells::slice(builder, *ground);
    if (effectsReduced())
        return;

    const int32_t columns = ground->getColumns();
    for (int32_t column = 0; column < columns; ++column)
        for (int32_t row = 0; row < ground->getRows(); ++row) {
            const cWaterMeshBuilder& cell = cells[(size_t)column][(size_t)row];
            if (cell.indices.empty())
                continue;
            // Row-major lookup: with 4 columns, column 2 of row 1 uses k = 6.
            const size_t k = (size_t)(row * columns + column);
            auto* renderable = new cWaterRenderable(createMesh(cell, getWaterVertexFormat()),
                                                    ground->getTiles()[k], ground->getOffsets()[k]);
            renderable->setSortLayer(SORT_LAYER);
            auto* holder = new cVorlashObject();
            // Unlike the overhang holders, this one keeps its default activation mode.
            holder->addComponent(renderable);
            layer.addObject(holder);
        }
}

void cWaterRenderable::addZone(const cGlaElementZone& zone, zMultiSprite* ground, zWorld2Layer& layer) {
    // Only the position at frame 0 counts: a point (1, 2) with position (10, 0) becomes (11, 2);
    // the points are copied because the zone is const.
    const zVec2f position = zone.position.valueAt(0);
    std::vector<zVec2f> points = zone.points;
    for (zVec2f& point : points)
        point += position;
    addPolygon(ground, layer, points);
}
