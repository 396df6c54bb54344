/*
 * Turns the test player's steering, pointer moves and clicks into window messages, passed to the
 * platform's window procedure with a null window. Key and button state is cached, so setKey and
 * holdButton send a message only on a change. releaseAll relies on this to send releases just for
 * what is held.
 */
#include "PlayerInput.h"

#include "os/osWindow.h"
#include "platform/zPlatformWin.h"

#include <cmath>

namespace testplayer {

namespace {

constexpr uint32_t kSteerKeys[4] = {'W', 'A', 'S', 'D'};
// Indices into kSteerKeys and m_keys, in the same W, A, S, D order.
enum { UP, LEFT, DOWN, RIGHT };
// A direction within this share of a unit step of an axis holds that axis's key:
// the sine of 22.5 degrees, so that the eight key directions split the circle evenly.
constexpr float kAxisShare = 0.38268343f;

} // namespace

void PlayerInput::setKey(int index, bool down) {
    if (m_keys[index] == down)
        return;
    m_keys[index] = down;
    m_platform.windowProc(nullptr, down ? os::WM_KEYDOWN : os::WM_KEYUP, kSteerKeys[index], 1);
}

void PlayerInput::steer(const zVec2f& direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const float x = length > 0.0f ? direction.x / length : 0.0f;
    const float y = length > 0.0f ? direction.y / length : 0.0f;
    // Each axis is tested on its own against the share, so a diagonal holds two keys: (1, -1)
    // normalises to (0.707, -0.707), beyond 0.383 on both axes, and holds W and D.
    setKey(UP, y < -kAxisShare);
    setKey(DOWN, y > kAxisShare);
    setKey(LEFT, x < -kAxisShare);
    setKey(RIGHT, x > kAxisShare);
}

void PlayerInput::movePointer(const zVec2f& screenPoint) {
    // The pointer is stored rounded, so a later button message reports the same pixel as the move.
    const int x = (int)std::lround(screenPoint.x);
    const int y = (int)std::lround(screenPoint.y);
    m_pointer = zVec2f((float)x, (float)y);
    // A move while the button is held carries MK_LBUTTON, so the receiver sees a drag.
    m_platform.windowProc(nullptr, os::WM_MOUSEMOVE, m_button ? (os::WPARAM)os::MK_LBUTTON : 0, os::makePointLParam(x, y));
}

void PlayerInput::holdButton(bool down) {
    if (m_button == down)
        return;
    m_button = down;
    m_platform.windowProc(nullptr, down ? os::WM_LBUTTONDOWN : os::WM_LBUTTONUP, down ? (os::WPARAM)os::MK_LBUTTON : 0,
                          os::makePointLParam((int)m_pointer.x, (int)m_pointer.y));
}

void PlayerInput::tapKey(uint32_t virtualKey) {
    // Down and up go back to back without touching m_keys, so tapping a steering key leaves what
    // steer holds unchanged.
    m_platform.windowProc(nullptr, os::WM_KEYDOWN, virtualKey, 1);
    m_platform.windowProc(nullptr, os::WM_KEYUP, virtualKey, 1);
}

void PlayerInput::releaseAll() {
    for (int key = 0; key < 4; ++key)
        setKey(key, false);
    holdButton(false);
}

} // namespace testplayer
