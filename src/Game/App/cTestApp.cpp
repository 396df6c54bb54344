/*
 * Builds the game application that the engine asks for through createApplication, and drives it
 * every frame. The constructor sets engine-wide options and makes the display settings and player
 * stats globals through their owners. It then builds the world's layers in a fixed order: "Main"
 * at index 0, "HUD" at 1, and "Mouse" on desktop. Both getHudLayer and the flow controller find
 * these layers by that index. The constructor then adds the flow controller and posts the first
 * flow event to it. Later, update and draw pass straight to the world, updateLoading steps only
 * the controller's loading screen, and deactivation or destruction saves the player's progress.
 */
#include "Game/App/cTestApp.h"

#include "Game/App/cGameOptions.h"
#include "Game/App/cGameParts.h"
#include "Game/App/cGamePartsImpl.h"
#include "Game/App/cGameWiring.h"
#include "Game/App/cWorldController.h"
#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cVorlashLayer.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "audio/zSoundManager.h"
#include "core/zEventPostQueue.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "gla/cGlaControllerElement.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "platform/zPlatform.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <cassert>
#include <vector>

Z_DEFINE_CLASS(cTestApp, zApplication)
Z_REGISTER_CLASS(cTestApp, nullptr);

namespace {

// The debug screen's activate area against the right edge of the screen.
constexpr uint32_t kDebugOverlayRightEdge = 1;
// Mouse movement without a held button reaches the input handlers.
constexpr uint32_t kMouseMoveAbility = 4;
// Matches the order in the constructor, where buildMainLayer runs before buildHudLayer;
// cWorldController uses the same index for its HUD layer.
constexpr size_t kHudLayerIndex = 1;
// The difficulty that the "Unlock All Levels" button records for each level through mergeResult.
constexpr int32_t kEasiestDifficulty = 0;

// A GLA text element's font index i selects entry i.
const int32_t kGlaFontTable[] = {0,  12, 13, 14, 15, 16, 28, 29, 30, 31, 32, 38, 39,
                                 40, 41, 42, 46, 47, 48, 49, 50, 58, 59, 60, 61, 62};

zEngine& engine() {
    zEngine* engine = zEngine::getInstance();
    // The engine makes the application after its platform and outlives it.
    assert(engine && engine->getPlatform());
    return *engine;
}

// Copies the command-line arguments, in order, for readGameOptions.
std::vector<zString> engineArguments() {
    std::vector<zString> arguments;
    for (int i = 0; i < engine().getArgumentCount(); ++i)
        arguments.push_back(engine().getArgument(i));
    return arguments;
}

// A named layer that is not yet in the world; every caller adds it with m_world->addLayer.
zWorld2Layer* makeLayer(const char16_t* name) {
    auto* layer = new zWorld2Layer();
    layer->setName(name);
    return layer;
}

// A level of the list started from the command line is the current level, so
// that its briefing, results and next level are its own; another level
// leaves the current level as it is (the player stats keep its run apart).
void selectListedLevel(const zString& levelName) {
    if (!gPlayerStats)
        return;
    // A negative index means the name is not in the list. For example, a name at list position 3
    // sets currentLevel to 3.
    const int32_t listed = findLevelIndex(levelName);
    if (listed >= 0) {
        gPlayerStats->currentLevel = listed;
        return;
    }
    logPrintf(u"Game: \"%s\" is not in the level list; it is played apart from the campaign, level %d stays current.",
              levelName.c_str(), gPlayerStats->currentLevel);
}

} // namespace

// The entry point the engine calls; it hands the application the game's parts implementation.
zApplication* createApplication() {
    return new cTestApp(std::make_unique<cGamePartsImpl>());
}

// Order matters here. The player stats are made and loaded before postFirstFlowEvent, which reads
// gPlayerStats through selectListedLevel. The layers exist before the controller, whose layer
// getters assert that the HUD index is present. The controller is added before the first event is
// posted, so its handlers are there to receive it.
cTestApp::cTestApp(std::unique_ptr<cGameParts> parts)
    : m_parts(std::move(parts)), m_displaySettings(gDisplaySettings), m_playerStats(gPlayerStats) {
    zEngine& theEngine = engine();
    zPlatform* platform = theEngine.getPlatform();
    theEngine.setDebugOverlayAnchor(kDebugOverlayRightEdge);
    wireGameLayers();
    m_parts->registerGameScriptApi();
    m_displaySettings.make(theEngine, platform->getDeviceType(), platform->getDeviceFamily());
    // The element count is worked out from the array, so here it is 26.
    setGlaFontTable(kGlaFontTable, (int32_t)(sizeof(kGlaFontTable) / sizeof(kGlaFontTable[0])));
    cWeaponStats::load();
    theEngine.enableAbility(kMouseMoveAbility, true);
    // The options are used only at the end of the constructor, to choose the first flow event.
    const cGameOptions options = readGameOptions(engineArguments());
    m_playerStats.make().load();

    m_world = std::make_unique<zWorld2>();
    buildMainLayer();
    buildHudLayer();
    // The mouse layer comes third, so it never moves the Main or HUD indices.
    if (platform->getDeviceFamily() == cDisplaySettings::DESKTOP_FAMILY)
        buildMouseLayer();
    // The pointer is kept for updateLoading; the world holds the component once addComponent runs.
    m_controller = new cWorldController(*m_parts);
    m_world->addComponent(m_controller);
    postFirstFlowEvent(options);

    m_debugHelper.setName(u"Game");
    m_debugHelper.addElement(
        new zDbgButtonMethod<cTestApp>(u"Unlock All Levels", this, &cTestApp::debugUnlockAllLevels));
    m_debugHelper.addElement(new zDbgButtonMethod<cTestApp>(u"Show end game", this, &cTestApp::debugShowEndGame));
}

