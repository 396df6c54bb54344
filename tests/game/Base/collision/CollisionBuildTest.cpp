// Collision groups of game-object fixtures, and fixtures built from object
// definition scenes: templates, tags, sensors, materials, scales.

#include "game/support/DefinitionBuilder.h"
#include "world2D/support/PhysicsWorld.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include "support/LogCapture.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using gametest::DefinitionBuilder;

TEST(CollisionFilter, GroupsFollowTheKindTheTeamAndTheTag) {
    struct Case {
        int32_t kind;
        int32_t team;
        int32_t tag;
        int32_t group;
    } cases[] = {
        // Structures: half height, any tag sharing a bit with 1001, else solid.
        {1, 0, 0, 3}, {1, 1, 1000, 7}, {1, 0, 1001, 18}, {1, 0, 1002, 18}, {1, 0, 1, 18},
        {1, 0, 3, 18}, {1, 0, 5, 18}, {1, 0, 2, 3}, {1, 1, 4, 3},
        // Ground units by team; half height wins.
        {2, 0, 0, 0}, {2, 1, 0, 1}, {2, 7, 3, 1}, {2, 0, 1000, 7}, {2, 1, 1000, 7},
        // Air units and projectiles by team alone.
        {3, 0, 1000, 14}, {3, 1, 0, 15}, {4, 0, 0, 5}, {4, 1, 1000, 6},
        // Kind 0 and unknown kinds leave the group.
        {0, 1, 1000, 22}, {9, 0, 0, 22},
    };
    // Each case uses a fresh object and a fixture that starts in group 22. A filter that leaves
    // the group unchanged therefore shows 22, as kinds 0 and 9 do. In the structure rows, tag 1000
    // gives 7 even though it shares bits with 1001, so half height is tested before the shared-bit
    // rule. For ground units, team 7 gets the same group as team 1.
    for (const Case& c : cases) {
        cVorlashObject object;
        object.collisionKind = c.kind;
        object.setTeam(c.team);
        zCollisionSphere2 fixture(1.0f);
        fixture.setGroup(22);
        fixture.tag = c.tag;
        object.applyCollisionFilter(&fixture);
        EXPECT_EQ(fixture.getGroup(), c.group) << "kind " << c.kind << " team " << c.team << " tag " << c.tag;
    }
}

// setTeam sets attackTeam as well as the team, and refilters each fixture already on the body. The
// half-height fixture stays in GROUP_HALF_HEIGHT for both teams, while the plain one switches
// between its team groups.
TEST(CollisionFilter, SetTeamSetsBothSidesAndFiltersEveryFixtureAgain) {
    cVorlashObject object;
    object.collisionKind = COLLISION_KIND_GROUND;
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    auto* plain = new zCollisionSphere2(1.0f);
    auto* half = new zCollisionSphere2(1.0f);
    half->tag = TAG_HALF_HEIGHT;
    body->addShape(plain);
    body->addShape(half);
    object.addComponent(body);
    object.attackTeam = 5;
    object.setTeam(1);
    EXPECT_EQ(object.getTeam(), 1);
    EXPECT_EQ(object.attackTeam, 1);
    EXPECT_EQ(plain->getGroup(), GROUP_GROUND_OTHER);
    EXPECT_EQ(half->getGroup(), GROUP_HALF_HEIGHT);
    object.setTeam(0);
    EXPECT_EQ(plain->getGroup(), GROUP_GROUND_TEAM0);
    // Without a body there is nothing to filter.
    cVorlashObject bare;
    bare.setTeam(1);
    EXPECT_EQ(bare.attackTeam, 1);
}

class CollisionBuildTest : public ::testing::Test {
protected:
    // Groups in the body's shape order, which the build tests compare as whole vectors.
    static std::vector<int32_t> groupsOf(const zRigidBody2& body) {
        std::vector<int32_t> groups;
        for (const zCollisionFixture2* fixture : body.getShapes())
            groups.push_back(fixture->getGroup());
        return groups;
    }

    DefinitionBuilder definition;
};

