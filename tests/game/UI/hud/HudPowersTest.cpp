// The drop-slot powers the player uses from the slot bar: gun powers, placed
// powers dragged with the pointer or aimed with the pad, and the wild card.

#include "game/UI/support/HudPlayTestSupport.h"

#include "Game/UI/menu/cPadInput.h"
#include "core/math/zRandom.h"
#include "support/LogCapture.h"
#include "world2D/zRenderableSprite.h"

#include <string>
#include <vector>

namespace {

using hudtest::NotingPower;
using Heard = std::vector<std::string>;

class HudPowersTest : public hudtest::HudPlayFixture {
protected:
    // The screen point of the displayed slot.
    zVec2i slotPoint(const cHud& hud, size_t index) const {
        // Slot positions are screen points held as floats; the cast truncates them to whole
        // pixels.
        const zVec2f& at = hud.slotBar->barSlots[index].position;
        return zVec2i((int32_t)at.x, (int32_t)at.y);
    }
    // Presses the left button on the slot, moves to the point and releases there.
    void dragFromSlot(const cHud& hud, size_t index, const zVec2i& releaseAt) {
        const zVec2i from = slotPoint(hud, index);
        moveMouse(from.x, from.y);
        frame();
        mouseDown(from.x, from.y);
        // The button stays down for two frames before the move, and two frames follow the release,
        // so the HUD has finished with the drag when the caller checks.
        frame(2);
        moveMouse(releaseAt.x, releaseAt.y);
        frame();
        mouseUp(releaseAt.x, releaseAt.y);
        frame(2);
    }
    void padPress(hudtest::ScriptedPad& pad, int input) {
        // Pressed on one frame and released on the next, so the HUD sees one press edge per call.
        pad.set(input, 1.0f);
        frame();
        pad.set(input, 0.0f);
        frame();
    }
    uint16_t count(int32_t power) { return tank().itemCounts[(size_t)power]; }
};

TEST_F(HudPowersTest, UsingAGunPowerFitsItOrGoesBackToTheCannonAndUsesNoCount) {
    tank().dropSlots = {cPickupMenu::POWER_MINIGUN, cPickupMenu::POWER_ROCKETS, cPickupMenu::POWER_FLAMER};
    // The loop gives the three loaded powers a stock of 40, and the final loop checks that the
    // same indices are unchanged.
    for (int32_t power : {2, 3, 4})
        tank().itemCounts[(size_t)power] = 40;
    cHud* hud = hudInPlay();
    const struct {
        size_t slot;
        int32_t gun;
        Heard heard;
    } cases[] = {
        {0, cPlayerTank::GUN_MINIGUN, {"flash 2", "off 3", "off 4"}},
        {1, cPlayerTank::GUN_ROCKETS, {"flash 4", "off 3", "off 2"}},
        {2, cPlayerTank::GUN_FLAMER, {"flash 3", "off 2", "off 4"}},
        {2, cPlayerTank::GUN_CANNON, {"off 3"}},
    };
    for (const auto& c : cases) {
        recorder->heard.clear();
        const zVec2i at = slotPoint(*hud, c.slot);
        moveMouse(at.x, at.y);
        frame();
        mouseDown(at.x, at.y);
        frame();
        mouseUp(at.x, at.y);
        frame(2);
        EXPECT_EQ(player->gunIndex, c.gun) << "slot " << c.slot;
        EXPECT_EQ(recorder->heard, c.heard) << "slot " << c.slot;
    }
    for (int32_t power : {2, 3, 4})
        EXPECT_EQ(count(power), 40) << "power " << power;
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
}

TEST_F(HudPowersTest, AnInstantPowerStartsWhenReleasedOnTheBarAndIsRefundedElsewhere) {
    tank().dropSlots = {cPickupMenu::POWER_AIRSTRIKE};
    tank().itemCounts[cPickupMenu::POWER_AIRSTRIKE] = 3;
    cHud* hud = hudInPlay();
    const zVec2i on = slotPoint(*hud, 0);
    // The press alone makes the power, enters stateDragPower, highlights the slot and takes one
    // from the stock (3 to 2).
    mouseDown(on.x, on.y);
    frame(2);
    ASSERT_EQ(made.size(), 1u);
    NotingPower* strike = made[0];
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateDragPower);
    EXPECT_TRUE(hud->slotBar->powerSlot(cPickupMenu::POWER_AIRSTRIKE).highlighted);
    EXPECT_EQ(count(cPickupMenu::POWER_AIRSTRIKE), 2);
    // A release on the bar starts the instant power: it is used, not cancelled, and the stock
    // stays at 2.
    mouseUp(on.x, on.y);
    frame(3);
    EXPECT_TRUE(strike->used);
    EXPECT_FALSE(strike->cancelled);
    EXPECT_EQ(count(cPickupMenu::POWER_AIRSTRIKE), 2);
    EXPECT_FALSE(hud->slotBar->powerSlot(cPickupMenu::POWER_AIRSTRIKE).highlighted);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);

    // A release out in the world cancels the power and refunds the one taken at the press, so the
    // stock stays at 2.
    dragFromSlot(*hud, 0, zVec2i(500, 200));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[1]->cancelled);
    EXPECT_FALSE(made[1]->used);
    EXPECT_EQ(count(cPickupMenu::POWER_AIRSTRIKE), 2) << "given back";
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
}

