/*
 * The drop-slot shop page builds one entry per power type and per slot from the weapon stats and
 * the scene's named rectangles. It loads the current tank's loadout into them and writes the
 * loadout back every update, when the page parks, and after a touch ends. Touches go through a
 * state machine. A tap on a power opens the buy screen for its ammunition. A drag moves a power
 * into an unlocked slot. A tap on the next locked slot opens the slot purchase, which is not
 * offered on the desktop. draggedPower, selectedSlot and m_dragDistance carry a touch from its
 * start to its release and to the closing of the buy screen.
 */
#include "Game/UI/shop/cEditDropSlotsMenu.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "Game/UI/shop/cBuyGoldScreen.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cShopServices.h"
#include "core/math/zMathUtil.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaTouchInput.h"
#include "platform/zEngine.h"

#include <cmath>

Z_DEFINE_CLASS(cEditDropSlotsMenu, cShopPage)

using namespace menuElements;

namespace {

const char16_t* const kScene = u"DropSlotsScreen";
const zString kBuyGold = u"BuyGold";
const zString kBuy = u"Buy";
// The touch and mouse-button index that is read.
constexpr int32_t kTouch = 0;
constexpr float kFramesPerSecond = 60.0f;
constexpr float kGlowRate = 0.5f;
constexpr float kSlotHelpSpeed = 0.5f;

// kPowers is indexed by power type, so its order has to match the type numbers used in the weapon
// stats and the tank record.
struct PowerSpec {
    const char16_t* name;
    const char16_t* sprite;
};

// By power type.
const PowerSpec kPowers[cEditDropSlotsMenu::POWER_COUNT] = {
    {u"BOMBS", u"BombSprite"},         {u"BUNKER BUSTER", u"Bomb2Sprite"},
    {u"MINIGUN", u"MinigunSprite"},    {u"FLAMER", u"FlamerSprite"},
    {u"ROCKETS", u"RocketSprite"},     {u"AIRSTRIKE", u"AirstrikeLSprite"},
    {u"SUPPLY DROP", u"SupplyDropSprite"}, {u"SUPER BOOST", u"SuperBoostSprite"},
    {u"WILD CARD", u"WildcardSprite"},
};

// A missing rectangle holds no point. Its position and scale go to shop::contains as they are.
bool rectangleHolds(const cGlaControllerRectangle* rectangle, const zVec2f& point) {
    return rectangle && shop::contains(zVec2f(rectangle->positionX, rectangle->positionY),
                                       zVec2f(rectangle->scaleX, rectangle->scaleY), point);
}

// A type outside the tank's counts reads as 0.
int32_t countOf(const cPlayerTankRecord& tank, int32_t type) {
    return type >= 0 && (size_t)type < tank.itemCounts.size() ? tank.itemCounts[(size_t)type] : 0;
}

} // namespace

// The edges count as inside.
bool cEditDropSlotsMenu::Area::contains(const zVec2f& point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

cEditDropSlotsMenu::cEditDropSlotsMenu(cBaseMenu* host) : cShopPage(host) {
    m_dragDistance = 0.0f;
    draggedPower = selectedSlot = NONE;
    // These handlers replace the base page's world-initialise and update handlers.
    replaceHandler(this, &cEditDropSlotsMenu::onWorldInitialise);
    replaceHandler(this, &cEditDropSlotsMenu::onUpdate);
}

// ---- Building -----------------------------------------------------------------

void cEditDropSlotsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet)
        makeScene(kScene);
    const cGlaControllerScene* shown = scene.get();
    // The glows may be absent from the scene, and every later use checks for null.
    m_buyGlow = sprite(shown, u"BuyGlow");
    m_goldGlow = sprite(shown, u"GoldGlow");
    // The order matters. Building fills m_powerRects and m_slotRects, which readLayout measures
    // from. readSlots needs the built entries to fill.
    buildPowers();
    buildSlots();
    readLayout();
    readSlots();
    // Without a store, the gold button and its glow are hidden.
    if (!shop::platformHasStore()) {
        if (m_buyGoldButton)
            m_buyGoldButton->setVisible(false);
        setShown(m_buyGlow, false);
    }
    cSubMenu::eventWorldInitialise(event);
}

