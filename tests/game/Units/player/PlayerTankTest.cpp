// The player tank: construction and upgrades, the two drives, boosts,
// invincibility, damage, and destruction with the proxy's respawn.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/weapons/cPlayerWeaponBoosts.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cTankSpeedTrailRenderable.h"
#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Effects/ground/cTankTrackDecal.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cCannonShells.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cPlayerGuns.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "Game/Units/player/cPlayerProxy.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using unittest::PlayerTankFixture;

class PlayerTank : public PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Each table is indexed by upgrade level 0 to 3, so the expected values in the cases below
        // can be traced by hand. For example, the cases expect maxSpeed at half the speed entry:
        // level 2 reads 8 and gives 4.0, and level 0 reads 4 and gives 2.0.
        gWeaponStats.player_speed = tableOf(4, 6, 8, 10);
        // The cases expect the turn entry times 20 degrees in radians. Manoeuvre level 0 reads
        // 4.5, which gives 90 degrees, or π/2. Level 1 reads 9, which gives π.
        gWeaponStats.player_turn_speed = tableOf(4.5f, 9, 12, 15);
        gWeaponStats.player_armour = tableOf(100, 150, 200, 250);
        gWeaponStats.player_health_regen = tableOf(0, 1, 2, 3);
        gWeaponStats.player_smashing_damage = tableOf(1, 2, 5, 10);
        // The cannon's entries give the expected reloadTime, because the cannon is the gun mounted
        // at construction. For example, rate level 2 gives 0.6 s.
        gWeaponStats.player_cannon_fire_rate = tableOf(1.0f, 0.8f, 0.6f, 0.4f);
        gWeaponStats.player_minigun_fire_rate = tableOf(0.2f, 0.15f, 0.1f, 0.05f);
        gWeaponStats.player_cannon_turn_speed = tableOf(90, 120, 150, 180);
    }
    // Builds the four entries in level order, so entry i is what upgrade level i selects.
    static cWeaponStats::LevelTable tableOf(float a, float b, float c, float d) {
        cWeaponStats::LevelTable table;
        table[0] = a;
        table[1] = b;
        table[2] = c;
        table[3] = d;
        return table;
    }
};

TEST_F(PlayerTank, IsBuiltFromShermanWithFourGunsAndTheCannonMounted) {
    cPlayerTank* tank = addTank(zVec2f(2, 3), 0.5f);
    EXPECT_EQ(tank->getTeam(), 0);
    EXPECT_EQ(tank->attackTeam, 0);
    EXPECT_EQ(tank->getActivationMode(), 0);
    EXPECT_EQ(tank->getPosition(), zVec2f(2, 3));
    ASSERT_NE(tank->renderable, nullptr);
    EXPECT_NE(tank->leftTrack, nullptr);
    EXPECT_NE(tank->rightTrack, nullptr);
    EXPECT_NE(tank->destroyedState, nullptr);
    // The track decal is a component found by class rather than a field, and its ring buffer is
    // expected to hold 128 entries.
    const auto* decal = static_cast<cTankTrackDecal*>(tank->findComponent(cTankTrackDecal::getStaticClass()));
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->getRing()->getCapacity(), 128u);

    ASSERT_TRUE(tank->guns[0] && tank->guns[1] && tank->guns[2] && tank->guns[3]);
    EXPECT_TRUE(tank->guns[0]->isKindOf(cGunPlayerMiniGun::getStaticClass()));
    EXPECT_TRUE(tank->guns[1]->isKindOf(cGunPlayerFlameThrower::getStaticClass()));
    EXPECT_TRUE(tank->guns[2]->isKindOf(cGunPlayerCannon::getStaticClass()));
    EXPECT_TRUE(tank->guns[3]->isKindOf(cGunPlayerRocketLauncher::getStaticClass()));
    // Only the cannon, at index 2, is built without isPlayerGun.
    const bool playerGuns[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tank->guns[(size_t)i]->isPlayerGun, playerGuns[i]) << i;
    EXPECT_EQ(tank->gunIndex, 2);
    EXPECT_EQ(tank->gun, tank->guns[2]);
    // The other three guns are held in guns[] but not attached. Switching weapons is expected to
    // change which one is the child.
    EXPECT_EQ(tank->getChildren(), std::vector<zWorld2Obj*>{tank->guns[2]}) << "only the mounted gun is a child";
    EXPECT_EQ(tank->guns[0]->getLocalOffset(), tank->guns[2]->getLocalOffset()) << "all at the Fixed Gun";
    // Construction alone registers the tank as the global player tank, and findPlayerTank is
    // expected to agree.
    EXPECT_EQ(gPlayerTank.get(), tank);
    EXPECT_EQ(findPlayerTank(), tank);
    ASSERT_NE(tank->speedTrail, nullptr);
    // The speed trail exists from the start but stays hidden until a speed boost shows it.
    EXPECT_FALSE(tank->speedTrail->isVisible());
}

