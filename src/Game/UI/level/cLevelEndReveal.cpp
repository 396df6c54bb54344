// The level-end menu's reveal: labels and rows in two timed phases, and the
// click that hurries what is left.

#include "Game/UI/level/cLevelEndMenu.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "audio/zAudioSystem.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"

#include <algorithm>
#include <string>

namespace {

// The mixer channel outside every layer that the count-up ticks use.
constexpr uint32_t kCountSoundChannel = 1;
const zString kPlus = u"Plus";

zString numbered(const char16_t* stem, int32_t n) { return stem + toWide(std::to_string(n)); }

// How far the row's animation has got, 0 to 1 (past 1 once over time).
float progress(const cLevelEndMenu::ResultRow& row) {
    return row.duration > 0.0f ? 1.0f - row.remaining / row.duration : 1.0f;
}

} // namespace

// Only ticks do work. After a click the reveal phase drops to 0, which is where skipOnClick has
// moved every label and row, so the next ticks run them all together.
int32_t cLevelEndMenu::stateRevealLabels(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    if (skipOnClick()) {
        m_revealPhase = 0;
        return 0;
    }
    if (revealLabels(m_step))
        stateMachine.setState(menuState(&cLevelEndMenu::stateRevealRows));
    return 0;
}

// Only labels of the current phase count down. Labels of another phase that are still waiting are
// neither advanced nor counted as unfinished, so a phase ends once its own labels have started and
// stopped playing.
bool cLevelEndMenu::revealLabels(float dt) {
    bool finished = true;
    for (LabelEntry& label : labels) {
        if (label.delay > 0.0f && label.phase == m_revealPhase) {
            label.delay -= dt;
            // A piece that starts after a click plays at the hurried speed.
            if (label.delay <= 0.0f && label.player)
                label.player->start(false, m_hurried ? SKIP_SPEED : REVEAL_SPEED);
            finished = false;
        } else if (label.delay <= 0.0f && label.player && label.player->isPlaying()) {
            finished = false;
        }
    }
    return finished;
}