void cEditDropSlotsMenu::buildPowers() {
    const cGlaControllerScene* shown = scene.get();
    const cPlayerTankRecord* tank = shop::currentTank();
    powers.clear();
    for (int32_t type = 0; type < POWER_COUNT; ++type) {
        cDropPowerEntry power;
        power.type = type;
        power.row = type;
        // The rectangles are named from 1, so type 0 uses "Upgrade1".
        m_powerRects[(size_t)type] = rectangle(shown, u"Upgrade" + shop::decimal(type + 1));
        // A power starts its drag from where it rests.
        power.homePosition = power.dragPosition = positionOf(m_powerRects[(size_t)type]);
        power.price = gWeaponStats.drop_slot_item_price[(uint32_t)type];
        power.priceText = formatWithCommas(power.price);
        power.sprite = spriteOf(shown, kPowers[type].sprite);
        power.name = kPowers[type].name;
        // The wild card always holds at most 1, as does any power without a tank or a tank limit.
        power.maxAmmo = type == cWeaponStats::ITEM_WILD_CARD || !tank || (size_t)type >= tank->itemLimits.size()
                            ? 1
                            : tank->itemLimits[(size_t)type];
        powers.push_back(power);
    }
}

void cEditDropSlotsMenu::buildSlots() {
    const cGlaControllerScene* shown = scene.get();
    slots.clear();
    for (int32_t index = 0; index < SLOT_COUNT; ++index) {
        cDropSlotEntry slot;
        m_slotRects[(size_t)index] = rectangle(shown, u"Slot" + shop::decimal(index + 1));
        slot.position = positionOf(m_slotRects[(size_t)index]);
        slot.sprite = spriteOf(shown, u"SlotOpen" + shop::decimal(index + 1));
        slot.powerIndex = cDropSlotEntry::EMPTY;
        // Only the first slot starts unlocked. readSlots then applies the tank's own count.
        slot.unlocked = index == 0;
        slot.price = gWeaponStats.drop_slot_prices[(uint32_t)index];
        slots.push_back(slot);
    }
}

void cEditDropSlotsMenu::readLayout() {
    const cGlaControllerScene* shown = scene.get();
    m_dropBackgroundSprite = spriteOf(shown, u"DropBackgroundSprite");
    m_slotOutlineSprite = spriteOf(shown, u"SlotOutlineSprite");
    m_unlockSlotSprite = spriteOf(shown, u"UnlockSlotSprite");
    m_iconHighlightSprite = spriteOf(shown, u"IconHighlight");
    m_ammoBackgroundSprite = spriteOf(shown, u"AmmoCounterBackground");
    playLooping(sceneElement(shown, u"SlotHelp"), kSlotHelpSpeed);
    // The offsets are measured from the first power's and first slot's rectangles, so one offset
    // serves every row.
    const zVec2f firstPower = positionOf(m_powerRects[0]);
    const zVec2f firstSlot = positionOf(m_slotRects[0]);
    m_priceOffset = elementPosition(shown, u"MoneyPos") - firstPower;
    m_nameOffset = elementPosition(shown, u"UpgradeText") - firstPower;
    m_iconOffset = elementPosition(shown, u"DropSpritePos") - firstPower;
    m_ammoOffset = elementPosition(shown, u"AmmoCounterPos") - firstPower;
    m_slotNumberOffset = elementPosition(shown, u"UpgradeSlotNumberPos") - firstSlot;
    m_slotNameOffset = elementPosition(shown, u"UpgradeSlotNamePos") - firstSlot;
    m_nameWidth = sizeOf(rectangle(shown, u"UpgradeText")).x;
    m_slotNameWidth = sizeOf(rectangle(shown, u"UpgradeSlotNamePos")).x;
    m_slotIconOffset = elementPosition(shown, u"SlotSpritePos") - firstSlot;
    m_goldTextPos = elementPosition(shown, u"GoldPos");
    const cGlaControllerRectangle* area = rectangle(shown, u"TouchArea");
    // The rectangle's position is its centre and its scale is its size. Position (400, 300) with
    // scale (200, 100) gives left 300, top 250, right 500 and bottom 350. Without the rectangle,
    // the area keeps its earlier value.
    if (area)
        m_touchArea = Area{area->positionX - area->scaleX * 0.5f, area->positionY - area->scaleY * 0.5f,
                         area->positionX + area->scaleX * 0.5f, area->positionY + area->scaleY * 0.5f};
    m_buyGoldButton = button(shown, u"BuyGoldBtn");
}

