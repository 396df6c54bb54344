// The player's input through the HUD: keyboard driving, mouse aim and fire,
// the weapon cycle, the pause, the hand-over between pad and pointer play,
// and the pad's drive and throttle.

#include "game/UI/support/HudPlayTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/stats/cControlSettings.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Turns degrees into radians for the aim-assist cases; for example, 90 * kDegree is Z_PI / 2 and
// 93 * kDegree is the aim those cases start from.
constexpr float kDegree = Z_PI / 180.0f;

// A round object of a team on the "Main" layer, in the group of enemy ground
// units, or a wall of level collision.
class Round : public cVorlashObject {
public:
    Round(int32_t team, bool unit) {
        setTeam(team);
        // The aim-assist case "not a unit" builds an enemy with this flag false and expects the
        // aim to stay put, so only objects with isUnit set are counted as targets.
        isUnit = unit;
    }
};

class HudInputTest : public hudtest::HudPlayFixture {
protected:
    // Holds the keys for one frame, then lets them go.
    void holdForAFrame(std::initializer_list<uint32_t> keys) {
        // The frame runs while the keys are down, so the HUD sees them held for exactly one tick;
        // the releases only take effect at the caller's next frame.
        for (uint32_t key : keys)
            pressKey(key);
        frame();
        for (uint32_t key : keys)
            releaseKey(key);
    }
    cMouseRenderable* addCursor() {
        // The cursor is owned by holder as a component and is also registered in gDisplaySettings,
        // which is where the HUD reaches it to switch its cursorMode between hidden and pointer.
        auto* cursor = new cMouseRenderable();
        holder->addComponent(cursor);
        gDisplaySettings->mouseRenderable = cursor;
        return cursor;
    }
};

// Headings are radians measured clockwise from up: W gives 0, D gives Z_PI/2, S gives Z_PI, and A
// with up gives 7*Z_PI/4. When opposite keys are held together, right and down win, so A with D
// gives Z_PI/2 and W with S gives Z_PI.
TEST_F(HudInputTest, HeldKeysSteerTheTankWithRightAndDownWinning) {
    const struct {
        const char* name;
        std::initializer_list<uint32_t> keys;
        float heading;
        float throttle;
    } cases[] = {
        {"D", {'D'}, Z_PI / 2, 1.0f},
        {"left and right arrows", {os::VK_LEFT, os::VK_RIGHT}, Z_PI / 2, 1.0f},
        {"A and D", {'A', 'D'}, Z_PI / 2, 1.0f},
        {"W and S", {'W', 'S'}, Z_PI, 1.0f},
        {"W", {'W'}, 0.0f, 1.0f},
        {"A and W", {'A', os::VK_UP}, 7 * Z_PI / 4, 1.0f},
    };
    cHud* hud = hudInPlay();
    // No pad is added here, and the HUD is expected to start in mouse play, which is the state
    // where the keys drive.
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holdForAFrame(c.keys);
        EXPECT_NEAR(player->targetAngle, c.heading, 1e-5f);
        EXPECT_FLOAT_EQ(player->throttle, c.throttle);
        // A frame with no key held must bring the throttle to 0 while the last heading stays
        // unchanged.
        frame();
        EXPECT_EQ(player->throttle, 0.0f) << "no key stops the tank";
        EXPECT_NEAR(player->targetAngle, c.heading, 1e-5f) << "and keeps its heading";
    }
}

TEST_F(HudInputTest, TheMouseAimsTheGunThroughTheCameraAndTheLeftButtonFires) {
    cHud* hud = hudInPlay();
    cFixedGun* gun = player->gun;
    ASSERT_NE(gun, nullptr);
    const zVec2i aimAt(700, 200);
    moveMouse(aimAt.x, aimAt.y);
    frame();
    // The cursor's screen point is taken to world space through the camera, and the gun's position
    // is subtracted from it; the gun must point along the angle of that vector.
    const zVec2f expected = toWorld(zVec2f((float)aimAt.x, (float)aimAt.y)) - gun->getPosition();
    EXPECT_NEAR(gun->targetAngle, expected.angle(), 1e-4f);
    EXPECT_EQ(gun->shotCount, 0);

    // The press comes one frame after the aim is set. It must fire exactly once (0 to 1) and set
    // firedCannon in the current level's record.
    mouseDown(aimAt.x, aimAt.y);
    frame();
    EXPECT_EQ(gun->shotCount, 1);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->firedCannon);
    mouseUp(aimAt.x, aimAt.y);
    (void)hud;
}

