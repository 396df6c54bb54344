// The enemy turret guns: the kind a definition makes, the keys it reads,
// the trigger and reload, where each kind's shots leave and on whose side,
// the sound set by mounting and level, the alert of a player-side carrier
// and the flame thrower's stream and loops.

#include "game/Units/support/UnitTestSupport.h"
#include "support/LogCapture.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cCannonShells.h"
#include "Game/Effects/projectiles/cMuzzleFlares.h"
#include "Game/Effects/projectiles/cRocketShells.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using unittest::Definitions;
using unittest::UnitWorld;

// A gun definition of the type with two muzzles at (-0.5, -1) and (0.5, -1).
std::string enemyGunScene(const std::string& name, int type, const std::string& keys) {
    // Left comes before Right, so muzzles[0] is Left. Only Left has a FireFrame key, which is why
    // the kind test expects muzzles[0].fireFrame to read 2. The keys text sits between the type
    // and the state, so each definition can carry its own key block.
    return "scene \"" + name + "\"\n    prop enum \"Weapon Type\" " + std::to_string(type) + "\n" + keys +
           "    state \"Main\"\n"
           "        gameObj \"Left\"\n            template \"Gun - Muzzle\"\n            pos -0.5 -1\n"
           "            prop int \"FireFrame\" 2\n        end\n"
           "        gameObj \"Right\"\n            template \"Gun - Muzzle\"\n            pos 0.5 -1\n"
           "        end\n"
           "    end\nend\n";
}

// The keys are written in designer units: a 120-degree arc, turn speed 6 and level 3. The kind
// test expects them back as a half arc of pi/3 radians, a turn speed of 3 and a zero-based level
// of 2.
const std::string kKeys = "    prop float \"Max Angle\" 120\n    prop float \"Turn Speed\" 6\n"
                          "    prop float \"Turn Rate While Firing\" 0.3\n    prop int \"Burst Size\" 3\n"
                          "    prop float \"Reload Time\" 0.25\n    prop int \"Weapon Level\" 3\n";

// The placing elements, one per definition, named after it.
std::string placements(const std::vector<std::string>& names) {
    // Every placing element goes into the one state of the Carrier scene, and the fixture finds
    // each by this name through findOther.
    std::string enemyGunSource = "scene \"Carrier\"\n    state \"Main\"\n";
    for (const std::string& name : names)
        enemyGunSource += "        gameObj \"" + name + "\"\n            template \"Fixed Gun\"\n"
                  "            prop scene \"Scene\" \"" + name + "\"\n        end\n";
    // Nothing names no scene, so createGunForDef has no definition to build from. The kind test
    // expects null for it.
    enemyGunSource += "        gameObj \"Nothing\"\n            template \"Fixed Gun\"\n        end\n";
    return enemyGunSource + "    end\nend\n";
}

std::string enemyGunSource() {
    std::string text = "template \"Fixed Gun\"\nend\ntemplate \"Gun - Muzzle\"\nend\n";
    text += enemyGunScene("Cannon", 1, kKeys);
    text += enemyGunScene("MachineGun", 2, kKeys);
    // Type 3 makes no gun, so the kind test expects null for Unused.
    text += enemyGunScene("Unused", 3, kKeys);
    text += enemyGunScene("Rockets", 6, kKeys);
    text += enemyGunScene("Flamer", 10, kKeys);
    text += enemyGunScene("BigCannon", 13, kKeys);
    // Type 14 makes the same cGunRocketLauncher as type 6, but with plume cleared.
    text += enemyGunScene("QuietRockets", 14, kKeys);
    // NoLevel has no level key and TooHigh has level 9. The test expects both to be brought into
    // range, each with one log line.
    text += enemyGunScene("NoLevel", 1, "    prop float \"Max Angle\" 120\n");
    text += enemyGunScene("TooHigh", 2, "    prop int \"Weapon Level\" 9\n");
    // Bare is a type-6 launcher whose state holds no muzzle. It covers the empty-muzzle case in
    // the rocket test.
    text += "scene \"Bare\"\n    prop enum \"Weapon Type\" 6\n    prop float \"Reload Time\" 0.5\n"
            "    state \"Main\"\n    end\nend\n";
    return text + placements({"Cannon", "MachineGun", "Unused", "Rockets", "Flamer", "BigCannon", "QuietRockets",
                              "NoLevel", "TooHigh", "Bare"});
}

