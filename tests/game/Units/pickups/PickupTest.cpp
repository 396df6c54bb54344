// Pickups lying on the map: what touches them, what the player tank's
// collection sends to the HUD and plays, the pickups that act at once or
// vanish, where the travelling icon starts, and the effects applied while
// the HUD has no icon of its own.

#include "game/Units/support/PickupFixture.h"

#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/player/cBoostPickedUpNotification.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

namespace {

using unittest::HudMakersRecorder;

class Pickups : public unittest::PickupFixture {
protected:
    // Lays the pickup under the tank and lets the physics find the contact.
    zWeakRefT<zWorld2Obj> layUnderTank(int32_t type) {
        zWeakRefT<zWorld2Obj> pickup(lay(new cPickup(type), tank->getPosition()));
        step(2);
        return pickup;
    }
    zSound* healthSound(size_t index) const { return level->healthPickupSounds[index]; }
};

TEST_F(Pickups, TheTankCollectsEachTypeAsItsIconKindAmountAndSound) {
    HudMakersRecorder hud;
    const int32_t maxHp = (int32_t)tank->maxHitPoints;
    // With at least 5 hit points the quarter-health amount is never zero: (int)(5 × 0.25) = 1.
    ASSERT_GT(maxHp, 4);
    const cLevelResources& r = *level;
    const struct {
        int32_t type;
        int32_t kind;
        int32_t amount;
        const zSound* sound; // none: no sound
        float volume;
        bool notified;
    } cases[] = {
        {1, 1, maxHp, r.healthPickupSounds[2], 3.0f, false},
        {2, 1, (int32_t)(maxHp * 0.25f), r.healthPickupSounds[1], 3.0f, false},
        {5, 2, 0, r.damagePickupSounds[0], 3.0f, true},
        {6, 3, 0, r.shieldPickupSounds[0], 3.0f, true},
        {7, 4, 0, r.speedPickupSounds[0], 3.0f, true},
        {8, 5, 0, r.multiPickupSounds[0], 3.0f, true},
        {9, 14, 0, r.extraLifeSounds[0], 1.0f, false},
        {10, 6, 0, r.weaponPickupSounds[0], 3.0f, false},
        {11, 7, 0, nullptr, 0.0f, false},
        {12, 10, 0, r.weaponPickupSounds[0], 3.0f, false},
        {13, 9, 0, r.weaponPickupSounds[0], 3.0f, false},
        {14, 11, 0, r.weaponPickupSounds[0], 3.0f, false},
        {17, 12, 0, nullptr, 0.0f, false},
        {18, 0, 100, r.goldPickupSounds[2], 1.0f, false},
        {19, 8, 0, r.intelPickupSounds[0], 3.0f, false},
    };
    // For every type the pickup must be gone and exactly one icon sent into the HUD layer, with
    // sound and boost notification as tabled. Volume is 3 for most sounds and 1 for extra life and
    // gold.
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        hud.icons.clear();
        hud.notifications.clear();
        takePlayed();
        // Recorded before laying because the notification is placed relative to this spot.
        const zVec2f at = tank->getPosition();
        zWeakRefT<zWorld2Obj> pickup = layUnderTank(c.type);
        EXPECT_FALSE(present(pickup));
        ASSERT_EQ(hud.icons.size(), 1u);
        EXPECT_EQ(hud.icons[0].kind, c.kind);
        EXPECT_EQ(hud.icons[0].amount, c.amount);
        EXPECT_EQ(hud.icons[0].type, c.type);
        EXPECT_EQ(hud.icons[0].object->getLayer(), this->hud) << "the icon flies in the HUD layer";
        const std::vector<unittest::SoundRecorder::Played> played = takePlayed();
        if (c.sound) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].sound, c.sound);
            EXPECT_EQ(played[0].priority, 8);
            EXPECT_FLOAT_EQ(played[0].volume, c.volume);
            // Pitch varies from collection to collection, so only its range of 0.9 to 1.1 is
            // checked.
            EXPECT_GE(played[0].pitch, 0.9f);
            EXPECT_LE(played[0].pitch, 1.1f);
        } else {
            EXPECT_TRUE(played.empty());
        }
        // Only the boost types 5 to 8 send a notification, showing that type's pickup scene in the
        // main layer.
        ASSERT_EQ(hud.notifications.size(), c.notified ? 1u : 0u);
        if (c.notified) {
            EXPECT_EQ(hud.notifications[0].scene, pickupScene(c.type, false));
            EXPECT_EQ(hud.notifications[0].object->getLayer(), main);
            // Offset 3.5 units toward negative y from the recorded spot: a tank at (2, 4) puts it
            // at (2, 0.5).
            EXPECT_EQ(hud.notifications[0].object->getPosition(), at - zVec2f(0.0f, 3.5f));
        }
    }
}

