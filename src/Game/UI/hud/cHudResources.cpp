/*
 * Builds and tears down the single published HUD record. create replaces any earlier record, then
 * load clears the owned players and fills every field through one cResourceLoader: the desktop or
 * other HUD scene set, its countdown scene, the images, and players for the tick-box and wild-card
 * scenes. The loader's resolution option follows the hi-res setting only while load runs and is
 * turned off at its end. destroy clears and deletes the record and resets gHudResources, so a
 * pointer kept from before a reload no longer names a live record.
 */
#include "Game/UI/hud/cHudResources.h"

#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"

// Set by create and reset to null by destroy.
cHudResources* gHudResources = nullptr;

// Picked at load time through isDesktop, so a change of display family shows only after the next
// load.
const char16_t* const cHudResources::HUD_SET_DESKTOP = u"res/menus/hudCOMPUTER.cgla";
const char16_t* const cHudResources::HUD_SET_OTHER = u"res/menus/hud.cgla";
const char16_t* const cHudResources::OBJECTIVE_TIMER_SCENE = u"ObjectiveTimer";
const char16_t* const cHudResources::TICK_BOX_SCENE = u"tick_box";
const char16_t* const cHudResources::WILD_CARD_SCENE = u"WildCardActivate";

namespace {

// Boost kinds in the order their icons load.
constexpr size_t kBoostLoadOrder[cHudResources::BOOST_KIND_COUNT] = {2, 1, 0, 3};
// Indexed by boost kind, in the order of boostIcons in the header; the load order above only
// decides when each one is fetched, because load stores each icon at its own kind index.
const char16_t* const kBoostIcons[cHudResources::BOOST_KIND_COUNT] = {
    u"res/sprites/pu-helm-speedup.png", u"res/sprites/pu-helm-silver.png", u"res/sprites/pu-cannon-01.png",
    u"res/sprites/pu-helm-gold.png"};

// False while no display settings exist, so load then takes the non-desktop set and skips the
// desktop-only images.
bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

// Does nothing while there is no current asset manager or it has no loader.
void setResolutionOptions(bool useX2Variants) {
    zAssetManager* assets = zAssetManager::getCurrent();
    if (zAssetLoader* loader = assets ? assets->getLoader() : nullptr)
        loader->setResolutionOptions(useX2Variants, true);
}

// A player of the scene's first state, standing on its first frame; none
// for a missing scene.
std::unique_ptr<cGlaControllerScene> makePlayer(const cGlaSet* set, const zString& sceneName) {
    // Null when the set lacks the scene, and the caller's player is then left empty.
    cGlaSceneState* state = cResourceLoader::firstState(set, sceneName);
    if (!state)
        return nullptr;
    return std::make_unique<cGlaControllerScene>(nullptr, state);
}

} // namespace

cHudResources::cHudResources() = default;
cHudResources::~cHudResources() = default;

cHudResources* cHudResources::create() {
    // Frees any record already published first, so a second create does not leave two records
    // alive.
    destroy();
    gHudResources = new cHudResources();
    return gHudResources->load();
}

void cHudResources::destroy() {
    if (!gHudResources)
        return;
    gHudResources->clear();
    delete gHudResources;
    gHudResources = nullptr;
}

// Only the players and the boost list are owned; the sprites, set and scene belong to the asset
// set, so their pointers are not reset here.
void cHudResources::clear() {
    for (auto& player : tickBoxes)
        player.reset();
    wildCardActivate.reset();
    boostIcons.clear();
}

