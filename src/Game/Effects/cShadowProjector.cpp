/*
 * The shadow projector keeps the caster zones and markers of a scene state. On each rebuild it
 * turns them into edge pairs in world coordinates and extrudes every pair along the light
 * direction into a quad whose near corners take the level's shadow colour and whose far corners
 * take that colour with zero alpha. Rebuilds happen on the world-initialise event, on buildCasters
 * while attached and, after enableUpdates, on any update in which the owner's position or angle
 * differs from the pose recorded by the last rebuild. render fills the stored quads four vertices
 * at a time.
 */
#include "Game/Effects/cShadowProjector.h"

#include "Game/Map/cMapControl.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

Z_DEFINE_CLASS(cShadowProjector, zRenderable2)
Z_REGISTER_CLASS(cShadowProjector, nullptr);

const char16_t* const cShadowProjector::CASTER_TEMPLATE = u"Zone - Shadow Caster";
const char16_t* const cShadowProjector::COLLISION_TEMPLATE = u"Zone - Collision";
const zRGBA cShadowProjector::DEFAULT_SHADOW_COLOUR(0, 0, 0, 255);

namespace {

constexpr int32_t kQuadCorners = 4;
// The light falls along (1, 1).
const float kDiagonal = 1.0f / std::sqrt(2.0f);

zRGBA shadowColour() { return gMapControl ? gMapControl->getShadowColour() : cShadowProjector::DEFAULT_SHADOW_COLOUR; }

} // namespace

cShadowProjector::cShadowProjector(const cGlaSceneState* state, float length)
    : m_direction(kDiagonal, kDiagonal), m_length(length) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cShadowProjector, zEventWorldInitialise>(this, &cShadowProjector::onWorldInitialise)));
    // Vertices are built in world coordinates, with the owner's position already added.
    setWorldSpace(true);
    buildCasters(state);
}

cShadowProjector::cShadowProjector(const cGlaSceneState* state, float length, int32_t sortLayer)
    : cShadowProjector(state, length) {
    setSortLayer(sortLayer);
}

bool cShadowProjector::collectCasters(const cGlaSceneState& state, const zString& templateName) {
    std::vector<cGlaElement*> found;
    state.collectZonesByTemplate(found, templateName);
    for (cGlaElement* zone : found)
        m_zoneCasters.push_back(static_cast<const cGlaElementZone*>(zone));
    // Taken before the marker search, which writes into the same list, so the answer concerns
    // zones only.
    const bool zonesFound = !found.empty();
    state.collectMarkersByTemplate(found, templateName);
    for (cGlaElement* marker : found)
        m_markerCasters.push_back(static_cast<const cGlaElementMarker*>(marker));
    return zonesFound;
}

void cShadowProjector::buildCasters(const cGlaSceneState* state) {
    m_zoneCasters.clear();
    m_markerCasters.clear();
    // The collision template is tried only when no caster-template zone was found; any caster
    // markers found along the way are kept.
    if (state && !collectCasters(*state, CASTER_TEMPLATE))
        collectCasters(*state, COLLISION_TEMPLATE);
    if (getWorldObj())
        rebuild();
}

void cShadowProjector::enableUpdates() {
    if (m_updatesEnabled)
        return;
    m_updatesEnabled = true;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cShadowProjector, zEventUpdate>(this, &cShadowProjector::onUpdate)));
}

void cShadowProjector::onWorldInitialise(zEventWorldInitialise*) { rebuild(); }

void cShadowProjector::onUpdate(zEventUpdate*) {
    const zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // The comparisons are exact, so any change in position or angle since the last rebuild
    // triggers a new one.
    if (owner->getPosition().x != m_lastOwnerPosition.x || owner->getPosition().y != m_lastOwnerPosition.y ||
        owner->getAngle() != m_lastOwnerAngle)
        rebuild();
}

void cShadowProjector::collectEdges(std::vector<zVec2f>& edges) const {
    const zWorld2Obj* owner = getWorldObj();
    const zVec2f origin = owner->getPosition();
    const float angle = owner->getAngle();
    std::vector<zVec2f> points;
    for (const cGlaElementZone* zone : m_zoneCasters) {
        // Zone points are offset by the zone's position, rotated by the owner's angle, then moved
        // to the owner's position.
        const float c = std::cos(angle), s = std::sin(angle);
        const zVec2f position = zone->position.valueAt(0);
        points.clear();
        for (const zVec2f& point : zone->points) {
            const zVec2f p = point + position;
            points.push_back(zVec2f(p.x * c - p.y * s, p.x * s + p.y * c) + origin);
        }
        const size_t count = points.size();
        // k runs up to count, and k % count wraps to 0, so the last point links back to the first.
        for (size_t k = 1; k <= count; ++k) {
            const zVec2f& p = points[k - 1];
            const zVec2f& q = points[k % count];
            const zVec2f edge = q - p;
            // With the light along (1, 1), the cross product is kDiagonal times (edge.y - edge.x):
            // an edge (0, 1) casts and an edge (1, 0) does not.
            if (m_direction.x * edge.y - m_direction.y * edge.x >= 0.0f) {
                edges.push_back(p);
                edges.push_back(q);
            }
        }
    }
    // Round casters do not turn with the object.
    const zVec2f side(-m_direction.y, m_direction.x);
    for (const cGlaElementMarker* marker : m_markerCasters) {
        const float radius = marker->scaleTrack.valueAt(0).x;
        const zVec2f centre = marker->position.valueAt(0) + origin;
        // A marker casts as a segment through its centre, across the light and two radii long.
        edges.push_back(centre + side * radius);
        edges.push_back(centre - side * radius);
    }
}

void cShadowProjector::rebuild() {
    const zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    ++m_rebuildCount;
    m_vertices.clear();
    m_colours.clear();
    m_lastOwnerPosition = owner->getPosition();
    m_lastOwnerAngle = owner->getAngle();
    std::vector<zVec2f> edges;
    collectEdges(edges);
    // With no casting edge, the local rectangle is empty and there are no quads.
    if (edges.empty()) {
        setLocalRect(zAABB2f(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const zRGBA nearColour = shadowColour();
    const zRGBA farColour(nearColour.r, nearColour.g, nearColour.b, 0);
    const zVec2f reach = m_direction * m_length;
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const zVec2f& p = edges[i];
        const zVec2f& q = edges[i + 1];
        // Example with length 10: reach is about (7.07, 7.07), so the edge (0,0)-(0,1) gives the
        // quad (0,0), (0,1), (7.07,8.07), (7.07,7.07).
        m_vertices.insert(m_vertices.end(), {p, q, q + reach, p + reach});
        m_colours.insert(m_colours.end(), {nearColour, nearColour, farColour, farColour});
    }
    zAABB2f box;
    box.setFromPoints(m_vertices);
    setLocalRect(box);
}

void cShadowProjector::render(zGfx2D* gfx) {
    gfx->pushLayer();
    gfx->pushColour();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->colour = getColour();
    gfx->layer = getSortLayer();
    // Stops before a partial group of four.
    for (size_t i = 0; i + kQuadCorners <= m_vertices.size(); i += kQuadCorners)
        gfx->implFillPoly(&m_vertices[i], &m_colours[i], kQuadCorners);
    gfx->popColour();
    gfx->popLayer();
}
