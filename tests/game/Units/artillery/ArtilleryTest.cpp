// Artillery: the mark that closes in and becomes an explosion, the
// watchtower that shells vehicles of the other side in its circle, and the
// shooting zone with its random and aimed shots.

#include "game/Map/support/MapObjectTestSupport.h"

#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Units/artillery/cArtilleryShootingZone.h"
#include "Game/Units/artillery/cArtilleryWatchtower.h"
#include "Game/Units/artillery/cDistanceArtilleryShot.h"
#include "render/zSprite.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using mapobjecttest::box;
using mapobjecttest::definition;
using mapobjecttest::gameObj;
using mapobjecttest::MapObjectWorld;

// Tests the artillery objects on a MapObjectWorld: cDistanceArtilleryShot as the mark that counts
// down to an explosion, and cArtilleryWatchtower and cArtilleryShootingZone as the two sources
// that place such marks. Levels are written as text with the definition, gameObj and box helpers
// and loaded before objects are built from their elements. touching() fakes a vehicle's contact
// with a tower's circle or a zone, and time passes either through world.step, which also runs
// physics contacts, or through zEventUpdate sent straight to one object, which runs only that
// object's update.
TEST(DistanceArtilleryShot, TheRingFadesInAndClosesAndTheShotExplodesOnTime) {
    MapObjectWorld world;
    zSprite disc, ring;
    disc.setSize(32, 32);
    ring.setSize(128, 128);
    const struct {
        zSprite* disc;
        zSprite* ring;
        float ratio;
    } pictures[] = {{&disc, &ring, 0.25f}, {&disc, nullptr, 1.0f}};
    for (const auto& p : pictures) {
        world.resources().hitZoneSmallSprite = p.disc;
        world.resources().hitZoneSprite = p.ring;
        auto* shot = new cDistanceArtilleryShot(2.0f);
        shot->setPosition(zVec2f(3, 4));
        world.layer.addObject(shot);
        // The layer's catch-up update of a new object has counted a step already.
        shot->elapsed = 0.0f;
        EXPECT_FLOAT_EQ(shot->sizeRatio, p.ratio) << "a missing ring divides by nothing";
        EXPECT_EQ(shot->getRing()->getSortLayer(), 54);
        EXPECT_EQ(shot->getRing()->getBlendMode(), 2);

        // Steps of a quarter second; the ring fades in over the first 0.6 s.
        const struct {
            int alpha;
            float share;
        } steps[] = {{53, 0.125f}, {106, 0.25f}, {128, 0.375f}, {128, 0.5f},
                     {128, 0.625f}, {128, 0.75f}, {128, 0.875f}, {128, 1.0f}};
        for (const auto& s : steps) {
            ASSERT_FALSE(shot->exploded);
            world.step(1, 0.25f);
            EXPECT_EQ(shot->getRing()->getColour().a, s.alpha) << s.share;
            EXPECT_EQ(shot->getRing()->getColour().r, 255);
            EXPECT_EQ(shot->getRing()->getColour().g, 0);
            // The ring shrinks from three times the ratio at the start to the ratio itself on
            // impact, divided by the disc's 32 pixels; at ratio 0.25 and share 0.5 that is (0.25 +
            // 0.25) / 32.
            EXPECT_NEAR(shot->getRing()->getScale().x, (p.ratio + (1.0f - s.share) * 2.0f * p.ratio) / 32.0f, 1e-6f);
            // The disc grows with the square of the share.
            EXPECT_NEAR(shot->getDisc()->getScale().x, s.share * s.share / 32.0f, 1e-6f);
        }
        EXPECT_TRUE(shot->exploded) << "on the update that counts 2 s";
        std::vector<cExplosionArtillery*> explosions = world.objectsOf<cExplosionArtillery>();
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0]->getPosition(), zVec2f(3, 4));
        // The explosion belongs to team 1 and hurts team 1's enemies, matching the shooters' side.
        EXPECT_EQ(explosions[0]->getTeam(), 1);
        EXPECT_EQ(explosions[0]->attackTeam, 1);
        EXPECT_FALSE(shot->isDeleted());
        world.step();
        EXPECT_TRUE(world.objectsOf<cDistanceArtilleryShot>().empty()) << "gone on the next update";
        // Each row reuses the same world, so the explosions are removed before the next row counts
        // its own.
        for (cExplosionArtillery* explosion : world.objectsOf<cExplosionArtillery>())
            explosion->deleteObject();
        world.step();
    }
    // The world must not keep pointers to the local sprites once the test ends.
    world.resources().hitZoneSmallSprite = world.resources().hitZoneSprite = nullptr;
}

