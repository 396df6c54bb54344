// The power slot bar: its layout and hit tests, the gun-power cycle, the
// frames that the flash, deactivate and player-destroyed events switch, the
// wild card's reveal, and what its drawing shows.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"

#include <vector>

namespace {

// The deactivations the HUD layer hears.
class DeactivationRecorder : public zWorld2Obj {
public:
    // Listens on its own world object for deactivation events and keeps each power type in the
    // order it arrives.
    DeactivationRecorder() {
        registerEventHandler(addEventHandler(new zEventHandlerT<DeactivationRecorder, cEventDeactivateFlashingPower>(
            this, &DeactivationRecorder::onOff)));
    }
    std::vector<int32_t> heard;

private:
    void onOff(cEventDeactivateFlashingPower* event) { heard.push_back(event->powerType); }
};

class PickupMenuTest : public hudtest::HudFixture {
protected:
    // A bar of the loadout centred on the point.
    cPickupMenu* barOf(const std::vector<int32_t>& loadout, const zVec2f& centre) {
        // Slots are appended in loadout order, so a bar's slot index follows its loadout position.
        auto* bar = add(new cPickupMenu());
        bar->setOffset(centre.x, centre.y);
        for (int32_t type : loadout)
            bar->appendSlot(type);
        return bar;
    }
    // Sends through the bar's own world object so the bar's handlers receive the event.
    static void send(cPickupMenu& bar, zEvent& event) { bar.getWorldObj()->sendEvent(&event); }
    // A HUD past its briefing, so that nothing covers the bar.
    cHud* hudInPlay() {
        // Marking every tutorial as shown and pressing Play on the loading screen clears
        // everything that would cover the bar. The two frames let the screen's removal take effect
        // before the check.
        gPlayerStats->tutorialShown.fill(true);
        cHud* hud = addHud();
        if (auto* screen = static_cast<cLoadingScreen*>(hud->loadingScreen.get()))
            screen->onButton(u"Play");
        frame(2);
        EXPECT_EQ(hud->loadingScreen.get(), nullptr);
        return hud;
    }
};

// Slots are 2h apart, where h is half the slot background's width plus 2. Three slots therefore
// span 6h and sit at -2h, 0 and +2h from the centre. Positions are looked up by power type, so
// type 7, which is not in the loadout, reads as the zero vector.
TEST_F(PickupMenuTest, SlotsSitOnePitchApartAndThePointerSelectsTheSlotUnderIt) {
    const zVec2f centre(500, 300);
    cPickupMenu* bar = barOf({0, 5, 2}, centre);
    const float h = bar->halfPitch;
    ASSERT_GT(h, 2.0f) << "the pack's slot background has a width";
    EXPECT_EQ(h, (float)gHudResources->slotBackground->getWidth() * 0.5f + 2.0f);
    EXPECT_EQ(bar->barWidth, 6 * h);
    EXPECT_EQ(bar->getSlotPosition(0), zVec2f(centre.x - 2 * h, centre.y));
    EXPECT_EQ(bar->getSlotPosition(5), centre);
    EXPECT_EQ(bar->getSlotPosition(2), zVec2f(centre.x + 2 * h, centre.y));
    EXPECT_EQ(bar->getSlotPosition(7), zVec2f()) << "never shown";

    // The bar's left edge at -3h counts as inside but selects nothing. A slot boundary such as -h
    // belongs to the slot on its left, so -h selects 0 and -h + 0.1 selects 1. The vertical limits
    // at plus and minus half the height are inside, and 0.1 past them is out.
    const float halfHeight = bar->barHeight / 2;
    const struct {
        float dx, dy;
        bool inside;
        int32_t selected;
    } cases[] = {
        {-3 * h, 0, true, -1},          {-3 * h + 0.1f, 0, true, 0}, {-h, 0, true, 0},
        {-h + 0.1f, 0, true, 1},        {h, halfHeight, true, 1},    {3 * h, -halfHeight, true, 2},
        {3 * h + 0.1f, 0, false, -1},   {0, halfHeight + 0.1f, false, -1},
    };
    for (const auto& c : cases) {
        bar->hitTest(zVec2f(centre.x + c.dx, centre.y + c.dy));
        EXPECT_EQ(bar->isPointerInside(), c.inside) << c.dx << ", " << c.dy;
        EXPECT_EQ(bar->selectedIndex, c.selected) << c.dx << ", " << c.dy;
    }
}

// Hit tests on an empty bar leave the selection at -1 everywhere, even at its centre. When a power
// is listed twice, both slots stay, and lookup by type returns the later one.
TEST_F(PickupMenuTest, AnEmptyBarSelectsNothingAndATwiceListedPowerHasTheLaterPlace) {
    cPickupMenu* empty = barOf({}, zVec2f(500, 300));
    for (const zVec2f& point : {zVec2f(500, 300), zVec2f(0, 0), zVec2f(499, 301)}) {
        empty->hitTest(point);
        EXPECT_EQ(empty->selectedIndex, -1);
    }
    cPickupMenu* twice = barOf({3, 1, 3}, zVec2f(500, 300));
    EXPECT_EQ(twice->barSlots.size(), 3u);
    EXPECT_EQ(twice->getSlotPosition(3), twice->barSlots[2].position);
}

// Each case sets the tank's loadout and the stock of powers 2 to 4. The counts table is indexed by
// power minus 2. The case then asks for the gun that follows the given one.
TEST_F(PickupMenuTest, TheGunCycleTakesTheNextStockedGunPowerOfTheLoadoutElseTheCannon) {
    const struct {
        std::vector<int32_t> loadout;
        std::vector<uint16_t> counts; // minigun, flamer, rockets
        int32_t from;
        int32_t gun;
        int32_t active; // the power framed, -1 none
    } cases[] = {
        {{3, 4}, {0, 50, 0}, 2, 1, 3},
        {{3, 4}, {0, 50, 0}, 1, 2, -1},
        {{2, 4}, {10, 0, 10}, 2, 0, 2},
        {{2, 4}, {10, 0, 10}, 0, 3, 4},
        {{2, 4}, {10, 0, 10}, 3, 2, -1},
        {{2, 3, 4}, {10, 0, 10}, 0, 3, 4},
        {{0, 5}, {10, 10, 10}, 2, 2, -1},
    };
    cPickupMenu* bar = barOf({}, zVec2f());
    for (const auto& c : cases) {
        tank().dropSlots = c.loadout;
        for (int32_t power = 2; power <= 4; ++power)
            tank().itemCounts[(size_t)power] = c.counts[(size_t)power - 2];
        // Framing slot 2 before every call shows which slot the call leaves framed. A case
        // expecting -1 proves the call cleared it.
        bar->powerSlot(2).active = true;
        EXPECT_EQ(bar->nextGunPower(c.from), c.gun) << "from gun " << c.from;
        // Every power type is checked, so a case passes only when the named power is framed and no
        // other is.
        for (int32_t power = 0; power < cPickupMenu::POWER_TYPE_COUNT; ++power)
            EXPECT_EQ(bar->powerSlot(power).active, power == c.active) << "from gun " << c.from << " power " << power;
    }
}

// A flash event frames the slot when its active flag is left as is, and the frame lasts until a
// deactivate event for that power. With active cleared, the flash lasts one update and leaves the
// frame off.
TEST_F(PickupMenuTest, FlashAndDeactivateEventsFrameTheSlotAndALostTankClearsEachGunOnce) {
    tank().dropSlots = {3, 0, 3, 2};
    cPickupMenu* bar = barOf(tank().dropSlots, zVec2f(500, 300));
    cPickupSlot& flamer = bar->powerSlot(3);
    cEventFlashPickup flash(3, 0xffffff);
    send(*bar, flash);
    EXPECT_TRUE(flamer.active);
    EXPECT_FALSE(flamer.flashing);
    step(menutest::kStep);
    EXPECT_TRUE(flamer.active) << "stays until deactivated";
    cEventDeactivateFlashingPower off(3);
    send(*bar, off);
    EXPECT_FALSE(flamer.active);

    cEventFlashPickup brief(3, 0xffffff);
    brief.active = false;
    send(*bar, brief);
    EXPECT_TRUE(flamer.flashing);
    EXPECT_FALSE(flamer.active);
    step(menutest::kStep);
    EXPECT_FALSE(flamer.flashing) << "only until the next update";

    // The recorder sits on the HUD layer to hear what the bar sends out. The loadout lists gun
    // power 3 twice and 2 once, yet each is heard once and in type order. The bar clears its own
    // frames on hearing them.
    auto* recorder = new DeactivationRecorder();
    app->hud->addObject(recorder);
    bar->powerSlot(2).active = true;
    flamer.active = true;
    cEventPlayerDestroyed lost;
    send(*bar, lost);
    EXPECT_EQ(recorder->heard, (std::vector<int32_t>{2, 3})) << "one per gun power listed, in type order";
    EXPECT_FALSE(flamer.active) << "the bar heard its own deactivation";
    EXPECT_FALSE(bar->powerSlot(2).active);
}

// Every power record's phase advances, not only the ones shown, and it wraps after a second. For
// example, 0.6 + 0.6 = 1.2 wraps to 0.2, with a tolerance for float error.
TEST_F(PickupMenuTest, ThePulsePhaseRunsOnEveryRecordAndWrapsAfterASecond) {
    cPickupMenu* bar = barOf({8}, zVec2f(500, 300));
    step(0.6f);
    EXPECT_FLOAT_EQ(bar->powerSlot(8).pulsePhase, 0.6f);
    EXPECT_FLOAT_EQ(bar->powerSlot(4).pulsePhase, 0.6f) << "not displayed, still advancing";
    step(0.6f);
    EXPECT_NEAR(bar->powerSlot(8).pulsePhase, 0.2f, 1e-5f);
}

// Replacing slot 1 with power 6 keeps the slot's place, gives it the supply-drop icon and clears
// the selection. It marks power 6 as revealing and starts the reveal scene once, not looped, at
// REVEAL_SPEED. The wild card's own record keeps its pending mark.
TEST_F(PickupMenuTest, AWildCardRevealReplacesItsSlotAndPlaysUntilTheAnimationStops) {
    cGlaControllerScene* reveal = gHudResources->wildCardActivate.get();
    ASSERT_NE(reveal, nullptr) << "the pack's HUD set has the reveal scene";
    ASSERT_TRUE(reveal->getState()->isAnimated());
    cPickupMenu* bar = barOf({0, 8}, zVec2f(500, 300));
    bar->powerSlot(8).wildCardPending = true;
    bar->selectedIndex = 1;
    bar->replaceSlot(1, 6);
    EXPECT_EQ(bar->barSlots[1].powerType, 6);
    EXPECT_EQ(bar->barSlots[1].icon, gHudResources->iconSupplyDrop);
    EXPECT_EQ(bar->getSlotPosition(6), bar->barSlots[1].position);
    EXPECT_EQ(bar->selectedIndex, -1);
    EXPECT_TRUE(bar->powerSlot(6).revealing);
    EXPECT_TRUE(reveal->isPlaying());
    EXPECT_FALSE(reveal->isLooping());
    EXPECT_FLOAT_EQ(reveal->getSpeed(), cPickupMenu::REVEAL_SPEED);
    EXPECT_TRUE(bar->powerSlot(8).wildCardPending) << "the wild card's record keeps its mark";

    // The cap of 10000 updates ends the loop if revealing never clears. The reveal must have
    // stopped playing by the time it does.
    int updates = 0;
    while (bar->powerSlot(6).revealing && updates < 10000) {
        step(menutest::kStep);
        ++updates;
    }
    EXPECT_FALSE(reveal->isPlaying());
    const float frames = (float)reveal->getState()->frameCount;
    EXPECT_GE((float)updates, frames) << "half speed takes at least a frame per update";
}

// Drawing: the pad hints sit at the lower left of the first four slots only.
TEST_F(PickupMenuTest, PadHintsDrawBesideTheFirstFourSlotsOnly) {
    // Six slots are more than the hinted count, so the test covers both hinted and unhinted slots.
    tank().dropSlots = {0, 1, 2, 3, 4, 5};
    cHud* hud = hudInPlay();
    cPickupMenu* bar = hud->slotBar;
    // The four pad hint sprites are swapped for plain 6x6 white squares so a hint visibly changes
    // a pixel. The originals are put back at the end of the test.
    zSprite* saved[] = {gHudResources->buttonA, gHudResources->buttonB, gHudResources->buttonX,
                        gHudResources->buttonY};
    for (zSprite** hint : {&gHudResources->buttonA, &gHudResources->buttonB, &gHudResources->buttonX,
                           &gHudResources->buttonY})
        *hint = solidSprite(6, 6, zRGBA(255, 255, 255));
    bar->showButtonHints = false;
    const drawtest::Picture without = draw();
    bar->showButtonHints = true;
    const drawtest::Picture with = draw();
    // Each slot is sampled left of and below its centre by the badge offset, with screen y growing
    // downward. The pixel must change with hints on only for slots below HINTED_SLOTS.
    for (size_t i = 0; i < bar->barSlots.size(); ++i) {
        const zVec2f& at = bar->barSlots[i].position;
        const int32_t x = (int32_t)(at.x - bar->badgeOffset.x);
        const int32_t y = (int32_t)(at.y + bar->badgeOffset.y);
        const bool changed = with.at(x, y).toPacked() != without.at(x, y).toPacked();
        EXPECT_EQ(changed, i < cPickupMenu::HINTED_SLOTS) << "slot " << i;
    }
    gHudResources->buttonA = saved[0];
    gHudResources->buttonB = saved[1];
    gHudResources->buttonX = saved[2];
    gHudResources->buttonY = saved[3];
}

// Neither an empty loadout nor a bar with no count font may change any pixel between its hidden
// and shown draws. Every second pixel in both directions is compared.
TEST_F(PickupMenuTest, AnEmptyBarOrOneWithoutItsCountFontDrawsNothing) {
    const struct {
        const char* name;
        std::vector<int32_t> loadout;
        bool withFont;
    } cases[] = {{"empty loadout", {}, true}, {"no count font", {0, 5}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tank().dropSlots = c.loadout;
        cHud* hud = hudInPlay();
        cPickupMenu* bar = hud->slotBar;
        if (!c.withFont)
            bar->countFont = nullptr;
        bar->setVisible(false);
        const drawtest::Picture hidden = draw();
        bar->setVisible(true);
        const drawtest::Picture shown = draw();
        int32_t differing = 0;
        for (int32_t y = 0; y < menutest::kHeight; y += 2)
            for (int32_t x = 0; x < menutest::kWidth; x += 2)
                differing += shown.at(x, y).toPacked() != hidden.at(x, y).toPacked() ? 1 : 0;
        EXPECT_EQ(differing, 0);
        // Deleting the HUD and running a frame means each case's HUD starts fresh.
        hud->deleteObject();
        frame();
    }
}

// The bar sits centred across the width, half a bar height above the bottom edge. Its badge offset
// is 0.28 of the slot background's width and 0.32 of the bar's height. Each slot's centre pixel
// must differ between the hidden and shown draws.
TEST_F(PickupMenuTest, ABarWithSlotsDrawsThemAlongTheBottomEdge) {
    tank().dropSlots = {0, 5};
    cHud* hud = hudInPlay();
    cPickupMenu* bar = hud->slotBar;
    EXPECT_EQ(bar->getOffset(), zVec2f(width() * 0.5f, height() - bar->barHeight * 0.5f))
        << "raised by half a slot when the world initialised";
    EXPECT_EQ(bar->badgeOffset, zVec2f(0.28f * (float)gHudResources->slotBackground->getWidth(), 0.32f * bar->barHeight));
    bar->setVisible(false);
    const drawtest::Picture hidden = draw();
    bar->setVisible(true);
    const drawtest::Picture shown = draw();
    for (const cPickupSlot& slot : bar->barSlots) {
        const zVec2f& at = slot.position;
        EXPECT_NE(shown.at((int32_t)at.x, (int32_t)at.y).toPacked(), hidden.at((int32_t)at.x, (int32_t)at.y).toPacked())
            << "slot of power " << slot.powerType;
    }
}

} // namespace