// The expected list shows the build order: the sensor, collision, half and ground templates in
// that order, with zones before markers in each. Zones become polygons and markers circles. "Zone
// - Other" matches no template, so it is skipped and only five of the six elements are built. The
// sensor and collision templates keep the element's own tag (3 here), while the half and ground
// templates apply theirs. Every fixture gets the default material of 0.1 friction, 0.1 restitution
// and density 1.
TEST_F(CollisionBuildTest, EachTemplateBuildsItsZonesThenItsMarkersInTemplateOrderWithItsTag) {
    // Added out of build order: the builder reads the templates in its own order.
    definition.addMarker(u"Zone - Collision - Ground", zVec2f(4, 0), 0.75f);
    definition.addZone(u"Zone - Collision - Half", DefinitionBuilder::square(1.0f), zVec2f(2, 0));
    definition.addZone(u"Zone - Collision", DefinitionBuilder::square(1.0f), zVec2f(1, 0), 3);
    definition.addMarker(u"Zone - Sensor", zVec2f(0, 5), 2.0f);
    definition.addZone(u"Zone - Sensor", DefinitionBuilder::square(2.0f), zVec2f(0, 0));
    definition.addZone(u"Zone - Other", DefinitionBuilder::square(1.0f));

    cVorlashObject object;
    object.setTeam(1);
    object.buildCollision(definition.state, COLLISION_KIND_GROUND);
    EXPECT_EQ(object.collisionKind, COLLISION_KIND_GROUND);
    zRigidBody2* body = object.getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getBodyType(), zRigidBody2::BODY_STATIC);
    const std::vector<zCollisionFixture2*>& shapes = body->getShapes();
    ASSERT_EQ(shapes.size(), 5u);

    struct Expected {
        const zClass* shape;
        zVec2f offset;
        int32_t tag;
        bool sensor;
        int32_t group;
    } expected[] = {
        {zCollisionPoly2::getStaticClass(), zVec2f(0, 0), TAG_PLAIN, true, GROUP_SENSOR},
        {zCollisionSphere2::getStaticClass(), zVec2f(0, 5), TAG_PLAIN, true, GROUP_SENSOR},
        {zCollisionPoly2::getStaticClass(), zVec2f(1, 0), 3, false, GROUP_GROUND_OTHER},
        {zCollisionPoly2::getStaticClass(), zVec2f(2, 0), TAG_HALF_HEIGHT, false, GROUP_HALF_HEIGHT},
        {zCollisionSphere2::getStaticClass(), zVec2f(4, 0), TAG_GROUND_ONLY, false, GROUP_GROUND_OTHER},
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        const zCollisionFixture2& shape = *shapes[i];
        EXPECT_EQ(shape.getClass(), expected[i].shape) << i;
        EXPECT_EQ(shape.getOffset(), expected[i].offset) << i;
        EXPECT_EQ(shape.tag, expected[i].tag) << i;
        EXPECT_EQ(shape.isSensor(), expected[i].sensor) << i;
        EXPECT_EQ(shape.getGroup(), expected[i].group) << i;
        EXPECT_FLOAT_EQ(shape.friction, 0.1f) << i;
        EXPECT_FLOAT_EQ(shape.getRestitution(), 0.1f) << i;
        EXPECT_FLOAT_EQ(shape.density, 1.0f) << i;
    }
    EXPECT_FLOAT_EQ(static_cast<const zCollisionSphere2*>(shapes[1])->getRadius(), 2.0f) << "the size's x";

    // A later setTeam gives the sensors their kind-and-team group.
    object.setTeam(1);
    // At build time the sensors are in GROUP_SENSOR, but setTeam refilters them by kind and team
    // like the others. Ground kind on team 1 gives 1 for every fixture except the half-height one,
    // which gives 7.
    EXPECT_EQ(groupsOf(*body), (std::vector<int32_t>{1, 1, 1, 7, 1}));
}

// buildStaticPhysics puts both fixtures in one group whatever their tag; the ground-only tag 1001
// also ends up in 13. buildPhysicsFromScene does the same with the group it is given.
TEST_F(CollisionBuildTest, StaticPhysicsIsKindOneWithTheBodyInItsGroup) {
    definition.addZone(u"Zone - Collision", DefinitionBuilder::square(1.0f));
    definition.addZone(u"Zone - Collision - Ground", DefinitionBuilder::square(1.0f));
    cVorlashObject hidingArea;
    hidingArea.buildStaticPhysics(definition.state);
    EXPECT_EQ(hidingArea.collisionKind, COLLISION_KIND_STRUCTURE);
    EXPECT_EQ(groupsOf(*hidingArea.getBody()), (std::vector<int32_t>{13, 13}));

    cVorlashObject mine;
    mine.buildPhysicsFromScene(collisionBuildParams(definition.state), GROUP_MINE);
    EXPECT_EQ(groupsOf(*mine.getBody()), (std::vector<int32_t>{21, 21}));
    // Before the body group, the structure filter ran: tag 1001 is group 18.
    cVorlashObject wall;
    wall.buildCollision(definition.state, COLLISION_KIND_STRUCTURE);
    EXPECT_EQ(groupsOf(*wall.getBody()), (std::vector<int32_t>{3, 18}));
}