// A body at a place on a side, to carry guns or to be alerted.
cVorlashObject* bodyAt(const zVec2f& position, float angle) {
    // No team is set here. Callers set it once the object is in the layer.
    auto* object = new cVorlashObject();
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->addShape(new zCollisionSphere2(0.5f));
    object->addComponent(body);
    object->setPosition(position);
    object->setAngle(angle);
    return object;
}

class EnemyGuns : public ::testing::Test {
protected:
    EnemyGuns() : definitions(enemyGunSource()) {}

    cGlaElement& element(const char16_t* name) {
        // The Carrier scene has a single state, so its first state holds every placing element.
        cGlaSceneState* state = definitions.scene(u"Carrier")->getStates().front().get();
        return *state->findOther(name);
    }
    // The gun of the definition on a carrier of the side, in the layer.
    cFixedGun* mount(const char16_t* name, bool onVehicle = true, int32_t team = 1, float angle = 0.5f) {
        // Each call makes a fresh carrier at (3, 4). Carriers from earlier calls in the same test
        // stay in the layer, so tests compare new shots and effects against a count taken before.
        carrier = bodyAt(zVec2f(3, 4), angle);
        // The onVehicle flag picks the mounting. The sound test shows it also picks between the
        // tank and the turret sound sets.
        cFixedGun* gun = createGunForDef(element(name), onVehicle);
        // A definition that makes no gun returns null before the carrier joins the layer.
        if (!gun)
            return nullptr;
        carrier->addChild(gun, false);
        world.layer.addObject(carrier);
        carrier->setTeam(team);
        // One update places the gun in the world. The shell test then finds its angle equal to the
        // carrier's 0.5.
        world.step();
        return gun;
    }
    void pull(cFixedGun& gun) {
        // Zeroing the timer lets the trigger fire at once, whatever the last shot left. The
        // assertion makes sure the pull really fired.
        gun.reloadTimer = 0.0f;
        ASSERT_TRUE(gun.pullTrigger());
    }

    UnitWorld world;
    Definitions definitions;
    cVorlashObject* carrier = nullptr;
};

TEST_F(EnemyGuns, TheWeaponTypeChoosesTheKindAndTheKeysAreRead) {
    const struct {
        const char16_t* name;
        const zClass* kind;
    } kinds[] = {
        {u"Cannon", cGunCannon::getStaticClass()},
        {u"MachineGun", cGunMiniGun::getStaticClass()},
        {u"Rockets", cGunRocketLauncher::getStaticClass()},
        {u"Flamer", cGunFlameThrower::getStaticClass()},
        {u"BigCannon", cBigShellCannon::getStaticClass()},
        {u"QuietRockets", cGunRocketLauncher::getStaticClass()},
        {u"Unused", nullptr},
        {u"Nothing", nullptr},
    };
    for (const auto& c : kinds) {
        // Each gun here is owned by the unique_ptr and never joins a world. Only its construction
        // is checked.
        std::unique_ptr<cFixedGun> gun(createGunForDef(element(c.name), true));
        if (!c.kind) {
            EXPECT_EQ(gun, nullptr) << toNarrow(c.name);
            continue;
        }
        ASSERT_NE(gun, nullptr) << toNarrow(c.name);
        EXPECT_EQ(gun->getClass(), c.kind) << toNarrow(c.name);
        // The 120-degree Max Angle is stored as half the arc in radians: 120 / 2 = 60 degrees =
        // pi/3. Turn Speed 6 is read back as 3.
        EXPECT_NEAR(gun->maxAngle, Z_PI / 3, 1e-5f);
        EXPECT_FLOAT_EQ(gun->turnSpeed, 3.0f);
        EXPECT_FLOAT_EQ(gun->turnRateWhileFiring, 0.3f);
        EXPECT_EQ(gun->burstSize, 3);
        // Weapon Level 3 is stored as 2, one less. The big shell cannon stores 0 whatever its key
        // says.
        EXPECT_EQ(gun->weaponLevel, gun->getClass() == cBigShellCannon::getStaticClass() ? 0 : 2)
            << toNarrow(c.name);
        // The flame thrower keeps a reload of 0.01 instead of the key's 0.25.
        EXPECT_FLOAT_EQ(gun->reloadTime, gun->getClass() == cGunFlameThrower::getStaticClass() ? 0.01f : 0.25f);
        ASSERT_EQ(gun->muzzles.size(), 2u);
        EXPECT_EQ(gun->muzzles[0].fireFrame, 2);
    }
    std::unique_ptr<cFixedGun> rockets(createGunForDef(element(u"Rockets"), true));
    std::unique_ptr<cFixedGun> quiet(createGunForDef(element(u"QuietRockets"), true));
    // Type 6 sets plume and type 14 clears it, though both build a cGunRocketLauncher.
    EXPECT_TRUE(static_cast<cGunRocketLauncher&>(*rockets).plume);
    EXPECT_FALSE(static_cast<cGunRocketLauncher&>(*quiet).plume);

    // A level outside 1 to 4 is brought into range with one line naming the definition.
    const struct {
        const char16_t* name;
        int32_t level;
    } levels[] = {{u"NoLevel", 0}, {u"TooHigh", 3}};
    for (const auto& c : levels) {
        // A fresh capture for each case means each gun's log line is counted on its own.
        testsupport::LogCapture log;
        std::unique_ptr<cFixedGun> gun(createGunForDef(element(c.name), false));
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->weaponLevel, c.level);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(toNarrow(c.name)), std::string::npos) << log.lines[0];
    }
}

