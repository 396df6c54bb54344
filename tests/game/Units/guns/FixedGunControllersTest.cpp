// The AI controller base, the nearby sensor and the controllers of guns that
// do not drive: stagger slots, what a sensor lists, the detection rule and
// the sight ray, the idle sweep, bursts and cool-downs, and alerts.

#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/cBaddyController.h"
#include "Game/Units/cNearbySensor.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using unittest::Definitions;
using unittest::UnitWorld;

// Gun definitions with one muzzle; the arc in degrees, the range when given.
std::string fixedGunScene(const std::string& name, float maxAngleDegrees, const std::string& extra) {
    // Every definition here is a level-1 cannon with one muzzle at (0, -1), turn speed 40, a burst
    // of 3 and a 0.25 s reload. The extra keys, such as a range, go in before the state.
    return "scene \"" + name + "\"\n    prop enum \"Weapon Type\" 1\n    prop float \"Max Angle\" " +
           std::to_string(maxAngleDegrees) +
           "\n    prop float \"Turn Speed\" 40\n    prop float \"Turn Rate While Firing\" 0.5\n"
           "    prop int \"Burst Size\" 3\n    prop float \"Reload Time\" 0.25\n    prop int \"Weapon Level\" 1\n" +
           extra + "    state \"Main\"\n        gameObj \"Muzzle\"\n            template \"Gun - Muzzle\"\n"
                   "            pos 0 -1\n        end\n    end\nend\n";
}

std::string fixedGunSource() {
    std::string text = "template \"Fixed Gun\"\nend\ntemplate \"Gun - Muzzle\"\nend\n";
    // Watch sets a detection range of 16. Unranged has no range key, so it tests the default.
    text += fixedGunScene("Watch", 360, "    prop float \"AI Detection Range\" 16\n");
    text += fixedGunScene("Unranged", 360, "");
    // Max Angle is given in degrees. Wide's arc is 4 radians, a half arc of 2; Narrow's is 1
    // radian, a half arc of 0.5.
    text += fixedGunScene("Wide", 2.0f * 2.0f / 0.017453293f, "");
    text += fixedGunScene("Narrow", 2.0f * 0.5f / 0.017453293f, "");
    text += "scene \"Carrier\"\n    state \"Main\"\n";
    // Each definition gets one placing element in Carrier, named after it, for mountWith to find.
    for (const char* name : {"Watch", "Unranged", "Wide", "Narrow"})
        text += std::string("        gameObj \"") + name + "\"\n            template \"Fixed Gun\"\n"
                "            prop scene \"Scene\" \"" + name + "\"\n        end\n";
    return text + "    end\nend\n";
}

// A game object of the class with a round body of the collision kind.
template <typename T, typename... Args>
T* bodied(zWorld2Layer& layer, const zVec2f& position, int32_t team, int32_t kind, float radius, Args... args) {
    // The object is built from the extra arguments and given its collision kind and a round body.
    // Its team is set only after it joins the layer.
    auto* object = new T(args...);
    object->collisionKind = kind;
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->addShape(new zCollisionSphere2(radius));
    object->addComponent(body);
    object->setPosition(position);
    layer.addObject(object);
    object->setTeam(team);
    return object;
}

class GunControllers : public ::testing::Test {
protected:
    GunControllers() : definitions(fixedGunSource()) {}
    // The global player tank is cleared so that it does not point at this test's destroyed
    // objects.
    ~GunControllers() override { gPlayerTank = nullptr; }

