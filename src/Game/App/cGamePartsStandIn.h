#pragma once
// The game parts as far as they exist: the mouse cursor is the game's own;
// the calls into parts still to be written do nothing, except that the
// splash sequence, which ends by asking for the main menu, asks for it at once.

#include "Game/App/cGameParts.h"

class cGamePartsStandIn : public cGameParts {
public:
    void registerGameScriptApi() override {}
    void attachMouseCursor(zWorld2Obj* holder) override;

    void createHudResources() override {}
    void deleteHudResources() override {}
    void createFrontEndResources() override {}
    void deleteFrontEndResources() override {}
    void createGameEndResources() override {}
    void deleteGameEndResources() override {}

    zWorld2Obj* createHud() override { return nullptr; }
    zWorld2Obj* createFrontEnd(int32_t) override { return nullptr; }
    zWorld2Obj* createSplash() override;
    zWorld2Obj* createGameCompleteScreen() override { return nullptr; }

    void createLevelLoader() override {}
    void loadLevel(const zString&, const zString&, zWorld2Layer*) override {}
    void countLevelDestructibles() override {}
    void deleteLevelLoader() override {}
};
