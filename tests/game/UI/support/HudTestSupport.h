#pragma once
// The HUD as a level has it: the menus' window, world and common resources,
// plus the HUD resources and the level resources loaded from the demo pack,
// each under its own asset set and shared by the cases of a suite. The HUD object is made by the test, named
// "HUD" and put in the world's "HUD" layer.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cHudResources.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zSound.h"
#include "support/LogCapture.h"

#include <memory>

namespace hudtest {

// The HUD and level resources of a suite, each under its own asset set.
struct HudSuiteParts : menutest::MenuSuite::Extra {
    HudSuiteParts() {
        testsupport::LogCapture quiet;
        hudAssets.pushCurrent();
        cHudResources::create();
        hudAssets.buildSpriteAtlas();
        hudAssets.popCurrent();
        levelAssets.pushCurrent();
        levelResources = new cLevelResources();
        levelAssets.popCurrent();
    }
    ~HudSuiteParts() override {
        if (gLevelResources == levelResources)
            gLevelResources = nullptr;
        delete levelResources;
        cHudResources::destroy();
    }

    zAssetManager hudAssets;
    zAssetManager levelAssets;
    cLevelResources* levelResources = nullptr;
};

class HudFixture : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::LogCapture quiet;
        cWeaponStats::load();
        if (!suite()->extra)
            suite()->extra = std::make_unique<HudSuiteParts>();
        gLevelResources = static_cast<HudSuiteParts&>(*suite()->extra).levelResources;
    }
    void TearDown() override {
        if (app)
            app->world.reset();
        gLevelResources = nullptr;
        gWeaponStats = cWeaponStats();
        MenuFixture::TearDown();
    }

    // The HUD of a level, in the initialised "HUD" layer.
    cHud* addHud() {
        auto* made = new cHud();
        made->setName(u"HUD");
        app->hud->addObject(made);
        return made;
    }
    cPlayerTankRecord& tank() { return *gPlayerStats->tanks.front(); }
    // The sound last started on the channel, or none.
    static zSound* soundOn(uint32_t channel) {
        auto* audio = static_cast<zAudioSystem_Software*>(zAudioSystem::getInstance());
        auto* voice = static_cast<zChannelSoftware*>(audio->getChannel(channel));
        return voice ? static_cast<zSound*>(voice->getSound()) : nullptr;
    }
    float width() const { return (float)menutest::kWidth; }
    float height() const { return (float)menutest::kHeight; }
};

} // namespace hudtest
