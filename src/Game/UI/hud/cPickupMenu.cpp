/*
 * Shows the player's powers as a row of slots and keeps their state. Nine records, one per power
 * type, live in m_powerSlots. barSlots holds copies of them in display order. A copy gives a slot
 * its icon and position, while drawing reads the flags from the record. relayout writes each
 * position into both the copy and the record. The event handlers change only the records: flashing
 * and active from pickup events, pulse and reveal progress on update. Pointer hit-testing works in
 * coordinates relative to the bar's offset.
 */
#include "Game/UI/hud/cPickupMenu.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/UI/hud/cHudResources.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cPickupMenu, zRenderable2)

namespace {

// Indexed by PowerType, so the order must follow the enum.
const char16_t* const kPowerNames[cPickupMenu::POWER_TYPE_COUNT] = {
    u"", u"Bunker Buster", u"Minigun", u"Flamer", u"Rockets", u"Airstrike", u"Supply Drop", u"Invincibility",
    u"Wild Card"};

// The tank's gun indices.
constexpr int32_t kGunMinigun = 0;
constexpr int32_t kGunFlamer = 1;
constexpr int32_t kGunCannon = 2;
constexpr int32_t kGunRockets = 3;

// Returns null without HUD resources. The table is rebuilt on each call from the current resources
// and is indexed in PowerType order.
zSprite* powerIcon(int32_t powerType) {
    if (!gHudResources)
        return nullptr;
    zSprite* const icons[cPickupMenu::POWER_TYPE_COUNT] = {
        gHudResources->iconBomb,       gHudResources->iconBunkerBuster, gHudResources->iconMinigun,
        gHudResources->iconFlamer,     gHudResources->iconRockets,      gHudResources->iconAirstrikeL,
        gHudResources->iconSupplyDrop, gHudResources->iconHelmGold,     gHudResources->iconWildCard};
    return icons[powerType];
}

// Null when there are no stats or the tank list is empty.
const cPlayerTankRecord* firstTankRecord() {
    return gPlayerStats && !gPlayerStats->tanks.empty() ? gPlayerStats->tanks.front().get() : nullptr;
}

} // namespace

// Registers the five event handlers, takes the images and sets up all nine records. The pitch
// follows from the background: a 60 px wide background gives halfPitch 30 + 2 = 32, so slot
// centres lie 64 px apart. Without HUD resources the pitch and the bar height stay zero.
cPickupMenu::cPickupMenu() {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPickupMenu, zEventWorldInitialise>(this, &cPickupMenu::onWorldInitialise)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPickupMenu, zEventUpdate>(this, &cPickupMenu::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPickupMenu, cEventFlashPickup>(this, &cPickupMenu::onFlashPickup)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPickupMenu, cEventDeactivateFlashingPower>(
        this, &cPickupMenu::onDeactivateFlashingPower)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPickupMenu, cEventPlayerDestroyed>(this, &cPickupMenu::onPlayerDestroyed)));
    setVisible(true);
    if (gHudResources) {
        m_ammoBadge = gHudResources->ammoDisplay;
        m_slotBackground = gHudResources->slotBackground;
        m_activeFrame = gHudResources->slotActive;
        m_wildCardAnim = gHudResources->wildCardActivate.get();
    }
    countFont = gCommonResources ? gCommonResources->fontCondensed : nullptr;
    const float backgroundWidth = m_slotBackground ? (float)m_slotBackground->getWidth() : 0.0f;
    halfPitch = backgroundWidth * 0.5f + SLOT_GAP * 0.5f;
    barHeight = m_slotBackground ? (float)m_slotBackground->getHeight() : 0.0f;
    for (int32_t type = 0; type < POWER_TYPE_COUNT; ++type)
        initPowerSlot(type);
}

// Releases the weak reference to the reveal player.
cPickupMenu::~cPickupMenu() { m_wildCardAnim.release(); }

// Resets only the name, icon, type and flashing. Every other field keeps its value.
void cPickupMenu::initPowerSlot(int32_t powerType) {
    cPickupSlot& slot = powerSlot(powerType);
    slot.powerType = powerType;
    slot.flashing = false;
    slot.name = kPowerNames[powerType];
    slot.icon = powerIcon(powerType);
}

bool cPickupMenu::isGunPower(int32_t powerType) {
    return powerType == POWER_MINIGUN || powerType == POWER_FLAMER || powerType == POWER_ROCKETS;
}

// Any power that is not a gun power maps to the cannon, for example POWER_BOMB gives kGunCannon.
int32_t cPickupMenu::gunOfPower(int32_t powerType) {
    switch (powerType) {
    case POWER_MINIGUN:
        return kGunMinigun;
    case POWER_FLAMER:
        return kGunFlamer;
    case POWER_ROCKETS:
        return kGunRockets;
    default:
        return kGunCannon;
    }
}

