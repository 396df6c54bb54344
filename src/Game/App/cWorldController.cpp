/*
 * A world component that switches the game between screens: levels, menus, the splash screen and
 * the game-complete screen. Each flow-event handler tears down the previous screen with
 * clearScreen, deletes resource sets and releases asset sets. It then builds the new screen inside
 * that screen's asset set: push it current, create resources and objects on the HUD or Main layer,
 * build the sprite atlas, then pop it. Finally it initialises the world and calls finishScreen.
 * The handlers share the current level name and levels file, the owners of gLevelResources and
 * gCommonResources, and the loading-screen pointer. The code relies on its owner being a zWorld2
 * with Main at index 0 and HUD at index 1.
 */
#include "Game/App/cWorldController.h"

#include "Game/App/cGameOptions.h"
#include "Game/App/cGameParts.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cGameMode.h"
#include "assets/zAssetLoader.h"
#include "audio/zMusicSystem.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "core/zStartupTrace.h"
#include "files/zDecodeAhead.h"
#include "platform/zEngine.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <cassert>

Z_DEFINE_CLASS(cWorldController, zWorld2Component)
Z_REGISTER_CLASS(cWorldController, nullptr);

namespace {

const zRGBA kOpaqueBlack(0, 0, 0, 255);
const zString kHudObjectName = u"HUD";
constexpr size_t kMainLayerIndex = 0;
constexpr size_t kHudLayerIndex = 1;

} // namespace

// Wraps the level and common resource globals and starts from the default levels file. It
// registers one handler for each of the six flow events.
cWorldController::cWorldController(cGameParts& parts)
    : m_parts(parts),
      m_levelResources(gLevelResources),
      m_commonResources(gCommonResources),
      m_levelsFile(kDefaultLevelsFile) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, zEventLoadLevel>(this, &cWorldController::onLoadLevel)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, zEventRestartLevel>(this, &cWorldController::onRestartLevel)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, cEventLoadMenu>(this, &cWorldController::onLoadMenu)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, zEventLoadNextLevel>(this, &cWorldController::onLoadNextLevel)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, cEventLoadSplash>(this, &cWorldController::onLoadSplash)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cWorldController, cEventGameComplete>(this, &cWorldController::onGameComplete)));
}

cWorldController::~cWorldController() {
    // Releases all six asset sets and deletes all five resource sets, then the level loader.
    releaseAssetSets({&cWorldController::m_commonAssets, &cWorldController::m_hudAssets,
                      &cWorldController::m_levelAssets, &cWorldController::m_splashAssets,
                      &cWorldController::m_frontEndAssets, &cWorldController::m_gameEndAssets});
    deleteResourceSets({ResourceSet::COMMON, ResourceSet::FRONT_END, ResourceSet::HUD, ResourceSet::LEVEL,
                        ResourceSet::GAME_END});
    m_parts.deleteLevelLoader();
}

// ---- Handlers -----------------------------------------------------------------

void cWorldController::onLoadLevel(zEventLoadLevel* event) {
    loadLevel(event->levelName, event->levelsFile);
}

void cWorldController::onRestartLevel(zEventRestartLevel*) {
    // Copies: loadLevel stores its arguments into these very fields.
    const zString levelName = m_levelName;
    const zString levelsFile = m_levelsFile;
    loadLevel(levelName, levelsFile);
}

// With no player stats the level name is empty. The levels file is copied for the same reason as
// in onRestartLevel.
void cWorldController::onLoadNextLevel(zEventLoadNextLevel*) {
    const zString levelsFile = m_levelsFile;
    loadLevel(gPlayerStats ? gPlayerStats->getCurrentLevelName() : zString(), levelsFile);
}

