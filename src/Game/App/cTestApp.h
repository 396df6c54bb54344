#pragma once
// The game's application: the one object the engine asks for at start-up and
// drives every frame. It reads the game's options, makes the display
// settings and the player's progress, builds the world with its layers
// "Main", "HUD" and, on desktop machines, "Mouse", adds the flow controller,
// posts the first flow event and adds the debug page "Game". Afterwards it
// forwards the frame to the world, saves the progress when the window loses
// the focus and at exit, and tears everything down when the engine deletes it.

#include "Game/Base/cGlobalOwner.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "platform/zApplication.h"

#include <cstdint>
#include <memory>

class cDisplaySettings;
class cGameParts;
class cPlayerStats;
class cWorldController;
class zWorld2;
class zWorld2Layer;

class cTestApp : public zApplication {
    Z_DECLARE_CLASS(cTestApp)
public:
    // The mixer channels of the layers: "HUD" has the first two after the
    // two that belong to no layer, "Main" the rest.
    static constexpr uint32_t HUD_FIRST_CHANNEL = 2;
    static constexpr uint32_t HUD_LAST_CHANNEL = 3;
    static constexpr uint32_t MAIN_FIRST_CHANNEL = 4;
    static constexpr int32_t PHYSICS_ITERATIONS = 2;
    static constexpr float DEBUG_GRID_SIZE = 16.0f;

    // Needs the engine and its platform.
    explicit cTestApp(std::unique_ptr<cGameParts> parts);
    ~cTestApp() override;

    void update(zTimeInfo& time) override;
    void draw() override;
    // Steps the flow controller's loading screen only.
    void updateLoading(zTimeInfo& time) override;
    void onDeactivate() override;
    void onScreenSize(int32_t width, int32_t height) override;

    // The debug page's buttons.
    void debugUnlockAllLevels();
    void debugShowEndGame();

    zWorld2* getWorld() const { return m_world.get(); }
    zDbgHelper& getDebugHelper() { return m_debugHelper; }

private:
    void buildMainLayer();
    void buildHudLayer();
    void buildMouseLayer();
    void postFirstFlowEvent(const struct cGameOptions& options);
    // The second layer, or none while the world lacks it.
    zWorld2Layer* getHudLayer() const;

    std::unique_ptr<cGameParts> m_parts;
    // gDisplaySettings and gPlayerStats.
    cGlobalOwner<cDisplaySettings> m_displaySettings;
    cGlobalOwner<cPlayerStats> m_playerStats;
    zDbgHelper m_debugHelper;
    std::unique_ptr<zWorld2> m_world;
    // Owned by the world.
    cWorldController* m_controller = nullptr;
};
