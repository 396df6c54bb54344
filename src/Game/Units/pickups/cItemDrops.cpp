/*
 * Decides what a destroyed object drops. dropPickupsFor first tries the special drops when its
 * record allows them and their counters have reached the weapon-stats thresholds: a super boost
 * first, then ammunition. Otherwise it falls back to the record's own drop. A Dropper puts each
 * new pickup at the object's position in the object's layer. The two counters in the player stats
 * grow only on a counted normal drop, and each special drop resets its own counter.
 */
#include "Game/Units/pickups/cItemDrops.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupBouncing.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "core/math/zRandom.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <vector>

namespace {

// What the drop record's "Pickup" names.
enum DropChoice : int32_t {
    // Only these three values are handled by their own cases; the others are looked up in
    // kNamedDrops.
    DROP_RANDOM = 0,
    DROP_MEDIUM_HEALTH = 1,
    DROP_BIG_GOLD = 18,
};

// Drop-slot item kinds.
constexpr int32_t kItemBomb = 0;
constexpr int32_t kItemMinigun = 2;
constexpr int32_t kItemFlamer = 3;
constexpr int32_t kItemRockets = 4;
constexpr int32_t kUpgradeGoldPower = 7;

constexpr int32_t kNuggetGold = 10;
constexpr int32_t kBigGold = 100;
constexpr float kMediumHealthShare = 0.25f;
constexpr float kMiniHealthShare = 0.1f;
// Chances are percentages drawn as a value modulo 101.
constexpr int32_t kChanceRange = 101;

// One is chosen at random from these four.
const int32_t kSuperDropTypes[] = {PICKUP_ARMOUR_BOOST, PICKUP_SPEED_BOOST, PICKUP_CANNON_BOOST, PICKUP_MULTI_BOOST};

// By "Pickup" 0-13: the lying pickup it names; -1 none (or another form).
const int32_t kNamedDrops[] = {
    -1,
    -1,
    PICKUP_FULL_HEALTH,
    PICKUP_CANNON_BOOST,
    PICKUP_ARMOUR_BOOST,
    PICKUP_SPEED_BOOST,
    PICKUP_MULTI_BOOST,
    PICKUP_EXTRA_LIFE,
    PICKUP_INTEL,
    PICKUP_MINIGUN_AMMO,
    PICKUP_FLAMER_AMMO,
    PICKUP_ROCKET_AMMO,
    PICKUP_EXTRA_BOMB,
    PICKUP_EXTRA_BUNKER_BUSTER,
};
// Covers "Pickup" values 0–13; larger values drop nothing unless a case handles them first.
constexpr int32_t kNamedDropCount = (int32_t)(sizeof(kNamedDrops) / sizeof(kNamedDrops[0]));

cPlayerTankRecord* tankRecord() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

bool hasDropSlotItem(int32_t item) {
    const cPlayerTankRecord* record = tankRecord();
    return record && std::find(record->dropSlots.begin(), record->dropSlots.end(), item) != record->dropSlots.end();
}

// Carried in a drop slot and below its limit.
bool wantsAmmunition(int32_t item) {
    const cPlayerTankRecord* record = tankRecord();
    if (!record || !hasDropSlotItem(item) || (size_t)item >= record->itemCounts.size() ||
        (size_t)item >= record->itemLimits.size())
        return false;
    return record->itemCounts[(size_t)item] < record->itemLimits[(size_t)item];
}

// Keeps a reference to the object's layer, so the object must be in a layer; dropPickupsFor checks
// this before building one.
class Dropper {
public:
    explicit Dropper(cVorlashObject& object) : m_object(object), m_layer(*object.getLayer()) {}

    void lying(int32_t type) { place(new cPickup(type)); }
    void bouncing(int32_t amount, int32_t type) { place(new cPickupBouncing(amount, type)); }

private:
    void place(cVorlashObject* pickup) {
        // Every pickup starts at the object's position with no rotation.
        pickup->setTransform(m_object.getPosition(), 0.0f);
        m_layer.addObject(pickup);
    }