cHudResources* cHudResources::load() {
    clear();
    // The hi-res setting picks the loader's x2 variants for every image fetched until the reset at
    // the end of load; without display settings the standard ones are used.
    setResolutionOptions(gDisplaySettings && gDisplaySettings->hiRes);
    cResourceLoader load;
    hudSet = load.glaSet(isDesktop() ? HUD_SET_DESKTOP : HUD_SET_OTHER);
    objectiveTimerScene = cResourceLoader::scene(hudSet, OBJECTIVE_TIMER_SCENE);
    timerRed = load.sprite(u"res/menus/hud/pickups-timer-red.png");
    timerBack = load.sprite(u"res/menus/hud/pickups-timer-back.png");
    timerFront = load.sprite(u"res/menus/hud/pickups-timer-front.png");
    makeTickBoxes();
    counterEmpty = load.sprite(u"res/menus/hud/obj-counter.png");
    counterFilled = load.sprite(u"res/menus/hud/obj-counter-filled.png");
    timerIcon = load.sprite(u"res/menus/hud/timer-icon.png");
    // Sized before the loop because icons are written by kind index rather than appended: kind 2
    // is filled first, while slots 0, 1 and 3 are still null.
    boostIcons.resize(BOOST_KIND_COUNT);
    for (size_t kind : kBoostLoadOrder)
        boostIcons[kind] = load.sprite(kBoostIcons[kind]);
    ammoDisplay = load.sprite(u"res/menus/hud/upgrades-ammo-display.png");
    wildCardActivate = makePlayer(hudSet, WILD_CARD_SCENE);
    slotBackground = load.sprite(u"res/menus/hud/pickup-slot-bg.png");
    slotActive = load.sprite(u"res/menus/hud/pickup-active.png");
    iconBomb = load.sprite(u"res/menus/hud/pu-bomb01.png");
    iconBunkerBuster = load.sprite(u"res/menus/hud/pu-biggerbomb.png");
    iconAirstrikeS = load.sprite(u"res/menus/hud/pu-airstrike-S.png");
    iconAirstrikeM = load.sprite(u"res/menus/hud/pu-airstrike-M.png");
    iconAirstrikeL = load.sprite(u"res/menus/hud/pu-airstrike-L.png");
    iconFlamer = load.sprite(u"res/menus/hud/pu-flamer.png");
    iconRockets = load.sprite(u"res/menus/hud/pu-rockets.png");
    iconMinigun = load.sprite(u"res/menus/hud/pu-mgun.png");
    iconPropaganda = load.sprite(u"res/menus/hud/icon-propaganda.png");
    iconSupplyDrop = load.sprite(u"res/menus/hud/pu-supplyDrop.png");
    iconSabotage = load.sprite(u"res/menus/hud/icon-sabotage.png");
    iconHelmSilver = load.sprite(u"res/menus/hud/pu-helm-silver.png");
    iconHelmGold = load.sprite(u"res/menus/hud/pu-helm-gold.png");
    iconWildCard = load.sprite(u"res/menus/hud/icon-wildcard.png");
    // Only the desktop family loads the pad button hints and the reticule; elsewhere those fields
    // stay null, so their users must allow for none.
    if (isDesktop()) {
        buttonA = load.sprite(u"res/menus/COMPUTER/xbox-buttons_A.png");
        buttonB = load.sprite(u"res/menus/COMPUTER/xbox-buttons_B.png");
        buttonX = load.sprite(u"res/menus/COMPUTER/xbox-buttons_X.png");
        buttonY = load.sprite(u"res/menus/COMPUTER/xbox-buttons_Y.png");
        reticuleImage = load.sprite(u"res/computer/reticule.png");
    }
    // Restores the standard variants, so later loads through the same loader do not inherit the
    // HUD's hi-res choice.
    setResolutionOptions(false);
    return this;
}

void cHudResources::makeTickBoxes() {
    // Each of the TICK_BOX_COUNT entries gets its own player, so the three tick boxes can animate
    // separately; a missing scene leaves every entry empty.
    for (auto& player : tickBoxes) {
        player = makePlayer(hudSet, TICK_BOX_SCENE);
        if (!player)
            continue;
        // A state without frames leaves the player on frame -1.
        player->rewind();
        player->setFrame(0, 0.0f);
    }
}
