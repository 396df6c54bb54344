// The level select's strip in motion: arrow keys, drags and the pad move it;
// it glides, slows and eases onto the selected entry.

#include "Game/UI/frontend/cLevelSelectMenu.h"

#include "Game/UI/menu/cPadInput.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"

#include <algorithm>
#include <cmath>

namespace {

// The touch slot that drags the strip; a slot whose id is 0 counts as not touched.
constexpr int32_t kDragTouch = 0;
// Where the nearest entry's search starts.
constexpr float kFarAway = 1000000.0f;

} // namespace

// Walks from the first entry while entries stay unlocked, so flags unlocked, unlocked, locked,
// unlocked give 1. An unlocked entry after the first locked one never extends the reach, and an
// empty list gives 0.
int32_t cLevelSelectMenu::getReach() const {
    int32_t reach = 0;
    for (size_t i = 0; i < m_levelEntries.size() && m_levelEntries[i].unlocked; ++i)
        reach = (int32_t)i;
    return reach;
}

// Runs in a fixed order: key impulses, clamping the offset, picking the entry nearest the centre,
// then dragging, easing or coasting, and last moving by the velocity and damping it.
void cLevelSelectMenu::updateScroll(float dt) {
    const zEngine* engine = zEngine::getInstance();
    if (engine && engine->isKeyPressed(keyCode::LEFT))
        addImpulse(SCROLL_IMPULSE);
    if (engine && engine->isKeyPressed(keyCode::RIGHT))
        addImpulse(-SCROLL_IMPULSE);

    if (!m_levelEntries.empty()) {
        // An entry sits at the centre when the offset is minus its x, so the offset stays between
        // 0 (first entry) and minus the reach's x. With the reach at x = 300 it is held in [-300,
        // 0], and entries beyond the reach cannot be scrolled to.
        const float farthest = -m_levelEntries[(size_t)getReach()].x;
        m_scrollOffset.x = std::max(std::min(0.0f, m_scrollOffset.x), farthest);

        int32_t nearest = 0;
        float best = kFarAway;
        for (size_t i = 0; i < m_levelEntries.size(); ++i) {
            // The comparison is strict, so on a tie the lower index wins.
            const float distance = std::fabs(m_levelEntries[i].x + m_scrollOffset.x);
            if (distance < best) {
                best = distance;
                nearest = (int32_t)i;
            }
        }
        // An entry chosen by its button or the pad keeps the selection while
        // the strip eases onto it.
        if (nearest != selectedLevel && !m_easingToChoice)
            setSelected(nearest);
    }

    const bool touched = engine && engine->getTouch(kDragTouch).id != 0;
    if (touched) {
        m_easingToChoice = false;
        dragStrip();
    } else if (std::fabs(m_scrollVelocity.x) < EASE_SPEED) {
        m_dragDistance = 0.0f;
        m_lastTouch = zVec2f();
        const float target = m_levelEntries.empty() ? 0.0f : -m_levelEntries[(size_t)selectedLevel].x;
        const float gap = target - m_scrollOffset.x;
        if (std::fabs(gap) < SNAP_DISTANCE) {
            m_scrollVelocity.x = 0.0f;
            m_dragging = false;
            m_scrollOffset.x = target;
            m_easingToChoice = false;
        } else {
            m_scrollVelocity.x = EASE_GAIN * gap;
        }
    } else {
        // A fast glide only resets the drag bookkeeping and keeps decaying.
        m_dragDistance = 0.0f;
        m_lastTouch = zVec2f();
    }

    // The damping is applied once per call, not scaled by dt.
    m_scrollOffset.x += m_scrollVelocity.x * dt;
    m_scrollVelocity.x *= SCROLL_DAMPING;
}