    cVorlashObject& m_object;
    zWorld2Layer& m_layer;
};

bool superDrop(Dropper& dropper) {
    dropper.lying(kSuperDropTypes[randomInt() % 4]);
    // gPlayerStats is dereferenced without a check; this is called only after dropPickupsFor has
    // seen it non-null.
    gPlayerStats->dropsSinceSuperDrop = 0;
    return true;
}

// Candidates are gathered in the order minigun, flamer, bomb, rockets, and one is chosen
// uniformly. With none wanted nothing drops, the counter keeps its value and the caller moves on.
bool ammunitionDrop(Dropper& dropper) {
    std::vector<int32_t> candidates;
    if (wantsAmmunition(kItemMinigun))
        candidates.push_back(PICKUP_MINIGUN_AMMO);
    if (wantsAmmunition(kItemFlamer))
        candidates.push_back(PICKUP_FLAMER_AMMO);
    if (wantsAmmunition(kItemBomb))
        candidates.push_back(PICKUP_EXTRA_BOMB);
    if (wantsAmmunition(kItemRockets))
        candidates.push_back(PICKUP_ROCKET_AMMO);
    if (candidates.empty())
        return false;
    dropper.lying(candidates[(size_t)randomInt() % candidates.size()]);
    gPlayerStats->dropsSinceAmmoDrop = 0;
    return true;
}

// 0 when there is no tank record or it lacks the gold-power entry.
int32_t goldPowerLevel() {
    const cPlayerTankRecord* record = tankRecord();
    return record && record->upgradeLevels.size() > (size_t)kUpgradeGoldPower
               ? record->upgradeLevels[(size_t)kUpgradeGoldPower]
               : 0;
}

bool randomDrop(Dropper& dropper, const cPickupDrop& drop, float tankHitPoints) {
    // Both chance values are drawn before the nugget count, which fixes the order of random draws.
    const int32_t r1 = randomInt();
    const int32_t r2 = randomInt();
    bool dropped = false;
    if (drop.goldAmount > 0) {
        const int32_t base = goldNuggetBase(drop.goldAmount, goldPowerLevel());
        if (base >= 1) {
            // The number of nuggets is drawn from 0 to base − 1, so a base of 1 never drops any.
            const int32_t nuggets = randomInt() % base;
            for (int32_t i = 0; i < nuggets; ++i)
                dropper.bouncing(kNuggetGold, PICKUP_GOLD_NUGGET);
            // Example: gold amount 3 at power level 2 gives base 4, so 0 to 3 nuggets of 10 gold
            // each.
            dropped = dropped || nuggets >= 1;
        }
    }
    // The chance is a percentage against a value from 0 to 100. With dropHealth 30, 30 of the 101
    // values drop; 0 never drops.
    if (r1 % kChanceRange < drop.dropHealth) {
        // Example: a tank with 250 maximum hit points gets a 25-point health pickup.
        dropper.bouncing((int32_t)(kMiniHealthShare * tankHitPoints), PICKUP_MINI_HEALTH);
        dropped = true;
    }
    if (r2 % kChanceRange < drop.dropBigGold) {
        dropper.bouncing(kBigGold, PICKUP_BIG_GOLD);
        dropped = true;
    }
    return dropped;
}

// Answers true only for a random drop that left something.
bool normalDrop(Dropper& dropper, const cPickupDrop& drop) {
    const cVorlashObject* tank = gPlayerTank.get();
    if (!tank)
        return false;
    switch (drop.pickup) {
    case DROP_RANDOM:
        return randomDrop(dropper, drop, tank->maxHitPoints);
    case DROP_MEDIUM_HEALTH:
        dropper.bouncing((int32_t)(kMediumHealthShare * tank->maxHitPoints), PICKUP_MEDIUM_HEALTH);
        // Fixed drops leave a pickup but do not count toward the special-drop counters.
        return false;
    case DROP_BIG_GOLD:
        dropper.bouncing(kBigGold, PICKUP_BIG_GOLD);
        return false;
    default:
        break;
    }
    // Values 0 and 1 map to −1 in the table, and so does any value outside 0–13 that no case took.
    if (drop.pickup < 0 || drop.pickup >= kNamedDropCount || kNamedDrops[drop.pickup] < 0)
        return false;
    const int32_t type = kNamedDrops[drop.pickup];
    const bool needsSlot = type == PICKUP_MINIGUN_AMMO || type == PICKUP_FLAMER_AMMO || type == PICKUP_ROCKET_AMMO;
    // Used only for the ammunition types; the rockets fallback never applies to other types,
    // because needsSlot is false for them.
    const int32_t slotItem =
        type == PICKUP_MINIGUN_AMMO ? kItemMinigun : (type == PICKUP_FLAMER_AMMO ? kItemFlamer : kItemRockets);
    // Ammunition for a gun the tank does not carry is silently left out.
    if (!needsSlot || hasDropSlotItem(slotItem))
        dropper.lying(type);
    return false;
}

} // namespace

// Gold amounts outside 1–5 give base 0. Example with amount 5 (base 6): level 0 gives 6 − 3 = 3,
// level 2 gives 9, level 3 gives 12, and any other level gives 6. At level 0 odd bases round up,
// so 5 gives 3.
int32_t goldNuggetBase(int32_t goldAmount, int32_t goldPowerLevel) {
    static const int32_t kBaseByAmount[] = {0, 2, 3, 4, 5, 6};
    const int32_t base = goldAmount >= 1 && goldAmount <= 5 ? kBaseByAmount[goldAmount] : 0;
    switch (goldPowerLevel) {
    case 0:
        return base - base / 2;
    case 1:
        return base;
    case 2:
        return base + base / 2;
    case 3:
        return base * 2;
    default:
        return base;
    }
}

bool dropPickupsFor(cVorlashObject& object, const cPickupDrop& drop) {
    // A record with nothing to drop is ignored before any special drop is tried, whatever
    // allowSpecialDrops says.
    if (drop.dropHealth == 0 && drop.dropBigGold == 0 && drop.pickup == 0 && drop.goldAmount == 0)
        return false;
    if (!object.getLayer())
        return false;
    Dropper dropper(object);
    if (drop.allowSpecialDrops && gPlayerStats) {
        // A successful special drop replaces the object's own drop and returns without
        // incrementing either counter.
        if (gPlayerStats->dropsSinceSuperDrop >= gWeaponStats.number_of_drops_before_super_drop &&
            superDrop(dropper))
            return true;
        if (gPlayerStats->dropsSinceAmmoDrop >= gWeaponStats.number_of_drops_before_ammo_drop &&
            ammunitionDrop(dropper))
            return true;
    }
    if (!normalDrop(dropper, drop))
        return false;
    // Counting happens only for a random drop that left something.
    if (gPlayerStats) {
        ++gPlayerStats->dropsSinceSuperDrop;
        ++gPlayerStats->dropsSinceAmmoDrop;
    }
    return true;
}