// A press that begins on a card fires nothing, whether it clicks NEXT or is
// held on while Space closes the card and it slides away; the next press in
// play fires.
TEST_F(HudInputTest, APressThatBeganOnACardNeverFires) {
    // The card's NEXT, below the screen's centre once the card is in, and a
    // point on the card's face.
    const zVec2i next(menutest::kWidth / 2, menutest::kHeight / 2 + 110);
    // This point lies above the screen's centre, so it is on the card's face and away from NEXT.
    const zVec2i face(menutest::kWidth / 2, menutest::kHeight / 2 - 40);
    cHud* hud = hudInPlay();
    cTutorialPopup* card = hud->tutorialPopup;
    cFixedGun* gun = player->gun;
    ASSERT_NE(gun, nullptr);
    // The first pass presses and releases on NEXT. The second holds a press on the face while
    // Space closes the card.
    for (bool heldOn : {false, true}) {
        SCOPED_TRACE(heldOn ? "held on the card's face" : "a click on NEXT");
        card->setPage(u"SHOOTING", u"Aim with the mouse.");
        card->show();
        // Waits at most 100 frames for the card to finish sliding in; the ASSERT that follows
        // catches a card that never reaches stateShown.
        for (int i = 0; i < 100 && card->states.getCurrentState() != &cTutorialPopup::stateShown; ++i)
            frame();
        ASSERT_EQ(card->states.getCurrentState(), &cTutorialPopup::stateShown);
        const zVec2i at = heldOn ? face : next;
        mouseDown(at.x, at.y);
        frame();
        if (heldOn) {
            // The shown-tick counter is moved to KEY_GRACE_TICKS before Space is held, and the
            // card is then expected to close on that Space press.
            cTutorialPopup::shownTicks = cTutorialPopup::KEY_GRACE_TICKS;
            holdForAFrame({os::VK_SPACE});
        } else {
            mouseUp(at.x, at.y);
            frame();
        }
        ASSERT_NE(card->states.getCurrentState(), &cTutorialPopup::stateShown) << "the card closes";
        // Waits at most 100 frames for the card to slide away.
        for (int i = 0; i < 100 && card->isVisible(); ++i)
            frame();
        ASSERT_FALSE(card->isVisible());
        // Two more frames pass after the card is hidden; in the held pass the button is still
        // down, and still no shot may come.
        frame(2);
        EXPECT_EQ(gun->shotCount, 0);
        // The held press is released only after the check, so it spans the whole closing and
        // sliding away of the card.
        if (heldOn)
            mouseUp(at.x, at.y);
        frame();
    }
    // A fresh press on the same face point, with no card up, fires once. This shows the block
    // belonged to the press and not to the point.
    mouseDown(face.x, face.y);
    frame();
    EXPECT_EQ(gun->shotCount, 1) << "a press in play fires";
    mouseUp(face.x, face.y);
}