// ---- The loadout and the stats ------------------------------------------------

void cEditDropSlotsMenu::readSlots() {
    const cPlayerTankRecord* tank = shop::currentTank();
    // Without a tank, the built entries stay as they are.
    if (!tank)
        return;
    for (cDropPowerEntry& power : powers) {
        power.ammo = countOf(*tank, power.type);
        power.inSlot = false;
    }
    // The warning is logged once per page.
    if (tank->dropSlots.size() > (size_t)SLOT_COUNT && !m_extraSlotsLogged) {
        logPrintfNarrow("Shop: the tank record lists %d drop slots; those past %d are ignored",
                        (int)tank->dropSlots.size(), (int)SLOT_COUNT);
        m_extraSlotsLogged = true;
    }
    size_t next = 0;
    // Each listed slot is unlocked and remembers its type. It holds the power only when the type
    // is an item kind the tank still has some of, so a slot listing an empty power shows as empty.
    for (; next < tank->dropSlots.size() && next < slots.size(); ++next) {
        cDropSlotEntry& slot = slots[next];
        const int32_t type = tank->dropSlots[next];
        slot.powerIndex = cDropSlotEntry::EMPTY;
        slot.powerType = type;
        slot.unlocked = true;
        if (cPlayerTankRecord::isItemKind(type) && countOf(*tank, type) != 0) {
            powers[(size_t)type].inSlot = true;
            slot.powerIndex = type;
        }
    }
    // The rest are empty and unlocked up to dropSlotCount. For example, dropSlots {2} with
    // dropSlotCount 3 leaves slot 0 holding type 2, slots 1 and 2 open but empty, and slot 3 on
    // locked.
    for (; next < slots.size(); ++next) {
        slots[next].powerIndex = cDropSlotEntry::EMPTY;
        slots[next].unlocked = (int32_t)next < tank->dropSlotCount;
    }
}

void cEditDropSlotsMenu::writeSlots() {
    cPlayerTankRecord* tank = shop::currentTank();
    if (!tank)
        return;
    // Only filled slots are written, in slot order, so gaps between filled slots close up in the
    // record.
    tank->dropSlots.clear();
    int32_t unlocked = 0;
    for (const cDropSlotEntry& slot : slots) {
        if (slot.powerIndex != cDropSlotEntry::EMPTY)
            tank->dropSlots.push_back(slot.powerType);
        unlocked += slot.unlocked ? 1 : 0;
    }
    tank->dropSlotCount = unlocked;
    for (cDropPowerEntry& power : powers)
        power.ammo = countOf(*tank, power.type);
    if (!shop::onDesktop() || !gPlayerStats)
        return;
    // On the desktop, slots from index 1 unlock when their level is completed. The count written
    // above does not include them yet. The next call, which comes on the next update, records
    // them.
    for (int32_t index = 1; index < SLOT_COUNT && (size_t)index < slots.size(); ++index) {
        const int32_t level = UNLOCKING_LEVELS[index];
        if ((size_t)level < gPlayerStats->levels.size() && gPlayerStats->levels[(size_t)level]->completed)
            slots[(size_t)index].unlocked = true;
    }
}