TEST_F(HudPowersTest, ABombDraggedIntoTheWorldDropsWhereReleasedAndOneReleasedOnTheBarIsRefunded) {
    tank().dropSlots = {cPickupMenu::POWER_BOMB};
    tank().itemCounts[cPickupMenu::POWER_BOMB] = 2;
    cHud* hud = hudInPlay();
    const zVec2i dropAt(600, 250);
    // For a bomb the outcomes are reversed compared with the instant power: a release in the world
    // uses it, and a release on the bar refunds it.
    dragFromSlot(*hud, 0, dropAt);
    ASSERT_EQ(made.size(), 1u);
    NotingPower* bomb = made[0];
    const zVec2f world = toWorld(zVec2f((float)dropAt.x, (float)dropAt.y));
    EXPECT_TRUE(bomb->used);
    EXPECT_FALSE(bomb->cancelled);
    ASSERT_FALSE(bomb->activations.empty());
    // The activation point is the drop point taken through the camera to world space.
    EXPECT_EQ(bomb->activations.back(), world);
    EXPECT_EQ(bomb->getPosition(), toWorld(zVec2f(slotPoint(*hud, 0).x, slotPoint(*hud, 0).y)))
        << "placed at the world point under the pointer, as its activation";
    EXPECT_EQ(bomb->getLayer(), app->main) << "in the game layer";
    // Only the used bomb is charged, taking the stock from 2 to 1.
    EXPECT_EQ(count(cPickupMenu::POWER_BOMB), 1);

    const zVec2i on = slotPoint(*hud, 0);
    dragFromSlot(*hud, 0, on);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[1]->cancelled);
    EXPECT_EQ(count(cPickupMenu::POWER_BOMB), 1) << "given back";
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
}

TEST_F(HudPowersTest, AnEmptySlotOrAMissingMakerUsesNothing) {
    tank().dropSlots = {cPickupMenu::POWER_BOMB, cPickupMenu::POWER_SUPPLY_DROP};
    // Slot 0 has no stock. Slot 1 has stock, but the seam's createGoodyPlaneAttack maker is
    // cleared, so neither drag may make a power or change a count.
    tank().itemCounts[cPickupMenu::POWER_BOMB] = 0;
    tank().itemCounts[cPickupMenu::POWER_SUPPLY_DROP] = 4;
    dropSlotPowerTestSeam().createGoodyPlaneAttack = nullptr;
    cHud* hud = hudInPlay();
    // Captures the log lines written during the two failed drags.
    testsupport::LogCapture log;
    dragFromSlot(*hud, 0, zVec2i(500, 200));
    dragFromSlot(*hud, 1, zVec2i(500, 200));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(count(cPickupMenu::POWER_SUPPLY_DROP), 4);
    EXPECT_EQ(hud->powers().activePower(), nullptr);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
}

