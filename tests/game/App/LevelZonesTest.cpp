// Zone elements by their template names: collision fixtures on the ground
// body with their groups, tags and material, water, zone objects, and the
// templates that make nothing.

#include "game/App/support/LevelTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

namespace {

using leveltest::LevelFixture;

// Every written level declares all of these templates. "Zone - Unknown" and "Zone - Collisions"
// are near-miss names that must make nothing.
const char* const kZoneTemplates[] = {
    "Zone - Collision",  "Zone - Collision - Half", "Zone - NoPlayer", "Zone - Overhang",          "Zone - Water",
    "Zone - Artillery Dangers", "Zone - Hiding",    "Zone - Sensor",   "Zone - Plane Attack Zone", "Zone - Enemy Drop",
    "Zone - Kill",       "Zone - Unknown",          "Zone - Collisions",
};

// A square zone of side 32 pixels (one unit) at the position, its points from the element's origin.
std::string zone(const std::string& name, const std::string& templateName, int x, int y) {
    // At 32 pixels per unit, a zone at pos 64 32 becomes a fixture offset of (2,1) with unit
    // points (0,0) to (1,1).
    return "        zone \"" + name + "\"\n            template \"" + templateName + "\"\n            pos " +
           std::to_string(x) + " " + std::to_string(y) +
           "\n            point 0 0\n            point 32 0\n            point 32 32\n            point 0 32\n        end\n";
}

class LevelZonesTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The ground tiles are written only when the base setup succeeded, because the Field
        // scene's ground sprite reads them.
        if (!HasFatalFailure())
            writeTiles("res/levels/field/ground", 320, 240, 2, 2);
    }
    // Every template is declared ahead of the Field scene. The scene's ground multiSprite comes
    // before the zones.
    void writeZones(const std::string& zones) {
        std::string source;
        for (const char* templateName : kZoneTemplates)
            source += "template \"" + std::string(templateName) + "\"\nend\n";
        source += "scene \"Field\"\n    state \"Main\"\n        multiSprite \"Ground\"\n"
                  "            file \"field/ground.txt\"\n        end\n" +
                  zones + "    end\nend\n";
        writeLevels(source);
    }
    // dynamic_cast gives null for any shape that is not a polygon, so callers assert each entry.
    std::vector<zCollisionPoly2*> groundPolygons() const {
        std::vector<zCollisionPoly2*> polygons;
        for (zCollisionFixture2* shape : loader->getGround()->getBody()->getShapes())
            polygons.push_back(dynamic_cast<zCollisionPoly2*>(shape));
        return polygons;
    }
};

// Fixtures appear in element order for the handled names only. Rock at (64,32) gives (2,1), Hedge
// at (-64,0) gives (-2,0), and Gate at (96,-96) gives (3,-3). Shade, Odd and Lower make none.
TEST_F(LevelZonesTest, CollisionZonesBecomeFixturesOfTheirGroupOnTheGround) {
    writeZones(zone("Rock", "Zone - Collision", 64, 32) + zone("Hedge", "Zone - Collision - Half", -64, 0) +
               zone("Gate", "Zone - NoPlayer", 96, -96) + zone("Shade", "Zone - Overhang", 0, 0) +
               zone("Odd", "Zone - Unknown", 0, 0) + zone("Lower", "Zone - Collisions", 0, 0));
    load("Field");

    struct Expected {
        zVec2f offset;
        int32_t group;
        int32_t tag;
    } expected[] = {
        {zVec2f(2, 1), GROUP_LEVEL_COLLISION, TAG_PLAIN},
        {zVec2f(-2, 0), GROUP_HALF_HEIGHT, TAG_PLAIN},
        {zVec2f(3, -3), GROUP_NO_PLAYER_ZONE, TAG_NO_PLAYER_ZONE},
    };
    const std::vector<zCollisionPoly2*> polygons = groundPolygons();
    ASSERT_EQ(polygons.size(), 3u) << "overhang zones and other names make nothing";
    for (size_t i = 0; i < polygons.size(); ++i) {
        ASSERT_NE(polygons[i], nullptr);
        const zCollisionPoly2& fixture = *polygons[i];
        EXPECT_EQ(fixture.getOffset(), expected[i].offset) << i;
        EXPECT_EQ(fixture.getGroup(), expected[i].group) << i;
        EXPECT_EQ(fixture.tag, expected[i].tag) << i;
        // Every collision fixture shares friction 0.1, restitution 0.1 and density 1, and is
        // solid, not a sensor.
        EXPECT_FLOAT_EQ(fixture.friction, 0.1f);
        EXPECT_FLOAT_EQ(fixture.getRestitution(), 0.1f);
        EXPECT_FLOAT_EQ(fixture.density, 1.0f);
        EXPECT_FALSE(fixture.isSensor());
        EXPECT_TRUE(fixture.isSinglePolygon()) << "a convex zone of four points";
        EXPECT_EQ(fixture.getPoints(), (std::vector<zVec2f>{zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 1), zVec2f(0, 1)}));
        EXPECT_TRUE(fixture.isCreated()) << "the ground's body is in the layer's physics";
    }
    // Only "fragments" is asked of the parts. Collision zones go straight onto the ground body.
    EXPECT_TRUE(parts.calls == (std::vector<std::string>{"fragments"})) << "nothing asked of other parts";
}