// Scale multiplies both offsets and points: the zone's offset (1, 2) becomes (2, 6), its points
// (2, 0) and (0, 1) become (4, 0) and (0, 3), and the marker's offset (3, 4) becomes (6, 12). The
// sensor flag does not put the fixtures in GROUP_SENSOR; projectile kind on team 0 decides their
// group.
TEST_F(CollisionBuildTest, ParametersGiveTheMaterialTheSensorFlagAndTheScale) {
    definition.addZone(u"Zone - Collision", {zVec2f(0, 0), zVec2f(2, 0), zVec2f(0, 1)}, zVec2f(1, 2));
    definition.addMarker(u"Zone - Collision", zVec2f(3, 4), 0.5f);
    collisionBuildParams params(definition.state);
    params.friction = 0.7f;
    params.restitution = 0.3f;
    params.density = 2.5f;
    params.scaleX = 2.0f;
    params.scaleY = 3.0f;
    params.sensor = true;
    cVorlashObject object;
    object.buildCollisionFromScene(params, COLLISION_KIND_PROJECTILE);
    const std::vector<zCollisionFixture2*>& shapes = object.getBody()->getShapes();
    ASSERT_EQ(shapes.size(), 2u);
    for (const zCollisionFixture2* shape : shapes) {
        EXPECT_FLOAT_EQ(shape->friction, 0.7f);
        EXPECT_FLOAT_EQ(shape->getRestitution(), 0.3f);
        EXPECT_FLOAT_EQ(shape->density, 2.5f);
        EXPECT_TRUE(shape->isSensor());
        EXPECT_EQ(shape->getGroup(), GROUP_PROJECTILE_TEAM0);
    }
    const auto* zone = static_cast<const zCollisionPoly2*>(shapes[0]);
    EXPECT_EQ(zone->getOffset(), zVec2f(2, 6));
    EXPECT_EQ(zone->getPoints(), (std::vector<zVec2f>{zVec2f(0, 0), zVec2f(4, 0), zVec2f(0, 3)}));
    EXPECT_EQ(shapes[1]->getOffset(), zVec2f(6, 12));
    EXPECT_FLOAT_EQ(static_cast<const zCollisionSphere2*>(shapes[1])->getRadius(), 0.5f) << "radii are not scaled";
}

// With scaleX −1 the triangle (0,0), (2,0), (0,1) becomes (0,0), (−2,0), (0,1) and is then stored
// in reverse order. With scaleY −1 alone, the mirrored points keep their order. With both
// negative, the points are still reversed, so the reversal follows the sign of X only.
TEST_F(CollisionBuildTest, ANegativeXScaleReversesThePointsAndANegativeYScaleAloneDoesNot) {
    const std::vector<zVec2f> triangle = {zVec2f(0, 0), zVec2f(2, 0), zVec2f(0, 1)};
    definition.addZone(u"Zone - Collision", triangle);
    struct Case {
        float scaleX, scaleY;
        std::vector<zVec2f> points;
    } cases[] = {
        {-1.0f, 1.0f, {zVec2f(0, 1), zVec2f(-2, 0), zVec2f(0, 0)}},
        {1.0f, -1.0f, {zVec2f(0, 0), zVec2f(2, 0), zVec2f(0, -1)}},
        {-1.0f, -1.0f, {zVec2f(0, -1), zVec2f(-2, 0), zVec2f(0, 0)}},
    };
    for (const Case& c : cases) {
        collisionBuildParams params(definition.state);
        params.scaleX = c.scaleX;
        params.scaleY = c.scaleY;
        cVorlashObject object;
        object.buildCollisionFromScene(params, COLLISION_KIND_GROUND);
        const auto* zone = static_cast<const zCollisionPoly2*>(object.getBody()->getShapes()[0]);
        EXPECT_EQ(zone->getPoints(), c.points) << c.scaleX << ", " << c.scaleY;
    }
}

