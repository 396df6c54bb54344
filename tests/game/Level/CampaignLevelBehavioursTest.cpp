// Campaign levels of the demo pack doing what their parts are there for, each
// shown in the level that does it: c08's bridge goes down under the
// rearguard that runs onto it after the tank, and its charges fell a pine;
// crossing c13's field calls in a commando drop whose plane flies over and
// whose commandos land; the pine, the lorry wreck and the tin shed go up as
// explosion kinds 11, 13 and 18; the bomb pickups that stand where air
// strikes once lay stock a bomb. One game in one window serves every case;
// each case loads its level through the level list, as the campaign does,
// and plays it from its briefing.

#include "game/support/KillZoneTally.h"
#include "game/support/PackWindowEngine.h"
#include "game/support/SharedSessionTest.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/explosions/cExplosion.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/Level/cZone.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "audio/zAudioSystem_Software.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace campaignlevels {

constexpr int32_t kWindowWidth = 1024;
constexpr int32_t kWindowHeight = 768;
constexpr int32_t kUpdatesPerSecond = 60;
// Updates a level may take to load and offer Play.
constexpr int32_t kMostLoadUpdates = 600;
// Updates for a played level to settle before a case acts.
constexpr int32_t kSettleUpdates = 30;
// Units a landed commando may have moved from where he came down.
constexpr float kLandingReach = 3.0f;
// Scene pixels per world unit.
constexpr float kPixelsPerUnit = 32.0f;

zVec2f unitsOf(float x, float y) {
    return zVec2f(x / kPixelsPerUnit, y / kPixelsPerUnit);
}

// The game of the demo pack in a window, in a scratch start folder with a
// home of its own; made once for the suite.
class GameSession {
    PackWindowEngine m_pack;

public:
    GameSession()
        : m_pack(QUARNEL_DEMO_PACK, kWindowWidth, kWindowHeight,
                 u"quarnel -game -level c08 -file res/levelsCOMPUTER/levels.cgla"),
          engine(m_pack.engine) {
        game = engine ? static_cast<cTestApp*>(engine->createApplication(&createApplication)) : nullptr;
        if (gPlayerStats)
            gPlayerStats->tutorialShown.fill(true);
    }

    bool ready() const { return engine && game && gPlayerStats; }
    zWorld2Layer& main() const { return *game->getWorld()->getLayers()[0]; }

    void updates(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            game->update(m_time);
    }
    // Updates until the condition holds, at most the given number; whether it held.
    bool updatesUntil(int32_t most, const std::function<bool()>& condition) {
        for (int32_t i = 0; i < most && !condition(); ++i)
            game->update(m_time);
        return condition();
    }

    // Loads the level of the list with that scene, as the campaign goes to
    // its next level, and plays it from its briefing; whether it is in play.
    bool play(const std::string& scene) {
        int32_t index = 0;
        while (index < getLevelCount() && toNarrow(getLevelScene(index)) != scene)
            ++index;
        if (index == getLevelCount())
            return false;
        gPlayerStats->currentLevel = index;
        zEventLoadNextLevel load;
        game->getWorld()->postEvent(&load);
        // The load first drops the level in play, then offers the new one's briefing.
        updates(1);
        if (!updatesUntil(kMostLoadUpdates, [] { return playOffered(); }))
            return false;
        briefing()->onButton(u"Play");
        updates(kSettleUpdates);
        return gPlayerTank.get() != nullptr;
    }

    zEngine* engine = nullptr;
    cTestApp* game = nullptr;

private:
    static cLoadingScreen* briefing() {
        return gHud ? static_cast<cLoadingScreen*>(gHud->loadingScreen.get()) : nullptr;
    }
    static bool playOffered() { return briefing() && briefing()->readyCount > cLoadingScreen::READY_UPDATES; }

    zTimeInfo m_time;
};

template <typename Class>
std::vector<Class*> objectsOf(zWorld2Layer& layer) {
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(Class::getStaticClass(), found);
    std::vector<Class*> result;
    for (zWorld2Obj* object : found)
        result.push_back(static_cast<Class*>(object));
    return result;
}

bool isGone(const zWeakRefT<zWorld2Obj>& unit) {
    const auto* object = dynamic_cast<const cVorlashObject*>(unit.get());
    return !object || object->destroyed;
}

bool zoneHolds(const cZone& zone, const zWorld2Obj* object) {
    return std::any_of(zone.contacts.begin(), zone.contacts.end(),
                       [object](const zWeakRefT<zWorld2Obj>& entry) { return entry.get() == object; });
}

void keepTheTankAlive() {
    if (auto* tank = dynamic_cast<cPlayerTank*>(findPlayerTank()))
        tank->setInvincible(true);
}

class CampaignLevelBehavioursTest : public gametest::SharedSessionTest<GameSession> {};

