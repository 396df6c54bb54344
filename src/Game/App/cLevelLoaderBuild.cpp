// The level's build order, and the steps for paths, zones and the map control.

#include "Game/App/cLevelLoader.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathGridDraw.h"
#include "Game/Map/cPathObject.h"
#include "gfx2d/zMultiSprite.h"
#include "gla/cGlaSet.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

namespace {

// Path elements of this template are built by the parts as segmented walls, not as path objects.
const zString kSegmentedStructureTemplate = u"Segmented Structure";
// Scene properties copied into the map control.
const zString kShadowColourProperty = u"Shadow Color";
const zString kLevelTitleProperty = u"Level Title";
const zString kMapControlName = u"MapControl";
const zRGBA kWhite(255, 255, 255, 255);

// Zone fixtures' material.
constexpr float kZoneFriction = 0.1f;
constexpr float kZoneRestitution = 0.1f;
constexpr float kZoneDensity = 1.0f;

// What a zone element of a template becomes.
enum class ZoneUse { WATER, NOTHING, FIXTURE, OBJECT };

// One row of kZoneRules: group and tag apply to FIXTURE rows, kind to OBJECT rows.
struct ZoneRule {
    const char16_t* templateName;
    ZoneUse use;
    int32_t group;
    int32_t tag;
    cZoneObjectKind kind;
};

// A zone template name not found in this table builds nothing.
const ZoneRule kZoneRules[] = {
    {u"Zone - Water", ZoneUse::WATER, 0, TAG_PLAIN, cZoneObjectKind::KILL},
    // Overhangs come from the collision image.
    {u"Zone - Overhang", ZoneUse::NOTHING, 0, TAG_PLAIN, cZoneObjectKind::KILL},
    {u"Zone - Collision", ZoneUse::FIXTURE, GROUP_LEVEL_COLLISION, TAG_PLAIN, cZoneObjectKind::KILL},
    {u"Zone - Collision - Half", ZoneUse::FIXTURE, GROUP_HALF_HEIGHT, TAG_PLAIN, cZoneObjectKind::KILL},
    // The path grid leaves fixtures of this tag out.
    {u"Zone - NoPlayer", ZoneUse::FIXTURE, GROUP_NO_PLAYER_ZONE, TAG_NO_PLAYER_ZONE, cZoneObjectKind::KILL},
    {u"Zone - Artillery Dangers", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::ARTILLERY_DANGERS},
    {u"Zone - Hiding", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::HIDING},
    {u"Zone - Sensor", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::SENSOR},
    {u"Zone - Plane Attack Zone", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::PLANE_ATTACK},
    {u"Zone - Enemy Drop", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::ENEMY_DROP},
    {u"Zone - Kill", ZoneUse::OBJECT, 0, TAG_PLAIN, cZoneObjectKind::KILL},
};

// An element without a template gets an empty name, which matches no rule or template constant
// here.
zString templateNameOf(const cGlaElement& element) {
    return element.glaTemplate ? element.glaTemplate->name : zString();
}

// The elements of the class, in scene order, as that class.
template <typename Element>
std::vector<Element*> elementsOf(const std::vector<cGlaElement*>& elements) {
    // The cast has no type check, so only vectors filled by the collect call for that element
    // class may be passed.
    std::vector<Element*> typed;
    for (cGlaElement* element : elements)
        typed.push_back(static_cast<Element*>(element));
    return typed;
}

} // namespace

// The ground tiles come first because they set the ground image and the default level bounds. The
// ground object follows because zones and traced collision add fixtures to its body.
void cLevelLoader::loadGround(cGlaSceneState& state) {
    buildGroundTiles(state);
    buildGroundObject();

    std::vector<cGlaElement*> elements;
    state.collectRectangles(elements);
    // A rectangle element, when present, replaces the bounds taken from the ground image; the
    // first one found is used.
    if (!elements.empty())
        gLevelBounds = elements.front()->getRect(0);

    state.collectPaths(elements);
    for (cGlaElementPath* path : elementsOf<cGlaElementPath>(elements))
        buildSegmentedStructures(*path);

    // Paths exist now, so placed objects find their patrol paths by name;
    // zones do not yet, so links to attack zones travel as zone names.
    state.collectGameObjs(elements);
    spawnPlacedObjects(elementsOf<cGlaElementGameObj>(elements));

    state.collectZones(elements);
    for (cGlaElementZone* zone : elementsOf<cGlaElementZone>(elements))
        buildZones(*zone);

    // The layer's bounds are set only after both sources of bounds have been applied.
    buildCollision(state);
    m_layer->setBoundsRect(gLevelBounds);
    // The map control is sized from the ground image, so a level without ground tiles gets none.
    // The sprite and colour map steps that attach to it then skip that part.
    if (m_groundImage)
        buildMapControl(state, m_groundImage->getTotalWidth(), m_groundImage->getTotalHeight());
    placeSprites(state);
    attachColourMap(state);

    if (gPlayerStats) {
        // Drop counters start again for each loaded level.
        gPlayerStats->dropsSinceSuperDrop = 0;
        gPlayerStats->dropsSinceAmmoDrop = 0;
    }
}