// Mirrored in X the L covers x from −4 to 0. The probes check the bar's far end, the arm, and the
// corner where they meet, and that the unmirrored bar end (3.5, 0.5) is left uncovered. The object
// is added to the world first so that a Box2D body exists for testPoint.
TEST_F(CollisionBuildTest, AMirroredConcaveZoneCoversTheMirroredOutline) {
    // An L: a 4 x 1 bar along the bottom and a 1 x 3 arm up its left end.
    const cGlaElementZone* zone = definition.addZone(
        u"Zone - Collision", {zVec2f(0, 0), zVec2f(4, 0), zVec2f(4, 1), zVec2f(1, 1), zVec2f(1, 3), zVec2f(0, 3)});
    ASSERT_FALSE(zone->convex);
    ASSERT_EQ(zone->triangles.size(), 12u);
    physicstest::PhysicsWorld world;
    auto* object = new cVorlashObject;
    collisionBuildParams params(definition.state);
    params.scaleX = -1.0f;
    object->buildCollisionFromScene(params, COLLISION_KIND_GROUND);
    world.layer.addObject(object);
    zRigidBody2* body = object->getBody();
    ASSERT_NE(body->getB2Body(), nullptr);
    struct Probe {
        zVec2f point;
        bool inside;
    } probes[] = {{zVec2f(-3.5f, 0.5f), true}, {zVec2f(-0.5f, 2.5f), true}, {zVec2f(-0.5f, 0.5f), true},
                  {zVec2f(3.5f, 0.5f), false}};
    for (const Probe& probe : probes)
        EXPECT_EQ(body->testPoint(probe.point), probe.inside) << probe.point.x << ", " << probe.point.y;
    // Nothing of the notch above the bar and right of the arm is covered.
    for (float x = -3.75f; x < -1.0f; x += 0.5f)
        for (float y = 1.25f; y < 3.0f; y += 0.5f)
            EXPECT_FALSE(body->testPoint(zVec2f(x, y))) << x << ", " << y;
}

// A null definition, and parameters built without one, make no body and do not fail. The same
// holds for a definition whose elements match no collision template.
TEST_F(CollisionBuildTest, NoDefinitionBuildsNothing) {
    cVorlashObject object;
    object.buildCollision(nullptr, COLLISION_KIND_GROUND);
    object.buildStaticPhysics(nullptr);
    object.addFixturesOfKind(collisionBuildParams(), cCollisionTemplate::SENSOR, TAG_PLAIN);
    EXPECT_EQ(object.getBody(), nullptr);
    // A definition without collision elements makes no body either.
    object.buildCollision(definition.state, COLLISION_KIND_GROUND);
    EXPECT_EQ(object.getBody(), nullptr);
}

// A definition's zones that Box2D takes point by point but not whole: a
// small zone far from the origin (its inertia about its centre vanishes in
// Box2D's sums, which then abort) and one with a point at 1e29 (the vehicle
// turns NaN). Each is refused with one log line naming the definition and
// the zone; the rest of the definition builds and the vehicle runs soundly.
TEST_F(CollisionBuildTest, ZonesBox2DCannotTakeWholeAreRefusedByNameAndTheRestBuilds) {
    // Only Hull is built, so the body keeps exactly one fixture, at the origin. Each refused
    // element adds exactly one log line; the three lines are checked by their start, which holds
    // the element's path and the definition's name.
    definition.addZone(u"Zone - Collision", DefinitionBuilder::square(1.0f))->setName(u"Hull");
    definition.addZone(u"Zone - Collision", DefinitionBuilder::square(0.1f), zVec2f(1000.0f, 0.0f))
        ->setName(u"Speck");
    definition.addZone(u"Zone - Collision", {zVec2f(0, 0), zVec2f(1e29f, 0), zVec2f(0, 1)})->setName(u"Spike");
    definition.addMarker(u"Zone - Collision", zVec2f(0.0f, 2000.0f), 0.05f)->setName(u"Dot");

    testsupport::LogCapture log;
    auto* vehicle = new cVorlashObject();
    vehicle->buildCollision(definition.state, COLLISION_KIND_GROUND);
    ASSERT_NE(vehicle->getBody(), nullptr);
    ASSERT_EQ(vehicle->getBody()->getShapes().size(), 1u);
    EXPECT_EQ(vehicle->getBody()->getShapes()[0]->getOffset(), zVec2f());
    ASSERT_EQ(log.lines.size(), 3u);
    for (const char* element : {"Speck", "Spike", "Dot"}) {
        const std::string named = std::string("Collision element [Definition.State.") + element +
                                  "] of definition [Definition] refused";
        EXPECT_EQ(log.countStartingWith(named), 1) << element;
    }

    // The body is made dynamic and stepped three times. Its position must stay finite, and joining
    // the world must log nothing more.
    physicstest::PhysicsWorld world;
    vehicle->getBody()->setBodyType(zRigidBody2::BODY_DYNAMIC);
    world.layer.addObject(vehicle);
    vehicle->getBody()->setLinearVelocity(zVec2f(1.0f, 0.0f));
    world.step(3);
    EXPECT_TRUE(std::isfinite(vehicle->getPosition().x) && std::isfinite(vehicle->getPosition().y));
    EXPECT_EQ(log.lines.size(), 3u) << "nothing more refused once in the world";
}