// A tower with 10 armour on a half-unit box, and a level placing it with a circle of 6 units, 1 to
// 2 s between shots and shells that land 1.5 s after firing.
const std::string kTowerLevel =
    "template \"Artillery Watchtower\"\n    scene \"Scene\"\nend\n" +
    definition("Tower", "    prop float \"Armour\" 10\n", {{"Default", box(0.5f, 0.5f)}}) +
    definition("Level", "",
               {{"Main", gameObj("Tower", "Artillery Watchtower",
                                 "            prop scene \"Scene\" \"Tower\"\n"
                                 "            prop float \"TargetRadius\" 6\n"
                                 "            prop float \"MaxSecsBetweenShots\" 2\n"
                                 "            prop float \"MinSecsBetweenShots\" 1\n"
                                 "            prop float \"SecsUntilShotHits\" 1.5\n")}});

// A contact of the vehicle with the tower's circle in the given state.
zEventContact2 touching(cVehicleTD& vehicle, zWorld2Obj& caller, int32_t state) {
    // Only obj, otherObj, otherBody and state are set; every other field keeps its default.
    zEventContact2 contact;
    contact.obj = &caller;
    contact.otherObj = &vehicle;
    contact.otherBody = vehicle.getBody();
    contact.state = state;
    return contact;
}

TEST(ArtilleryWatchtower, ShellsWhereAVehicleOfTheOtherSideWillBe) {
    const struct {
        int32_t team;
        zVec2f velocity;
        // Team 0, standing still or moving, gets one mark in the 2 s; team 1, the tower's own
        // side, gets none.
        int markers;
    } cases[] = {
        {0, zVec2f(), 1},
        {0, zVec2f(2.0f, 0.0f), 1},
        {1, zVec2f(), 0}, // its own side is never a target
    };
    for (const auto& c : cases) {
        MapObjectWorld world;
        world.load(kTowerLevel);
        auto* tower = new cArtilleryWatchtower(world.element(u"Tower"));
        world.layer.addObject(tower);
        EXPECT_FLOAT_EQ(tower->targetRadius, 6.0f);
        EXPECT_GE(tower->nextInterval, 1.0f);
        EXPECT_LE(tower->nextInterval, 2.0f);
        cVehicleTD* vehicle = world.addVehicle(1, zVec2f(30.0f, 30.0f)); // out of the circle's reach
        vehicle->setTeam(c.team);
        const float interval = tower->nextInterval;
        vehicle->getBody()->setLinearVelocity(c.velocity);
        // Two seconds of the tower's own updates, the vehicle reported in its circle before each.
        for (int i = 0; i < 8; ++i) {
            zEventContact2 inside = touching(*vehicle, *tower, zEventContact2::STATE_PERSIST);
            tower->sendEvent(&inside);
            zEventUpdate update = unittest::stepEvent(0.25f);
            tower->sendEvent(&update);
        }
        std::vector<cDistanceArtilleryShot*> marks = world.objectsOf<cDistanceArtilleryShot>();
        ASSERT_EQ((int)marks.size(), c.markers) << "team " << c.team;
        if (c.markers == 0)
            continue;
        EXPECT_FLOAT_EQ(marks[0]->flightTime, 1.5f);
        // The shell leads a moving target by its velocity over the flight time: (30, 30) + (2, 0)
        // times 1.5 = (33, 30).
        const zVec2f expected = zVec2f(30.0f, 30.0f) + c.velocity * 1.5f;
        EXPECT_EQ(marks[0]->getPosition(), expected) << "where it will be";
        // Firing starts a new count below the old interval.
        EXPECT_LT(tower->shotTimer, interval) << "counting again";
    }
}