void cEditDropSlotsMenu::onParking() {
    // Parking cancels a drag before saving.
    draggedPower = NONE;
    writeSlots();
}

// ---- Update and touches -------------------------------------------------------

void cEditDropSlotsMenu::onUpdate(zEventUpdate*) {
    if (!isVisible())
        return;
    if (!updateStateMachine())
        return;
    // The loadout is written to the tank every frame the state machine runs.
    writeSlots();
    updateGlows();
    if (active) {
        checkNewTouch();
        if (scene)
            scene->advanceSubScenes();
    }
}

void cEditDropSlotsMenu::updateGlows() {
    const zEngine* engine = zEngine::getInstance();
    // The glow alpha sweeps the full 0 to 255 once every two seconds. It stays at 0 while the page
    // is dimmed.
    const float t = (float)(engine ? engine->getFrameCount() : 0) / kFramesPerSecond * kGlowRate;
    const auto pulse = (uint8_t)((std::sin(t * Z_TWO_PI) * 0.5f + 0.5f) * 255.0f);
    const zRGBA colour(255, 255, 255, dimmed ? 0 : pulse);
    for (cGlaControllerSprite* glow : {m_buyGlow, m_goldGlow})
        if (glow)
            glow->colour = colour;
}

bool cEditDropSlotsMenu::touchDown() const {
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    return input && input->isMouseButtonDown(kTouch);
}

zVec2f cEditDropSlotsMenu::touchPoint() const {
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    const zVec2i at = input ? input->getTouchPosition(kTouch) : zVec2i();
    // Screen coordinates become page coordinates by removing the menu offset.
    return zVec2f((float)at.x - getOffset().x, (float)at.y - getOffset().y);
}

// The lowest index whose rectangle holds the point wins.
int32_t cEditDropSlotsMenu::powerAt(const zVec2f& point) const {
    for (size_t i = 0; i < powers.size() && i < m_powerRects.size(); ++i)
        if (rectangleHolds(m_powerRects[i], point))
            return (int32_t)i;
    return NONE;
}

int32_t cEditDropSlotsMenu::slotAt(const zVec2f& point) const {
    for (size_t i = 0; i < slots.size() && i < m_slotRects.size(); ++i)
        if (rectangleHolds(m_slotRects[i], point))
            return (int32_t)i;
    return NONE;
}

// This is a locked slot right after an unlocked one. Slot 0 never qualifies. With slots 0 and 1
// unlocked, only slot 2 qualifies.
bool cEditDropSlotsMenu::isNextSlotToBuy(int32_t slot) const {
    return slot > 0 && (size_t)slot < slots.size() && !slots[(size_t)slot].unlocked &&
           slots[(size_t)slot - 1].unlocked;
}

bool cEditDropSlotsMenu::isDragging() const {
    // A drag is a candidate that has moved past TAP_DISTANCE and has ammunition.
    return draggedPower != NONE && m_dragDistance > TAP_DISTANCE && powers[(size_t)draggedPower].ammo > 0;
}

void cEditDropSlotsMenu::checkNewTouch() {
    // New touches start only while the page is running, pressed and fully opaque.
    if (stateMachine.getCurrentState() != &cBaseMenu::stateRunning || !touchDown() || alpha != OPAQUE_ALPHA)
        return;
    const zVec2f point = touchPoint();
    // Inside the touch area only powers respond. Outside it only slots do.
    if (m_touchArea.contains(point)) {
        m_dragStart = point;
        if (powerAt(point) != NONE)
            stateMachine.setState(menuState(&cEditDropSlotsMenu::stateTouch));
    } else if (slotAt(point) != NONE) {
        stateMachine.setState(menuState(&cEditDropSlotsMenu::stateTouch));
    }
}