TEST_F(EnemyGuns, APulledTriggerFiresOncePerReloadAndFiringOutlastsItByOneUpdate) {
    cFixedGun* gun = mount(u"Cannon");
    ASSERT_NE(gun, nullptr);
    // Clearing the timer lets the first pull fire on the first update.
    gun->reloadTimer = 0.0f;
    // At 60 updates a second this loop covers one second. With a 0.25 s reload, shots fall at 0,
    // 0.25, 0.5 and 0.75 s, four in all; a fifth would need update 60.
    for (int i = 0; i < 60; ++i) {
        gun->pullTrigger();
        world.step();
    }
    EXPECT_EQ(gun->shotCount, 4);
    EXPECT_TRUE(gun->firing);
    // No pull happens this update, yet firing still reads true. It clears only on the second
    // update after the last pull.
    world.step();
    EXPECT_TRUE(gun->firing) << "one more update after the release";
    world.step();
    EXPECT_FALSE(gun->firing);
}

TEST_F(EnemyGuns, ShellsLeaveEveryMuzzleOnTheCarriersSideAndSpareItsBody) {
    const struct {
        const char16_t* name;
        const zClass* shot;
        bool spares;
    } kinds[] = {
        {u"Cannon", cEnemyShell::getStaticClass(), true},
        {u"BigCannon", cEnemyBigShell::getStaticClass(), true},
        {u"MachineGun", cMiniGunBullet::getStaticClass(), false},
    };
    for (const auto& c : kinds) {
        cFixedGun* gun = mount(c.name);
        ASSERT_NE(gun, nullptr);
        // Shots left from earlier cases are counted first, so only this pull's shots are kept.
        std::vector<zWorld2Obj*> before;
        world.layer.getObjectsOfClass(c.shot, before);
        pull(*gun);
        std::vector<zWorld2Obj*> shots;
        world.layer.getObjectsOfClass(c.shot, shots);
        // This relies on the layer listing older shots before newer ones.
        shots.erase(shots.begin(), shots.begin() + (long)before.size());
        // One pull fires one shot from each muzzle.
        ASSERT_EQ(shots.size(), 2u) << toNarrow(c.name);
        const float g = gun->getAngle();
        EXPECT_NEAR(g, 0.5f, 1e-5f);
        for (size_t i = 0; i < 2; ++i) {
            auto* shot = static_cast<cVorlashObject*>(shots[i]);
            // Each shot starts at its muzzle's offset turned by the gun's angle and added to the
            // gun's position. For example, Left (-0.5, -1) is turned by 0.5. Shot i comes from
            // muzzle i.
            const zVec2f offset = turnedBy(zVec2f(gun->muzzles[i].x, gun->muzzles[i].y), g);
            EXPECT_NEAR((shot->getPosition() - (gun->getPosition() + offset)).length(), 0.0f, 1e-4f);
            EXPECT_NEAR(shot->getAngle(), g, 1e-5f);
            EXPECT_EQ(shot->getTeam(), 1);
            EXPECT_EQ(shot->owner.get(), carrier);
            // Only shots with a body are checked. Cannon and big cannon shells skip collision with
            // the carrier's body; machine-gun bullets do not.
            if (shot->getBody()) {
                EXPECT_EQ(shot->getBody()->hasCollisionException(carrier->getBody()), c.spares);
            }
        }
    }
}