TEST_F(HudPowersTest, OnThePadBCancelsOnlyABombTakenWithB) {
    hudtest::ScriptedPad* pad = addPad();
    // Both slots hold bombs and share one stock of 5.
    tank().dropSlots = {cPickupMenu::POWER_BOMB, cPickupMenu::POWER_BOMB};
    tank().itemCounts[cPickupMenu::POWER_BOMB] = 5;
    cHud* hud = hudInPlay();
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad);

    // B takes a bomb (5 to 4) and makes it pending. The reticule appears at the tank's screen
    // point.
    padPress(*pad, padInput::B);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(count(cPickupMenu::POWER_BOMB), 4);
    EXPECT_EQ(hud->powers().pendingPower(), made[0]);
    EXPECT_TRUE(hud->powers().reticule()->isVisible());
    const zVec2i tankOnScreen = mainCamera->worldToScreen(player->getPosition());
    EXPECT_EQ(hud->powers().reticulePoint(), zVec2f((float)tankOnScreen.x, (float)tankOnScreen.y));
    // A second B cancels the pending bomb taken with B, refunds it back to 5 and hides the
    // reticule.
    padPress(*pad, padInput::B);
    EXPECT_EQ(hud->powers().pendingPower(), nullptr);
    EXPECT_EQ(count(cPickupMenu::POWER_BOMB), 5) << "given back";
    EXPECT_FALSE(hud->powers().reticule()->isVisible());

    // A takes a bomb as well, but for that bomb B is not a cancel: it stays pending and the stock
    // stays at 4.
    padPress(*pad, padInput::A);
    ASSERT_EQ(made.size(), 2u);
    NotingPower* bomb = made[1];
    padPress(*pad, padInput::B);
    EXPECT_EQ(hud->powers().pendingPower(), bomb) << "B does not cancel a bomb taken with A";
    EXPECT_EQ(count(cPickupMenu::POWER_BOMB), 4);

    // The trigger drops it once released and pressed again.
    pad->set(padInput::RIGHT_X, 1.0f);
    // Three frames of full right stick move the reticule. The stick is then let go and the trigger
    // pressed, so the bomb drops where its position was left and is activated at that point.
    frame(3);
    pad->set(padInput::RIGHT_X, 0.0f);
    pad->set(padInput::RIGHT_TRIGGER, 1.0f);
    frame();
    EXPECT_TRUE(bomb->used);
    EXPECT_EQ(bomb->getLayer(), app->main);
    ASSERT_FALSE(bomb->activations.empty());
    EXPECT_EQ(bomb->activations.back(), bomb->getPosition());
    pad->clear();
}

TEST_F(HudPowersTest, APadBombTakenWithTheTriggerHeldWaitsForTheTriggerAgain) {
    hudtest::ScriptedPad* pad = addPad();
    tank().dropSlots = {cPickupMenu::POWER_BOMB};
    tank().itemCounts[cPickupMenu::POWER_BOMB] = 5;
    cHud* hud = hudInPlay();
    // The trigger is already held when A takes the bomb. It drops nothing until it is released and
    // pressed again; at 0.5 the new press is enough.
    pad->set(padInput::RIGHT_TRIGGER, 1.0f);
    frame();
    padPress(*pad, padInput::A);
    ASSERT_EQ(made.size(), 1u);
    frame(3);
    EXPECT_FALSE(made[0]->used) << "the held trigger does not drop it";
    pad->set(padInput::RIGHT_TRIGGER, 0.0f);
    frame();
    EXPECT_FALSE(made[0]->used);
    pad->set(padInput::RIGHT_TRIGGER, 0.5f);
    frame();
    EXPECT_TRUE(made[0]->used);
    (void)hud;
}

TEST_F(HudPowersTest, ThePadReticuleIsClampedToTheScreenAfterItIsPlaced) {
    hudtest::ScriptedPad* pad = addPad();
    tank().dropSlots = {cPickupMenu::POWER_BOMB};
    tank().itemCounts[cPickupMenu::POWER_BOMB] = 5;
    // The tank starts at world x 31, so the reticule begins at 31 * kZoom on screen.
    cHud* hud = hudInPlay(zVec2f(31.0f, 10.0f));
    padPress(*pad, padInput::A);
    ASSERT_NE(hud->powers().pendingPower(), nullptr);
    const float startX = hud->powers().reticulePoint().x;
    ASSERT_EQ(startX, 31.0f * kZoom);
    // Five frames of full right stick push the reticule off the right edge. Its point is held at
    // the screen width, while the sprite's drawn offset keeps the position the stick reached.
    pad->set(padInput::RIGHT_X, 1.0f);
    frame(5);
    const float width = (float)menutest::kWidth;
    EXPECT_EQ(hud->powers().reticulePoint().x, width) << "held on the screen";
    EXPECT_GT(hud->powers().reticule()->getOffset().x, width) << "drawn once where the stick took it";
    pad->clear();
}

TEST_F(HudPowersTest, AnInstantPadPowerStartsOnTheNextTickWhereTheTankStands) {
    hudtest::ScriptedPad* pad = addPad();
    tank().dropSlots = {cPickupMenu::POWER_BOMB, cPickupMenu::POWER_INVINCIBILITY};
    tank().itemCounts[cPickupMenu::POWER_INVINCIBILITY] = 1;
    cHud* hud = hudInPlay();
    // In this loadout B makes the invincibility power. It is made on this frame but not used yet.
    pad->set(padInput::B, 1.0f);
    frame();
    ASSERT_EQ(made.size(), 1u);
    NotingPower* multi = made[0];
    EXPECT_FALSE(multi->used);
    // The tank's screen point is read before the frame that uses the power; the single activation
    // is expected at that point taken back to world space, and the stock goes from 1 to 0.
    const zVec2i tankOnScreen = mainCamera->worldToScreen(player->getPosition());
    frame();
    EXPECT_TRUE(multi->used);
    EXPECT_EQ(multi->getLayer(), app->main);
    EXPECT_EQ(multi->activations, (std::vector<zVec2f>{toWorld(zVec2f((float)tankOnScreen.x, (float)tankOnScreen.y))}));
    EXPECT_EQ(count(cPickupMenu::POWER_INVINCIBILITY), 0);
    pad->clear();
    (void)hud;
}