// The touch is made menu-local by subtracting the menu's offset. A last touch of (0, 0) means no
// earlier sample, which updateScroll restores on release.
void cLevelSelectMenu::dragStrip() {
    const zTouch touch = zEngine::getInstance()->getTouch(kDragTouch);
    const zVec2f at((float)touch.x - getOffset().x, (float)touch.y - getOffset().y);
    if (m_lastTouch.x == 0.0f && m_lastTouch.y == 0.0f)
        m_lastTouch = at;
    const float dx = at.x - m_lastTouch.x;
    m_dragDistance += std::fabs(dx);
    const auto* area = scene ? scene->findRectangle(u"ScrollArea") : nullptr;
    // ScrollArea's scale is its full size around its centre position. A touch inside it becomes a
    // drag once it has moved more than 5 px in total.
    if (area) {
        const float halfWidth = area->scaleX * 0.5f;
        const float halfHeight = area->scaleY * 0.5f;
        const bool inside = at.x >= area->positionX - halfWidth && at.x <= area->positionX + halfWidth &&
                            at.y >= area->positionY - halfHeight && at.y <= area->positionY + halfHeight;
        if (inside) {
            if (m_dragDistance > DRAG_THRESHOLD)
                m_dragging = true;
            m_lastTouch = at;
        }
    }
    // Once set, dragging stays on even if the touch leaves the area, until the snap clears it. A
    // move of 4 px adds 6 × 4 = 24 px/s.
    if (m_dragging) {
        m_scrollVelocity.x += m_dragScale * dx;
        m_lastTouch = at;
    }
}

void cLevelSelectMenu::addImpulse(float velocity) {
    m_scrollVelocity.x += velocity;
    // Ending the easing lets the nearest-entry rule change the selection again.
    m_easingToChoice = false;
}

// ---- Pad ----------------------------------------------------------------------

int32_t cLevelSelectMenu::stickTarget() {
    const int32_t count = (int32_t)m_levelEntries.size();
    if (count == 0 || !pad)
        return -1;
    int32_t target = -1;
    const float x = pad->getLeftStickX();
    // Each axis fires once per push past 0.5 and again only after it falls back below the
    // threshold. If both axes fire in one call, the y target wins.
    if (std::fabs(x) < STICK_THRESHOLD) {
        m_stickXLatched = false;
    } else if (!m_stickXLatched) {
        m_stickXLatched = true;
        // Sideways steps wrap: with 5 entries, right from 4 gives 0 and left from 0 gives 4.
        target = x > 0.0f ? (selectedLevel + 1) % count : (selectedLevel + count - 1) % count;
    }
    const float y = pad->getLeftStickY();
    if (std::fabs(y) < STICK_THRESHOLD) {
        m_stickYLatched = false;
    } else if (!m_stickYLatched) {
        m_stickYLatched = true;
        if (y > 0.0f) {
            target = selectedLevel + 2;
            if (target >= count)
                target = target % 2 == 1 ? 1 : 0;
        } else {
            target = selectedLevel - 2;
            if (target < 0)
                target = selectedLevel == 0 ? (count % 2 == 1 ? count - 1 : count - 2) : count - 2;
        }
        // Keeps a single entry at index 0.
        target = std::clamp(target, 0, count - 1);
    }
    return target;
}

void cLevelSelectMenu::onGamepad() {
    if (!pad)
        return;
    const int32_t target = stickTarget();
    if (target >= 0)
        stateMachine.setState(menuState(&cLevelSelectMenu::stateSelectLevel), target + 1);
    const bool start = padInput::wasPressed(*pad, padInput::A) || padInput::wasPressed(*pad, padInput::START);
    if (start) {
        // Start only works once an earlier call saw neither A nor START down, so a press still
        // held from the previous screen does not start a level, and it needs at least one entry.
        if (padArmed && !m_levelEntries.empty()) {
            stateMachine.setState(&cBaseMenu::stateLoading, LOADING_WITH_OBJECTIVES);
            stateMachine.pushState(menuState(&cLevelSelectMenu::statePlay), 0);
        }
    } else {
        padArmed = true;
    }
    if (padInput::wasPressed(*pad, padInput::B))
        stateMachine.setState(menuState(&cLevelSelectMenu::stateBackToMainMenu));
}