// The rearguard that runs onto the bridge after the tank shows on the deck
// no longer than this before the bridge goes: too short for a tank that has
// just crossed to bring its turret round and hit it first.
constexpr float kMostRearguardSecondsOnTheDeck = 0.75f;

TEST_F(CampaignLevelBehavioursTest, TheBridgeTakesDownTheRearguardThatRunsOntoItAfterTheTank) {
    ASSERT_TRUE(session().play("c08"));
    zWorld2Layer& main = session().main();
    auto* bridge = dynamic_cast<cZone*>(main.getObjectByName(u"Bridge"));
    ASSERT_NE(bridge, nullptr) << "the kill zone";
    std::vector<zWeakRefT<zWorld2Obj>> rearguard;
    for (const char16_t* name : {u"Rearguard 1", u"Rearguard 2", u"Rearguard 3"}) {
        zWorld2Obj* soldier = main.getObjectByName(name);
        ASSERT_NE(soldier, nullptr) << toNarrow(name);
        ASSERT_TRUE(soldier->isKindOf(cSoldier::getStaticClass())) << toNarrow(name);
        EXPECT_FALSE(soldier->isEnabled()) << toNarrow(name) << " waits out of sight";
        rearguard.emplace_back(soldier);
    }
    EXPECT_TRUE(bridge->contacts.empty()) << "nobody on the bridge before the tank crosses";
    auto* blowTheBridge = dynamic_cast<cObjective*>(main.getObjectByName(u"BlowTheBridge"));
    ASSERT_NE(blowTheBridge, nullptr);
    const zWeakRefT<zWorld2Obj> pine(main.getObjectByName(u"Bridgehead Pine"));
    ASSERT_TRUE(pine);

    // The tank reaches the far bank; every update the bridge is watched for
    // what it destroys itself, and the explosions for the pine's.
    gametest::KillZoneTally tally;
    bool pineWentUp = false;
    const auto update = [&] {
        session().updates(1);
        tally.settle();
        tally.look(*bridge, "bridge");
        for (const cExplosion* explosion : objectsOf<cExplosion>(main))
            pineWentUp = pineWentUp || explosion->getKind() == EXPLOSION_TREE_2;
    };
    const auto rearguardShows = [&] {
        return std::all_of(rearguard.begin(), rearguard.end(),
                           [](const zWeakRefT<zWorld2Obj>& soldier) { return soldier && soldier->isEnabled(); });
    };
    keepTheTankAlive();
    gPlayerTank->setPosition(unitsOf(792.0f, -64.0f));
    int32_t hidden = 0;
    for (; hidden < 3 * kUpdatesPerSecond && !rearguardShows(); ++hidden)
        update();
    EXPECT_GT(hidden, 0) << "the rearguard waits out of sight while the tank comes off the bridge";
    ASSERT_TRUE(rearguardShows()) << "the rearguard runs onto the bridge";
    int32_t onTheDeck = 0;
    for (; onTheDeck < 3 * kUpdatesPerSecond && tally.acts("bridge") == 0; ++onTheDeck) {
        if (onTheDeck == 1)
            for (const zWeakRefT<zWorld2Obj>& soldier : rearguard) {
                EXPECT_TRUE(zoneHolds(*bridge, soldier.get())) << "and stands in the kill zone";
                EXPECT_FALSE(isGone(soldier)) << "before the charges go";
            }
        update();
    }
    EXPECT_EQ(tally.acts("bridge"), 1) << "the bridge goes down once";
    EXPECT_LE((float)onTheDeck / (float)kUpdatesPerSecond, kMostRearguardSecondsOnTheDeck);
    // The blasts land a moment after the first charge: whoever is gone now went with the bridge.
    EXPECT_GE(tally.kills("bridge"), (int32_t)rearguard.size()) << "the bridge itself takes the rearguard";
    for (const zWeakRefT<zWorld2Obj>& soldier : rearguard)
        EXPECT_TRUE(isGone(soldier)) << "as the bridge goes, before the blasts land";
    EXPECT_FALSE(zoneHolds(*bridge, gPlayerTank.get()));

    for (int32_t i = 0; i < kUpdatesPerSecond; ++i)
        update();
    EXPECT_TRUE(isGone(pine) && pineWentUp) << "the charges fell the pine at the bridgehead, which goes up as a pine does";
    ASSERT_NE(gPlayerTank.get(), nullptr);
    EXPECT_FALSE(gPlayerTank->destroyed) << "the tank on the far bank is spared";
    EXPECT_TRUE(session().updatesUntil(kUpdatesPerSecond, [&] {
        return blowTheBridge->state == cObjective::STATE_COMPLETE;
    })) << "the bridge is down";
}

