/*
 * Builds the level's HUD object and wires its widgets, events and the player tank lookup. The
 * constructor registers one handler per HUD event, adds each widget and menu as a component, then
 * fills the slot bar from the first tank record. Layout comes from the engine's screen size, and
 * places are recomputed on each screen-size event. Pickup kinds are mapped to the screen points of
 * the counters, the arcing icon or the slot bar. Objective events queue announcements and drop the
 * matching countdown. The player tank is held by weak reference and looked up again by name once
 * it is gone or destroyed.
 */
#include "Game/UI/hud/cHud.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cArcingIcon.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveNotification.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/level/cRespawnMenu.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "audio/zAudioSystem.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cHud, zWorld2InputObj)

cHud* gHud = nullptr;

const char16_t* const cHud::PLAYER_TANK_NAME = u"PlayerTank";
const char16_t* const cHud::DEBUG_PAGE = u"Game";
const char16_t* const cHud::TUTORIAL_FONT = u"res/fonts/AmericanTypewriter18";

namespace {

// Without an engine instance the size is 0, so widgets placed from it sit at the origin.
float screenWidth() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenWidth() : 0.0f;
}

float screenHeight() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenHeight() : 0.0f;
}

// False when no display settings exist, so the desktop-only reticule is then never created.
bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

// A missing sound is skipped, so callers can pass a level resource that may be null.
void playLevelSound(zSound* sound) {
    if (sound)
        playUiSound(cHud::SOUND_GROUP, sound, 1.0f, 1.0f, false);
}

// The record of the tank now in use; the slot bar instead reads the first record through
// firstTankRecord.
cPlayerTankRecord* currentTankRecord() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

// Null when there are no stats or the tank list is empty.
cPlayerTankRecord* firstTankRecord() {
    return gPlayerStats && !gPlayerStats->tanks.empty() ? gPlayerStats->tanks.front().get() : nullptr;
}

} // namespace

cHud::cHud() {
    // Set before anything else so code reached from the handlers and widget construction can
    // already find the HUD through gHud.
    gHud = this;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, zEventWorldInitialise>(this, &cHud::onWorldInitialise)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cHud, zEventInputUpdate>(this, &cHud::onInputUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventIncrementBombCount>(this, &cHud::onIncrementBombCount)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventObjectiveComplete>(this, &cHud::onObjectiveComplete)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventObjectiveFailed>(this, &cHud::onObjectiveFailed)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventShowNewObjective>(this, &cHud::onShowNewObjective)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cHud, cEventShowObjectiveObjectDestroyed>(
        this, &cHud::onShowObjectiveObjectDestroyed)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventObjectiveActivated>(this, &cHud::onObjectiveActivated)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventGotEndingLevel>(this, &cHud::onGotEndingLevel)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cHud, zEventScreenSize>(this, &cHud::onScreenSize)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventNewObjectivePopGone>(this, &cHud::onNewObjectivePopGone)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cHud, cEventPauseGame>(this, &cHud::onPauseGame)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventStopObjectiveTimer>(this, &cHud::onStopObjectiveTimer)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHud, cEventShowTutorialPopup>(this, &cHud::onShowTutorialPopup)));

    // Must come before rebuildSlotBar, which dereferences slotBar without a null check.
    createWidgets();
    m_debugHelper.setName(DEBUG_PAGE);
    m_debugHelper.addElement(new zDbgButtonMethod<cHud>(u"End Level", this, &cHud::debugEndLevel));
    rebuildSlotBar();
}

cHud::~cHud() {
    // Cleared only while it still names this HUD, so a newer HUD's pointer survives this one's
    // destruction.
    if (gHud == this)
        gHud = nullptr;
    loadingScreen.release();
    levelEndMenu.release();
    playerTank.release();
}

// Adds the widget as a component and hands it back typed, so the caller can keep it in a typed
// member.
template <typename Widget>
Widget* cHud::addWidget(Widget* widget) {
    addComponent(widget);
    return widget;
}