void cLevelLoader::spawnPlacedObjects(const std::vector<cGlaElementGameObj*>& objects) {
    // Only player starts are counted; every other template goes straight to the parts.
    bool playerPlaced = false;
    for (cGlaElementGameObj* object : objects) {
        if (templateNameOf(*object) == PLAYER_START_TEMPLATE) {
            if (playerPlaced) {
                addWarning(u"More than one player start in level " + levelTag() + u"; only the first is used");
                continue;
            }
            playerPlaced = true;
        }
        m_parts.spawnLevelObjects(*this, *object);
    }
}

void cLevelLoader::buildSegmentedStructures(cGlaElementPath& path) {
    if (templateNameOf(path) == kSegmentedStructureTemplate) {
        const zString warning = m_parts.buildSegments(path, *m_layer);
        if (!warning.empty())
            addWarning(warning);
        return;
    }
    // Path points are relative to the element, so each is shifted by its position at frame 0:
    // point (1, 2) of a path at (10, 5) becomes (11, 7).
    const zVec2f position = path.position.valueAt(0);
    std::vector<zVec2f> points;
    for (const zVec2f& point : path.points)
        points.push_back(point + position);
    auto* object = new cPathObject(points, path.flag1);
    // The element's name stays on the path object, since placed objects find their patrol paths by
    // name.
    object->setName(path.getName());
    m_layer->addObject(object);
}

void cLevelLoader::buildZones(cGlaElementZone& zone) {
    const zString templateName = templateNameOf(zone);
    const ZoneRule* rule = nullptr;
    // The loop has no break, so the last matching row is taken; row names are distinct, so at most
    // one matches.
    for (const ZoneRule& candidate : kZoneRules)
        if (templateName == candidate.templateName)
            rule = &candidate;
    if (!rule)
        return;

    switch (rule->use) {
    case ZoneUse::WATER:
        m_parts.addWaterZone(zone, m_groundImage, *m_layer);
        break;
    case ZoneUse::NOTHING:
        break;
    case ZoneUse::FIXTURE: {
        // Fixture zones need the ground's static body; without it the zone is skipped.
        zRigidBody2* body = m_ground ? m_ground->getBody() : nullptr;
        if (!body)
            break;
        auto* fixture = new zCollisionPoly2();
        fixture->setOffset(zone.position.valueAt(0));
        // The zone's triangle indices are copied into an int32_t vector for the fixture.
        fixture->setPointsAndTriangles(zone.points, std::vector<int32_t>(zone.triangles.begin(), zone.triangles.end()),
                                       zone.convex);
        fixture->friction = kZoneFriction;
        fixture->setRestitution(kZoneRestitution);
        fixture->density = kZoneDensity;
        fixture->setSensor(false);
        // Group and tag come from the zone's rule row; the no-player tag is the one the path grid
        // leaves out.
        fixture->setGroup(rule->group);
        fixture->tag = rule->tag;
        body->addShape(fixture);
        break;
    }
    case ZoneUse::OBJECT:
        if (zWorld2Obj* object = m_parts.createZoneObject(rule->kind, zone))
            m_layer->addObject(object);
        break;
    }
}

void cLevelLoader::buildMapControl(cGlaSceneState& state, int32_t widthPixels, int32_t heightPixels) {
    auto* map = new cMapControl(widthPixels, heightPixels);
    // Stored before the build continues, so the later sprite and colour map steps can reach it.
    m_mapControl = map;
    const cGlaScene* scene = state.getScene();
    map->setLevelName(scene ? scene->getName() : zString());
    map->setLevelTitle(scene ? scene->getStringProp(kLevelTitleProperty) : zString());
    // White when the level has no such colour.
    map->setShadowColour(scene ? scene->getColourProp(kShadowColourProperty) : kWhite);
    map->setName(kMapControlName);
    m_layer->addObject(map);

    // A new map is blocked everywhere: the level's area becomes open ground
    // first (the border ring stays blocked), then the ground's shapes and the
    // blockers are drawn into it.
    const float halfWidth = map->getGrid().getHalfWidth(), halfHeight = map->getGrid().getHalfHeight();
    // These are the corners of the whole grid around the origin: half sizes 50 by 30 give (-50,
    // -30), (50, -30), (50, 30) and (-50, 30).
    const zVec2f area[] = {zVec2f(-halfWidth, -halfHeight), zVec2f(halfWidth, -halfHeight),
                           zVec2f(halfWidth, halfHeight), zVec2f(-halfWidth, halfHeight)};
    map->fillPolygon(area, (int32_t)(sizeof(area) / sizeof(area[0])), cMapControl::COST_FREE);
    if (m_ground)
        addToPathGrid(map, *m_ground, true);
    std::vector<cVorlashObject*> blockers;
    m_parts.collectPathGridBlockers(*m_layer, blockers);
    for (cVorlashObject* blocker : blockers)
        addToPathGrid(map, *blocker, true);
    // Costs are rebuilt once, after every shape has been drawn in.
    map->rebuildAll();
}