// Music stops first. The controller pointer is cleared before the world is reset, because the
// reset takes the controller with it. The progress is saved while gPlayerStats still exists, and
// only then do the owners release the globals.
cTestApp::~cTestApp() {
    if (zMusicSystem* music = zMusicSystem::getInstance())
        music->stop();
    m_controller = nullptr;
    m_world.reset();
    if (gPlayerStats)
        gPlayerStats->save();
    m_playerStats.reset();
    m_displaySettings.reset();
}

void cTestApp::buildMainLayer() {
    zWorld2Layer* main = makeLayer(u"Main");
    auto* physics = new zPhysicsSystem2();
    // The same iteration count is passed for both of the physics system's iteration settings.
    physics->setIterations(PHYSICS_ITERATIONS, PHYSICS_ITERATIONS);
    // The collision matrix is passed as a pointer to its first cell, together with the number of
    // collision groups.
    physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
    main->addLayerComponent(physics);
    main->addLayerComponent(new zLayerRenderTree());
    main->setDebugGridEnabled(true);
    main->setDebugGridSize(DEBUG_GRID_SIZE);
    zAudioSystem* audio = zAudioSystem::getInstance();
    // With no audio system the count is 0, and the range end is clamped to 0 to keep the unsigned
    // subtraction from wrapping. With 16 channels, for example, Main gets channels 4 to 15.
    const uint32_t channelCount = audio ? audio->getChannelCount() : 0;
    main->addLayerComponent(new zSoundManager(MAIN_FIRST_CHANNEL, channelCount > 0 ? channelCount - 1 : 0));
    main->addLayerComponent(new cVorlashLayer());
    m_world->addLayer(main);
}

void cTestApp::buildHudLayer() {
    zWorld2Layer* hud = makeLayer(u"HUD");
    // HUD sounds use channels 2 to 3, so they never compete with Main's channels from 4 upward.
    hud->addLayerComponent(new zSoundManager(HUD_FIRST_CHANNEL, HUD_LAST_CHANNEL));
    m_world->addLayer(hud);
}

void cTestApp::buildMouseLayer() {
    zWorld2Layer* mouse = makeLayer(u"Mouse");
    m_world->addLayer(mouse);
    auto* camera = new zWorld2Camera();
    camera->setAnchor(0.0f, 0.0f);
    camera->setRenderer(new zWorld2CameraRendererDefault());
    mouse->addObject(camera);
    auto* cursorHolder = new zWorld2Obj();
    // The parts object fills the empty holder with the cursor before the holder joins the layer.
    m_parts->attachMouseCursor(cursorHolder);
    mouse->addObject(cursorHolder);
}

// Only one event is posted. A level named on the command line wins, then the splash screen, then
// the main menu.
void cTestApp::postFirstFlowEvent(const cGameOptions& options) {
    if (options.startInLevel) {
        // Runs before the load, so the level's briefing and results see the right current level.
        selectListedLevel(options.levelName);
        zEventLoadLevel load(options.levelsFile, options.levelName);
        m_world->postEvent(&load);
    } else if (options.showSplash) {
        cEventLoadSplash splash;
        m_world->postEvent(&splash);
    } else {
        cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
        m_world->postEvent(&menu);
    }
}

// Returns null while the world is missing or has fewer than two layers, so the callbacks below do
// nothing in that case.
zWorld2Layer* cTestApp::getHudLayer() const {
    if (!m_world || m_world->getLayers().size() <= kHudLayerIndex)
        return nullptr;
    return m_world->getLayers()[kHudLayerIndex];
}

namespace {

// Copies the frame timing that the world and the loading screen step with.
void fillUpdateEvent(zEventUpdate& step, const zTimeInfo& time) {
    step.timeStep = time.timeStep;
    step.stepsPerSecond = time.stepsPerSecond;
    step.timeScale = time.timeScale;
}

} // namespace

void cTestApp::update(zTimeInfo& time) {
    zEventUpdate step;
    fillUpdateEvent(step, time);
    m_world->update(&step);
}

void cTestApp::updateLoading(zTimeInfo& time) {
    zEventUpdate step;
    fillUpdateEvent(step, time);
    // The controller can be null once the destructor has cleared it.
    if (m_controller)
        m_controller->updateLoadingScreen(&step);
}

void cTestApp::draw() {
    m_world->render();
}

// Pending posted events are flushed, then the progress is saved, and then the HUD objects are told
// to pause.
void cTestApp::onDeactivate() {
    flushPostedEvents();
    if (gPlayerStats)
        gPlayerStats->save();
    if (zWorld2Layer* hud = getHudLayer()) {
        cEventPauseGame pause;
        hud->sendEventToObjects(&pause);
    }
}

void cTestApp::onScreenSize(int32_t width, int32_t height) {
    if (zWorld2Layer* hud = getHudLayer()) {
        zEventScreenSize size(width, height);
        // Only the HUD layer's objects hear about the new screen size.
        hud->sendEventToObjects(&size);
    }
}

// Completing a level unlocks the next; nothing is saved here.
void cTestApp::debugUnlockAllLevels() {
    if (!gPlayerStats)
        return;
    std::vector<std::unique_ptr<cLevelRecord>>& levels = gPlayerStats->levels;
    // Stops at whichever is shorter, the level list or the records. For example, 10 listed levels
    // and 8 records merge 8.
    for (int32_t i = 0; i < getLevelCount() && i < (int32_t)levels.size(); ++i)
        levels[(size_t)i]->mergeResult(kEasiestDifficulty);
}

void cTestApp::debugShowEndGame() {
    cEventGameComplete complete;
    // Handled by cWorldController::onGameComplete.
    m_world->postEvent(&complete);
}