TEST_F(EnemyGuns, RocketsAlternateMuzzlesSplayOutwardAndThrowAPlumeUnlessType14) {
    for (const char16_t* name : {u"Rockets", u"QuietRockets"}) {
        cFixedGun* gun = mount(name, true, 1, 0.0f);
        ASSERT_NE(gun, nullptr);
        const size_t rocketsBefore = world.objectsOf<cRocketShell>().size();
        const size_t plumesBefore = world.objectsOf<cRocketPlume>().size();
        // The timer is cleared before each of the three pulls, so each pull launches exactly one
        // rocket.
        pull(*gun);
        pull(*gun);
        pull(*gun);
        std::vector<cRocketShell*> rockets = world.objectsOf<cRocketShell>();
        ASSERT_EQ(rockets.size(), rocketsBefore + 3);
        rockets.erase(rockets.begin(), rockets.begin() + (long)rocketsBefore);
        const float g = gun->getAngle();
        // The two rockets splay by the same 0.0927295 each way: the Left rocket below the gun's
        // angle, the Right rocket above it.
        EXPECT_NEAR(rockets[0]->getAngle(), g - 0.0927295f, 1e-4f);
        EXPECT_NEAR(rockets[1]->getAngle(), g + 0.0927295f, 1e-4f);
        const zVec2f left = gun->getPosition() + turnedBy(zVec2f(-0.5f, -1.0f), g);
        EXPECT_NEAR((rockets[0]->getPosition() - left).length(), 0.0f, 1e-4f);
        // The muzzles go Left, Right, Left, so the third rocket is back at Left.
        EXPECT_NEAR((rockets[2]->getPosition() - left).length(), 0.0f, 1e-4f) << "back to the first muzzle";
        EXPECT_TRUE(rockets[0]->getBody()->hasCollisionException(carrier->getBody()));
        std::vector<cRocketPlume*> plumes = world.objectsOf<cRocketPlume>();
        if (std::u16string(name) == u"QuietRockets") {
            EXPECT_EQ(plumes.size(), plumesBefore);
            continue;
        }
        ASSERT_EQ(plumes.size(), plumesBefore + 3);
        // The first plume sits at the Left muzzle's offset with y negated, (-0.5, 1), turned by
        // the gun's angle.
        const zVec2f mirrored = gun->getPosition() + turnedBy(zVec2f(-0.5f, 1.0f), g);
        EXPECT_NEAR((plumes[plumesBefore]->getPosition() - mirrored).length(), 0.0f, 1e-4f);
    }

    // A launcher without muzzles launches nothing, yet the shot runs.
    cFixedGun* bare = mount(u"Bare");
    ASSERT_NE(bare, nullptr);
    const size_t rockets = world.objectsOf<cRocketShell>().size();
    pull(*bare);
    // Calling fireShot directly on a gun with no muzzles returns 0 and adds no rocket.
    EXPECT_EQ(bare->fireShot(0.0f), 0);
    EXPECT_EQ(world.objectsOf<cRocketShell>().size(), rockets);
    // The pull still counted one shot and restarted the reload.
    EXPECT_EQ(bare->shotCount, 1);
    EXPECT_GT(bare->reloadTimer, 0.0f);
}

