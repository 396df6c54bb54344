#pragma once
// The HUD's input part: reads the keyboard, the mouse and the game pad,
// decides which device wants play, hands drive, aim and trigger to the
// player tank, and turns the pad's aim onto enemies (aim assist). Owned by
// the HUD, which it serves; it reads the tank the HUD has found.

#include "Game/UI/cKeyCodes.h"
#include "core/math/zMathUtil.h"
#include "core/math/zVec2f.h"

#include <cstdint>

class cHud;
class cVorlashObject;
class zJoystick;

class cHudInput {
public:
    // A stick pushed further than this hands play to the pad.
    static constexpr float PAD_TAKEOVER = 0.3f;
    // A mouse moved this many pixels in one step hands play to the pointer.
    static constexpr int32_t MOUSE_TAKEOVER_PIXELS = 10;
    // Aim assist: the cone (20 degrees) at full strength, the reach in world
    // units, the closeness weight, and the ray's collision group.
    static constexpr float AIM_ASSIST_CONE = degreesAsRadians(20.0f);
    static constexpr float AIM_ASSIST_REACH = 16.0f;
    static constexpr float AIM_ASSIST_CLOSENESS_WEIGHT = 0.5f;
    static constexpr int32_t LINE_OF_FIRE_GROUP = 9;

    // Takes the engine's active game controller, if any.
    explicit cHudInput(cHud& hud);
    cHudInput(const cHudInput&) = delete;
    cHudInput& operator=(const cHudInput&) = delete;

    // The drive vector steers the tank (x right, y down), the aim vector
    // turns its gun, fire pulls the gun's trigger once.
    void applyTankInput(const zVec2f& drive, const zVec2f& aim, bool fire, bool assist);
    // The aim angle turned onto the best enemy unit near the aim line, if any.
    float aimAssistAngle(float angle);
    // Nothing stands between the tank and the candidate.
    bool hasLineOfFire(const cVorlashObject& candidate);

    // The strength of the aim assist, 1 at first; 0 turns it off.
    float aimAssist() const { return m_aimAssist; }
    void setAimAssist(float strength) { m_aimAssist = strength; }
    // The game controller taken at construction; not owned.
    zJoystick* gamepad() const { return m_gamepad; }
    // The controller is a pad that plays; enabling it makes the engine poll it.
    bool hasPlayPad() const;
    void enablePad();

    // A stick of the play pad is pushed past the take-over.
    bool padWantsPlay() const;
    // A driving key or the left button was pressed, or the mouse moved far.
    bool pointerWantsPlay() const;

    // The left button is held by a press that began in play: a press that
    // begins elsewhere (on a card, a popup, a button of the HUD, before
    // play) never fires, however long it is held. Call once a play step;
    // inPlay tells whether a press made now is made in play.
    bool mouseFireHeld(bool inPlay);
    // Play begins again (after a pause, a drag, the briefing): the press
    // held now began elsewhere.
    void forgetFirePress() { m_firePressInPlay = false; }

    bool keyPressed(int32_t key) const;
    bool keyDown(int32_t key) const;
    bool padPressed(int32_t input) const;
    float padValue(int32_t input) const;
    // Start on the pad or Escape was pressed this step.
    bool pausePressed() const;
    // The keyboard's drive vector, normalised: D over A, S over W.
    zVec2f keyboardDrive() const;
    // The pointer and the pad's sticks, in screen pixels and -1..1.
    zVec2f mousePoint() const;
    zVec2f leftStick() const;
    zVec2f rightStick() const;
    // The tank's current gun's position, or the tank's own.
    zVec2f aimOrigin() const;

private:
    cHud& m_hud;
    float m_aimAssist = 1.0f;
    zJoystick* m_gamepad = nullptr;
    // The left button's press now held began in play.
    bool m_firePressInPlay = false;
};