TEST_F(Pickups, SomeTypesActAtOnceOrVanishWithoutEffect) {
    HudMakersRecorder hud;
    // Half health leaves room for a heal, so healing by any type below would show at the end.
    tank->setHitPoints(tank->maxHitPoints * 0.5f);
    const float hitPoints = tank->hitPoints;
    // Each of these types, -1 included, is removed on contact with no sound played and nothing
    // sent to the HUD.
    for (int32_t type : {3, 4, 15, 20, -1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        takePlayed();
        zWeakRefT<zWorld2Obj> pickup = layUnderTank(type);
        EXPECT_FALSE(present(pickup));
        EXPECT_TRUE(takePlayed().empty());
    }
    EXPECT_TRUE(hud.icons.empty());
    EXPECT_FLOAT_EQ(tank->hitPoints, hitPoints) << "a lying mini health heals nothing";

    ASSERT_FALSE(tank->invincible);
    zWeakRefT<zWorld2Obj> invincibility = layUnderTank(PICKUP_INVINCIBILITY);
    EXPECT_FALSE(present(invincibility));
    EXPECT_TRUE(tank->invincible);
    // A 20 s duration with over 19.9 s left: only the two steps of layUnderTank, about 0.033 s,
    // have run down.
    EXPECT_FLOAT_EQ(tank->invincibilityDuration, 20.0f);
    EXPECT_GT(tank->invincibilityLeft, 19.9f);
    EXPECT_TRUE(hud.icons.empty()) << "invincibility sends no icon";
}

TEST_F(Pickups, AnythingButAVehicleRemovesItAndOtherVehiclesLeaveIt) {
    HudMakersRecorder hud;
    const zVec2f away(20.0f, 0.0f);
    zWeakRefT<zWorld2Obj> pickup(lay(new cPickup(PICKUP_FULL_HEALTH), away));
    // Two steps alone first show that it does not remove itself before anything touches it.
    step(2);
    ASSERT_TRUE(present(pickup)) << "nothing touches it yet";
    // A crate on the same spot removes it, and no icon means nothing was collected.
    addCrate(away);
    step(2);
    EXPECT_FALSE(present(pickup));
    EXPECT_TRUE(hud.icons.empty());

    const zVec2f elsewhere(-20.0f, 0.0f);
    zWeakRefT<zWorld2Obj> kept(lay(new cPickup(PICKUP_FULL_HEALTH), elsewhere));
    cGlaScene* jeep = definition(u"Truck-01");
    ASSERT_NE(jeep, nullptr);
    auto* friendly = new cVehicleTD(jeep, elsewhere, 0.0f);
    // Same team as the player, yet the pickup survives three steps under it.
    friendly->setTeam(cVorlashObject::TEAM_PLAYER);
    main->addObject(friendly);
    step(3);
    EXPECT_TRUE(present(kept)) << "a vehicle of the player's side that is not the player tank";
    EXPECT_TRUE(hud.icons.empty());
}

TEST_F(Pickups, TheIconStartsWhereTheHudCameraShowsThePickup) {
    HudMakersRecorder recorder;
    auto* hudCamera = new zWorld2Camera();
    hud->addObject(hudCamera);
    // The HUD camera and the world camera are offset differently, so the icon's position must be
    // converted between their views rather than copied.
    hudCamera->setPosition(zVec2f(300.0f, -120.0f));
    camera->setPosition(zVec2f(4.0f, 2.0f));
    tank->setTransform(zVec2f(6.0f, 3.0f), 0.0f);
    // One step lets the moved tank be read back at its new position before the pickup is laid.
    step();
    const zVec2f at = tank->getPosition();
    layUnderTank(PICKUP_INTEL);
    ASSERT_EQ(recorder.icons.size(), 1u);
    const zVec2f iconAt = recorder.icons[0].object->getPosition();
    EXPECT_NE(iconAt, at);
    // Equal screen points under the two cameras mean the icon starts exactly over the pickup as
    // seen on screen.
    EXPECT_EQ(hudCamera->worldToScreen(iconAt), camera->worldToScreen(at));
}

// Without a maker installed the pickup sends a travelling icon, whose effect
// comes when it lands, and a boost shows its notification beside the pickup.
TEST_F(Pickups, TheTravellingIconAppliesTheEffectWhenItLands) {
    layUnderTank(PICKUP_SPEED_BOOST);
    EXPECT_FALSE(tank->speedBoostActive) << "the icon is on its way";
    bool notified = false;
    // Searches every object in the main layer for a boost notification.
    main->forEachObject([&](zWorld2Obj* object) {
        notified = notified || object->isKindOf(cBoostPickedUpNotification::getStaticClass());
    });
    EXPECT_TRUE(notified);
    // 80 steps, about 1.3 s, let the icon land and apply the boost.
    step(80);
    EXPECT_TRUE(tank->speedBoostActive);
    tank->setHitPoints(10.0f);
    layUnderTank(PICKUP_FULL_HEALTH);
    // Healing is deferred the same way: hit points stay at 10 until the icon lands.
    EXPECT_FLOAT_EQ(tank->hitPoints, 10.0f);
    step(80);
    EXPECT_FLOAT_EQ(tank->hitPoints, tank->maxHitPoints);
}

TEST_F(Pickups, AmmunitionRefillsAFifthOfTheStockUpToTheStock) {
    cPlayerTankRecord& record = *stats->currentTank;
    const struct {
        int32_t stock;
        int32_t count;
        int32_t refilled;
    } cases[] = {{48, 40, 48}, {48, 10, 19}, {4, 2, 2}, {0, 0, 0}, {10, 12, 10}};
    for (const auto& c : cases) {
        record.itemLimits[2] = c.stock;
        record.itemCounts[2] = (uint16_t)c.count;
        refillItem(2);
        EXPECT_EQ(record.itemCounts[2], c.refilled) << c.stock << " " << c.count;
    }
}

} // namespace