// The cannon and any unknown index give -1. nextGunPower treats -1 as "start from the beginning".
int32_t cPickupMenu::powerOfGun(int32_t gun) {
    switch (gun) {
    case kGunMinigun:
        return POWER_MINIGUN;
    case kGunFlamer:
        return POWER_FLAMER;
    case kGunRockets:
        return POWER_ROCKETS;
    default:
        return -1;
    }
}

cPickupSlot& cPickupMenu::powerSlot(int32_t powerType) {
    Z_ASSERT(powerType >= 0 && powerType < POWER_TYPE_COUNT, u"a power type is 0-8");
    // After the assert, an out-of-range type falls back to record 0, so a reference is still
    // returned. For example, -1 yields the bomb's record.
    return m_powerSlots[(size_t)(powerType >= 0 && powerType < POWER_TYPE_COUNT ? powerType : 0)];
}

const cPickupSlot& cPickupMenu::powerSlot(int32_t powerType) const {
    // Shares the non-const lookup, so both overloads clamp in the same way.
    return const_cast<cPickupMenu*>(this)->powerSlot(powerType);
}

cGlaControllerScene* cPickupMenu::getRevealPlayer() const {
    return static_cast<cGlaControllerScene*>(m_wildCardAnim.get());
}

// ---- Layout and pointer -------------------------------------------------------

void cPickupMenu::appendSlot(int32_t powerType) {
    // The bar grows by one full pitch per slot, 64 px when halfPitch is 32.
    barSlots.push_back(powerSlot(powerType));
    barWidth += 2.0f * halfPitch;
    relayout();
}

void cPickupMenu::clearSlots() { barSlots.clear(); }

void cPickupMenu::relayout() {
    const float count = (float)barSlots.size();
    for (size_t i = 0; i < barSlots.size(); ++i) {
        // Slot i of n sits (2i - (n-1)) pitches-halves from the offset. With n = 3 and halfPitch
        // 32 the x offsets are -64, 0 and +64. If a power appears twice, its record keeps the
        // position of the later copy.
        const zVec2f position(getOffset().x + (2.0f * (float)i - (count - 1.0f)) * halfPitch, getOffset().y);
        barSlots[i].position = position;
        powerSlot(barSlots[i].powerType).position = position;
    }
}

void cPickupMenu::hitTest(const zVec2f& point) {
    m_pointer = point;
    // Hit tests and slot edges are measured from the bar's offset, not from the HUD origin.
    m_pointerLocal = zVec2f(point.x - getOffset().x, point.y - getOffset().y);
    selectedIndex = isPointerInside() ? slotIndexAtPointer() : -1;
}

bool cPickupMenu::isPointerInside() const {
    // The bar is barWidth by barHeight, centred on the offset.
    const float halfHeight = barHeight * 0.5f;
    const float halfWidth = barWidth * 0.5f;
    return m_pointerLocal.y >= -halfHeight && m_pointerLocal.y <= halfHeight && m_pointerLocal.x >= -halfWidth &&
           m_pointerLocal.x <= halfWidth;
}

int32_t cPickupMenu::slotIndexAtPointer() const {
    const int32_t count = (int32_t)barSlots.size();
    // Walks slot boundaries from the left edge. Take count 3 and halfPitch 32: the edge starts at
    // -96. For x = -10 it steps to -32 (index 0) and then to 32 (index 1), and stops, giving 1.
    // For x exactly -96 the loop never runs, giving -1.
    float edge = -halfPitch * (float)count;
    int32_t index = -1;
    while (edge < m_pointerLocal.x && index < count) {
        ++index;
        edge += 2.0f * halfPitch;
    }
    return index;
}

zVec2f cPickupMenu::getSlotPosition(int32_t powerType) const { return powerSlot(powerType).position; }

// ---- Slot states --------------------------------------------------------------

void cPickupMenu::replaceSlot(int32_t displayIndex, int32_t powerType) {
    // An index outside the displayed slots is logged and ignored.
    if (displayIndex < 0 || (size_t)displayIndex >= barSlots.size()) {
        logPrintfNarrow("Slot bar: there is no slot %d to reveal a power in", (int)displayIndex);
        return;
    }
    // The copy takes the record's current icon and last position. relayout below refreshes the
    // position.
    barSlots[(size_t)displayIndex] = powerSlot(powerType);
    cPickupSlot& record = powerSlot(powerType);
    // The flags are set on the record, not on the copy, because drawing reads the flags from the
    // record.
    record.wildCardPending = false;
    record.revealing = true;
    cGlaControllerScene* reveal = getRevealPlayer();
    // The shared reveal player restarts from frame 0 only when its state animates. Otherwise the
    // next update clears revealing.
    if (reveal && reveal->getState() && reveal->getState()->isAnimated()) {
        reveal->setFrame(0);
        reveal->start(false, REVEAL_SPEED);
    }
    relayout();
    // Any selection is dropped because the slot under the pointer has changed.
    selectedIndex = -1;
}