// Everything from the previous screen is torn down before any loading starts. After that, the
// order follows what is needed on screen: the loading screen shows while the rest of the common
// resources, the HUD and the level are built.
void cWorldController::loadLevel(const zString& levelName, const zString& levelsFile) {
    clearScreen();
    if (zMusicSystem* music = zMusicSystem::getInstance())
        music->stop();
    deleteResourceSets({ResourceSet::HUD, ResourceSet::LEVEL, ResourceSet::FRONT_END, ResourceSet::COMMON,
                        ResourceSet::GAME_END});
    releaseAssetSets({&cWorldController::m_levelAssets, &cWorldController::m_splashAssets,
                      &cWorldController::m_hudAssets, &cWorldController::m_commonAssets,
                      &cWorldController::m_frontEndAssets, &cWorldController::m_gameEndAssets});

    // The loading screen's scenes first: it shows before the rest loads.
    createCommonResources(cCommonResources::Part::LOADING_SCREEN_FIRST);
    zStartupTrace::mark("loading screen loaded");
    m_levelsFile = levelsFile;
    m_levelName = levelName;
    // The endless flag follows the level's name.
    gEndlessMode = isEndlessLevelName(levelName);
    if (gPlayerStats)
        gPlayerStats->enterLevel(levelName);

    // This HUD camera does not clear the screen, unlike the camera from addClearingCamera.
    getHudLayer().addObject(makeCamera());
    showLoadingScreen();
    completeCommonResources();
    zStartupTrace::mark("common resources loaded");

    // The HUD's resources and objects are made while the HUD asset set is current, and its atlas
    // is built before the set is popped.
    m_hudAssets.pushCurrent();
    m_parts.createHudResources();
    zWorld2Obj* hud = m_parts.createHud();
    m_hudAssets.buildSpriteAtlas();
    m_hudAssets.popCurrent();
    // A null HUD from the parts is skipped; otherwise the HUD is named before it joins the layer.
    if (hud) {
        hud->setName(kHudObjectName);
        addToHud(hud);
    }
    zStartupTrace::mark("hud built");

    if (zPhysicsSystem2* physics = getMainLayer().getPhysics())
        physics->setGravity(zVec2f(0.0f, 0.0f));

    // The level's scene sets keep their own scale even with the x2 images.
    zAssetLoader* loader = m_levelAssets.getLoader();
    // Counts as not hi-res when no display settings exist.
    const bool hiRes = gDisplaySettings && gDisplaySettings->hiRes;
    if (loader)
        loader->setResolutionOptions(hiRes, false);
    m_levelAssets.pushCurrent();
    m_levelResources.make();
    zStartupTrace::mark("level resources loaded");
    m_parts.createLevelLoader();
    m_parts.loadLevel(m_levelsFile, m_levelName, &getMainLayer());
    zStartupTrace::mark("level built");
    m_levelAssets.buildSpriteAtlas();
    m_levelAssets.popCurrent();
    // Resets the loader options it set for the level, once the level's atlas is built.
    if (loader)
        loader->setResolutionOptions(false, true);

    hideLoadingScreen();
    // The world is initialised before the destructibles are counted, so the count sees the
    // finished level.
    getWorld().initialise();
    m_parts.countLevelDestructibles();
    finishScreen();
}

void cWorldController::onLoadMenu(cEventLoadMenu* event) {
    // The screen number is read before the teardown starts.
    const int32_t screen = event->screen;
    clearScreen();
    deleteResourceSets({ResourceSet::HUD, ResourceSet::LEVEL, ResourceSet::COMMON, ResourceSet::GAME_END,
                        ResourceSet::FRONT_END});
    releaseAssetSets({&cWorldController::m_levelAssets, &cWorldController::m_splashAssets,
                      &cWorldController::m_hudAssets, &cWorldController::m_commonAssets,
                      &cWorldController::m_gameEndAssets, &cWorldController::m_frontEndAssets});

    // Called with its default part; only loadLevel asks for the loading-screen part first.
    createCommonResources();

    m_frontEndAssets.pushCurrent();
    m_parts.createFrontEndResources();
    addClearingCamera();
    addToHud(m_parts.createFrontEnd(screen));
    getWorld().initialise();
    // Unlike the level path, the atlas here is built after the world is initialised.
    m_frontEndAssets.buildSpriteAtlas();
    m_frontEndAssets.popCurrent();
    finishScreen();
}

