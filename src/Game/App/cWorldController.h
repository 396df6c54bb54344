#pragma once
// The world component that moves the game between its screens: the splash
// screens, the front end, a level (again, or the next one) and the
// game-complete sequence. It is the only handler of the six flow events; each
// tears down what the previous screen built in the "Main" and "HUD" layers,
// with the resource and asset sets it drops, and builds the new screen. It
// tells the player stats which level is in play and when play leaves it.
// The world owns it; the layers "Main" and "HUD" are the world's first two.

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/cGlobalOwner.h"
#include "assets/zAssetManager.h"
#include "core/zString.h"
#include "world2D/zWorld2.h"

#include <cstdint>
#include <initializer_list>

class cEventGameComplete;
class cEventLoadMenu;
class cEventLoadSplash;
class cGameParts;
class cLevelResources;
class zEventLoadLevel;
class zEventLoadNextLevel;
class zEventRestartLevel;
class zEventUpdate;
class zWorld2Camera;

class cWorldController : public zWorld2Component {
    Z_DECLARE_CLASS(cWorldController)
public:
    // The parts outlive the controller.
    explicit cWorldController(cGameParts& parts);
    ~cWorldController() override;

    // Builds that level of that levels file.
    void loadLevel(const zString& levelName, const zString& levelsFile);

    // One step of the loading screen while a level loads; nothing otherwise.
    void updateLoadingScreen(zEventUpdate* event);
    // The loading screen shown while a level loads, or none.
    zWorld2Obj* getLoadingScreen() const { return m_loadingScreen; }

    const zString& getLevelsFile() const { return m_levelsFile; }
    const zString& getLevelName() const { return m_levelName; }

    zAssetManager& getLevelAssets() { return m_levelAssets; }
    zAssetManager& getFrontEndAssets() { return m_frontEndAssets; }
    zAssetManager& getHudAssets() { return m_hudAssets; }
    zAssetManager& getCommonAssets() { return m_commonAssets; }
    zAssetManager& getGameEndAssets() { return m_gameEndAssets; }
    zAssetManager& getSplashAssets() { return m_splashAssets; }

private:
    enum class ResourceSet { HUD, LEVEL, FRONT_END, COMMON, GAME_END };
    using AssetSet = zAssetManager cWorldController::*;

    void onLoadLevel(zEventLoadLevel* event);
    void onRestartLevel(zEventRestartLevel* event);
    void onLoadMenu(cEventLoadMenu* event);
    void onLoadNextLevel(zEventLoadNextLevel* event);
    void onLoadSplash(cEventLoadSplash* event);
    void onGameComplete(cEventGameComplete* event);

    zWorld2& getWorld() const;
    zWorld2Layer& getMainLayer() const;
    zWorld2Layer& getHudLayer() const;

    // Clears "Main" and then "HUD", deletes the level loader and tells the
    // player stats that play has left the level.
    void clearScreen();
    void deleteResourceSets(std::initializer_list<ResourceSet> sets);
    void releaseAssetSets(std::initializer_list<AssetSet> sets);
    void deleteResourceSet(ResourceSet set);
    // The common resource set, made and packed with its assets current.
    void createCommonResources(cCommonResources::Part part = cCommonResources::Part::ALL);
    // Loads and packs what the common set left out.
    void completeCommonResources();
    // Adds the object to the "HUD" layer; none adds nothing.
    void addToHud(zWorld2Obj* object);
    // A camera over the whole screen with the default renderer.
    static zWorld2Camera* makeCamera();
    // The camera of the menus and sequences: it clears the screen to black.
    void addClearingCamera();
    // Before the heavy part of a level load: the loading screen in the "HUD"
    // layer, the "Main" layer hidden and the engine's loading frames on, the
    // first of them presented at once. Afterwards all of it is undone.
    void showLoadingScreen();
    void hideLoadingScreen();
    // The end of every screen's build.
    void finishScreen();

    cGameParts& m_parts;
    // gLevelResources and gCommonResources.
    cGlobalOwner<cLevelResources> m_levelResources;
    cGlobalOwner<cCommonResources> m_commonResources;
    zAssetManager m_levelAssets;
    zAssetManager m_frontEndAssets;
    zAssetManager m_hudAssets;
    zAssetManager m_commonAssets;
    zAssetManager m_gameEndAssets;
    zAssetManager m_splashAssets;
    zString m_levelsFile;
    zString m_levelName;
    zWorld2Obj* m_loadingScreen = nullptr;
};
