#pragma once
// The game's own parts: its script functions, the mouse cursor, the splash
// screen, the front end, the HUD and the game-complete sequence with their
// resources, and the level loader with the level build's parts.

#include "Game/App/cGameParts.h"
#include "Game/App/cLevelBuildPartsImpl.h"

#include <memory>

class cLevelLoader;

class cGamePartsImpl : public cGameParts {
public:
    cGamePartsImpl();
    ~cGamePartsImpl() override;

    void registerGameScriptApi() override;
    void attachMouseCursor(zWorld2Obj* holder) override;

    void createHudResources() override;
    void deleteHudResources() override;
    void createFrontEndResources() override;
    void deleteFrontEndResources() override;
    void createGameEndResources() override;
    void deleteGameEndResources() override;

    // The HUD, with the tank's keyboard and mouse drive until the HUD's own
    // input exists.
    zWorld2Obj* createHud() override;
    zWorld2Obj* createFrontEnd(int32_t screen) override;
    zWorld2Obj* createSplash() override;
    zWorld2Obj* createGameCompleteScreen() override;
    // An object holding a plain, visible cLoadingScreen.
    zWorld2Obj* createLoadingScreen() override;

    void createLevelLoader() override;
    void loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) override;
    void countLevelDestructibles() override;
    void deleteLevelLoader() override;
    // The current level's loader, or none.
    cLevelLoader* getLevelLoader() const { return m_levelLoader.get(); }

private:
    cLevelBuildPartsImpl m_levelParts;
    std::unique_ptr<cLevelLoader> m_levelLoader;
};