int32_t cLevelEndMenu::stateRevealRows(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        setMouseCursorMode(cMouseRenderable::MODE_POINTER);
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    if (skipOnClick()) {
        stateMachine.setState(menuState(&cLevelEndMenu::stateRevealLabels));
        return 0;
    }
    if (!revealRows(m_step))
        return 0;
    // The order runs labels of phase 1, rows of phase 1, labels and rows of phase 0, then the
    // running state.
    if (m_revealPhase == 1) {
        m_revealPhase = 0;
        stateMachine.setState(menuState(&cLevelEndMenu::stateRevealLabels));
    } else {
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}

bool cLevelEndMenu::revealRows(float dt) {
    bool finished = true;
    for (ResultRow& row : rows) {
        if (row.phase != m_revealPhase)
            continue;
        if (row.delay > 0.0f) {
            // The delay is clamped at zero and the leftover time is not carried into the count: a
            // 0.3 s delay with a 0.5 s step starts counting on the next update.
            row.delay = std::max(0.0f, row.delay - dt);
            finished = false;
        } else if (row.remaining > 0.0f) {
            row.remaining -= dt;
            // revealRow sees the remaining time before it is clamped, so progress can pass 1 on
            // the last step.
            revealRow(row);
            row.remaining = std::max(0.0f, row.remaining);
            finished = false;
        }
    }
    return finished;
}

void cLevelEndMenu::revealRow(ResultRow& row) {
    switch (row.kind) {
    case ResultRow::PRIMARY:
        showElement(row.done ? u"PrimaryTick" : u"PrimaryCross");
        break;
    case ResultRow::SECONDARY:
        // Still done without a secondary objective (the stars say "Plus"), but with no mark.
        if (hasSecondaryObjective)
            showElement(row.done ? u"SecondaryTick" : u"SecondaryCross");
        break;
    case ResultRow::INTEL: {
        // With value 4 at half progress, 1.5 truncates to 1; adding one shows Intel1 and Intel2.
        // At most MAX_INTEL are shown.
        const int32_t shown = std::min(MAX_INTEL, (int32_t)(progress(row) * (float)(row.value - 1)) + 1);
        for (int32_t i = 1; i <= shown; ++i)
            showElement(numbered(u"Intel", i));
        break;
    }
    case ResultRow::DIFFICULTY: {
        // The silver star shows from the start of the count. The gold one shows once progress *
        // (value - 1) reaches 1, for example at the end of a count of value 2.
        const int32_t stars = (int32_t)(progress(row) * (float)(row.value - 1));
        // This reads the row at index SECONDARY, so the rows must be kept in the order of Kind.
        const bool plus = rows.size() > ResultRow::SECONDARY && rows[ResultRow::SECONDARY].done;
        const zString suffix = plus ? kPlus : zString();
        if (stars >= 0)
            showElement(zString(u"SilverStar") + suffix);
        if (stars >= 1)
            showElement(zString(u"GoldStar") + suffix);
        break;
    }
    case ResultRow::GOLD:
    case ResultRow::STARS:
    case ResultRow::EXTRA_LIFE:
        if (row.kind == ResultRow::EXTRA_LIFE && lifeGained)
            showElement(u"GainLife");
        // The count-ups tick while they run, in their first part only.
        m_tickSoundTimer -= m_step;
        if (m_tickSoundTimer <= 0.0f && progress(row) <= TICK_SOUND_END) {
            const cSoundList* sounds = gLevelResources ? &gLevelResources->goldPickupSounds : nullptr;
            if (sounds && !sounds->empty())
                playUiSound(kCountSoundChannel, sounds->front(), 1.0f, 1.0f, false);
            m_tickSoundTimer = m_tickSoundInterval;
        }
        break;
    default:
        break;
    }
}

// Calling this on every update is harmless: an element that is missing or already visible is left
// alone, so each piece plays once.
void cLevelEndMenu::showElement(const zString& name) {
    auto found = m_elements.find(name);
    cGlaControllerSceneElement* element = found == m_elements.end() ? nullptr : found->second;
    if (!element || element->visible)
        return;
    element->visible = true;
    menuElements::playOnce(element, REVEAL_SPEED);
}

void cLevelEndMenu::settlePieces() {
    for (cGlaControllerSceneElement* piece : scene->getSubScenes()) {
        cGlaControllerScene* nested = piece->getSceneController();
        const cGlaSceneState* state = nested ? nested->getState() : nullptr;
        // A piece that played to its end stands past its last frame.
        if (state && !nested->isPlaying() && nested->getFrame() >= state->frameCount)
            nested->setFrame(state->frameCount - 1);
    }
}

bool cLevelEndMenu::skipOnClick() {
    const zEngine* engine = zEngine::getInstance();
    const int32_t pressed = engine ? engine->getFirstPressedMouseButton() : NO_MOUSE_BUTTON;
    // Only a change of the first pressed button counts, so a held button hurries the reveal once;
    // a release resets it for the next press.
    if (pressed == m_lastMouseButton)
        return false;
    if (pressed == NO_MOUSE_BUTTON) {
        m_lastMouseButton = NO_MOUSE_BUTTON;
        return false;
    }
    // Every delay and remaining time is capped at SKIP_DELAY and moved to phase 0, so everything
    // left ends within about one update; pieces already playing speed up too.
    for (LabelEntry& label : labels) {
        label.delay = std::min(label.delay, SKIP_DELAY);
        label.phase = 0;
        if (label.player)
            label.player->setSpeed(SKIP_SPEED);
    }
    for (ResultRow& row : rows) {
        row.delay = std::min(row.delay, SKIP_DELAY);
        row.remaining = std::min(row.remaining, SKIP_DELAY);
        row.phase = 0;
    }
    m_lastMouseButton = pressed;
    m_hurried = true;
    return true;
}
