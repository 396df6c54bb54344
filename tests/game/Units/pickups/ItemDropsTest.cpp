// What destroyed objects drop: the named drops, the random gold and health
// drop with the gold power, the super and ammunition drops every so many
// counted drops, and the drop record read from an object definition.

#include "game/Units/support/PickupFixture.h"

#include "Game/Units/pickups/cItemDrops.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupBouncing.h"
#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Units/pickups/cPickupTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The source sits at (7, −3) with angle 0.5. Both thresholds are set to 1000 so no super or
// ammunition drop happens unless a test lowers them, and clearing dropSlots leaves no gun eligible
// for ammunition.
class ItemDrops : public unittest::PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        if (HasFatalFailure())
            return;
        source = new cVorlashObject();
        source->setTransform(sourceAt, 0.5f);
        main->addObject(source);
        gWeaponStats.number_of_drops_before_super_drop = 1000;
        gWeaponStats.number_of_drops_before_ammo_drop = 1000;
        record().dropSlots.clear();
    }

    cPlayerTankRecord& record() { return *stats->currentTank; }

    // What one drop left, as "L<type>" for lying and "B<type>:<amount>" for bouncing pickups.
    struct Outcome {
        bool counted;
        std::vector<std::string> made;
    };
    // Objects of the class are listed before and after the drop, so only new objects are examined.
    // Each must appear at the source's position with angle 0, despite the source's 0.5. Every new
    // object is deleted so the next drop starts from a clean scene.
    Outcome drop(const cPickupDrop& what) {
        std::vector<zWorld2Obj*> before;
        main->getObjectsOfClass(cVorlashObject::getStaticClass(), before);
        // counted is whatever dropPickupsFor returns, which the tests use to check whether the
        // drop advanced the counters.
        Outcome outcome{dropPickupsFor(*source, what), {}};
        std::vector<zWorld2Obj*> after;
        main->getObjectsOfClass(cVorlashObject::getStaticClass(), after);
        for (zWorld2Obj* object : after) {
            if (std::find(before.begin(), before.end(), object) != before.end())
                continue;
            EXPECT_EQ(object->getPosition(), sourceAt);
            EXPECT_EQ(object->getAngle(), 0.0f);
            if (auto* lying = dynamic_cast<cPickup*>(object))
                outcome.made.push_back("L" + std::to_string(lying->type));
            else if (auto* thrown = dynamic_cast<cPickupBouncing*>(object))
                outcome.made.push_back("B" + std::to_string(thrown->type) + ":" + std::to_string(thrown->amount));
            object->deleteObject();
        }
        return outcome;
    }
    // Only the pickup and the special flag are set; every random chance keeps its default.
    static cPickupDrop named(int32_t pickup, bool special = false) {
        cPickupDrop made;
        made.pickup = pickup;
        made.allowSpecialDrops = special;
        return made;
    }
    // A random drop that always leaves a mini health.
    static cPickupDrop alwaysHealth(bool special = true) {
        cPickupDrop made;
        made.dropHealth = 101;
        made.allowSpecialDrops = special;
        return made;
    }

    const zVec2f sourceAt{7.0f, -3.0f};
    cVorlashObject* source = nullptr;
};

TEST_F(ItemDrops, NamedDropsLeaveTheirPickupAndCountNothing) {
    // Named drops count nothing even with special drops allowed and a slot present. Pickup 1
    // throws a health pickup worth a quarter of the tank's maximum, for example 25 for a maximum
    // of 100. Several numbers, including −2, leave nothing.
    record().dropSlots = {3};
    const std::string quarter = std::to_string((int32_t)(0.25f * tank->maxHitPoints));
    const struct {
        int32_t pickup;
        std::vector<std::string> made;
    } cases[] = {
        {1, {"B2:" + quarter}}, {2, {"L1"}},  {3, {"L5"}},  {4, {"L6"}},  {5, {"L7"}},  {6, {"L8"}},
        {7, {"L9"}},            {8, {"L19"}}, {9, {}},      {10, {"L13"}}, {11, {}},     {12, {"L10"}},
        {13, {"L11"}},          {14, {}},     {17, {}},     {18, {"B18:100"}}, {19, {}}, {-2, {}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = drop(named(c.pickup, true));
        EXPECT_FALSE(outcome.counted) << c.pickup;
        EXPECT_EQ(outcome.made, c.made) << c.pickup;
    }
    EXPECT_EQ(stats->dropsSinceSuperDrop, 0);
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 0);
    EXPECT_FALSE(drop(cPickupDrop()).counted) << "an empty record drops nothing";
}