    // The gun of the definition on a team-1 carrier at the origin facing up,
    // with its controller.
    cFixedGun* mount(const char16_t* name, zComponent2* controller) {
        return mountWith(name, [controller](cFixedGun&) { return controller; });
    }
    cFixedGun* mountWith(const char16_t* name, const std::function<zComponent2*(cFixedGun&)>& makeController) {
        cGlaSceneState* state = definitions.scene(u"Carrier")->getStates().front().get();
        // The carrier gets a static body of radius 1 and the structure kind. It is never moved, so
        // it stays at the origin.
        carrier = new cVorlashObject();
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionSphere2(1.0f));
        carrier->addComponent(body);
        carrier->collisionKind = COLLISION_KIND_STRUCTURE;
        // The gun is always built with onVehicle false. Mounted or stand-alone behaviour comes
        // from the controller each test attaches.
        cFixedGun* gun = createGunForDef(*state->findOther(name), false);
        carrier->addChild(gun, false);
        // The maker is handed the gun, so createFor can read the gun's keys when making its
        // controller.
        gun->addComponent(makeController(*gun));
        world.layer.addObject(carrier);
        carrier->setTeam(1);
        return gun;
    }
    // The player's stand-in: a ground object of team 0 that counts as the player tank.
    cVorlashObject* addPlayer(const zVec2f& position) {
        auto* player = bodied<explosiontest::StandIn>(world.layer, position, 0, COLLISION_KIND_GROUND, 0.5f,
                                                     u"cPlayerTank", 0);
        gPlayerTank = player;
        return player;
    }
    cVorlashObject* addWall(const zVec2f& position) {
        return bodied<cVorlashObject>(world.layer, position, 1, COLLISION_KIND_STRUCTURE, 0.5f);
    }

    UnitWorld world;
    Definitions definitions;
    cVorlashObject* carrier = nullptr;
};

TEST(BaddyController, StaggerSlotsFollowCreationAndComeRoundOnceIn32Updates) {
    std::vector<std::unique_ptr<cBaddyController>> made;
    // Slots go round in 32, so the 33rd controller lands on the first one's slot.
    for (int i = 0; i < 33; ++i)
        made.emplace_back(new cBaddyController());
    EXPECT_EQ(made[1]->staggerIndex, (made[0]->staggerIndex + 1) % 32);
    EXPECT_EQ(made[32]->staggerIndex, made[0]->staggerIndex);
    EXPECT_EQ(made[0]->getPriority(), 100);

    UnitWorld world;
    auto* owner = new cVorlashObject();
    // Controller 5 is taken out of the list, because the object it is added to takes it over.
    auto* controller = made[5].release();
    owner->addComponent(controller);
    world.layer.addObject(owner);
    int onSlot = 0;
    // 64 updates are two full rounds of 32, so the controller's slot must come up exactly twice.
    for (int i = 0; i < 64; ++i) {
        onSlot += controller->isStaggerFrame() ? 1 : 0;
        world.step();
    }
    EXPECT_EQ(onSlot, 2);
}

TEST(NearbySensor, ListsEachOtherGameObjectOnceAndForgetsWhatLeft) {
    UnitWorld world;
    auto* owner = bodied<cVorlashObject>(world.layer, zVec2f(0, 0), 1, COLLISION_KIND_GROUND, 0.5f);
    auto* twoShapes = bodied<cVorlashObject>(world.layer, zVec2f(3, 0), 1, COLLISION_KIND_GROUND, 0.5f);
    // A second shape on the same body tests that the sensor still lists the object only once.
    twoShapes->getBody()->addShape(new zCollisionBox2(zVec2f(0.4f, 0.4f)));
    // A plain zWorld2Obj with a body. The sensor must skip it because it is not a game object.
    auto* plain = new zWorld2Obj();
    auto* plainBody = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    plainBody->addShape(new zCollisionSphere2(0.5f));
    plain->addComponent(plainBody);
    plain->setPosition(zVec2f(-3, 0));
    world.layer.addObject(plain);
    // This object is 30 units away, beyond the sensor's default radius of 10.
    auto* far = bodied<cVorlashObject>(world.layer, zVec2f(30, 0), 1, COLLISION_KIND_GROUND, 0.5f);
    world.step();

    cNearbySensor sensor;
    EXPECT_FLOAT_EQ(sensor.radius, 10.0f);
    sensor.owner = owner;
    sensor.refresh();
    ASSERT_EQ(sensor.objects.size(), 1u) << "not the owner, not a plain object, the two shapes once";
    EXPECT_EQ(sensor.objects[0].get(), twoShapes);

    // After deletion and one update, the entry stays in the list but reads null until the next
    // refresh.
    twoShapes->deleteObject();
    world.step();
    EXPECT_EQ(sensor.objects[0].get(), nullptr) << "a dead entry reads none";
    // Moving the far object further away changes nothing. The refresh drops the dead entry and
    // finds nothing in range.
    far->setPosition(zVec2f(40, 0));
    sensor.refresh();
    EXPECT_TRUE(sensor.objects.empty());
}