TEST_F(PlayerTank, UpgradeLevelsPickTheirTableEntriesAndStayWithinTheTables) {
    const struct {
        uint8_t armour, damage, rate, manoeuvre, regen, speed, ram;
        float hitPoints;
        int32_t sizeClass;
        float maxSpeed, maxTurnSpeed, regenRate, ramPower, reload;
        int32_t weaponLevel;
    } cases[] = {
        {1, 0, 0, 0, 0, 2, 0, 150, 2, 4.0f, 1.5707964f, 0, 1, 1.0f, 0},
        {0, 3, 2, 1, 3, 0, 3, 100, 1, 2.0f, Z_PI, 3, 10, 0.6f, 3},
        {3, 1, 3, 0, 1, 3, 2, 250, 0, 5.0f, 1.5707964f, 1, 5, 0.4f, 1},
        // Levels outside 0-3 read as 3.
        {7, 9, 200, 4, 5, 250, 6, 250, 0, 5.0f, 15 * 0.017453293f * 20, 3, 10, 0.4f, 3},
    };
    for (const auto& c : cases) {
        // The constructor reads these levels from the tank record. Slots 0 to 6 are armour,
        // damage, rate, manoeuvre, regen, speed and ram, in the order filled below. Assigning all
        // 8 slots to zero first stops one case's levels from leaking into the next.
        std::vector<uint8_t>& levels = tankRecord().upgradeLevels;
        levels.assign(8, 0);
        levels[0] = c.armour;
        levels[1] = c.damage;
        levels[2] = c.rate;
        levels[3] = c.manoeuvre;
        levels[4] = c.regen;
        levels[5] = c.speed;
        levels[6] = c.ram;
        // The tank is built on the stack and never added to a layer, so every checked value comes
        // from the constructor alone.
        cPlayerTank tank(zVec2f(), 0.0f);
        // Armour level 1 reads 150 from the armour table. Hit points start full, so they equal
        // maxHitPoints.
        EXPECT_FLOAT_EQ(tank.hitPoints, c.hitPoints) << (int)c.armour;
        EXPECT_FLOAT_EQ(tank.maxHitPoints, c.hitPoints);
        EXPECT_EQ(tank.sizeClass, c.sizeClass);
        EXPECT_FLOAT_EQ(tank.maxSpeed, c.maxSpeed);
        EXPECT_NEAR(tank.maxTurnSpeed, c.maxTurnSpeed, 1e-5f);
        EXPECT_FLOAT_EQ(tank.regenRate, c.regenRate);
        EXPECT_FLOAT_EQ(tank.ramPower, c.ramPower);
        // Rate level 0 reads the cannon entry 1.0, and level 3 reads 0.4. The last case's rate of
        // 200 also reads 0.4, because out-of-range levels read as 3.
        EXPECT_FLOAT_EQ(tank.gun->reloadTime, c.reload);
        EXPECT_EQ(tank.gun->weaponLevel, c.weaponLevel);
        // The engine sound is picked by speed level clamped to 3, so the last case's speed of 250
        // picks entry 3.
        EXPECT_EQ(tank.engineSound, level->playerEngineSounds[std::min<uint32_t>(c.speed, 3)]);
    }
}