TEST_F(ItemDrops, GoldNuggetBaseByAmountAndGoldPower) {
    const struct {
        int32_t amount;
        int32_t level;
        int32_t base;
    } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 3, 8}, {5, 0, 3}, {5, 1, 6}, {5, 2, 9}, {4, 3, 10}, {0, 3, 0}, {6, 1, 0}};
    // With gold power 0, amounts 1, 2 and 5 give bases 1, 2 and 3. For amount 5, each gold level
    // adds 3, so levels 1 and 2 give 6 and 9. Amounts 0 and 6 fall outside the table and give 0.
    for (const auto& c : cases)
        EXPECT_EQ(goldNuggetBase(c.amount, c.level), c.base) << c.amount << " " << c.level;
}

TEST_F(ItemDrops, RandomDropGivesGoldThenMiniHealthThenBigGold) {
    // Gold power level 3 with amount 3 gives a base of 8. Reseeding with 21 before the real drop
    // replays the same three draws, so the expected nugget count matches.
    record().upgradeLevels[7] = 3;
    cPickupDrop gold;
    gold.goldAmount = 3;
    gold.dropHealth = 101;
    gold.dropBigGold = 101;
    // The drop draws two chances, then the nugget count modulo the base (8).
    seedRandom(21);
    randomInt();
    randomInt();
    const int32_t nuggets = randomInt() % 8;
    seedRandom(21);
    const Outcome outcome = drop(gold);
    std::vector<std::string> expected(nuggets, "B4:10");
    // Mini health is a tenth of maximum hit points, truncated to an integer, and big gold is worth
    // 100. A counted drop advances both counters by one.
    expected.push_back("B3:" + std::to_string((int32_t)(0.1f * tank->maxHitPoints)));
    expected.push_back("B18:100");
    EXPECT_EQ(outcome.made, expected);
    EXPECT_TRUE(outcome.counted);
    EXPECT_EQ(stats->dropsSinceSuperDrop, 1);
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 1);

    // A base of 1 draws 0 nuggets: nothing dropped, nothing counted.
    record().upgradeLevels[7] = 0;
    cPickupDrop tiny;
    tiny.goldAmount = 1;
    const Outcome none = drop(tiny);
    EXPECT_TRUE(none.made.empty());
    EXPECT_FALSE(none.counted);
    EXPECT_EQ(stats->dropsSinceSuperDrop, 1);
}

TEST_F(ItemDrops, AmmunitionEveryFewCountedDropsForASlottedGunBelowItsLimit) {
    // With the ammunition threshold at 2, the two health drops raise the counter to 2. The third
    // drop replaces its own drop with ammunition pickup 12 and resets that counter. The super
    // counter stays at 2, so an ammunition drop does not advance it.
    gWeaponStats.number_of_drops_before_ammo_drop = 2;
    record().dropSlots = {2};
    record().itemLimits[2] = 40;
    record().itemCounts[2] = 10;
    EXPECT_EQ(drop(alwaysHealth()).made.size(), 1u);
    EXPECT_EQ(drop(alwaysHealth()).made.size(), 1u);
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 2);

    Outcome ammunition = drop(alwaysHealth());
    EXPECT_TRUE(ammunition.counted);
    EXPECT_EQ(ammunition.made, (std::vector<std::string>{"L12"})) << "instead of its own drop";
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 0);
    EXPECT_EQ(stats->dropsSinceSuperDrop, 2);

    // Not for an object that allows no special drops, nor without a candidate.
    stats->dropsSinceAmmoDrop = 5;
    EXPECT_EQ(drop(alwaysHealth(false)).made.size(), 1u);
    record().itemCounts[2] = 40;
    const Outcome normal = drop(alwaysHealth());
    ASSERT_EQ(normal.made.size(), 1u);
    EXPECT_EQ(normal.made[0].substr(0, 2), "B3");
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 7);
}

