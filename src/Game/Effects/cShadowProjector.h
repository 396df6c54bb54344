#pragma once
// The ground shadow of a vehicle, prop, building part or vehicle part: from
// the shadow-caster zones and markers of the object's scene state (or its
// collision ones when it has no caster zone) it builds, in world
// coordinates, one quadrilateral for every caster edge that faces away
// from the light, reaching `length` units along the shadow direction and
// fading from the level's shadow colour to transparent. It is rebuilt when
// its object is initialised in the world and, with updates enabled, each
// update in which the object has moved or turned. The caster elements
// belong to the scene set.

#include "core/math/zRGBA.h"
#include "world2D/zRenderable2.h"

#include <vector>

class cGlaElementMarker;
class cGlaElementZone;
class cGlaSceneState;
class zEventUpdate;
class zEventWorldInitialise;

class cShadowProjector : public zRenderable2 {
    Z_DECLARE_CLASS(cShadowProjector)
public:
    static const char16_t* const CASTER_TEMPLATE;
    static const char16_t* const COLLISION_TEMPLATE;
    // The shadow colour without a map control, the map control's own default.
    static const zRGBA DEFAULT_SHADOW_COLOUR;

    // Collects the casters of the state; the geometry comes once attached.
    cShadowProjector(const cGlaSceneState* state, float length);
    // The same, drawn on the given sort layer.
    cShadowProjector(const cGlaSceneState* state, float length, int32_t sortLayer);

    // Takes the casters from another state (a damaged or destroyed one) and,
    // when attached, rebuilds at once.
    void buildCasters(const cGlaSceneState* state);
    // Rebuilds whenever the owner's position or angle has changed; once.
    void enableUpdates();
    // The geometry from the casters and the owner's current pose; nothing
    // while detached.
    void rebuild();

    void render(zGfx2D* gfx) override;

    const std::vector<zVec2f>& getVertices() const { return m_vertices; }
    const std::vector<zRGBA>& getColours() const { return m_colours; }
    const std::vector<const cGlaElementZone*>& getZoneCasters() const { return m_zoneCasters; }
    const std::vector<const cGlaElementMarker*>& getMarkerCasters() const { return m_markerCasters; }
    const zVec2f& getDirection() const { return m_direction; }
    float getLength() const { return m_length; }
    bool areUpdatesEnabled() const { return m_updatesEnabled; }
    // Rebuilds so far, for those who watch the cost.
    int32_t getRebuildCount() const { return m_rebuildCount; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    // Appends the casters of one template; answers whether zones were found.
    bool collectCasters(const cGlaSceneState& state, const zString& templateName);
    // Pairs of points, one pair per casting edge.
    void collectEdges(std::vector<zVec2f>& edges) const;

    std::vector<zVec2f> m_vertices;
    std::vector<zRGBA> m_colours;
    zVec2f m_direction;
    float m_length;
    std::vector<const cGlaElementZone*> m_zoneCasters;
    std::vector<const cGlaElementMarker*> m_markerCasters;
    bool m_updatesEnabled = false;
    zVec2f m_lastOwnerPosition;
    float m_lastOwnerAngle = 0.0f;
    int32_t m_rebuildCount = 0;
};