// A press made while the game is paused, held as play comes back, fires
// nothing, even when the press before the pause fired.
TEST_F(HudInputTest, APressHeldFromThePauseIntoPlayNeverFires) {
    const zVec2i at(700, 200);
    cHud* hud = hudInPlay();
    cFixedGun* gun = player->gun;
    ASSERT_NE(gun, nullptr);
    mouseDown(at.x, at.y);
    frame();
    // The first press in play fires, which sets the baseline of 1.
    ASSERT_EQ(gun->shotCount, 1);
    // Escape pauses the game; the frame after it lets the HUD settle in statePaused.
    holdForAFrame({os::VK_ESCAPE});
    frame();
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePaused);
    mouseUp(at.x, at.y);
    frame();
    // This press begins during the pause. It is the one that must not fire after play resumes.
    mouseDown(at.x, at.y);
    frame();
    // A second Escape resumes play; two frames pass before the state is checked.
    holdForAFrame({os::VK_ESCAPE});
    frame(2);
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    // Long enough for the gun to reload many times over.
    frame(120);
    EXPECT_EQ(gun->shotCount, 1);
    mouseUp(at.x, at.y);
    frame();
    // After a release, a press that begins in play fires again, taking the count from 1 to 2.
    mouseDown(at.x, at.y);
    frame();
    EXPECT_EQ(gun->shotCount, 2) << "a press in play fires";
    mouseUp(at.x, at.y);
}

TEST_F(HudInputTest, QAndTheRightButtonCycleTheGunPowersOfTheLoadoutThatHaveAmmunition) {
    // The loadout holds minigun (100), rockets (5) and flamer (0). The flamer has no ammunition,
    // so the cycle runs cannon, minigun, rockets, back to cannon, and on to minigun.
    tank().dropSlots = {cPickupMenu::POWER_MINIGUN, cPickupMenu::POWER_ROCKETS, cPickupMenu::POWER_FLAMER};
    tank().itemCounts[cPickupMenu::POWER_MINIGUN] = 100;
    tank().itemCounts[cPickupMenu::POWER_ROCKETS] = 5;
    tank().itemCounts[cPickupMenu::POWER_FLAMER] = 0;
    cHud* hud = hudInPlay();
    ASSERT_EQ(player->gunIndex, cPlayerTank::GUN_CANNON);
    const int32_t expected[] = {cPlayerTank::GUN_MINIGUN, cPlayerTank::GUN_ROCKETS, cPlayerTank::GUN_CANNON,
                                cPlayerTank::GUN_MINIGUN};
    // Q and the right button alternate, which shows both advance the same cycle.
    bool byKey = true;
    for (int32_t gun : expected) {
        if (byKey) {
            holdForAFrame({'Q'});
        } else {
            // The right button is sent as raw window messages, with the point packed into lParam.
            send(os::WM_RBUTTONDOWN, os::MK_RBUTTON, os::makePointLParam(300, 300));
            frame();
            send(os::WM_RBUTTONUP, 0, os::makePointLParam(300, 300));
        }
        EXPECT_EQ(player->gunIndex, gun) << (byKey ? "Q" : "right button");
        byKey = !byKey;
        frame();
    }
    // The cycle ends on the minigun, so the minigun's slot is expected to be marked active.
    EXPECT_TRUE(hud->slotBar->powerSlot(cPickupMenu::POWER_MINIGUN).active) << "the fitted power's slot is framed";
}

TEST_F(HudInputTest, EscapePausesWithATankAndStartDoesNothingWithoutOne) {
    hudtest::ScriptedPad* pad = addPad();
    cHud* hud = hudInPlay();
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad);
    // The HUD's tank handle is cleared and the player is renamed, so the HUD cannot find the tank
    // again. START on the pad must then leave play running.
    hud->playerTank = nullptr;
    player->setName(u"NotThePlayer");
    pad->set(padInput::START, 1.0f);
    frame();
    pad->clear();
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad) << "no tank, no pause";

    // Restoring PLAYER_TANK_NAME lets the HUD look the tank up again within one frame.
    player->setName(cHud::PLAYER_TANK_NAME);
    frame();
    EXPECT_EQ(hud->playerTank.get(), player) << "found again by its name";
    holdForAFrame({os::VK_ESCAPE});
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePaused);
    // The pause is expected to sit at depth 1 on the HUD's state stack.
    EXPECT_EQ(hud->states.getStackDepth(), 1u);
}