void cHud::createWidgets() {
    const float width = screenWidth();
    const float height = screenHeight();
    cGlaSet* hudSet = gHudResources ? gHudResources->hudSet : nullptr;

    statusCluster = addWidget(new cCompassSet());
    statusCluster->setSortLayer(FRONT_SORT_LAYER);

    notification = addWidget(new cObjectiveNotification());
    // Centred and 30% down; on a 1024x768 screen this gives (512, 230.4).
    notification->setOffset(width * 0.5f, height * BANNER_Y);
    notification->setVisible(false);

    newObjectivePopup = addWidget(new cNewObjectivesPopup());
    // Placed at the right edge of the top of the screen.
    newObjectivePopup->setOffset(width, 0.0f);
    newObjectivePopup->setVisible(false);

    tutorialPopup = addWidget(new cTutorialPopup(gCommonResources ? gCommonResources->fontTypewriter18 : nullptr));
    tutorialPopup->setOffset(width, height * 0.5f);
    tutorialPopup->setVisible(false);

    slotBar = addWidget(new cPickupMenu());
    slotBar->setSortLayer(FRONT_SORT_LAYER);

    // The reticule exists only on desktop and starts hidden; the powers part takes it for later
    // use.
    if (isDesktop()) {
        auto* reticule = addWidget(new zRenderableSprite(gHudResources ? gHudResources->reticuleImage : nullptr));
        reticule->setVisible(false);
        m_powers.setReticule(reticule);
    }

    pauseMenu = addWidget(new cPauseMenu());
    loadingScreen = addWidget(new cLoadingScreen(true));
    respawnMenu = addWidget(new cRespawnMenu(hudSet));
    missionFailedMenu = addWidget(new cMissionFailedMenu(hudSet));

    // 136 on hi-res displays, 68 otherwise; the icon's y offset is half that, 68 or 34, and x on a
    // 1024-wide screen is 378.88.
    const float iconSize = gDisplaySettings && gDisplaySettings->hiRes ? 2.0f * ARCING_ICON_SIZE : ARCING_ICON_SIZE;
    arcingIcon = addWidget(new cArcingIcon(iconSize));
    arcingIcon->setOffset(width * ARCING_ICON_X, iconSize * 0.5f);
    arcingIcon->setVisible(false);
    arcingIcon->setSortLayer(FRONT_SORT_LAYER);
}

// ---- Slot bar and places --------------------------------------------------

void cHud::rebuildSlotBar() {
    // Bottom centre on a rebuild; onScreenSize later raises it by half the bar height.
    slotBar->setOffset(screenWidth() * 0.5f, screenHeight());
    slotBar->clearSlots();
    const cPlayerTankRecord* record = firstTankRecord();
    // With no tank record the bar stays empty.
    if (!record)
        return;
    for (size_t i = 0; i < record->dropSlots.size(); ++i) {
        const int32_t power = record->dropSlots[i];
        // A wild card's slot index goes to the powers part, and the slot is marked as still
        // waiting for its power.
        if (power == cPickupMenu::WILD_CARD) {
            m_powers.setWildCardSlot((int32_t)i);
            slotBar->appendSlot(power);
            slotBar->powerSlot(cPickupMenu::WILD_CARD).wildCardPending = true;
        } else {
            slotBar->appendSlot(power);
        }
    }
}

void cHud::onScreenSize(zEventScreenSize*) {
    const float width = screenWidth();
    const float height = screenHeight();
    newObjectivePopup->setOffset(width, 0.0f);
    // After a resize the banner sits a fixed 230 from the top, not at the BANNER_Y fraction used
    // at creation.
    notification->setOffset(width * 0.5f, BANNER_TOP_AFTER_RESIZE);
    slotBar->setOffset(width * 0.5f, height - slotBar->barHeight * 0.5f);
    slotBar->relayout();
}

zVec2f cHud::counterScreenPosition(int32_t kind, const cCompassSet& cluster) {
    const char16_t* element = nullptr;
    // Only the four counter kinds have elements; any other kind yields the cluster's offset
    // itself.
    switch (kind) {
    case 0:
        element = u"money-dollar";
        break;
    case 1:
        element = u"health-bar";
        break;
    case 8:
        element = u"intel-icon";
        break;
    case 14:
        element = u"lives-heart";
        break;
    default:
        return cluster.getOffset();
    }
    const zVec2f place = cluster.elementPosition(element);
    // The element's position is relative to the cluster, so the cluster's offset is added; an
    // element the scene lacks gives (0, 0), hence the cluster's offset.
    return zVec2f(cluster.getOffset().x + place.x, cluster.getOffset().y + place.y);
}

void cHud::hudTargetPosition(int32_t kind, zVec2f& target) const {
    // Power types of the slots the pickup kinds 6-13 fly to.
    constexpr int32_t kSlotOfKind[] = {0, 1, -1, 3, 2, 4, 5, 5};
    constexpr int32_t kFirstSlotKind = 6;
    // Kinds 0, 1, 8 and 14 fly to the cluster's counters, 2 to 5 to the arcing icon, and the rest
    // up to 13 to a slot.
    switch (kind) {
    case 0:
    case 1:
    case 8:
    case 14:
        target = counterScreenPosition(kind, *statusCluster);
        return;
    case 2:
    case 3:
    case 4:
    case 5:
        target = arcingIcon->getOffset();
        return;
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        // The table is indexed from kind 6: kind 9 reads index 3, giving power 3, and kinds 12 and
        // 13 both go to power 5.
        target = slotBar->getSlotPosition(kSlotOfKind[kind - kFirstSlotKind]);
        return;
    default:
        return;
    }
}

// ---- Objective events -----------------------------------------------------

void cHud::dropObjectiveTimer(const zObject* objective) {
    // Only a countdown showing this very objective is removed; any other countdown stays.
    if (!objectiveTimer || (const zObject*)objectiveTimer->objective != objective)
        return;
    cObjectiveTimer* timer = objectiveTimer;
    // Cleared before the removal, so the member never names a deleted timer.
    objectiveTimer = nullptr;
    // The HUD held the only count: this deletes it.
    timer->removeFromOwner();
}