// Objects built from a definition of one collision circle, driven at a level
// wall in a layer that uses the game's collision table.
class MainLayerCollisionTest : public ::testing::Test {
protected:
    // Every mover is built from one collision circle of radius 0.4 at its origin.
    void SetUp() override { definition.addMarker(u"Zone - Collision", zVec2f(), 0.4f); }

    // Where a mover of the kind and team is after a second heading at 10
    // units a second for a tall wall at x = 5 in the wall group.
    float travel(int32_t wallGroup, int32_t kind, int32_t team) {
        // The wall's half width is 0.5, so its face is at x = 4.5. A stopped mover's centre stays
        // about 0.4 short of it, below 4.5. A mover that passes through keeps going to about x =
        // 10, above 9.
        physicstest::PhysicsWorld world;
        world.physics->setGravity(zVec2f());
        world.physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
        world.addBox("Wall", zVec2f(5.0f, 0.0f), zVec2f(0.5f, 10.0f), zRigidBody2::BODY_STATIC)
            ->getBody()
            ->setGroup(wallGroup);
        auto* mover = new cVorlashObject();
        mover->buildCollision(definition.state, kind);
        // The team is set after the build, so the fixtures get their kind-and-team group from
        // setTeam's refiltering.
        mover->setTeam(team);
        mover->getBody()->setBodyType(zRigidBody2::BODY_DYNAMIC);
        world.layer.addObject(mover);
        mover->getBody()->setLinearVelocity(zVec2f(10.0f, 0.0f));
        world.step(60);
        return mover->getPosition().x;
    }

    DefinitionBuilder definition;
};

TEST_F(MainLayerCollisionTest, NoPlayerZonesStopThePlayersSideAndHalfWallsStopGroundUnitsOnly) {
    struct Case {
        int32_t wallGroup;
        int32_t kind;
        int32_t team;
        bool stopped;
    } cases[] = {
        {GROUP_NO_PLAYER_ZONE, COLLISION_KIND_GROUND, 0, true},
        {GROUP_NO_PLAYER_ZONE, COLLISION_KIND_PROJECTILE, 0, true},
        {GROUP_NO_PLAYER_ZONE, COLLISION_KIND_GROUND, 1, false},
        {GROUP_HALF_HEIGHT, COLLISION_KIND_GROUND, 0, true},
        {GROUP_HALF_HEIGHT, COLLISION_KIND_GROUND, 1, true},
        {GROUP_HALF_HEIGHT, COLLISION_KIND_PROJECTILE, 0, false},
        {GROUP_HALF_HEIGHT, COLLISION_KIND_PROJECTILE, 1, false},
    };
    // No-player walls stop team 0, both ground units and projectiles, but let team 1 through.
    // Half-height walls stop ground units of either team and let every projectile through.
    for (const Case& c : cases) {
        const float x = travel(c.wallGroup, c.kind, c.team);
        if (c.stopped)
            EXPECT_LT(x, 4.5f) << "wall " << c.wallGroup << " kind " << c.kind << " team " << c.team;
        else
            EXPECT_GT(x, 9.0f) << "wall " << c.wallGroup << " kind " << c.kind << " team " << c.team;
    }
}

TEST(CollisionTemplates, NamesTagsAndHashesOfTheFourTemplates) {
    struct Case {
        cCollisionTemplate kind;
        const char16_t* name;
        int32_t tag;
    } cases[] = {{cCollisionTemplate::SENSOR, u"Zone - Sensor", 0},
                 {cCollisionTemplate::COLLISION, u"Zone - Collision", 0},
                 {cCollisionTemplate::HALF_HEIGHT, u"Zone - Collision - Half", 1000},
                 {cCollisionTemplate::GROUND_ONLY, u"Zone - Collision - Ground", 1001}};
    // The tags, 0, 0, 1000 and 1001, are the ones the filter table above treats as plain, half
    // height and ground only. Each template's hash must equal hashName of its name.
    for (const Case& c : cases) {
        EXPECT_EQ(getCollisionTemplateName(c.kind), zString(c.name));
        EXPECT_EQ(getCollisionTemplateTag(c.kind), c.tag);
        EXPECT_EQ(getCollisionTemplateHash(c.kind), hashName(c.name));
    }
}

} // namespace