TEST_F(ItemDrops, SuperDropReplacesTheDropWhenItsTimeComes) {
    gWeaponStats.number_of_drops_before_super_drop = 5;
    // Five counted drops bring the super counter to 5. The sixth is replaced by one of the boost
    // pickups, 5 to 8, chosen at random. The ammunition counter stays at 5, so a super drop does
    // not advance it.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(drop(alwaysHealth()).counted);
    const Outcome super = drop(alwaysHealth());
    EXPECT_TRUE(super.counted);
    ASSERT_EQ(super.made.size(), 1u);
    const std::vector<std::string> boosts = {"L5", "L6", "L7", "L8"};
    EXPECT_NE(std::find(boosts.begin(), boosts.end(), super.made[0]), boosts.end()) << super.made[0];
    EXPECT_EQ(stats->dropsSinceSuperDrop, 0);
    EXPECT_EQ(stats->dropsSinceAmmoDrop, 5);
}

TEST_F(ItemDrops, NoPlayerTankNoDrop) {
    tank->deleteObject();
    // The step lets the deletion take effect, so the global player tank reference reads null.
    step();
    ASSERT_EQ(gPlayerTank.get(), nullptr);
    const Outcome outcome = drop(alwaysHealth());
    EXPECT_FALSE(outcome.counted);
    EXPECT_TRUE(outcome.made.empty());
}

TEST_F(ItemDrops, TheRecordDoublesTheHealthChanceOnEasy) {
    // Thirty sets pickup Full Health, which is enum index 2, Gold Amount Small, also index 2, and
    // chances of 30 and 7. Sixty sets only a health chance of 60.
    unittest::Definitions definitions(
        "template \"Def\"\n    enum \"Pickup\" \"Random\" \"Medium Health\" \"Full Health\"\n"
        "    enum \"Gold Amount\" \"None\" \"Tiny\" \"Small\"\n    int \"Drop-Health\"\n    int \"Drop-Big-Gold\"\nend\n"
        "scene \"Thirty\"\n    template \"Def\"\n    prop enum \"Pickup\" \"Full Health\"\n"
        "    prop enum \"Gold Amount\" \"Small\"\n    prop int \"Drop-Health\" 30\n    prop int \"Drop-Big-Gold\" 7\n"
        "    state \"Main\"\n    end\nend\n"
        "scene \"Sixty\"\n    template \"Def\"\n    prop int \"Drop-Health\" 60\n    state \"Main\"\n    end\nend\n");
    const struct {
        const char16_t* scene;
        int32_t difficulty;
        int32_t chance;
    } cases[] = {{u"Thirty", 0, 60}, {u"Thirty", 1, 30}, {u"Sixty", 0, 100}, {u"Sixty", 1, 60}};
    for (const auto& c : cases) {
        stats->difficulty = c.difficulty;
        cGlaScene* scene = definitions.scene(c.scene);
        ASSERT_NE(scene, nullptr);
        cPickupDrop read;
        read.readFromDef(*scene, true);
        EXPECT_EQ(read.dropHealth, c.chance) << toNarrow(zString(c.scene)) << " " << c.difficulty;
        EXPECT_TRUE(read.allowSpecialDrops);
    }
    cPickupDrop read;
    // readFromDef's second argument sets allowSpecialDrops, and the other fields come from the
    // scene's properties.
    read.readFromDef(*definitions.scene(u"Thirty"), false);
    EXPECT_EQ(read.pickup, 2);
    EXPECT_EQ(read.goldAmount, 2);
    EXPECT_EQ(read.dropBigGold, 7);
    EXPECT_FALSE(read.allowSpecialDrops);
}

} // namespace