TEST_F(CampaignLevelBehavioursTest, CrossingTheFieldCallsInACommandoPlaneWhoseCommandosLand) {
    ASSERT_TRUE(session().play("c13"));
    zWorld2Layer& main = session().main();
    const std::vector<cEnemyDropZone*> drops = objectsOf<cEnemyDropZone>(main);
    ASSERT_EQ(drops.size(), 1u) << "the field's";
    const zWeakRefT<zWorld2Obj> drop(drops[0]);
    const int32_t commandos = drops[0]->troopTotal;
    ASSERT_GT(commandos, 0);
    EXPECT_TRUE(objectsOf<cCommandoDrop>(main).empty());

    // On its way east from the start the tank crosses the band, wherever it goes.
    keepTheTankAlive();
    gPlayerTank->setPosition(unitsOf(-1088.0f, 256.0f));
    const auto troopPlaneFlies = [&] {
        for (cPlane* plane : objectsOf<cPlane>(main))
            if (plane->findComponent(cPlanePickupController::getStaticClass()))
                return true;
        return false;
    };
    ASSERT_TRUE(session().updatesUntil(3 * kUpdatesPerSecond, troopPlaneFlies)) << "the troop plane comes";
    EXPECT_FALSE(drop) << "the zone calls its drop once and goes";
    // Each commando the plane drops on its way over the view comes down under
    // his canopy and lands as a soldier where he came down.
    std::vector<zWeakRefT<zWorld2Obj>> jumped;
    std::vector<zVec2f> landings;
    int32_t standing = 0;
    const auto follow = [&] {
        // A soldier stands where a commando came down (he may be added an update later).
        const std::vector<cSoldier*> soldiers = objectsOf<cSoldier>(main);
        for (auto landing = landings.begin(); landing != landings.end();) {
            const bool found = std::any_of(soldiers.begin(), soldiers.end(), [&](const cSoldier* soldier) {
                return (soldier->getPosition() - *landing).length() < kLandingReach;
            });
            if (found) {
                ++standing;
                landing = landings.erase(landing);
            } else {
                ++landing;
            }
        }
        for (cCommandoDrop* commando : objectsOf<cCommandoDrop>(main)) {
            const bool known = std::any_of(jumped.begin(), jumped.end(),
                                           [commando](const zWeakRefT<zWorld2Obj>& seen) { return seen.get() == commando; });
            if (!known && !commando->landed)
                jumped.emplace_back(commando);
        }
        for (zWeakRefT<zWorld2Obj>& seen : jumped)
            if (seen && static_cast<cCommandoDrop*>(seen.get())->landed) {
                landings.push_back(seen->getPosition());
                seen = zWeakRefT<zWorld2Obj>();
            }
        return !troopPlaneFlies() && !jumped.empty() && standing == (int32_t)jumped.size();
    };
    EXPECT_TRUE(session().updatesUntil(30 * kUpdatesPerSecond, follow))
        << standing << " of " << jumped.size() << " commandos who jumped landed as soldiers";
    EXPECT_LE((int32_t)jumped.size(), commandos) << "the wave's commandos at most";
}

TEST_F(CampaignLevelBehavioursTest, ThePineTheLorryWreckAndTheTinShedGoUpAsTheirOwnExplosionKinds) {
    const struct Case {
        const char* scene;
        const char16_t* object;
        cExplosionKind kind;
    } cases[] = {
        {"c08", u"Pine 1", EXPLOSION_TREE_2},
        {"c13", u"Burnt Lorry", EXPLOSION_LARGE_VEHICLE},
        {"c09", u"Shed 1", EXPLOSION_METAL_LOCKER_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(session().play(c.scene));
        zWorld2Layer& main = session().main();
        zWorld2Obj* object = main.getObjectByName(c.object);
        ASSERT_NE(object, nullptr) << toNarrow(c.object);
        const auto madeOfKind = [&] {
            const std::vector<cExplosion*> explosions = objectsOf<cExplosion>(main);
            return std::any_of(explosions.begin(), explosions.end(),
                               [&](const cExplosion* explosion) { return explosion->getKind() == c.kind; });
        };
        EXPECT_FALSE(madeOfKind());
        cEventDestroy destroy(zVec2f(), object->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        object->sendEvent(&destroy);
        EXPECT_TRUE(session().updatesUntil(2, madeOfKind)) << toNarrow(c.object) << " makes kind " << c.kind;
    }
}

TEST_F(CampaignLevelBehavioursTest, WhereAirStrikesOnceLayTheLevelsOfferBombs) {
    const struct Case {
        const char* scene;
        const char16_t* pickup;
    } cases[] = {{"c10", u"DuneBombs"}, {"c13", u"FieldBombs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(session().play(c.scene));
        zWorld2Layer& main = session().main();
        auto* bombs = dynamic_cast<cPickup*>(main.getObjectByName(c.pickup));
        ASSERT_NE(bombs, nullptr) << toNarrow(c.pickup);
        EXPECT_EQ(bombs->type, PICKUP_EXTRA_BOMB);
        for (const cPickup* pickup : objectsOf<cPickup>(main))
            EXPECT_NE(pickup->type, PICKUP_AIR_STRIKE) << "nothing in the game takes an air strike pickup";
    }
}

} // namespace campaignlevels