int32_t cEditDropSlotsMenu::stateTouch(int32_t phase, int32_t) {
    switch (phase) {
    case cStatePhase::ENTER: {
        // The press may already be over when the state is entered.
        if (!touchDown()) {
            stateMachine.setState(&cBaseMenu::stateRunning);
            break;
        }
        const zVec2f point = touchPoint();
        m_dragStart = point;
        if (m_touchArea.contains(point)) {
            const int32_t power = powerAt(point);
            if (power != NONE) {
                draggedPower = power;
                shop::playPressSound();
                break;
            }
        } else {
            bool slotHit = false;
            for (int32_t index = 0; index < (int32_t)slots.size(); ++index) {
                if (!rectangleHolds(m_slotRects[(size_t)index], point))
                    continue;
                const cDropSlotEntry& slot = slots[(size_t)index];
                // A filled slot starts a drag of its power. powerIndex is the power's type, which
                // is also its index in powers.
                if (slot.powerIndex != cDropSlotEntry::EMPTY) {
                    draggedPower = slot.powerIndex;
                    shop::playPressSound();
                    return 0;
                }
                if (isNextSlotToBuy(index)) {
                    slotHit = true;
                    // On the desktop the next slot is hit but not selected, so releasing it opens
                    // nothing.
                    if (!shop::onDesktop()) {
                        selectedSlot = index;
                        shop::playPressSound();
                    }
                }
            }
            if (slotHit)
                break;
        }
        stateMachine.setState(&cBaseMenu::stateRunning);
        break;
    }
    case cStatePhase::TICK:
        if (touchDown())
            trackTouch(touchPoint());
        else
            releaseTouch();
        break;
    case cStatePhase::LEAVE:
        // Only a real drag is dropped. A tap was handled by releaseTouch.
        if (draggedPower != NONE && m_dragDistance > TAP_DISTANCE)
            dropDraggedPower();
        m_dragDistance = 0.0f;
        // The changes from this touch are saved as the state is left.
        writeSlots();
        break;
    default:
        break;
    }
    return 0;
}

void cEditDropSlotsMenu::trackTouch(const zVec2f& point) {
    const bool desktop = shop::onDesktop();
    // The distance is measured only until it passes TAP_DISTANCE, so a drag stays a drag even if
    // the finger returns to its start.
    auto measure = [&] {
        if (m_dragDistance <= TAP_DISTANCE)
            m_dragDistance = (m_dragStart - point).length();
    };
    if (draggedPower != NONE) {
        measure();
        cDropPowerEntry& power = powers[(size_t)draggedPower];
        if (m_dragDistance > TAP_DISTANCE && power.ammo > 0) {
            // A power taken out of its slot leaves that slot empty while it is dragged.
            if (power.inSlot) {
                for (cDropSlotEntry& slot : slots)
                    if (slot.powerIndex == draggedPower)
                        slot.powerIndex = cDropSlotEntry::EMPTY;
                power.inSlot = false;
            }
            power.dragPosition = point;
            selectedSlot = NONE;
            // Off the desktop, the slot under the finger is selected. If rectangles overlap, the
            // last match wins.
            if (!desktop)
                for (int32_t index = 0; index < (int32_t)slots.size(); ++index)
                    if (rectangleHolds(m_slotRects[(size_t)index], point))
                        selectedSlot = index;
        }
    } else if (selectedSlot != NONE) {
        measure();
        // Moving off a selected slot cancels its purchase.
        if (m_dragDistance > TAP_DISTANCE && !desktop)
            selectedSlot = NONE;
    }
}

