#pragma once
// The HUD in play: the HUD fixture with the game's physics and a camera on
// the "Main" layer, the player tank there, a pad whose controls the test
// sets, a drop-slot power that notes what the HUD does with it (installed
// as the maker of every placed power), and a recorder of the events the
// HUD layer hears.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zEventHandlerT.h"
#include "os/osWindow.h"
#include "platform/zJoystickXBox.h"
#include "world2D/zWorld2Camera.h"

#include <string>
#include <vector>

namespace hudtest {

// A pad read like an XInput pad whose next values the test writes.
class ScriptedPad : public zJoystickXBox {
public:
    ScriptedPad() : zJoystickXBox(0) { m_connected = true; }
    void poll() override {
        if (!m_enabled)
            return;
        beginPoll();
        for (int i = 0; i < kInputCount; ++i)
            m_current[i] = next[i];
    }
    void set(int input, float value) { next[input] = value; }
    void clear() {
        for (float& value : next)
            value = 0.0f;
    }
    float next[kInputCount] = {};
};

// A placed power: notes its activation points and its commit and cancel.
class NotingPower : public zWorld2Obj, public cPlacedPower {
public:
    NotingPower(int32_t type, bool instant) : m_type(type), m_instant(instant) {}
    zWorld2Obj& getPowerObject() override { return *this; }
    int32_t getPowerType() const override { return m_type; }
    bool isUsed() const override { return used; }
    bool isCancelled() const override { return cancelled; }
    bool isInstant() const override { return m_instant; }
    void activateAt(const zVec2f& point) override { activations.push_back(point); }
    void commit() override { used = true; }
    void cancel() override { cancelled = true; }

    bool used = false;
    bool cancelled = false;
    std::vector<zVec2f> activations;

private:
    int32_t m_type;
    bool m_instant;
};

// The slot-bar events the HUD layer hears, in order, as "flash 2" and "off 3".
class PowerEventRecorder : public zWorld2Obj {
public:
    PowerEventRecorder() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<PowerEventRecorder, cEventFlashPickup>(this, &PowerEventRecorder::onFlash)));
        registerEventHandler(addEventHandler(new zEventHandlerT<PowerEventRecorder, cEventDeactivateFlashingPower>(
            this, &PowerEventRecorder::onOff)));
    }
    std::vector<std::string> heard;

private:
    void onFlash(cEventFlashPickup* event) { heard.push_back("flash " + std::to_string(event->powerType)); }
    void onOff(cEventDeactivateFlashingPower* event) { heard.push_back("off " + std::to_string(event->powerType)); }
};

class HudPlayFixture : public HudFixture {
protected:
    // World units per screen pixel on the "Main" layer's camera.
    static constexpr float kZoom = 32.0f;

    void SetUp() override {
        HudFixture::SetUp();
        if (HasFatalFailure())
            return;
        gPlayerStats->tutorialShown.fill(true);
        app->addLevelPhysics();
        mainCamera = app->addLevelCamera(kZoom, true);
        cDropSlotPowerTestSeam& makers = dropSlotPowerTestSeam();
        makers.createDropItemPower = [this](int32_t type) { return note(new NotingPower(type, false)); };
        makers.createGoodyPlaneAttack = [this](int32_t type) { return note(new NotingPower(type, true)); };
        makers.createMultiPower = [this](cPlayerTank&) {
            return note(new NotingPower(cPickupMenu::POWER_INVINCIBILITY, true));
        };
    }
    void TearDown() override {
        dropSlotPowerTestSeam() = cDropSlotPowerTestSeam();
        HudFixture::TearDown();
    }

    // The HUD past its briefing, in the play state the level start chose,
    // with the player tank at the position and a recorder in the HUD layer.
    cHud* hudInPlay(const zVec2f& tankAt = zVec2f(10.0f, 10.0f)) {
        player = app->addPlayerTank(tankAt, 0.0f, true);
        recorder = new PowerEventRecorder();
        app->hud->addObject(recorder);
        cHud* hud = addHud();
        if (auto* screen = static_cast<cLoadingScreen*>(hud->loadingScreen.get()))
            screen->onButton(u"Play");
        frame(2);
        return hud;
    }
    // A pad the engine reads, to be made before the HUD.
    ScriptedPad* addPad() {
        auto* made = new ScriptedPad();
        m_engine->addJoystick(made);
        return made;
    }
    NotingPower* note(NotingPower* power) {
        made.push_back(power);
        return power;
    }
    zVec2f toWorld(const zVec2f& screen) const { return mainCamera->screenToWorld(screen); }

    void mouseDown(int32_t x, int32_t y) {
        send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, os::makePointLParam(x, y));
    }
    void mouseUp(int32_t x, int32_t y) { send(os::WM_LBUTTONUP, 0, os::makePointLParam(x, y)); }

    zWorld2Camera* mainCamera = nullptr;
    cPlayerTank* player = nullptr;
    PowerEventRecorder* recorder = nullptr;
    std::vector<NotingPower*> made;
};

} // namespace hudtest
