/*
 * Shows the countdown panel of a timed objective from the HUD's timer scene. Construction places
 * it one panel height above the screen's top centre; each update eases it down into view over one
 * second of steps. On arrival, the update sets the objective's timerRunning. Every update also
 * writes the objective's time left as a clock and fades the "flash" sprite, relighting it at full
 * white on marked whole seconds.
 */
#include "Game/UI/hud/cObjectiveTimer.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/hud/cObjectiveEntry.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"

Z_DEFINE_CLASS(cObjectiveTimer, zGlaAnimRenderable)

const char16_t* const cObjectiveTimer::TEXT_ELEMENT = u"Text";
const char16_t* const cObjectiveTimer::FLASH_ELEMENT = u"flash";

namespace {

// The flash marks these whole seconds left above the every-second range.
bool flashesAt(int32_t seconds) {
    // For example, 30, 20 and 15 flash, while 25 does not. Every second at or below
    // FLASH_EVERY_SECOND_FROM flashes, and so does every negative second.
    constexpr int32_t kFirstFlash = 30;
    return seconds <= kFirstFlash &&
           (seconds == 30 || seconds == 20 || seconds == 15 || seconds <= cObjectiveTimer::FLASH_EVERY_SECOND_FROM);
}

cGlaSceneState* timerState() {
    const cGlaScene* scene = gHudResources ? gHudResources->objectiveTimerScene : nullptr;
    // Uses the first state of the scene. Without a scene or states, the timer has no controller
    // and draws nothing.
    return scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
}

} // namespace

cObjectiveTimer::cObjectiveTimer(cObjective* objective) : objective(objective) {
    // Removes the update handlers already on this object before adding the single one below.
    deleteEventHandlers(this, zEventUpdate::getStaticClass());
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cObjectiveTimer, zEventUpdate>(this, &cObjectiveTimer::onUpdate)));
    cGlaSceneState* state = timerState();
    setState(state);
    if (cGlaControllerScene* player = getCurrentController()) {
        // Both elements are looked up once here. Either may be missing, and each use checks for
        // null.
        textBox = player->findElementAs<cGlaControllerTextBox>(TEXT_ELEMENT);
        flash = player->findElementAs<cGlaControllerSprite>(FLASH_ELEMENT);
    }
    if (state)
        stateHeight = state->bounds.maxY - state->bounds.minY;
    if (textBox) {
        textBox->setFont(gCommonResources ? gCommonResources->fontTypewriter24 : nullptr);
        // Starts empty; the first update writes the clock.
        textBox->setText(zString());
    }
    setSortLayer(SORT_LAYER);
    const zEngine* engine = zEngine::getInstance();
    const float screenWidth = engine ? (float)engine->getScreenWidth() : 0.0f;
    // A starting y of -stateHeight puts the panel one full height above its resting place. With a
    // 60-high state, the panel moves from -60 to 0.
    setOffset(screenWidth * 0.5f, -stateHeight);
    markChanged();
    // The start is read back from getOffset, and the end is the same x, one state height lower.
    startX = getOffset().x;
    startY = getOffset().y;
    endX = startX;
    endY = startY + stateHeight;
}

void cObjectiveTimer::onUpdate(zEventUpdate* event) {
    // Without an objective the panel neither slides nor updates.
    if (!objective)
        return;
    const float remaining = objective->timerLimit - objective->timerElapsed;
    // Any float the objective holds, held to the int range (NaN as 0).
    const int32_t seconds = truncateToInt(remaining);
    // The order matters: the fade runs before the trigger, so a flash started this update shows at
    // full alpha rather than already dimmed.
    slide(event->timeStep);
    fadeFlash();
    triggerFlash(seconds);
    if (textBox)
        textBox->setText(cObjectiveEntry::formatClock(remaining));
}

void cObjectiveTimer::slide(float dt) {
    if (progress >= 1.0f)
        return;
    progress += dt;
    if (progress >= 1.0f) {
        progress = 1.0f;
        // The objective's timer is marked running only once the panel has finished sliding in.
        objective->timerRunning = true;
    }
    // The uniform Catmull-Rom curve through the two points with each end
    // doubled: it eases out of the start and into the end.
    const float p = progress;
    // s(0) = 0, s(0.5) = 0.25 + 0.375 - 0.125 = 0.5, and s(1) = 0.5 + 1.5 - 1 = 1.
    const float s = 0.5f * p + 1.5f * p * p - p * p * p;
    const zVec2f place(startX + (endX - startX) * s, startY + (endY - startY) * s);
    // The offset is set and marked changed only when the position actually moves.
    if (place != getOffset()) {
        setOffset(place.x, place.y);
        markChanged();
    }
}

void cObjectiveTimer::fadeFlash() {
    if (!flash || flash->colour.a == 0)
        return;
    // Each update subtracts FLASH_FADE from the alpha, stopping at 0 rather than wrapping.
    const uint8_t alpha = flash->colour.a > FLASH_FADE ? (uint8_t)(flash->colour.a - FLASH_FADE) : 0;
    flash->colour = zRGBA(255, 255, 255, alpha);
}

void cObjectiveTimer::triggerFlash(int32_t seconds) {
    // A flash starts only when the whole second changes, so a marked second relights the flash
    // once, not on every frame within that second.
    if (seconds != lastSeconds && flash && flashesAt(seconds))
        flash->colour = zRGBA(255, 255, 255, 255);
    lastSeconds = seconds;
}