TEST_F(PlayerTank, BothDrivesPushAlongTheHeadingAndOnlyTheLastDirectInputCounts) {
    const float angles[] = {0.0f, 1.0f, -2.5f};
    for (float a : angles) {
        for (bool direct : {true, false}) {
            // A fresh tank for each angle and drive keeps velocity from an earlier run out of the
            // measurement.
            cPlayerTank* tank = addTank(zVec2f(), a);
            for (int i = 0; i < 30; ++i) {
                if (direct)
                    tank->setDriveInput(0.0f, -1.0f);
                else
                    tank->throttle = 1.0f;
                step();
            }
            const zVec2f velocity = tank->getBody()->getLinearVelocity();
            ASSERT_GT(velocity.length(), 0.5f) << a << (direct ? " direct" : " heading");
            const zVec2f along = velocity.normalised();
            // The forward direction for angle a is (sin a, −cos a), so angle 0 heads along −y.
            // Both the direct input (0, −1) and the heading drive with throttle 1 are expected to
            // move the tank that way.
            EXPECT_NEAR(along.x, std::sin(a), 0.02f) << a << (direct ? " direct" : " heading");
            EXPECT_NEAR(along.y, -std::cos(a), 0.02f) << a << (direct ? " direct" : " heading");
            // Stepping after deletion lets the removal finish before the next tank is added at the
            // same place.
            tank->deleteObject();
            step();
        }
    }

    // Two inputs before one step: the last one, once.
    cPlayerTank* tank = addTank();
    // This input alone would steer and drive. It is expected to be replaced entirely by the next
    // call, not merged with it.
    tank->setDriveInput(1.0f, 1.0f);
    tank->setDriveInput(0.0f, -1.0f);
    // The pending direct input sets targetAngle to the current angle and leaves throttle at zero.
    // The heading drive therefore has nothing to add.
    EXPECT_FLOAT_EQ(tank->targetAngle, tank->getAngle());
    EXPECT_EQ(tank->throttle, 0.0f);
    tank->updateMovement();
    // The pending input applies once, setting speed to a tenth of maxSpeed backwards.
    EXPECT_FLOAT_EQ(tank->speed, -0.1f * tank->maxSpeed);
    EXPECT_EQ(tank->turnRate, 0.0f) << "no steering from the first input";
    // The pending flag is cleared by the update that consumes the input, so a later update falls
    // back to the heading drive.
    EXPECT_FALSE(tank->driveInputPending);
    tank->updateMovement();
    // With throttle 0 and no pending input, each update keeps 0.9 of the speed: −0.1 × maxSpeed
    // becomes −0.09 × maxSpeed.
    EXPECT_FLOAT_EQ(tank->speed, -0.1f * tank->maxSpeed * 0.9f) << "then back on heading drive with throttle 0";

    // A heading 170 degrees away turns at the full top rate.
    cPlayerTank* turning = addTank(zVec2f(10, 0));
    turning->targetAngle = 170.0f * Z_PI / 180.0f;
    turning->updateMovement();
    EXPECT_FLOAT_EQ(turning->turnRate, 0.5f * turning->maxTurnSpeed);
}

