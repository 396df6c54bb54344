#pragma once
// A level's world for the player tank: the demo pack's level resources, a
// world with the "Main" layer (the game's physics, a camera) and the "HUD"
// layer holding an object that records what the HUD is sent, the player
// stats with a level record, tuning values of the test's choosing, the unit
// hooks recorded and the positional sounds recorded.

#include "game/Units/support/PackUnitFixture.h"
#include "game/Units/support/UnitTestSupport.h"
#include "game/support/GameWorld.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zEventHandlerT.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"

#include <memory>
#include <vector>

namespace unittest {

// The HUD object: what it hears of boosts, losses and powers.
class HudRecorder : public zWorld2Obj {
public:
    HudRecorder() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HudRecorder, cEventActivateBoost>(this, &HudRecorder::onBoost)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HudRecorder, cEventPlayerDestroyed>(this, &HudRecorder::onLost)));
        registerEventHandler(addEventHandler(
            new zEventHandlerT<HudRecorder, cEventDeactivateFlashingPower>(this, &HudRecorder::onPowerOut)));
    }
    std::vector<int32_t> boosts;
    std::vector<cPlayerProxy*> losses;
    std::vector<int32_t> powersOut;

private:
    void onBoost(cEventActivateBoost* event) { boosts.push_back(event->boostKind); }
    void onLost(cEventPlayerDestroyed* event) { losses.push_back(event->respawnProxy); }
    void onPowerOut(cEventDeactivateFlashingPower* event) { powersOut.push_back(event->powerType); }
};

class PlayerTankFixture : public PackUnitFixture, protected gametest::GameWorld {
protected:
    void SetUp() override {
        PackUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        savedStats = gWeaponStats;
        stats.reset(new cPlayerStats());
        gPlayerStats = stats.get();
        if (stats->levels.empty())
            stats->levels.emplace_back(new cLevelRecord());
        stats->currentLevel = 0;
        hooks.reset(new HookRecorder());
        sounds.reset(new SoundRecorder());

        buildWorld(layer.release());
        hud->initialise();
        hudRecorder = new HudRecorder();
        hud->addObject(hudRecorder);
        camera = addLevelCamera();
    }
    void TearDown() override {
        dropWorld();
        gPlayerTank = nullptr;
        sounds.reset();
        hooks.reset();
        gPlayerStats = nullptr;
        stats.reset();
        gWeaponStats = savedStats;
        PackUnitFixture::TearDown();
    }

    cPlayerTankRecord& tankRecord() { return *stats->tanks.front(); }

    // A tank at the position, in the "Main" layer.
    cPlayerTank* addTank(const zVec2f& position = zVec2f(), float angle = 0.0f) {
        return addPlayerTank(position, angle);
    }
    void step(int count = 1, float seconds = kStep) {
        for (int i = 0; i < count; ++i) {
            zEventUpdate update = stepEvent(seconds);
            main->update(&update);
            hud->update(&update);
        }
    }
    std::vector<SoundRecorder::Played> takePlayed() {
        std::vector<SoundRecorder::Played> played;
        played.swap(sounds->played);
        return played;
    }

    cWeaponStats savedStats;
    std::unique_ptr<cPlayerStats> stats;
    std::unique_ptr<HookRecorder> hooks;
    std::unique_ptr<SoundRecorder> sounds;
    HudRecorder* hudRecorder = nullptr;
    zWorld2Camera* camera = nullptr;
};

} // namespace unittest