void cHud::setObjectiveTimer(cObjectiveTimer* timer) {
    // Passing the timer's own objective means the old countdown always matches and is removed; a
    // null timer just clears the member.
    if (objectiveTimer)
        dropObjectiveTimer(objectiveTimer->objective);
    objectiveTimer = timer;
    if (timer)
        addComponent(timer);
}

void cHud::onObjectiveComplete(cEventObjectiveComplete* event) {
    // The countdown for this objective goes first, then the announcement is queued and the sound
    // plays.
    dropObjectiveTimer(event->objective.get());
    m_announcements.queueMessage(std::make_unique<cHudQueueEntry>(cHudQueueEntry::OBJECTIVE_COMPLETE));
    playLevelSound(gLevelResources ? gLevelResources->objectiveCompleteSound : nullptr);
}

void cHud::onObjectiveFailed(cEventObjectiveFailed* event) {
    dropObjectiveTimer(event->objective.get());
    m_announcements.queueMessage(std::make_unique<cHudQueueEntry>(cHudQueueEntry::OBJECTIVE_FAILED));
    playLevelSound(gLevelResources ? gLevelResources->objectiveFailedSound : nullptr);
}

void cHud::onStopObjectiveTimer(cEventStopObjectiveTimer* event) { dropObjectiveTimer(event->objective.get()); }

void cHud::onShowNewObjective(cEventShowNewObjective* event) {
    playLevelSound(gLevelResources ? gLevelResources->newObjectiveSound : nullptr);
    // An extraction shows the objective's description as text, if there is an objective; any other
    // new objective carries the objective itself in the entry.
    if (event->extraction) {
        auto entry = std::make_unique<cHudQueueEntry>(cHudQueueEntry::EXTRACTION);
        if (event->objective)
            entry->text = event->objective->getDescription();
        m_announcements.queueMessage(std::move(entry));
        return;
    }
    auto entry = std::make_unique<cHudQueueEntry>(cHudQueueEntry::NEW_OBJECTIVE);
    entry->objective = event->objective;
    m_announcements.queueMessage(std::move(entry));
}

void cHud::onIncrementBombCount(cEventIncrementBombCount* event) {
    cPlayerTankRecord* record = currentTankRecord();
    const int32_t power = event->powerType;
    // The power must be an item kind and index both the counts and the limits; otherwise nothing
    // changes.
    if (!record || !cPlayerTankRecord::isItemKind(power) || (size_t)power >= record->itemCounts.size() ||
        (size_t)power >= record->itemLimits.size())
        return;
    // Counts stop at the limit: with a limit of 3, a count of 2 becomes 3, and a count of 3 stays
    // 3.
    if ((int32_t)record->itemCounts[(size_t)power] < record->itemLimits[(size_t)power])
        ++record->itemCounts[(size_t)power];
}

// ---- Tutorial pages -------------------------------------------------------

void cHud::onShowTutorialPopup(cEventShowTutorialPopup* event) { m_announcements.queueTutorialPage(event->index); }

// ---- Level flow -----------------------------------------------------------

void cHud::findPlayerTank() {
    // A destroyed tank whose wreck stays is played no more: the next one of
    // the name (the respawned tank) takes its place.
    const cVehicleTD* heldTank = tankInPlay();
    // A held tank that is not destroyed is kept; an expired reference reads as none and starts a
    // new search.
    if (playerTank.get() && !(heldTank && heldTank->destroyed))
        return;
    const zWorld2* world = getWorld();
    zWorld2Obj* found = world ? world->findObjectByName(PLAYER_TANK_NAME) : nullptr;
    // The found object must be an undestroyed cVehicleTD; otherwise the reference is cleared, so
    // tankInPlay returns null until a later search succeeds.
    const bool playable = found && found->isKindOf(cVehicleTD::getStaticClass()) &&
                          !static_cast<const cVehicleTD*>(found)->destroyed;
    playerTank = playable ? found : nullptr;
}

cVehicleTD* cHud::tankInPlay() const {
    zObject* found = playerTank.get();
    // Null when the reference is empty, expired or names something other than a cVehicleTD.
    return zDynamicCast<cVehicleTD>(found);
}

cPlayerTank* cHud::playerTankInPlay() const {
    zObject* found = playerTank.get();
    return zDynamicCast<cPlayerTank>(found);
}

zWorld2Camera* cHud::tankCamera() const {
    const cVehicleTD* tank = tankInPlay();
    const zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    // Null when there is no tank or its layer has no camera.
    return layer ? layer->getCamera() : nullptr;
}

zVec2f cHud::screenToWorld(const zVec2f& point) const {
    const zWorld2Camera* camera = tankCamera();
    // Without a camera the point comes back unchanged.
    return camera ? camera->screenToWorld(point) : point;
}