TEST_F(HudInputTest, ThePadAndThePointerTakePlayOverFromEachOther) {
    hudtest::ScriptedPad* pad = addPad();
    cMouseRenderable* cursor = addCursor();
    // The cursor is placed at (100, 100) before play begins; the later moves are measured against
    // where it last stood.
    moveMouse(100, 100);
    frame();
    cHud* hud = hudInPlay();
    // With a pad attached, play starts in pad mode, showing the slot bar's button hints and, after
    // one more frame, hiding the cursor.
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad);
    EXPECT_TRUE(hud->slotBar->showButtonHints);
    frame();
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN);

    // The switch threshold is shown by its two sides: a 9-pixel move keeps pad play, while the
    // next move of 10 pixels hands play to the pointer.
    moveMouse(109, 100);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad) << "a 9-pixel move";
    moveMouse(119, 100);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse) << "a 10-pixel move";
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    EXPECT_FALSE(hud->slotBar->showButtonHints);

    // The right stick's threshold lies between 0.29 (ignored) and 0.31 (takes play back to the pad
    // and hides the cursor).
    pad->set(padInput::RIGHT_Y, 0.29f);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse) << "a stick at 0.29";
    pad->set(padInput::RIGHT_Y, 0.31f);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad) << "a stick at 0.31";
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN);
    pad->clear();

    // A driving key alone is enough to switch pad play back to mouse play.
    holdForAFrame({'S'});
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse) << "a driving key";
}