TEST_F(PlayerTank, EachBoostTellsTheHudAndHoldsItsFactorsForItsTime) {
    cPlayerTank* tank = addTank();
    const std::vector<zSound*> engineBefore{tank->engineSound};
    // 4 is not a boost kind. The HUD records nothing, and boostDuration keeps what the fixture's
    // tank started with.
    tank->activateBoost(4, 3.0f);
    EXPECT_TRUE(hudRecorder->boosts.empty());
    EXPECT_FLOAT_EQ(tank->boostDuration, 15.0f) << "an unknown kind changes nothing";

    tank->activateBoost(cPlayerTank::BOOST_SPEED, 1.0f);
    EXPECT_EQ(hudRecorder->boosts, std::vector<int32_t>{0});
    EXPECT_FLOAT_EQ(tank->speedFactor, stats->speedBoostFactor);
    ASSERT_FALSE(level->playerEngineTorqueSounds.empty());
    EXPECT_EQ(tank->engineSound, level->playerEngineTorqueSounds[0]);
    EXPECT_TRUE(tank->speedTrail->isVisible());
    // 62 steps at 60 per second pass the boost's 1 s, with a step to spare. The speed factor, the
    // torque engine sound and the trail are expected to revert together.
    step(62);
    EXPECT_FALSE(tank->speedBoostActive);
    EXPECT_FLOAT_EQ(tank->speedFactor, 1.0f);
    EXPECT_EQ(tank->engineSound, level->playerEngineSounds[0]) << "the speed level's engine again";
    EXPECT_FALSE(tank->speedTrail->isVisible());

    // An armour boost ending inside a multi boost keeps the factor until the
    // multi boost ends (every start sets the one duration all boosts count by).
    tank->activateBoost(cPlayerTank::BOOST_ARMOUR, 1.0f);
    // Armour and power start together, so both end 60 steps later.
    tank->activateBoost(cPlayerTank::BOOST_POWER, 1.0f);
    // Half a second into armour and power.
    step(30);
    // The multi boost restarts the shared duration at 1 s. The HUD log now reads speed 0, then 1,
    // 2 and 3 in the order of the calls.
    tank->activateBoost(cPlayerTank::BOOST_MULTI, 1.0f);
    EXPECT_EQ(hudRecorder->boosts, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(tank->isPowerBoosted());
    // 70 steps after armour and power began, so both flags are off, but the multi boost is only 40
    // steps into its 60.
    step(40);
    EXPECT_FALSE(tank->armourBoostActive);
    EXPECT_FALSE(tank->powerBoostActive);
    EXPECT_TRUE(tank->multiBoostActive);
    // The armour factor is still boosted, because the running multi boost holds it.
    EXPECT_FLOAT_EQ(tank->armourFactor, stats->armourBoostFactor);
    EXPECT_TRUE(tank->isPowerBoosted()) << "the multi boost still runs";
    EXPECT_EQ(tank->renderable->flashColour, cPlayerTank::BOOST_GREY);
    // 40 of 60 steps gone leaves a third of the boost remaining.
    EXPECT_NEAR(tank->getBoostRemaining(cPlayerTank::BOOST_MULTI), 1.0f - 40.0f / 60.0f, 1e-3f);
    // 70 steps into the multi boost: every factor returns to 1.
    step(30);
    EXPECT_FALSE(tank->multiBoostActive);
    EXPECT_FLOAT_EQ(tank->armourFactor, 1.0f);
    EXPECT_FLOAT_EQ(tank->speedFactor, 1.0f);
    EXPECT_FALSE(tank->isPowerBoosted());
    // The flash colour changes back to red one update after the boosts end, not on the same
    // update.
    step();
    EXPECT_EQ(tank->renderable->flashColour, cPlayerTank::FLASH_RED);
    // Unknown kinds report nothing remaining.
    EXPECT_FLOAT_EQ(tank->getBoostRemaining(9), 0.0f);
}

TEST_F(PlayerTank, InvincibilityIgnoresDamageAndOtherwiseHitsSoundByKind) {
    // Fills the sound lists a hit may pick from, so the played sound can be traced back to its
    // list.
    level->enemyTankDamageSounds[0] = sounds->list(3);
    level->bulletWhooshSounds = sounds->list(7);
    cPlayerTank* tank = addTank();
    tank->setInvincibleFor(3.0f);
    EXPECT_TRUE(tank->invincible);
    EXPECT_EQ(tank->renderable->flashColour, cPlayerTank::INVINCIBLE_BLUE);
    EXPECT_FALSE(tank->renderable->flashFades);
    EXPECT_TRUE(tank->gun->invincibleLook);
    const float full = tank->hitPoints;
    // A 20-point hit of kind 3. While the tank is invincible, it is expected to change no hit
    // points and play no sound.
    cEventTakeDamage shell(20.0f, zVec2f(0, 1), zVec2f(), 3, 2);
    tank->sendEvent(&shell);
    EXPECT_FLOAT_EQ(tank->hitPoints, full);
    EXPECT_TRUE(takePlayed().empty());
    // Half a second in, the blue glow is expected to be at least half bright.
    step(30);
    EXPECT_GE(tank->renderable->flashLevel, 0.5f) << "the blue glow pulses";
    // 30 plus 160 steps is 190, past the 180 steps of 3 s. The flag, the timer, the gun's look and
    // the fading flash all end together.
    step(160);
    EXPECT_FALSE(tank->invincible) << "over after its 3 s";
    EXPECT_EQ(tank->invincibilityLeft, 0.0f);
    EXPECT_FALSE(tank->gun->invincibleLook);
    EXPECT_TRUE(tank->renderable->flashFades);

    // A kind 1 hit plays one sound from the enemy tank damage list, at volume 0.5 and priority 9.
    cEventTakeDamage light(2.0f, zVec2f(0, 1), zVec2f(), 1, 0);
    tank->sendEvent(&light);
    auto played = takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(unittest::contains(level->enemyTankDamageSounds[0], played[0].sound));
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_EQ(played[0].priority, 9);

    // A kind 2 hit of the same size plays nothing.
    cEventTakeDamage fire(2.0f, zVec2f(0, 1), zVec2f(), 2, 0);
    tank->sendEvent(&fire);
    EXPECT_TRUE(takePlayed().empty());

    // A lethal hit is expected to play no bullet whoosh sound, since the tank is destroyed
    // instead.
    cEventTakeDamage lethal(1000.0f, zVec2f(0, 1), zVec2f(), 0, 0);
    tank->sendEvent(&lethal);
    played = takePlayed();
    for (const auto& each : played)
        EXPECT_FALSE(unittest::contains(level->bulletWhooshSounds, each.sound)) << "no hit sound when destroyed";
}

TEST_F(PlayerTank, ALostTankLeavesAProxyThatAnnouncesItAndBringsANewTank) {
    cPlayerTank* tank = addTank(zVec2f(4, 5), 1.0f);
    // The name lets the reborn tank be found with getObjectByName later. The wreck is expected to
    // give the name up.
    tank->setName(u"PlayerTank");
    // The camera and sound listener belong to the tank until its loss, when the proxy is expected
    // to hold them.
    auto* camera = new cPlayerCamera();
    tank->addComponent(camera);
    auto* listener = new zSoundListener();
    tank->addComponent(listener);
    step();
    const size_t lossesBefore = hudRecorder->losses.size();

    cEventTakeDamage lethal(1000.0f, zVec2f(0, 1), zVec2f(), 3, 0);
    tank->sendEvent(&lethal);
    ASSERT_TRUE(tank->destroyed);
    // The fixture's hooks record one explosion and no item drops for the loss.
    EXPECT_EQ(hooks->explosions.size(), 1u);
    EXPECT_TRUE(hooks->drops.empty()) << "the player's tank drops nothing";
    EXPECT_EQ(hudRecorder->losses.size(), lossesBefore) << "the HUD hears later";
    // A second destroy event on a tank already destroyed must not add a second proxy.
    cEventDestroy destroyAgain(zVec2f(), zVec2f(), 1, false);
    tank->sendEvent(&destroyAgain);
    step();
    auto proxies = std::vector<zWorld2Obj*>();
    main->getObjectsOfClass(cPlayerProxy::getStaticClass(), proxies);
    ASSERT_EQ(proxies.size(), 1u) << "one proxy";
    auto* proxy = static_cast<cPlayerProxy*>(proxies[0]);
    EXPECT_EQ(proxy->camera, camera);
    EXPECT_EQ(proxy->listener, listener);
    EXPECT_EQ(proxy->getPosition(), zVec2f(4, 5));
    EXPECT_EQ(gPlayerTank.get(), nullptr) << "a wreck is no player tank";
    EXPECT_TRUE(tank->getName().empty()) << "the wreck leaves the name to the next tank";

    // One step before the lethal hit was not counted here, so 1 + 119 makes 120 steps after the
    // hit. At 60 steps per second that is 2 s, when the HUD is told of the loss.
    step(119);
    ASSERT_EQ(hudRecorder->losses.size(), lossesBefore + 1) << "2 s later";
    EXPECT_EQ(hudRecorder->losses.back(), proxy);

    // Flagging the request starts the 0.5 s countdown: 29 steps create nothing, and the 30th
    // creates the tank.
    proxy->respawnRequested = true;
    step(29);
    EXPECT_FALSE(proxy->tankCreated);
    step(1);
    ASSERT_TRUE(proxy->tankCreated) << "0.5 s after the request";
    cPlayerTank* reborn = static_cast<cPlayerTank*>(main->getObjectByName(u"PlayerTank"));
    ASSERT_NE(reborn, nullptr);
    EXPECT_NE(reborn, tank);
    // The wreck fills the place: the tank comes up beside it.
    const zVec2f cameUp = reborn->getPosition();
    // The wreck still stands where the tank was lost, so the new tank has to come up clear of the
    // wreck's body.
    EXPECT_FALSE(reborn->getBody()->overlaps(tank->getBody()));
    EXPECT_TRUE(reborn->invincible);
    EXPECT_FLOAT_EQ(reborn->invincibilityDuration, 5.0f);
    // The same camera and listener objects move onto the new tank, and the proxy lets go of the
    // camera.
    EXPECT_EQ(reborn->findComponent(cPlayerCamera::getStaticClass()), camera);
    EXPECT_EQ(reborn->findComponent(zSoundListener::getStaticClass()), listener);
    EXPECT_EQ(proxy->camera, nullptr);
    EXPECT_EQ(gPlayerTank.get(), reborn);
    // The new tank stands beside the old one's wreck, and drives off.
    for (int i = 0; i < 60; ++i) {
        reborn->setDriveInput(0.0f, -1.0f);
        step();
    }
    // Driving forward for a second is expected to carry the tank more than a unit from where it
    // came up.
    EXPECT_GT((reborn->getPosition() - cameUp).length(), 1.0f) << "the wreck holds the new tank";
    // The proxy is moved to the respawn point, not left at the loss point.
    EXPECT_EQ(proxy->getPosition(), cameUp) << "the effect shows where it came up";

    // 30 + 60 + 30 steps make exactly 2 s since the request, and the proxy still exists. Two more
    // steps pass 2 s, and the proxy is gone.
    step(30);
    EXPECT_FALSE(proxy->isDeleted()) << "2 s since the request have not passed";
    step(2);
    proxies.clear();
    main->getObjectsOfClass(cPlayerProxy::getStaticClass(), proxies);
    EXPECT_TRUE(proxies.empty()) << "gone once more than 2 s have passed";
}

// A new tank comes up where the lost one stood when nothing solid fills that
// place; where its wreck (or more) does, on free ground nearby, from which it
// drives off. Walls are placed in the lost tank's frame (forward is -y), its
// hull 1.75 x 2.875 units.
struct RespawnCase {
    const char* name;
    struct Wall {
        zVec2f centre;
        zVec2f halfExtents;
    };
    std::vector<Wall> walls;
    // When set, the wreck is deleted before the respawn, so the lost tank's own place is free.
    bool wreckCleared;
    // Driving forward from where it comes up takes it at least this far.
    float leastDrive;
};

// Lets gtest print a case by its name.
void PrintTo(const RespawnCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerTankRespawn : public PlayerTank, public ::testing::WithParamInterface<RespawnCase> {
protected:
    // A non-zero angle makes the walls rotate with the tank's frame, so a search that assumes
    // axis-aligned frames would fail the lane cases.
    static constexpr float kAngle = 1.0f;
    // 2 s at 60 steps per second, the time until the HUD is told of the loss.
    static constexpr int32_t kAnnounceSteps = 120;
    // 0.5 s at 60 steps per second, the time from the request to the new tank.
    static constexpr int32_t kRespawnSteps = 30;
    static constexpr int32_t kDriveSteps = 60;
    // A few tank lengths.
    static constexpr float kNearby = 8.0f;

    // Turns the wall's tank-frame centre by kAngle about the spot and gives the wall the same
    // angle. The wall gets a static box in the level-collision group, the kind of obstacle the
    // respawn must avoid.
    void addWall(const zVec2f& centre, const zVec2f& halfExtents) {
        auto* wall = new zWorld2Obj();
        // Numbered names such as wall1 and wall2 identify which wall is overlapped in a failure
        // message.
        wall->setName(u"wall" + toWide(std::to_string(++walls)));
        wall->setTransform(spot + turnedBy(centre, kAngle), kAngle);
        auto* shape = new zCollisionBox2(halfExtents);
        shape->setGroup(GROUP_LEVEL_COLLISION);
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(shape);
        wall->addComponent(body);
        main->addObject(wall);
    }
    // The other objects of the level layer whose bodies the tank's overlaps.
    std::vector<std::string> overlapped(const cPlayerTank& tank) const {
        std::vector<zWorld2Obj*> objects;
        main->getObjectsOfClass(zWorld2Obj::getStaticClass(), objects);
        std::vector<std::string> names;
        for (zWorld2Obj* object : objects)
            if (object != &tank && object->getBody() && tank.getBody()->overlaps(object->getBody()))
                names.push_back(object->getName().empty() ? "its wreck" : toNarrow(object->getName()));
        return names;
    }

    // The lost tank's position, which walls are placed around and respawn distances are measured
    // from.
    const zVec2f spot{4, 5};
    int32_t walls = 0;
};

TEST_P(PlayerTankRespawn, ComesUpClearAndDrivesOff) {
    const RespawnCase& c = GetParam();
    cPlayerTank* tank = addTank(spot, kAngle);
    tank->setName(u"PlayerTank");
    for (const RespawnCase::Wall& wall : c.walls)
        addWall(wall.centre, wall.halfExtents);
    step();
    // A hit without a push: the wreck stays where the tank stood.
    cEventTakeDamage lethal(1000.0f, zVec2f(), spot, 3, 0);
    tank->sendEvent(&lethal);
    step(kAnnounceSteps);
    ASSERT_FALSE(hudRecorder->losses.empty());
    cPlayerProxy* proxy = hudRecorder->losses.back();
    // Reads null once the wreck is cleared away: a new tank may take its
    // address then.
    const zWeakRef wreck(tank);
    if (c.wreckCleared)
        tank->deleteObject();
    step();
    // Checks that the deletion really finished before the respawn is requested.
    ASSERT_EQ(wreck.get() == nullptr, c.wreckCleared);
    proxy->respawnRequested = true;
    step(kRespawnSteps);
    auto* reborn = static_cast<cPlayerTank*>(gPlayerTank.get());
    ASSERT_NE(reborn, nullptr);
    ASSERT_NE(reborn, wreck.get()) << "a new tank, not the wreck";

    EXPECT_EQ(overlapped(*reborn), std::vector<std::string>()) << "it comes up clear";
    EXPECT_FLOAT_EQ(reborn->getAngle(), kAngle);
    const zVec2f start = reborn->getPosition();
    step();
    // A tank placed into an overlap would be pushed apart by the physics on the next step, so an
    // unchanged position also shows it came up clear.
    EXPECT_EQ(reborn->getPosition(), start) << "nothing pushes it";
    EXPECT_EQ(proxy->getPosition(), start) << "the effect shows where it came up";
    if (c.wreckCleared)
        EXPECT_EQ(start, spot) << "a free place is kept";
    else
        EXPECT_LT((start - spot).length(), kNearby);
    for (int32_t i = 0; i < kDriveSteps; ++i) {
        reborn->setDriveInput(0.0f, -1.0f);
        step();
    }
    // The closed lane needs only 0.25 units, since its walls end any drive early.
    EXPECT_GT((reborn->getPosition() - start).length(), c.leastDrive) << "it drives off";
}

// The lane's side walls stand 0.1 (or 0.3) units off the hull and its end
// wall 0.1 ahead of it; a closed lane is walled far beyond the search, and
// behind as well, 4 units off the hull's back.
const RespawnCase kRespawnCases[] = {
    {"AloneWithItsWreck", {}, false, 1.0f},
    {"ItsWreckClearedAway", {}, true, 1.0f},
    {"InALaneWithItsWreck",
     {{{-1.225f, 0.0f}, {0.25f, 2.5f}}, {{1.225f, 0.0f}, {0.25f, 2.5f}}, {{0.0f, -1.7875f}, {1.5f, 0.25f}}},
     false,
     1.0f},
    {"InAClosedLaneWithItsWreck",
     {{{-5.175f, 0.0f}, {4.0f, 10.0f}},
      {{5.175f, 0.0f}, {4.0f, 10.0f}},
      {{0.0f, -5.5375f}, {10.0f, 4.0f}},
      {{0.0f, 9.4375f}, {10.0f, 4.0f}}},
     false,
     0.25f},
};

// Each case runs under its own name, taken from the case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerTankRespawn, ::testing::ValuesIn(kRespawnCases),
                         [](const ::testing::TestParamInfo<RespawnCase>& info) { return info.param.name; });

TEST_F(PlayerTank, ItsCannonFiresRealShellsThatSpareIt) {
    cPlayerTank* tank = addTank(zVec2f(1, 1), 0.0f);
    step();
    // Clears the reload so the trigger fires at once.
    tank->gun->reloadTimer = 0.0f;
    ASSERT_TRUE(tank->gun->pullTrigger());
    std::vector<zWorld2Obj*> shells;
    main->getObjectsOfClass(cPlayerShell::getStaticClass(), shells);
    // One shell is expected for each muzzle.
    ASSERT_EQ(shells.size(), tank->gun->muzzles.size());
    auto* shell = static_cast<cPlayerShell*>(shells[0]);
    EXPECT_EQ(shell->getTeam(), 0);
    EXPECT_EQ(shell->owner.get(), tank);
    // A collision exception with the firing tank's body keeps the shell from hitting the tank that
    // fired it.
    EXPECT_TRUE(shell->getBody()->hasCollisionException(tank->getBody()));
    EXPECT_EQ(shell->getPosition(), tank->gun->muzzleWorldPosition(tank->gun->muzzles[0]));
    // Firing the cannon is expected to set the firedCannon flag in the current level's stats.
    EXPECT_TRUE(stats->getCurrentLevel()->firedCannon);
}

TEST_F(PlayerTank, ItsMinigunFiresRealBulletsAndItsFlamerARealStream) {
    cPlayerTank* tank = addTank(zVec2f(1, 1), 0.0f);
    // Stocks item slots 2 and 3 of the current tank before the weapon switches below.
    stats->currentTank->itemCounts[2] = 10;
    stats->currentTank->itemCounts[3] = 10;
    step();
    tank->switchWeapon(cPlayerTank::GUN_MINIGUN);
    tank->gun->reloadTimer = 0.0f;
    ASSERT_TRUE(tank->gun->pullTrigger());
    std::vector<zWorld2Obj*> found;
    main->getObjectsOfClass(cPlayerMiniGunBullet::getStaticClass(), found);
    EXPECT_EQ(found.size(), tank->gun->muzzles.size());

    tank->switchWeapon(cPlayerTank::GUN_FLAMER);
    tank->gun->reloadTimer = 0.0f;
    ASSERT_TRUE(tank->gun->pullTrigger());
    found.clear();
    main->getObjectsOfClass(cFireStreamEffect::getStaticClass(), found);
    ASSERT_EQ(found.size(), 1u);
    auto* stream = static_cast<cFireStreamEffect*>(found[0]);
    EXPECT_TRUE(stream->hasEmitted());
    EXPECT_EQ(stream->owner.get(), tank);
    // The stream's damage is the flamer table entry for the gun's weaponLevel.
    EXPECT_FLOAT_EQ(stream->damage, gWeaponStats.player_flamer_damage[(uint32_t)tank->gun->weaponLevel]);
}

// The shots below the tank's layer see its cannon and multi boosts (and no
// other) through the weapon-boost interface: a machine-gun bullet fired
// then is boosted and leaves a small critical spark where it ends.
TEST_F(PlayerTank, ItsCannonAndMultiBoostsMakeItsBulletsCritical) {
    cPlayerTank* tank = addTank(zVec2f(1, 1), 0.0f);
    stats->currentTank->itemCounts[2] = 10;
    step();
    tank->switchWeapon(cPlayerTank::GUN_MINIGUN);
    const struct {
        int32_t boost;
        bool critical;
    } cases[] = {{cPlayerTank::BOOST_SPEED, false},
                 {cPlayerTank::BOOST_ARMOUR, false},
                 {cPlayerTank::BOOST_POWER, true},
                 {cPlayerTank::BOOST_MULTI, true}};
    // Each boost outlasts a bullet's second of flight and is gone before the next case.
    constexpr float kBoostSeconds = 3.0f;
    // 240 steps is 4 s, longer than a boost's 3 s, so the wait at the top of each case outlasts
    // the previous boost.
    constexpr int32_t kBoostSteps = 240;
    // 70 steps is more than a second, enough for a bullet's flight to end and leave its spark.
    constexpr int32_t kBulletSteps = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boost);
        step(kBoostSteps);
        // Each case is expected to start with no weapon boost running.
        ASSERT_FALSE(isPlayerWeaponBoostRunning()) << "the earlier boost has run out";
        tank->activateBoost(c.boost, kBoostSeconds);
        EXPECT_EQ(isPlayerWeaponBoostRunning(), c.critical);
        tank->gun->reloadTimer = 0.0f;
        ASSERT_TRUE(tank->gun->pullTrigger());
        std::vector<zWorld2Obj*> found;
        main->getObjectsOfClass(cPlayerMiniGunBullet::getStaticClass(), found);
        ASSERT_FALSE(found.empty());
        // Bullets are checked after one update, not at the moment they are created.
        step();
        for (zWorld2Obj* bullet : found)
            EXPECT_EQ(static_cast<cPlayerMiniGunBullet*>(bullet)->isBoostActive(), c.critical);
        step(kBulletSteps);
        found.clear();
        main->getObjectsOfClass(cCriticalSparkSmall::getStaticClass(), found);
        // Sparks are looked for only after the bullets' flight has ended.
        EXPECT_EQ(!found.empty(), c.critical);
    }
}

} // namespace