void cWorldController::onLoadSplash(cEventLoadSplash*) {
    clearScreen();
    // The game-end resource set is not deleted here and survives the splash screen.
    deleteResourceSets({ResourceSet::HUD, ResourceSet::LEVEL, ResourceSet::COMMON, ResourceSet::FRONT_END});
    releaseAssetSets({&cWorldController::m_levelAssets, &cWorldController::m_splashAssets,
                      &cWorldController::m_hudAssets, &cWorldController::m_commonAssets,
                      &cWorldController::m_frontEndAssets});

    m_splashAssets.pushCurrent();
    addClearingCamera();
    addToHud(m_parts.createSplash());
    getWorld().initialise();
    m_splashAssets.buildSpriteAtlas();
    m_splashAssets.popCurrent();
    finishScreen();
}

void cWorldController::onGameComplete(cEventGameComplete*) {
    clearScreen();
    // The game-end set is left out of this list and is deleted below, after its asset set is
    // pushed.
    deleteResourceSets({ResourceSet::HUD, ResourceSet::LEVEL, ResourceSet::FRONT_END, ResourceSet::COMMON});
    releaseAssetSets({&cWorldController::m_splashAssets, &cWorldController::m_levelAssets,
                      &cWorldController::m_hudAssets, &cWorldController::m_frontEndAssets,
                      &cWorldController::m_commonAssets});

    createCommonResources();

    m_gameEndAssets.pushCurrent();
    // The tear-down keeps the game-end set; a second game-complete replaces it.
    deleteResourceSet(ResourceSet::GAME_END);
    m_parts.createGameEndResources();
    addClearingCamera();
    addToHud(m_parts.createGameCompleteScreen());
    getWorld().initialise();
    m_gameEndAssets.buildSpriteAtlas();
    m_gameEndAssets.popCurrent();
    finishScreen();
}

// ---- Building blocks ----------------------------------------------------------

zWorld2& cWorldController::getWorld() const {
    // The application adds the flow controller to its world with the two layers.
    assert(zDynamicCast<zWorld2>(getOwner()));
    // The static_cast relies on the owner check in the assert above.
    return *static_cast<zWorld2*>(getOwner());
}

zWorld2Layer& cWorldController::getMainLayer() const {
    // Needs both layers, so it checks for the HUD index even when reading the Main layer.
    assert(getWorld().getLayers().size() > kHudLayerIndex);
    return *getWorld().getLayers()[kMainLayerIndex];
}

zWorld2Layer& cWorldController::getHudLayer() const {
    assert(getWorld().getLayers().size() > kHudLayerIndex);
    return *getWorld().getLayers()[kHudLayerIndex];
}

void cWorldController::clearScreen() {
    // Runs first, so the loading screen is removed and deleted on its own before the layers are
    // cleared.
    hideLoadingScreen();
    getMainLayer().clear();
    getHudLayer().clear();
    m_parts.deleteLevelLoader();
    // After the level's objects are gone: nothing of an off-list run is left to write.
    if (gPlayerStats)
        gPlayerStats->leaveLevel();
}

void cWorldController::deleteResourceSets(std::initializer_list<ResourceSet> sets) {
    // Deletes the sets in the order given.
    for (ResourceSet set : sets)
        deleteResourceSet(set);
}

void cWorldController::deleteResourceSet(ResourceSet set) {
    switch (set) {
    case ResourceSet::HUD:
        m_parts.deleteHudResources();
        break;
    case ResourceSet::LEVEL:
        m_levelResources.reset();
        break;
    case ResourceSet::FRONT_END:
        m_parts.deleteFrontEndResources();
        break;
    case ResourceSet::COMMON:
        m_commonResources.reset();
        break;
    case ResourceSet::GAME_END:
        m_parts.deleteGameEndResources();
        break;
    }
}