void cPickupMenu::highlightSlot(int32_t powerType) {
    // Keeps at most one record highlighted.
    clearHighlights();
    powerSlot(powerType).highlighted = true;
}

void cPickupMenu::clearHighlights() {
    for (cPickupSlot& record : m_powerSlots)
        record.highlighted = false;
}

int32_t cPickupMenu::nextGunPower(int32_t currentGun) {
    // Clears active on every record first, so at most one record is active afterwards.
    for (cPickupSlot& record : m_powerSlots)
        record.active = false;
    const cPlayerTankRecord* tank = firstTankRecord();
    if (!tank)
        return kGunCannon;
    const int32_t current = powerOfGun(currentGun);
    // The search begins after the current gun's power and does not wrap. From the cannon (-1) it
    // starts at type 1. From the minigun (2) it tries the flamer and then the rockets. From the
    // rockets it finds nothing and returns the cannon.
    const int32_t start = current < 0 ? 0 : current;
    for (int32_t type = start + 1; type < POWER_TYPE_COUNT; ++type) {
        // A type beyond the tank's count list counts as unstocked.
        const bool stocked = (size_t)type < tank->itemCounts.size() && tank->itemCounts[(size_t)type] > 0;
        if (isGunPower(type) && stocked && tank->hasDropSlot(type)) {
            powerSlot(type).active = true;
            return gunOfPower(type);
        }
    }
    return kGunCannon;
}

// ---- Events -------------------------------------------------------------------

void cPickupMenu::onWorldInitialise(zEventWorldInitialise*) {
    const float backgroundWidth = m_slotBackground ? (float)m_slotBackground->getWidth() : 0.0f;
    // The badge sits at a share of the background size. A 60 by 60 background gives (16.8, 19.2).
    badgeOffset = zVec2f(BADGE_X * backgroundWidth, BADGE_Y * barHeight);
    // Moves the bar by half its height on each world initialise. When the height is zero the
    // offset is left untouched.
    const zVec2f raised(getOffset().x, getOffset().y - barHeight * 0.5f);
    if (raised != getOffset())
        setOffset(raised.x, raised.y);
    relayout();
}

void cPickupMenu::onUpdate(zEventUpdate* event) {
    for (cPickupSlot& record : m_powerSlots) {
        // flashing is set only while the record is inactive, so it lasts until the next update.
        if (record.flashing && !record.active)
            record.flashing = false;
        record.pulsePhase += event->timeStep;
        // The phase wraps, for example 0.95 + 0.1 becomes 0.05.
        if (record.pulsePhase > 1.0f)
            record.pulsePhase -= 1.0f;
        if (record.revealing) {
            // All records share one reveal player, so each revealing record advances it once per
            // update. Revealing ends when the player is gone or has stopped.
            cGlaControllerScene* reveal = getRevealPlayer();
            if (reveal)
                reveal->advance();
            if (!reveal || !reveal->isPlaying())
                record.revealing = false;
        }
    }
}

void cPickupMenu::onFlashPickup(cEventFlashPickup* event) {
    if (event->powerType < 0 || event->powerType >= POWER_TYPE_COUNT)
        return;
    cPickupSlot& record = powerSlot(event->powerType);
    // An activation shows the green frame. A deactivation shows the untinted frame for one update.
    record.flashing = !event->active;
    record.active = event->active;
}

void cPickupMenu::onDeactivateFlashingPower(cEventDeactivateFlashingPower* event) {
    if (event->powerType < 0 || event->powerType >= POWER_TYPE_COUNT)
        return;
    // Only active is cleared; flashing is left as it is.
    powerSlot(event->powerType).active = false;
}

void cPickupMenu::onPlayerDestroyed(cEventPlayerDestroyed*) {
    const cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    zWorld2Obj* owner = getWorldObj();
    zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    if (!tank || !layer)
        return;
    // For each gun power in the current tank's loadout, a deactivation is sent to every object on
    // this object's layer rather than applied here directly. Nothing is sent without a current
    // tank or a layer.
    for (int32_t type : {POWER_MINIGUN, POWER_FLAMER, POWER_ROCKETS}) {
        if (!tank->hasDropSlot(type))
            continue;
        cEventDeactivateFlashingPower deactivate(type);
        layer->sendEventToObjects(&deactivate);
    }
}