TEST_F(HudInputTest, AStickGivesNoThrottleUpToHalfDeflectionThenRisesToFull) {
    cHud* hud = hudInPlay();
    const struct {
        zVec2f stick;
        float heading;
        float throttle;
    } cases[] = {
        {zVec2f(0.4f, 0.0f), Z_PI / 2, 0.0f},
        {zVec2f(0.0f, 0.75f), Z_PI, 0.5f},
        {zVec2f(-1.0f, 0.0f), 3 * Z_PI / 2, 1.0f},
    };
    for (const auto& c : cases) {
        // applyTankInput is called directly, with no frame. The heading follows the stick at any
        // deflection (x right gives Z_PI/2, y positive gives Z_PI, x left gives 3*Z_PI/2).
        // Throttle stays 0 up to a magnitude of 0.5 and then rises to 1: 0.4 gives 0, 0.75 gives
        // 0.5, 1 gives 1.
        hud->input().applyTankInput(c.stick, zVec2f(), false, false);
        EXPECT_NEAR(player->targetAngle, c.heading, 1e-5f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(player->throttle, c.throttle, 1e-5f) << c.stick.x << ", " << c.stick.y;
    }

    // In steeringMode 1 the stick vector is not turned into a heading. It is stored raw as
    // steerInput 0.25 and throttleInput -0.5, with driveInputPending set; the throttle of 0.7 set
    // beforehand is left for the tank to handle.
    gPlayerStats->controls->steeringMode = 1;
    player->throttle = 0.7f;
    hud->input().applyTankInput(zVec2f(0.25f, -0.5f), zVec2f(), false, false);
    EXPECT_TRUE(player->driveInputPending) << "direct steering hands the vector over";
    EXPECT_EQ(player->steerInput, 0.25f);
    EXPECT_EQ(player->throttleInput, -0.5f);
}

TEST_F(HudInputTest, AimAssistTurnsTheAimOntoTheBestEnemyUnitInSight) {
    cHud* hud = hudInPlay();
    const zVec2f origin = player->getPosition();
    const auto along = [&](float degrees, float distance) {
        const float angle = degrees * kDegree;
        // (sin, -cos) makes 0 degrees point up and 90 degrees point along +x, matching the
        // headings used above.
        return origin + zVec2f(std::sin(angle), -std::cos(angle)) * distance;
    };
    std::vector<zWorld2Obj*> placed;
    // Each placed object gets a static rigid body whose one shape is in the given collision group.
    // The object goes onto the main layer and is recorded so the case can delete it afterwards.
    const auto add = [&](zWorld2Obj* object, const zVec2f& at, zCollisionFixture2* shape, int32_t group) {
        object->setPosition(at);
        shape->setGroup(group);
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(shape);
        object->addComponent(body);
        app->main->addObject(object);
        placed.push_back(object);
    };
    const auto enemy = [&](const zVec2f& at, int32_t team = cVorlashObject::TEAM_ENEMY, bool unit = true) {
        add(new Round(team, unit), at, new zCollisionSphere2(0.5f), GROUP_GROUND_OTHER);
    };
    // The aim is 93 degrees, so a target at 90 degrees is 3 degrees off it and one at 75 degrees
    // is 18 degrees off.
    const float aim = 93.0f * kDegree;
    const struct {
        const char* name;
        std::function<void()> build;
        float expected;
    } cases[] = {
        {"15 units ahead beats 5 units 15 degrees off",
         [&] {
             enemy(along(90, 15));
             enemy(along(75, 5));
         },
         Z_PI / 2},
        {"the nearer one alone", [&] { enemy(along(75, 5)); }, 75 * kDegree},
        {"behind a wall",
         [&] {
             enemy(along(90, 12));
             add(new zWorld2Obj(), along(90, 6), new zCollisionBox2(zVec2f(0.5f, 3.0f)), GROUP_LEVEL_COLLISION);
         },
         aim},
        {"outside the cone", [&] { enemy(along(70, 6)); }, aim},
        {"out of reach", [&] { enemy(along(90, 16.5f)); }, aim},
        {"of the player's side", [&] { enemy(along(90, 6), cVorlashObject::TEAM_PLAYER); }, aim},
        {"not a unit", [&] { enemy(along(90, 6), cVorlashObject::TEAM_ENEMY, false); }, aim},
    };
    // The cases show the limits: a target 18 degrees off is taken when alone but loses to one 3
    // degrees off that is farther away. 23 degrees off is outside the cone, 15 units is in reach
    // while 16.5 is not, and a wall in the group of level collision between the tank and the
    // target cancels the assist.
    for (const auto& c : cases) {
        c.build();
        EXPECT_NEAR(hud->input().aimAssistAngle(aim), c.expected, 1e-4f) << c.name;
        for (zWorld2Obj* object : placed)
            object->deleteObject();
        placed.clear();
        // The frame lets the deletions take effect before the next case builds its objects.
        frame();
    }
    // With strength 0, a target that would qualify (6 units away, 3 degrees off) still leaves the
    // aim unchanged.
    hud->input().setAimAssist(0.0f);
    enemy(along(90, 6));
    EXPECT_EQ(hud->input().aimAssistAngle(aim), aim) << "no strength, no assist";
}

TEST_F(HudInputTest, PadPlayFiresOnTheShoulderOrTheTriggerAndAimsWithTheRightStick) {
    hudtest::ScriptedPad* pad = addPad();
    cHud* hud = hudInPlay();
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad);
    cFixedGun* gun = player->gun;
    ASSERT_NE(gun, nullptr);
    // The right stick full left aims the gun at 3*Z_PI/2, and the left stick full up drives at
    // heading 0 with full throttle. No shot is fired without a trigger or shoulder press.
    pad->set(padInput::RIGHT_X, -1.0f);
    pad->set(padInput::LEFT_Y, -1.0f);
    frame();
    EXPECT_NEAR(gun->targetAngle, 3 * Z_PI / 2, 1e-5f);
    EXPECT_NEAR(player->targetAngle, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(player->throttle, 1.0f);
    EXPECT_EQ(gun->shotCount, 0);
    // A trigger at only 0.2 is enough to fire.
    pad->set(padInput::RIGHT_TRIGGER, 0.2f);
    frame();
    EXPECT_EQ(gun->shotCount, 1) << "the trigger";
    pad->clear();
    frame();
    // Clearing the pad releases the trigger. Zeroing reloadTimer removes the wait after the first
    // shot, so the shoulder press alone decides the second.
    gun->reloadTimer = 0.0f;
    pad->set(padInput::RIGHT_SHOULDER, 1.0f);
    frame();
    EXPECT_EQ(gun->shotCount, 2) << "the shoulder button";
}

} // namespace
