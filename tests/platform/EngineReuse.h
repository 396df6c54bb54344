#pragma once
// For fixtures whose cases share one engine: the settings a case may change,
// noted when the engine is new and put back before the next case; the input
// a case left held, let go and settled; the mixer silenced; its pads unplugged.

#include "audio/zAudioSystem.h"
#include "core/math/zVec2f.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "platform/zJoystick.h"
#include "platform/zJoystickXBox.h"

#include <cstdint>
#include <typeinfo>

namespace enginetest {

// Engine updates that let released input pass from "released" to "up":
// the release, the touches the mouse emulation posts for it, one more.
constexpr int kSettlingUpdates = 3;
constexpr int kAbilityBits = 32;

class EngineSettings {
public:
    explicit EngineSettings(const zEngine& engine)
        : m_frameRate(engine.getFrameRate()), m_stepMode(engine.getStepMode()),
          m_abilities(engine.getAbilities()), m_atlasPacking(engine.getSpriteAtlasPacking()),
          m_displayScale(engine.getDisplayScaleX(), engine.getDisplayScaleY()),
          m_cursorVisible(engine.isCursorVisible()) {}

    void restore(zEngine& engine) const {
        engine.setFrameRate(m_frameRate);
        engine.setStepMode(m_stepMode);
        for (int bit = 0; bit < kAbilityBits; ++bit) {
            const uint32_t ability = 1u << bit;
            if ((engine.getAbilities() & ability) != (m_abilities & ability))
                engine.enableAbility(ability, (m_abilities & ability) != 0);
        }
        engine.setSpriteAtlasPacking(m_atlasPacking);
        engine.setDisplayScale(m_displayScale.x, m_displayScale.y);
        if (engine.isCursorVisible() != m_cursorVisible)
            engine.setCursorVisible(m_cursorVisible);
        // Input scale and offset, letter box: as the window's size asks.
        engine.updateScreenTarget();
    }

private:
    int32_t m_frameRate;
    int32_t m_stepMode;
    uint32_t m_abilities;
    bool m_atlasPacking;
    zVec2f m_displayScale;
    bool m_cursorVisible;
};

// Lets go of every key, button, touch and gesture still held, with the
// pointer back at the origin, and updates the engine until nothing reads as
// pressed or released. The application must cope with these updates.
inline void releaseInput(zEngine& engine) {
    for (int32_t code = 0; code < zEngine::KEY_COUNT; ++code)
        if (engine.isKeyDown(code))
            engine.postEvent(new zKeyEvent(code, false));
    for (int32_t slot = 0; slot < zEngine::TOUCH_SLOTS; ++slot) {
        const zTouch touch = engine.getTouch(slot);
        if (touch.id != 0)
            engine.postEvent(new zTouchEvent(touch.id, touch.x, touch.y, GESTURE_ENDED));
    }
    if (engine.isPanning())
        engine.postEvent(new zPanEvent(0.0f, 0.0f, 0.0f, 0.0f, GESTURE_ENDED));
    if (engine.isPinching())
        engine.postEvent(new zPinchEvent(0, 1.0f, GESTURE_ENDED));
    engine.postEvent(new zMouseButtonEvent(0, 0, 0, 0));
    for (int i = 0; i < kSettlingUpdates; ++i)
        engine.update();
}

// Every channel of the mixer silent, as a new mixer has them.
inline void stopChannels(zEngine& engine) {
    zAudioSystem* audio = engine.getAudioSystem();
    for (uint32_t i = 0; audio && i < audio->getChannelCount(); ++i)
        if (zAudioChannel* channel = audio->getChannel(i))
            channel->stop();
}

// The engine keeps every pad it is given. A pad the test drives by hand
// leaves play unplugged; answers false when a pad that reads a device is
// among them (it would plug itself in again on the next poll).
inline bool unplugPads(zEngine& engine) {
    struct Unplug : zJoystick {
        static void apply(zJoystick& pad) { pad.*(&Unplug::m_connected) = false; }
    };
    bool allUnplugged = true;
    for (zJoystick* pad : engine.getJoysticks()) {
        Unplug::apply(*pad);
        if (typeid(*pad) == typeid(zJoystickXBox))
            allUnplugged = false;
    }
    return allUnplugged;
}

} // namespace enginetest