void cWorldController::releaseAssetSets(std::initializer_list<AssetSet> sets) {
    for (AssetSet set : sets)
        (this->*set).releaseAll();
}

void cWorldController::createCommonResources(cCommonResources::Part part) {
    // Common resources are made while the common asset set is current, and its atlas is built
    // before the pop.
    m_commonAssets.pushCurrent();
    m_commonResources.make(part);
    m_commonAssets.buildSpriteAtlas();
    m_commonAssets.popCurrent();
}

void cWorldController::completeCommonResources() {
    cCommonResources* common = m_commonResources.get();
    // Does nothing when no common resources exist. Otherwise it loads the parts left out by the
    // loading-screen-first pass.
    if (!common)
        return;
    m_commonAssets.pushCurrent();
    common->loadRest();
    m_commonAssets.buildSpriteAtlas();
    m_commonAssets.popCurrent();
}

void cWorldController::addToHud(zWorld2Obj* object) {
    // A null object is ignored, so the parts' creators may return nothing.
    if (object)
        getHudLayer().addObject(object);
}

// A camera anchored at 0,0 with the default renderer, which the caller adds to a layer.
zWorld2Camera* cWorldController::makeCamera() {
    auto* camera = new zWorld2Camera();
    camera->setAnchor(0.0f, 0.0f);
    camera->setRenderer(new zWorld2CameraRendererDefault());
    return camera;
}

void cWorldController::finishScreen() {
    // Pictures and sounds asked for ahead and never used are not kept.
    if (zDecodeAhead* ahead = zDecodeAhead::getInstance())
        ahead->clear();
    // markOnce is used here, although finishScreen runs once for every screen.
    zStartupTrace::markOnce(zStartupTrace::kScreenReady);
}

void cWorldController::showLoadingScreen() {
    // Keeps at most one loading screen. If the parts make none, the Main layer stays visible and
    // the engine is not told to begin loading.
    hideLoadingScreen();
    m_loadingScreen = m_parts.createLoadingScreen();
    if (!m_loadingScreen)
        return;
    getHudLayer().addObject(m_loadingScreen);
    getHudLayer().initialiseObject(m_loadingScreen, false);
    zStartupTrace::mark("loading screen made");
    getMainLayer().setVisible(false);
    // The window keeps what it shows (the first frame, or the screen the
    // load was asked from) until a loading frame is due.
    if (zEngine* engine = zEngine::getInstance())
        engine->beginLoading();
}

void cWorldController::hideLoadingScreen() {
    // Does nothing without a screen, so endLoading only ever matches an earlier beginLoading.
    if (!m_loadingScreen)
        return;
    if (zEngine* engine = zEngine::getInstance())
        engine->endLoading();
    getMainLayer().setVisible(true);
    zWorld2Obj* screen = m_loadingScreen;
    // The pointer is cleared before the object goes, so nothing reaches a screen that has been
    // deleted.
    m_loadingScreen = nullptr;
    // A layer in the middle of a pass deletes it when the pass is over.
    if (getHudLayer().isIterating()) {
        screen->deleteObject();
        return;
    }
    getHudLayer().removeObject(screen);
    delete screen;
}

void cWorldController::updateLoadingScreen(zEventUpdate* event) {
    // Only the loading screen is stepped while loading; the rest of the world is not.
    if (m_loadingScreen)
        m_loadingScreen->sendEvent(event);
}

// Used by the menu, splash and game-complete screens, which have no level behind them: the camera
// clears the HUD to opaque black.
void cWorldController::addClearingCamera() {
    zWorld2Camera* camera = makeCamera();
    camera->setClearColour(kOpaqueBlack);
    camera->setClearEnabled(true);
    getHudLayer().addObject(camera);
}
