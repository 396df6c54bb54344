#pragma once
// The game parts as far as they exist: the mouse cursor, the splash screen,
// the front end and its resources are the game's own; the calls into parts
// still to be written do nothing.

#include "Game/App/cGameParts.h"

class cGamePartsStandIn : public cGameParts {
public:
    void registerGameScriptApi() override {}
    void attachMouseCursor(zWorld2Obj* holder) override;

    void createHudResources() override {}
    void deleteHudResources() override {}
    void createFrontEndResources() override;
    void deleteFrontEndResources() override;
    void createGameEndResources() override {}
    void deleteGameEndResources() override {}

    zWorld2Obj* createHud() override { return nullptr; }
    zWorld2Obj* createFrontEnd(int32_t screen) override;
    zWorld2Obj* createSplash() override;
    zWorld2Obj* createGameCompleteScreen() override { return nullptr; }

    void createLevelLoader() override {}
    void loadLevel(const zString&, const zString&, zWorld2Layer*) override {}
    void countLevelDestructibles() override {}
    void deleteLevelLoader() override {}
};