TEST_F(HudPowersTest, TheWildCardBecomesAPowerNotInTheLoadoutWithItsFullStock) {
    tank().dropSlots = {cPickupMenu::POWER_BOMB, cPickupMenu::WILD_CARD};
    tank().itemCounts[cPickupMenu::WILD_CARD] = 1;
    cHud* hud = hudInPlay();
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // Each seed starts from the same state: bomb and wild card in the loadout, every count 0
        // except one wild card.
        tank().dropSlots = {cPickupMenu::POWER_BOMB, cPickupMenu::WILD_CARD};
        tank().itemCounts.assign(cPlayerTankRecord::ITEM_KIND_COUNT, 0);
        tank().itemCounts[cPickupMenu::WILD_CARD] = 1;
        // The bar is rebuilt and laid out again so that barSlots match the reset loadout before
        // slot 1 is used.
        hud->rebuildSlotBar();
        hud->slotBar->relayout();
        // Several seeds give several draws. Each must be a power outside the loadout, filled to
        // its itemLimits entry, with the wild card spent and the slot revealing.
        seedRandom(seed);
        hud->slotBar->selectedIndex = 1;
        hud->powers().usePowerMouse();
        const int32_t drawn = tank().dropSlots[1];
        EXPECT_NE(drawn, cPickupMenu::POWER_BOMB);
        EXPECT_NE(drawn, cPickupMenu::WILD_CARD);
        EXPECT_EQ(count(drawn), (uint16_t)tank().itemLimits[(size_t)drawn]);
        EXPECT_EQ(count(cPickupMenu::WILD_CARD), 0);
        EXPECT_EQ(hud->slotBar->barSlots[1].powerType, drawn);
        EXPECT_TRUE(hud->slotBar->powerSlot(drawn).revealing);
    }
}

TEST_F(HudPowersTest, AWildCardWithEveryPowerInTheLoadoutLeavesEverythingAsItWas) {
    // The loadout holds all nine kinds and the wild card sits in slot 8, so no power is left to
    // draw and nothing may change.
    const std::vector<int32_t> full = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    tank().dropSlots = full;
    tank().itemCounts[cPickupMenu::WILD_CARD] = 1;
    cHud* hud = hudInPlay();
    const std::vector<uint16_t> counts = tank().itemCounts;
    testsupport::LogCapture log;
    hud->slotBar->selectedIndex = 8;
    hud->powers().usePowerMouse();
    EXPECT_EQ(tank().dropSlots, full);
    EXPECT_EQ(tank().itemCounts, counts);
    EXPECT_EQ(hud->slotBar->barSlots[8].powerType, cPickupMenu::WILD_CARD);
}

TEST_F(HudPowersTest, LeavingPadPlayCancelsAndRefundsThePowerBeingAimed) {
    hudtest::ScriptedPad* pad = addPad();
    tank().dropSlots = {cPickupMenu::POWER_BUNKER_BUSTER};
    tank().itemCounts[cPickupMenu::POWER_BUNKER_BUSTER] = 2;
    cHud* hud = hudInPlay();
    // A takes a bunker buster (2 to 1) and makes it pending.
    padPress(*pad, padInput::A);
    ASSERT_NE(hud->powers().pendingPower(), nullptr);
    EXPECT_EQ(count(cPickupMenu::POWER_BUNKER_BUSTER), 1);
    // W held over two frames hands play to the mouse. Leaving pad play must cancel the pending
    // power, delete it because it was never placed, refund it to 2 and disarm the trigger.
    pressKey('W');
    frame(2);
    releaseKey('W');
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    EXPECT_EQ(hud->powers().pendingPower(), nullptr);
    EXPECT_EQ(hud->powers().activePower(), nullptr) << "never placed, so deleted";
    EXPECT_EQ(count(cPickupMenu::POWER_BUNKER_BUSTER), 2);
    EXPECT_FALSE(hud->powers().triggerArmed());
}

} // namespace
