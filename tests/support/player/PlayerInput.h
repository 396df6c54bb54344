#pragma once
// The test player's hands: keys, pointer and left button sent to the game
// as the window's messages, through the platform's window procedure, so the
// engine and the HUD see them exactly as a player's. Remembers what it holds
// and sends only changes.

#include "core/math/zVec2f.h"

#include <cstdint>

class zPlatformWin;

namespace testplayer {

class PlayerInput {
public:
    explicit PlayerInput(zPlatformWin& platform) : m_platform(platform) {}

    // Holds the keys of the steering direction nearest the vector (x right,
    // y down; the length does not count); a zero vector lets go of them.
    void steer(const zVec2f& direction);
    void movePointer(const zVec2f& screenPoint);
    void holdButton(bool down);
    // Presses and lets go of a key within the next engine step.
    void tapKey(uint32_t virtualKey);
    // Every key and the button let go.
    void releaseAll();

    bool buttonHeld() const { return m_button; }
    const zVec2f& pointer() const { return m_pointer; }

private:
    void setKey(int index, bool down);

    zPlatformWin& m_platform;
    bool m_keys[4] = {false, false, false, false}; // W, A, S, D
    bool m_button = false;
    zVec2f m_pointer;
};

} // namespace testplayer