TEST_F(EnemyGuns, TheSoundSetFollowsTheMountingAndTheLevel) {
    cLevelResources& sets = world.resources();
    // Every level of every set is filled with recorded sounds. A wrong set or level then shows up
    // as a sound outside the expected list.
    for (uint32_t level = 0; level < cLevelResources::kWeaponLevels; ++level) {
        sets.enemyTankFireSounds[level] = world.sounds.list(2);
        sets.turretTurnSounds[level] = world.sounds.list(3);
        sets.turretMachineGunSounds[level] = world.sounds.list(3);
        sets.playerRocketSounds[level] = world.sounds.list(2);
    }
    // A mounted cannon plays the tank fire set and a stand-alone one the turret set, both at
    // stored level 2. NoLevel and the big cannon use level 0. Rockets use the level-0 player
    // rocket set at priority 6, though stored at 2. The stand-alone machine gun plays at priority
    // 0. TooHigh, a machine gun stored at level 3 on a vehicle, plays nothing.
    const struct {
        const char16_t* name;
        bool onVehicle;
        const std::vector<zSound*>* set;
        int32_t priority;
    } cases[] = {
        {u"Cannon", true, &sets.enemyTankFireSounds[2], 2},
        {u"Cannon", false, &sets.turretTurnSounds[2], 2},
        {u"NoLevel", true, &sets.enemyTankFireSounds[0], 2},
        {u"MachineGun", false, &sets.turretMachineGunSounds[2], 0},
        {u"BigCannon", true, &sets.enemyTankFireSounds[0], 2},
        {u"Rockets", true, &sets.playerRocketSounds[0], 6},
        {u"TooHigh", true, nullptr, 0},
    };
    for (const auto& c : cases) {
        cFixedGun* gun = mount(c.name, c.onVehicle);
        ASSERT_NE(gun, nullptr);
        // Sounds played while mounting are drained, so only the pull's sound is left.
        world.takePlayed();
        pull(*gun);
        const std::vector<unittest::SoundRecorder::Played> played = world.takePlayed();
        if (!c.set) {
            EXPECT_TRUE(played.empty()) << "no set for a level-4 machine gun";
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << toNarrow(c.name);
        EXPECT_TRUE(unittest::contains(*c.set, played[0].sound)) << toNarrow(c.name) << " " << c.onVehicle;
        EXPECT_EQ(played[0].priority, c.priority);
        // Each shot's pitch is varied, but it stays within 0.9 to 1.1.
        EXPECT_GE(played[0].pitch, 0.9f);
        EXPECT_LE(played[0].pitch, 1.1f);
    }
}

TEST_F(EnemyGuns, OnlyAPlayerSideCarrierAlertsEnemiesNearItWhenItsGunFires) {
    // The carrier is on team 0 in the first pass and team 1 in the second. The bodies always take
    // the other team.
    for (int32_t team : {0, 1}) {
        cFixedGun* gun = mount(u"Cannon", true, team);
        ASSERT_NE(gun, nullptr);
        // The near body is 4 units from the carrier and the far one 6, so the alert must reach
        // past 4 but not as far as 6.
        auto* near = bodyAt(carrier->getPosition() + zVec2f(4.0f, 0.0f), 0.0f);
        auto* far = bodyAt(carrier->getPosition() + zVec2f(0.0f, 6.0f), 0.0f);
        auto* nearCount = new unittest::EventCounter<cEventAlertToEnemy>();
        auto* farCount = new unittest::EventCounter<cEventAlertToEnemy>();
        near->addComponent(nearCount);
        far->addComponent(farCount);
        world.layer.addObject(near);
        world.layer.addObject(far);
        near->setTeam(1 - team);
        far->setTeam(1 - team);
        // One update puts the new bodies in place before the gun fires.
        world.step();
        pull(*gun);
        EXPECT_EQ(nearCount->heard, team == 0 ? 1 : 0) << team;
        EXPECT_EQ(farCount->heard, 0) << team;
        // Both bodies are removed so the next pass starts with only its own bodies near the
        // carrier.
        near->deleteObject();
        far->deleteObject();
        world.step();
    }
}

TEST_F(EnemyGuns, AFlameThrowerStartsAStreamAndALoopPerMuzzleAndStopsThemAll) {
    // One sound is put in the level-0 flamer set for the loops to use.
    world.resources().playerFlamerSounds[0] = world.sounds.list(1);
    auto* gun = static_cast<cGunFlameThrower*>(mount(u"Flamer"));
    ASSERT_NE(gun, nullptr);
    // Two more updates pass with no pull, so firing starts false.
    world.step(2);
    ASSERT_FALSE(gun->firing);
    const size_t before = world.objectsOf<cFireStreamEffect>().size();
    // One pull starts a stream for each muzzle and keeps one loop for each in flameSounds. The
    // stream field holds one of the two streams.
    gun->pullTrigger();
    EXPECT_EQ(world.objectsOf<cFireStreamEffect>().size(), before + 2) << "one per muzzle";
    ASSERT_EQ(gun->flameSounds.size(), 2u) << "every loop is kept";
    cVorlashObject* first = gun->stream.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->owner.get(), carrier);
    EXPECT_TRUE(static_cast<cFireStreamEffect*>(first)->hasEmitted());
    // Pulling on every update acts as a held trigger, so the gun never drops out of firing.
    for (int i = 0; i < 5; ++i) {
        world.step();
        gun->pullTrigger();
    }
    EXPECT_EQ(gun->stream.get(), first) << "a held trigger feeds the same stream";
    EXPECT_EQ(gun->flameSounds.size(), 2u);

    // Three updates pass with no pull, past the one-update grace the trigger test shows. The gun
    // stops and drops every loop.
    world.step(3);
    EXPECT_TRUE(gun->flameSounds.empty()) << "no loop plays once the gun stops";
    gun->pullTrigger();
    EXPECT_NE(gun->stream.get(), first) << "a new hold, a new stream";
    EXPECT_EQ(gun->flameSounds.size(), 2u);
}

} // namespace