TEST(UnitMath, AnglesAreBroughtIntoZeroToTwoPi) {
    const float twoPi = 6.2831855f;
    const struct {
        float in, out;
    } cases[] = {{0.0f, 0.0f}, {3.0f, 3.0f}, {twoPi, twoPi}, {7.0f, 7.0f - twoPi}, {-1.0f, twoPi - 1.0f},
                 {-7.0f, 2.0f * twoPi - 7.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(wrapAnglePositive(c.in), c.out, 1e-5f) << c.in;
}

TEST_F(GunControllers, AStandAloneGunSeesByRangeAndAngleAndNotThroughWalls) {
    std::unique_ptr<cFixedGun> unranged(
        createGunForDef(*definitions.scene(u"Carrier")->getStates().front()->findOther(u"Unranged"), false));
    std::unique_ptr<cControllerFixedGun> plain(cControllerFixedGun::createFor(*unranged));
    // With no range key, the controller made by createFor falls back to a range of 10.
    EXPECT_FLOAT_EQ(plain->detectionRange, 10.0f) << "no range key: the default";

    cControllerFixedGun* watch = nullptr;
    cFixedGun* gun = mountWith(u"Watch", [&watch](cFixedGun& made) {
        watch = cControllerFixedGun::createFor(made);
        return watch;
    });
    world.step();
    EXPECT_FLOAT_EQ(watch->detectionRange, 16.0f);
    // The extended range is 1.5 times the detection range: 16 × 1.5 = 24.
    EXPECT_FLOAT_EQ(watch->extendedRange, 24.0f);
    ASSERT_EQ(watch->gun.get(), gun);

    const float off = 11.0f * 0.017453293f;
    // The gun faces -y. Straight ahead it sees out to the extended 24, 11 degrees off only to 16,
    // and behind it, along +y, only to 8, half of 16.
    const struct {
        zVec2f at;
        bool seen;
    } cases[] = {
        {zVec2f(0, -23.9f), true},
        {zVec2f(0, -24.1f), false},
        {zVec2f(std::sin(off), -std::cos(off)) * 15.9f, true},
        {zVec2f(std::sin(off), -std::cos(off)) * 16.1f, false},
        {zVec2f(0, 7.9f), true},
        {zVec2f(0, 8.1f), false},
    };
    // No updates between the cases: the gun keeps facing up.
    cVorlashObject* player = addPlayer(zVec2f(50, 50));
    for (const auto& c : cases) {
        player->setPosition(c.at);
        // A scan sets target to the player when he is seen. As the failing cases show, it leaves
        // target elsewhere when he is not.
        watch->scanForTarget();
        EXPECT_EQ(watch->target.get() == player, c.seen) << c.at.x << ", " << c.at.y;
    }
    player->setPosition(zVec2f(0, -10));
    watch->scanForTarget();
    EXPECT_EQ(watch->target.get(), player);
    // The wall at (0, -5) stands on the line from the gun to the player at (0, -10).
    addWall(zVec2f(0, -5));
    watch->scanForTarget();
    EXPECT_EQ(watch->target.get(), nullptr) << "the wall hides him";
}

TEST_F(GunControllers, TheIdleSweepStaysWithinItsCap) {
    // The cap is the gun's half arc, limited to 1.4835299. Wide's 2 is cut to that limit; Narrow's
    // 0.5 is kept, giving a widest swing of about 0.7698 × 0.5 ≈ 0.385.
    const struct {
        const char16_t* name;
        float cap;
    } cases[] = {{u"Wide", 1.4835299f}, {u"Narrow", 0.5f}};
    for (const auto& c : cases) {
        auto* controller = new cControllerVehicleFixedGun();
        cFixedGun* gun = mount(c.name, controller);
        // The carrier is turned to 0.7. The swing is measured against the carrier's angle, so this
        // turn is left out.
        carrier->setAngle(0.7f);
        float widest = 0.0f;
        // 15 seconds at 60 updates a second.
        for (int i = 0; i < 60 * 15; ++i) {
            world.step();
            widest = std::max(widest, std::fabs(wrapAngle(gun->targetAngle - carrier->getAngle())));
        }
        // The swing sin(2 pi s) sin(pi s) peaks at 0.7698.
        EXPECT_NEAR(widest, 0.7698f * c.cap, 0.01f) << toNarrow(c.name);
        // The carrier and its gun are removed so the next case starts alone.
        carrier->deleteObject();
        world.step();
    }
}

TEST_F(GunControllers, AStandAloneGunIgnoresTeamOneAlertsWhileAMountedGunTakesAny) {
    const struct {
        bool mounted;
        int32_t team;
        bool taken;
    } cases[] = {{false, 1, false}, {false, 0, true}, {true, 1, true}, {true, 0, true}};
    for (const auto& c : cases) {
        zComponent2* controller = c.mounted ? (zComponent2*)new cControllerVehicleFixedGun()
                                            : (zComponent2*)new cControllerFixedGun();
        cFixedGun* gun = mount(u"Watch", controller);
        world.step();
        auto* noisy = bodied<cVorlashObject>(world.layer, zVec2f(40, 0), c.team, COLLISION_KIND_GROUND, 0.5f);
        // The noisy object is 40 units off, well past range 16, so only the alert could make it
        // the target.
        cEventAlertToEnemy alert(noisy);
        gun->sendEvent(&alert);
        zWorld2Obj* target = c.mounted ? static_cast<cControllerVehicleFixedGun*>(controller)->target.get()
                                       : static_cast<cControllerFixedGun*>(controller)->target.get();
        EXPECT_EQ(target == noisy, c.taken) << c.mounted << " " << c.team;
        if (c.mounted) {
            // A mounted controller hands the same target on to its gunner.
            EXPECT_EQ(static_cast<cControllerVehicleFixedGun*>(controller)->gunner.getTarget(), target);
        }
        carrier->deleteObject();
        noisy->deleteObject();
        world.step();
    }
}

TEST_F(GunControllers, AStandAloneGunWaitsForItsAimThenFiresBurstsWithShortCoolDowns) {
    auto* controller = new cControllerFixedGun();
    cFixedGun* gun = mount(u"Watch", controller);
    world.step();
    // The gun faces -y, so pointing at a player at (8, 0) needs the aim pi/2.
    cVorlashObject* player = addPlayer(zVec2f(8, 0));
    cEventSetEnemy enemy(player);
    // The enemy is given by event, so no scan is needed.
    gun->sendEvent(&enemy);
    std::vector<int> shotUpdates;
    for (int i = 0; i < 60 * 8; ++i) {
        const int before = gun->shotCount;
        world.step();
        if (gun->shotCount != before) {
            if (shotUpdates.empty()) {
                // The first shot waits until the gun's angle is within 0.0524 of the aim.
                EXPECT_LE(std::fabs(wrapAngle(gun->getAngle() - Z_PI / 2)), 0.0524f) << "first shot on target";
            }
            shotUpdates.push_back(i);
        }
    }
    ASSERT_GE(shotUpdates.size(), 6u);
    // Three shots a reload apart, then 1.5 to 2 s of cool-down.
    EXPECT_LE(shotUpdates[2] - shotUpdates[0], 2 * 16);
    const float pause = (float)(shotUpdates[3] - shotUpdates[2]) / 60.0f;
    EXPECT_GE(pause, 1.5f);
    EXPECT_LE(pause, 2.1f);
}

} // namespace
