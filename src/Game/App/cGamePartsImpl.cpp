/*
 * Answers the flow's requests with the game's own classes. Resource sets go to each class's static
 * create and destroy or clear, and each screen is a new object handed back to the caller. The
 * level loader is held here from createLevelLoader until deleteLevelLoader, and it is built on
 * this object's level build parts. loadLevel and countLevelDestructibles act only while a loader
 * exists.
 */
#include "Game/App/cGamePartsImpl.h"

#include "Game/App/cLevelLoader.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Level/cGameScriptApi.h"
#include "Game/Level/cLevelDestructibles.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/frontend/cGameCompleteScreen.h"
#include "Game/UI/frontend/cGameEndResources.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/frontend/cSplashNew.h"
#include "platform/zEngine.h"
#include "scripting/zScriptVM.h"
#include "world2D/zWorld2Obj.h"

void cGamePartsImpl::registerGameScriptApi() {
    zEngine* engine = zEngine::getInstance();
    // Without an engine or a script VM, the game's functions are not registered and nothing
    // reports it.
    zScriptVM* scripts = engine ? engine->getScriptVM() : nullptr;
    if (scripts)
        ::registerGameScriptApi(scripts->getState());
}

void cGamePartsImpl::attachMouseCursor(zWorld2Obj* holder) {
    auto* cursor = new cMouseRenderable();
    holder->addComponent(cursor);
    // The cursor is added to the holder even when there are no display settings; only the
    // settings' link to it is skipped.
    if (gDisplaySettings)
        gDisplaySettings->mouseRenderable = cursor;
}

void cGamePartsImpl::createFrontEndResources() { cFrontEndResources::create(); }

void cGamePartsImpl::deleteFrontEndResources() { cFrontEndResources::destroy(); }

void cGamePartsImpl::createHudResources() { cHudResources::create(); }

void cGamePartsImpl::deleteHudResources() { cHudResources::destroy(); }

zWorld2Obj* cGamePartsImpl::createHud() {
    return new cHud();
}

zWorld2Obj* cGamePartsImpl::createFrontEnd(int32_t screen) {
    auto* frontEnd = new cFrontEnd();
    frontEnd->showScreen(screen, false, false, 0);
    return frontEnd;
}

void cGamePartsImpl::createGameEndResources() { cGameEndResources::create(); }

void cGamePartsImpl::deleteGameEndResources() { cGameEndResources::clear(); }

zWorld2Obj* cGamePartsImpl::createGameCompleteScreen() { return new cGameCompleteScreen(); }

zWorld2Obj* cGamePartsImpl::createSplash() { return new cSplashNew(); }

zWorld2Obj* cGamePartsImpl::createLoadingScreen() {
    auto* holder = new zWorld2Obj();
    // The loading screen is a component, so it is wrapped in a fresh object that the caller can
    // add to a layer.
    auto* loading = new cLoadingScreen(false);
    holder->addComponent(loading);
    loading->setVisible(true);
    return holder;
}

cGamePartsImpl::cGamePartsImpl() = default;

cGamePartsImpl::~cGamePartsImpl() = default;

void cGamePartsImpl::createLevelLoader() {
    // Assigning the pointer destroys any earlier loader first. The loader is given m_levelParts,
    // which is declared before m_levelLoader and so is destroyed after it.
    m_levelLoader = std::make_unique<cLevelLoader>(m_levelParts);
}

void cGamePartsImpl::loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) {
    if (m_levelLoader)
        m_levelLoader->load(levelsFile, levelName, layer);
}

void cGamePartsImpl::countLevelDestructibles() {
    // Counts only when a loader exists and has a layer. True adds the counts to the current level
    // record's start totals rather than to its remaining counts.
    if (m_levelLoader && m_levelLoader->getLayer())
        ::countLevelDestructibles(*m_levelLoader->getLayer(), true);
}

void cGamePartsImpl::deleteLevelLoader() {
    m_levelLoader.reset();
}