TEST(ArtilleryWatchtower, LeavingStopsTheCountAndTheTimerKeepsItsValue) {
    MapObjectWorld world;
    world.load(kTowerLevel);
    auto* tower = new cArtilleryWatchtower(world.element(u"Tower"));
    world.layer.addObject(tower);
    cVehicleTD* vehicle = world.addVehicle(1, zVec2f(30.0f, 30.0f));
    zEventContact2 inside = touching(*vehicle, *tower, zEventContact2::STATE_BEGIN);
    tower->sendEvent(&inside);
    // The BEGIN contact lets this step count its 0.5 s.
    world.step(1, 0.5f);
    EXPECT_FLOAT_EQ(tower->shotTimer, 0.5f);
    // The vehicle sits far outside the circle, so physics reports no contact this step.
    world.step(1, 0.5f);
    EXPECT_FLOAT_EQ(tower->shotTimer, 0.5f) << "no contact reported in that step: no count";
    tower->sendEvent(&inside);
    zEventContact2 gone = touching(*vehicle, *tower, zEventContact2::STATE_END);
    tower->sendEvent(&gone);
    EXPECT_FALSE(tower->target.inRange);
    EXPECT_EQ(tower->target.vehicle.get(), nullptr);
    // After an END contact further steps do not count.
    world.step(1, 0.5f);
    EXPECT_FLOAT_EQ(tower->shotTimer, 0.5f) << "the timer keeps its value";

    // With the target gone the shell falls at a random point around the tower.
    tower->target.inRange = true;
    tower->shotTimer = tower->nextInterval;
    zEventUpdate update = unittest::stepEvent(0.0f);
    tower->sendEvent(&update);
    std::vector<cDistanceArtilleryShot*> marks = world.objectsOf<cDistanceArtilleryShot>();
    ASSERT_EQ(marks.size(), 1u);
    const float distance = (marks[0]->getPosition() - tower->getPosition()).length();
    // The random point lies between 0.33 and 1 times the 6-unit radius from the tower, that is
    // 1.98 to 6 units.
    EXPECT_GE(distance, 0.33f * 6.0f - 1e-4f);
    EXPECT_LE(distance, 6.0f + 1e-4f);
}

TEST(ArtilleryWatchtower, SeesAVehicleInItsCircleThroughThePhysicsAndIsDamagedAsABuilding) {
    MapObjectWorld world;
    world.load(kTowerLevel);
    auto* tower = new cArtilleryWatchtower(world.element(u"Tower"));
    world.layer.addObject(tower);
    // Fixing every interval at 1 s makes 1.5 s in the circle yield exactly one shot.
    tower->minSecsBetweenShots = tower->maxSecsBetweenShots = tower->nextInterval = 1.0f;
    // At 4 units the vehicle is inside the 6-unit circle, so physics reports the contacts on its
    // own.
    world.addVehicle(1, zVec2f(4.0f, 0.0f));
    world.step(90); // 1.5 s in the circle
    EXPECT_EQ(world.objectsOf<cDistanceArtilleryShot>().size(), 1u);

    cEventTakeDamage hit(4.0f, zVec2f(1, 0), zVec2f(), cEventTakeDamage::KIND_SHELL_IMPACT, 0);
    tower->sendEvent(&hit);
    // 4 points of damage against the tower's 10 armour leave 6.
    EXPECT_FLOAT_EQ(tower->hitPoints, 6.0f);
}

// A 6 by 6 square zone centred on (10, 0), firing one aimed shot a second with an offset of up to
// 100 units and a 2 s flight; RATE is replaced by zoneLevel.
const std::string kZoneLevel =
    "template \"Zone - Artillery Dangers\"\nend\n" +
    definition("Level", "", {{"Main", std::string("        zone \"Danger\"\n"
                                                  "            template \"Zone - Artillery Dangers\"\n"
                                                  "            pos 10 0\n"
                                                  "            point -3 -3\n            point 3 -3\n"
                                                  "            point 3 3\n            point -3 3\n"
                                                  "            prop float \"MaxSecsBetweenAccurateShots\" 1\n"
                                                  "            prop float \"MinSecsBetweenAccurateShots\" 1\n"
                                                  "            prop float \"MaxOffsetFromPlayer\" 100\n"
                                                  "            prop float \"SecondsUntilShotLands\" 2\n") +
                                          "            prop int \"RandomShotsPerSecond\" RATE\n        end\n"}});