void cEditDropSlotsMenu::releaseTouch() {
    // A tap on a power opens the buy screen for that power's entry in powers, with the player's
    // gold.
    if (draggedPower != NONE && m_dragDistance <= TAP_DISTANCE) {
        shop::playReleaseSound();
        openBuyScreen(new cBuyUpgradeScreen(&powers[(size_t)draggedPower], shop::playerGold(), this));
    } else if (draggedPower == NONE && selectedSlot != NONE && m_dragDistance <= TAP_DISTANCE) {
        // The desktop buys no slots: they come with the levels.
        if (shop::onDesktop())
            return;
        shop::playReleaseSound();
        openBuyScreen(new cBuyUpgradeScreen(&slots[(size_t)selectedSlot], shop::playerGold(), this));
    } else {
        // Any other release returns to running.
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
}

void cEditDropSlotsMenu::openBuyScreen(cBuyUpgradeScreen* screen) {
    // The buy screen opens LAYERS_IN_FRONT sort layers in front of this page.
    shop::openOver(*this, screen, cBuyUpgradeScreen::LAYERS_IN_FRONT);
}

void cEditDropSlotsMenu::dropDraggedPower() {
    cDropPowerEntry& power = powers[(size_t)draggedPower];
    for (int32_t index = 0; index < (int32_t)slots.size(); ++index) {
        cDropSlotEntry& slot = slots[(size_t)index];
        // Locked slots and slots outside the power's drag position are skipped.
        if (!slot.unlocked || !rectangleHolds(m_slotRects[(size_t)index], power.dragPosition))
            continue;
        if (slot.powerIndex != draggedPower) {
            // A different power already in the slot is put back in the list.
            if (slot.powerIndex != cDropSlotEntry::EMPTY) {
                powers[(size_t)slot.powerIndex].inSlot = false;
                slot.powerIndex = cDropSlotEntry::EMPTY;
            }
            // The dragged power goes into the first matching slot. Dropped anywhere else, it stays
            // out of every slot.
            if (!power.inSlot) {
                power.inSlot = true;
                slot.powerIndex = draggedPower;
                slot.powerType = power.type;
                break;
            }
        }
    }
    // The release sound plays only for a power with ammunition.
    if (power.ammo != 0)
        shop::playReleaseSound();
    draggedPower = selectedSlot = NONE;
}

// While this state is current, checkNewTouch starts no touch.
int32_t cEditDropSlotsMenu::stateIdle(int32_t, int32_t) { return 0; }

// ---- Buttons and purchases ----------------------------------------------------

void cEditDropSlotsMenu::onButton(const zString& action) {
    // "BuyGold" also starts with "Buy", so it has to be checked first.
    if (startsWith(action, kBuyGold))
        shop::openOver(*this, new cBuyGoldScreen(this), cBuyGoldScreen::LAYERS_IN_FRONT);
    else if (startsWith(action, kBuy))
        stateMachine.setState(menuState(&cEditDropSlotsMenu::stateIdle));
}

void cEditDropSlotsMenu::onSubMenuClosed() {
    auto* screen = dynamic_cast<cBuyUpgradeScreen*>(subMenu.get());
    // Only a buy screen that reports done is acted on here. Closing the gold store falls through.
    if (!screen || !screen->done)
        return;
    // A slot purchase is recognised by an empty draggedPower and a valid selectedSlot. A power tap
    // leaves draggedPower set, and that screen applies its own purchase.
    if (screen->bought && draggedPower == NONE && selectedSlot >= 0 && (size_t)selectedSlot < slots.size()) {
        cDropSlotEntry& slot = slots[(size_t)selectedSlot];
        if (gPlayerStats && gPlayerStats->spendGold(slot.price)) {
            slot.unlocked = true;
            // A bought slot is free from then on.
            slot.price = 0;
        } else {
            logPrintfNarrow("Shop: %d gold cannot pay drop slot %d at %d; it stays locked",
                            (int)shop::playerGold(), (int)selectedSlot + 1, (int)slot.price);
        }
    }
    writeSlots();
    draggedPower = selectedSlot = NONE;
    // Clearing done stops a later close from applying the purchase twice.
    screen->done = false;
}