TEST_F(LevelZonesTest, AConcaveZoneKeepsTheElementsTriangles) {
    // This L shape has six points and is concave, so it cannot be a single polygon.
    const std::string lShape = "        zone \"Corner\"\n            template \"Zone - Collision\"\n"
                               "            point 0 0\n            point 64 0\n            point 64 32\n"
                               "            point 32 32\n            point 32 64\n            point 0 64\n        end\n";
    writeZones(lShape);
    load("Field");
    const std::vector<zCollisionPoly2*> polygons = groundPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    const cGlaElementZone* element = loader->getScene()->getStates()[0]->findZone(u"Corner");
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->convex);
    EXPECT_FALSE(polygons[0]->isSinglePolygon());
    // The fixture reuses the element's triangle indices. Six points make 6 - 2 = 4 triangles,
    // which gives 12 indices.
    EXPECT_EQ(polygons[0]->getTriangles(),
              std::vector<int32_t>(element->triangles.begin(), element->triangles.end()));
    EXPECT_EQ(polygons[0]->getTriangles().size(), 12u);
    EXPECT_TRUE(polygons[0]->isValid());
}

TEST_F(LevelZonesTest, WaterAndZoneObjectsGoToTheirParts) {
    std::string zones = zone("Pond", "Zone - Water", 0, 0);
    const char* const objectTemplates[] = {"Zone - Artillery Dangers", "Zone - Hiding", "Zone - Sensor",
                                           "Zone - Plane Attack Zone", "Zone - Enemy Drop", "Zone - Kill"};
    // Z0 to Z5 follow objectTemplates, so the kind index in each parts call matches the position
    // of its template in that list.
    for (size_t i = 0; i < 6; ++i)
        zones += zone("Z" + std::to_string(i), objectTemplates[i], 0, 0);
    writeZones(zones);
    auto* sensor = new zWorld2Obj();
    sensor->setName(u"Sensor");
    // Only the SENSOR kind hands back an object. The test checks that this object joins the layer.
    parts.zoneObjects[cZoneObjectKind::SENSOR] = sensor;
    load("Field");

    EXPECT_EQ(parts.calls, (std::vector<std::string>{"fragments", "water zone Pond", "zone object 0 Z0",
                                                     "zone object 1 Z1", "zone object 2 Z2", "zone object 3 Z3",
                                                     "zone object 4 Z4", "zone object 5 Z5"}));
    EXPECT_EQ(sensor->getLayer(), layer) << "a zone object joins the layer";
    // Water and zone objects add no fixtures to the ground.
    EXPECT_TRUE(groundPolygons().empty());
}

TEST_F(LevelZonesTest, NoPlayerZonesStayOutOfThePathGrid) {
    // The collision zone covers the units (2..3, 1..2). The no-player zone at (-96,-64) covers
    // (-3..-2, -2..-1).
    writeZones(zone("Rock", "Zone - Collision", 64, 32) + zone("Gate", "Zone - NoPlayer", -96, -64));
    load("Field");
    cMapControl* map = loader->getMapControl();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isWalkable(zVec2f(2.5f, 1.5f))) << "under the collision zone";
    // A point inside the no-player zone stays walkable, because only collision zones block the
    // path grid.
    EXPECT_TRUE(map->isWalkable(zVec2f(-2.5f, -1.5f))) << "under the no-player zone";
}

} // namespace