std::string zoneLevel(int rate) {
    std::string text = kZoneLevel;
    // RATE is four characters long, so exactly the placeholder is replaced.
    text.replace(text.find("RATE"), 4, std::to_string(rate));
    return text;
}

cArtilleryShootingZone* addZone(MapObjectWorld& world) {
    // The zone is built from the "Danger" element of the level scene's first state.
    auto* zone = new cArtilleryShootingZone(
        *static_cast<cGlaElementZone*>(world.scene(u"Level")->getStates().front()->findElement(u"Danger")));
    world.layer.addObject(zone);
    return zone;
}

TEST(ArtilleryShootingZone, RandomShotsFallOnlyWhereTheViewIs) {
    const struct {
        int rate;
        bool inView;
        int marks; // after 2 s, aimed shots without a target included
    } cases[] = {
        {0, true, 2},  // no random shots, one aimed shot a second at a random point in view
        {2, true, 6},  // and one random shot every half second
        {2, false, 0}, // off screen nothing falls
    };
    for (const auto& c : cases) {
        MapObjectWorld world;
        world.load(zoneLevel(c.rate));
        auto* camera = new zWorld2Camera();
        camera->setPosition(c.inView ? zVec2f(10.0f, 0.0f) : zVec2f(100.0f, 0.0f));
        // A view of next to no size: "near the view" is within 4 units of the camera.
        camera->setZoom(1.0e6f);
        world.layer.addObject(camera);
        camera->updateView();
        cArtilleryShootingZone* zone = addZone(world);
        EXPECT_EQ(zone->getTeam(), 1);
        // A rate of zero gives an infinite interval, so random shots never fire.
        EXPECT_EQ(std::isinf(zone->randomInterval), c.rate == 0);
        world.step(8, 0.25f);
        EXPECT_EQ((int)world.objectsOf<cDistanceArtilleryShot>().size(), c.marks) << c.rate << " " << c.inView;
        for (cDistanceArtilleryShot* mark : world.objectsOf<cDistanceArtilleryShot>()) {
            // Every mark, random or aimed, falls within 3 units of the zone's centre on each axis.
            EXPECT_LE(std::fabs(mark->getPosition().x - 10.0f), 3.0f) << "inside the zone";
            EXPECT_LE(std::fabs(mark->getPosition().y), 3.0f);
        }
    }
}

TEST(ArtilleryShootingZone, AimedShotsFollowTheTargetAndLandInsideTheZone) {
    MapObjectWorld world;
    world.load(zoneLevel(0));
    cArtilleryShootingZone* zone = addZone(world);
    cVehicleTD* vehicle = world.addVehicle(1, zVec2f(10.0f, 0.0f));
    zEventContact2 inside = touching(*vehicle, *zone, zEventContact2::STATE_BEGIN);
    zone->sendEvent(&inside);
    EXPECT_TRUE(zone->target.inRange);
    world.step(4, 0.25f);
    std::vector<cDistanceArtilleryShot*> marks = world.objectsOf<cDistanceArtilleryShot>();
    ASSERT_EQ(marks.size(), 1u) << "aimed shots come off screen too";
    // An offset of up to 100 units could place the shell far outside; the mark still lands within
    // the square.
    EXPECT_LE(std::fabs(marks[0]->getPosition().x - 10.0f), 3.0f) << "an offset outside lands inside instead";
    EXPECT_LE(std::fabs(marks[0]->getPosition().y), 3.0f);
    // The flight time comes from SecondsUntilShotLands.
    EXPECT_FLOAT_EQ(marks[0]->flightTime, 2.0f);

    cVehicleTD* friendly = world.addVehicle(1, zVec2f(12.0f, 0.0f));
    friendly->setTeam(1);
    // An END contact from a team 1 vehicle, the zone's own side, must not clear the earlier
    // target.
    zEventContact2 ownSide = touching(*friendly, *zone, zEventContact2::STATE_END);
    zone->sendEvent(&ownSide);
    EXPECT_TRUE(zone->target.inRange) << "its own side changes nothing";
}

} // namespace
