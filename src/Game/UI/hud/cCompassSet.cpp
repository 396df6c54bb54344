/*
 * Runs the HUD's status cluster from a scene of the HUD set: health bar, lives, gold and intel
 * counters, an arrow toward the current objective, and a pause button. The constructor finds the
 * scene's elements by name and sets fonts and starting texts. Pickup and refresh events update the
 * counters and flash the matching icon. onUpdate colours and pulses the health bar, turns the
 * arrow and fades the flashes. handlePointer tracks one touch or the mouse on the button area, and
 * render draws the scene, once more additively while it is pressed.
 */
#include "Game/UI/hud/cCompassSet.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/cKeyCodes.h"
#include "Game/UI/hud/cHudResources.h"
#include "audio/zAudioSystem.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>
#include <limits>
#include <string>

Z_DEFINE_CLASS(cCompassSet, zRenderable2)

const char16_t* const cCompassSet::SCENE = u"CompassSet";
const char16_t* const cCompassSet::INTEL_ACHIEVEMENT = u"collect_all_intel_in_any_level";

namespace {
constexpr uint8_t kOpaque = 255;
constexpr int32_t kPulseDepth = 64;
constexpr float kPulseRate = 4.0f;
constexpr float kFullProgress = 100.0f;
constexpr uint32_t kButtonSoundGroup = 0;
// Highlight passes draw additively over the plain pass.
constexpr int32_t kBlendAdditive = BLEND_MODE_ADDITIVE;

// Green for no loss, orange for half lost, red for all lost; healthColour blends between
// neighbours.
const zRGBA kHealthColours[] = {zRGBA(0, 255, 0, 255), zRGBA(255, 127, 0, 255), zRGBA(255, 0, 0, 255)};
constexpr int32_t kLastHealthColour = 2;

zString decimal(int32_t value) { return zString(toWide(std::to_string(value))); }

void playRandom(const cSoundList& sounds) {
    if (sounds.empty())
        return;
    // Picks one sound by randomInt() modulo the list size; a null entry plays nothing.
    zSound* sound = sounds[(size_t)randomInt() % sounds.size()];
    if (sound)
        playUiSound(kButtonSoundGroup, sound, 1.0f, 1.0f, false);
}

void showElement(cGlaControllerElement* element, bool visible) {
    if (element)
        element->visible = visible;
}

void setAlpha(cGlaControllerSprite* sprite, float fraction) {
    // A fraction of 0.5 gives alpha 127.
    if (sprite)
        sprite->colour.a = (uint8_t)(int32_t)(fraction * 255.0f);
}

} // namespace

zString formatGold(const cPlayerStats& stats) {
    zString digits = decimal(stats.gold);
    zString result;
    // Groups the digits in threes from the right: "1234567" gives ",567", then ",234,567", leaving
    // "1" in front for "1,234,567".
    while (digits.size() > 3) {
        result = u"," + digits.substr(digits.size() - 3) + result;
        digits.erase(digits.size() - 3);
    }
    return digits + result;
}

cCompassSet::cCompassSet() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cCompassSet, zEventUpdate>(this, &cCompassSet::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cCompassSet, cEventIncrementIntelCount>(this, &cCompassSet::onIncrementIntel)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cCompassSet, cEventPickedUpCoins>(this, &cCompassSet::onPickedUpCoins)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cCompassSet, cEventIncrementLifeCount>(this, &cCompassSet::onIncrementLife)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cCompassSet, cEventRefreshStuff>(this, &cCompassSet::onRefreshStuff)));
    // Without the HUD set or the scene's first state there is no scene player; every lookup then
    // reports its name as missing and render draws nothing.
    if (cGlaSceneState* state = cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, SCENE))
        m_scenePlayer = std::make_unique<cGlaControllerScene>(nullptr, state);
    findElements();

    zFont* font = gCommonResources ? gCommonResources->fontCondensed : nullptr;
    if (moneyText) {
        moneyText->setFont(font);
        refreshGold();
    }
    if (intelText) {
        intelText->setText(zString());
        intelText->setFont(font);
    }
    // These icons stay hidden until a pickup or a refresh shows them.
    for (cGlaControllerSprite* hidden : {intelIcon, intelIconFlash, intelCountIcon, livesHeart, moneyDollar})
        showElement(hidden, false);
    if (livesText) {
        livesText->setFont(font);
        refreshLives();
    }
}

cCompassSet::~cCompassSet() = default;

template <typename Controller>
Controller* cCompassSet::findElement(const zString& name) {
    cGlaController* found = m_scenePlayer ? m_scenePlayer->findController(name) : nullptr;
    // A controller of another kind is treated like a missing one.
    if (!found || !found->isKindOf(Controller::getStaticClass())) {
        reportMissing(name);
        return nullptr;
    }
    return static_cast<Controller*>(found);
}

void cCompassSet::findElements() {
    arrow = findElement<cGlaControllerSceneElement>(u"arrow");
    arrowShadow = findElement<cGlaControllerSceneElement>(u"arrow-shadow");
    healthBar = findElement<cGlaControllerSprite>(u"health-bar");
    livesHeart = findElement<cGlaControllerSprite>(u"lives-heart");
    livesText = findElement<cGlaControllerTextBox>(u"lives-text");
    moneyDollar = findElement<cGlaControllerSprite>(u"money-dollar");
    moneyText = findElement<cGlaControllerTextBox>(u"money-text");
    intelIcon = findElement<cGlaControllerSprite>(u"intel-icon");
    intelIconFlash = findElement<cGlaControllerSprite>(u"intel-icon-flash");
    intelCountIcon = findElement<cGlaControllerSprite>(u"intel-count-icon");
    intelCountIconDone = findElement<cGlaControllerSprite>(u"intel-count-icon-done");
    intelText = findElement<cGlaControllerTextBox>(u"intel-text");
    // The pause button's area is the first rectangle of "active-rect"; without it activeRect keeps
    // its initial value.
    if (auto* rect = findElement<cGlaControllerRectangle>(u"active-rect"); rect && rect->getElement())
        activeRect = rect->getElement()->getRect(0);
    // The health bar draws only its region, whose right edge updateHealth sets to the health
    // ratio.
    if (healthBar)
        healthBar->hasRegion = true;
}

zVec2f cCompassSet::elementPosition(const zString& name) const {
    const cGlaController* element = m_scenePlayer ? m_scenePlayer->findController(name) : nullptr;
    if (!element) {
        reportMissing(name);
        return zVec2f();
    }
    return zVec2f(element->positionX, element->positionY);
}

void cCompassSet::reportMissing(const zString& name) const {
    // m_missingReported is filled even from const methods, so each name is logged at most once per
    // object.
    if (m_missingReported.insert(name).second)
        logText(u"Status cluster: the scene has no [" + name + u"]");
}

// ---- Update -------------------------------------------------------------------

zRGBA cCompassSet::healthColour(float lost) {
    if (lost >= 1.0f)
        return kHealthColours[kLastHealthColour];
    // From 0 up to 1, from picks the half (0 or 1) and the blend weight restarts in each half:
    // lost 0.75 gives from 1, to 2 and weight 0.5, halfway from orange to red.
    const int32_t from = (int32_t)(2.0f * lost);
    const int32_t to = from + 1 < kLastHealthColour ? from + 1 : kLastHealthColour;
    return zRGBA::lerp(kHealthColours[from], kHealthColours[to], (lost - 0.5f * (float)from) * 2.0f);
}

void cCompassSet::onUpdate(zEventUpdate* event) {
    const float timeStep = event->timeStep;
    // Button sounds, the lives text and the arrow update only while a player tank exists; the
    // health bar and the highlight fades update every time.
    if (gPlayerTank.get())
        playButtonSounds();
    updateHealth(timeStep);
    if (gPlayerTank.get()) {
        refreshLives();
        updateCompass();
    }
    fadeHighlights(timeStep);
}

void cCompassSet::playButtonSounds() {
    // Press and release sounds play on the edges of pressed, compared with its value at the
    // previous update.
    if (pressed && !m_wasPressed && gCommonResources)
        playRandom(gCommonResources->buttonPressSounds);
    if (!pressed && m_wasPressed && gCommonResources)
        playRandom(gCommonResources->buttonReleaseSounds);
    m_wasPressed = pressed;
}

void cCompassSet::updateHealth(float timeStep) {
    const cVorlashObject* tank = gPlayerTank.get();
    float ratio = 0.0f;
    if (tank && tank->maxHitPoints > 0.0f)
        ratio = tank->hitPoints / tank->maxHitPoints;
    // No tank counts as all health lost: a red bar at ratio 0.
    const float lost = tank ? 1.0f - ratio : 1.0f;
    zRGBA colour = healthColour(lost);
    // The pulse speeds up with the square of the loss: at half health it advances 0.25 x 4 = 1.0
    // per second, one full cycle a second.
    healthPulse += lost * lost * timeStep * kPulseRate;
    if (healthPulse >= 1.0f)
        healthPulse -= 1.0f;
    if (!healthBar)
        return;
    healthBar->regionRight = ratio;
    if (lost > 0.0f)
        colour.a = (uint8_t)(kOpaque - (int32_t)(kPulseDepth * std::sin(Z_PI * healthPulse)));
    else
        colour.a = healthBar->colour.a;
    healthBar->colour = colour;
}

void cCompassSet::updateCompass() {
    // Both arrows are hidden first and shown again only when a live target is found.
    showElement(arrow, false);
    showElement(arrowShadow, false);
    const cVorlashObject* tank = gPlayerTank.get();
    if (!tank || !gCurrentObjective)
        return;
    const cVorlashObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& target : gCurrentObjective->targets) {
        const cVorlashObject* candidate = target.get();
        if (!candidate || candidate->destroyed)
            continue;
        // The nearest target is chosen by vertical distance alone, ignoring x; of equal distances
        // the first wins.
        const float dy = std::fabs(candidate->getPosition().y - tank->getPosition().y);
        if (dy < best) {
            best = dy;
            nearest = candidate;
        }
    }
    if (!nearest)
        return;
    const zVec2f toward(nearest->getPosition().x - tank->getPosition().x,
                        nearest->getPosition().y - tank->getPosition().y);
    // Rather than jumping, the angle moves each update by COMPASS_EASE times the wrapped
    // difference toward the target's direction.
    compassAngle += wrapAngle(toward.angle() - compassAngle) * COMPASS_EASE;
    for (cGlaControllerSceneElement* pointerElement : {arrow, arrowShadow}) {
        if (!pointerElement)
            continue;
        pointerElement->rotation = compassAngle;
        pointerElement->visible = true;
    }
}

void cCompassSet::fadeHighlights(float timeStep) {
    const struct {
        float* timer;
        cGlaControllerSprite* icon;
    } highlights[] = {{&moneyFlash, moneyDollar}, {&m_livesFlash, livesHeart}, {&m_intelFlash, intelIconFlash}};
    for (const auto& highlight : highlights) {
        // A timer at or below zero is idle; a running one counts down by the step, setting the
        // icon's alpha to timer x 255 and hiding the icon when it runs out, so a flash lasts about
        // one second.
        if (*highlight.timer <= 0.0f)
            continue;
        *highlight.timer -= timeStep;
        if (*highlight.timer <= 0.0f)
            showElement(highlight.icon, false);
        else
            setAlpha(highlight.icon, *highlight.timer);
    }
    // The heart fades twice as fast.
    if (m_livesFlash > 0.0f)
        m_livesFlash -= timeStep;
}

// ---- Pickup events ------------------------------------------------------------

void cCompassSet::flash(cGlaControllerSprite* sprite) {
    if (!sprite)
        return;
    sprite->visible = true;
    sprite->colour.a = kOpaque;
}

void cCompassSet::refreshLives() {
    if (livesText && gPlayerStats)
        livesText->setText(decimal(gPlayerStats->lives));
}

void cCompassSet::refreshGold() {
    if (moneyText && gPlayerStats)
        moneyText->setText(formatGold(*gPlayerStats));
}

void cCompassSet::onPickedUpCoins(cEventPickedUpCoins* event) {
    if (!gPlayerStats)
        return;
    const int32_t amount = event->amount;
    if (amount > 0)
        gPlayerStats->addGold(amount);
    int32_t& runGold = gPlayerStats->getCurrentLevel()->runGold;
    // The run's total is added in 64 bits and clamped to the int32 range by saturateToInt32.
    runGold = saturateToInt32((int64_t)runGold + amount);
    refreshGold();
    flash(moneyDollar);
    // Restarts the one-second fade of the dollar icon.
    moneyFlash = 1.0f;
}

void cCompassSet::onIncrementLife(cEventIncrementLifeCount*) {
    if (!gPlayerStats)
        return;
    gPlayerStats->addLives(1);
    ++gPlayerStats->getCurrentLevel()->runLivesCollected;
    refreshLives();
    flash(livesHeart);
    m_livesFlash = 1.0f;
}

void cCompassSet::onIncrementIntel(cEventIncrementIntelCount*) {
    if (!gPlayerStats)
        return;
    cLevelRecord& run = *gPlayerStats->getCurrentLevel();
    ++run.runIntel;
    if (intelText)
        intelText->setText(decimal(run.runIntel));
    showElement(intelIcon, true);
    // Reaching ALL_INTEL pieces switches the count icon to its done variant.
    const bool all = run.runIntel >= ALL_INTEL;
    showElement(intelCountIcon, !all);
    showElement(intelCountIconDone, all);
    flash(intelIconFlash);
    m_intelFlash = 1.0f;
    zAchievementSystem* achievements = zAchievementSystem::getInstance();
    // Reached once all intel is collected; the event reports full progress of 100.
    if (achievements && run.runIntel > ALL_INTEL - 1) {
        zEventSetAchievement earned(INTEL_ACHIEVEMENT, kFullProgress);
        achievements->sendEvent(&earned);
    }
}

void cCompassSet::onRefreshStuff(cEventRefreshStuff* event) {
    // The flags are independent, so one event can refresh and flash both lives and gold.
    if (event->flags & cEventRefreshStuff::FLAG_LIVES) {
        refreshLives();
        flash(livesHeart);
        m_livesFlash = 1.0f;
    }
    if (event->flags & cEventRefreshStuff::FLAG_GOLD) {
        refreshGold();
        flash(moneyDollar);
        moneyFlash = 1.0f;
    }
}

// ---- Pause button -------------------------------------------------------------

bool cCompassSet::isInside(const zVec2f& point) const {
    const zVec2f local(point.x - getOffset().x, point.y - getOffset().y);
    // The point is made relative to the object's offset and tested against activeRect, edges
    // included.
    return local.x >= activeRect.minX && local.x <= activeRect.maxX && local.y >= activeRect.minY &&
           local.y <= activeRect.maxY;
}

void cCompassSet::sendPause() {
    // The pause event goes to the world object that owns this renderable; without one nothing is
    // sent.
    if (zWorld2Obj* owner = getWorldObj()) {
        cEventPauseGame pause;
        owner->sendEvent(&pause);
    }
}

bool cCompassSet::handlePointer() {
    const zEngine* engine = zEngine::getInstance();
    if (!engine)
        return false;
    const zVec2i mouse = engine->getMousePosition();
    const zVec2f mousePoint((float)mouse.x, (float)mouse.y);
    // While the mouse holds the button, pressed follows whether the cursor is inside; on release
    // the press ends and pause is sent only if the cursor is still inside.
    if (pointer == MOUSE_POINTER) {
        if (engine->isKeyDown(keyCode::MOUSE_LEFT)) {
            pressed = isInside(mousePoint);
            return true;
        }
        pressed = false;
        pointer = NO_POINTER;
        if (isInside(mousePoint))
            sendPause();
        return true;
    }
    if (pointer == NO_POINTER) {
        // Touch slots are checked before the mouse, and a press starts only when it begins inside
        // the button area; the first such slot takes the pointer.
        for (int32_t slot = 0; slot < TOUCH_SLOTS; ++slot) {
            const zVec2i touch = engine->getTouchPosition(slot);
            if (engine->isMouseButtonPressed(slot) && isInside(zVec2f((float)touch.x, (float)touch.y))) {
                pressed = true;
                pointer = slot;
                return true;
            }
        }
        if (engine->isKeyPressed(keyCode::MOUSE_LEFT) && isInside(mousePoint)) {
            pressed = true;
            pointer = MOUSE_POINTER;
            return true;
        }
        // False means the button did not take this input.
        return false;
    }
    if (pointer >= 0 && pointer < TOUCH_SLOTS) {
        const zVec2i touch = engine->getTouchPosition(pointer);
        const bool inside = isInside(zVec2f((float)touch.x, (float)touch.y));
        // While that touch is held, pressed follows whether it is inside, so sliding off drops the
        // highlight; lifting inside sends pause.
        if (engine->isMouseButtonDown(pointer)) {
            pressed = inside;
            return true;
        }
        pressed = false;
        if (inside)
            sendPause();
        pointer = NO_POINTER;
        return true;
    }
    return false;
}

// ---- Drawing ------------------------------------------------------------------

void cCompassSet::render(zGfx2D* gfx) {
    if (!m_scenePlayer)
        return;
    // The blend mode is saved before pushState and set back after popState, since the highlight
    // pass changes it.
    const int32_t blendMode = gfx->getBlendMode();
    gfx->pushState();
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    gfx->colour = getColour();
    m_scenePlayer->notifyChildControllersWithValue(gfx);
    // While the button is held, the scene is drawn a second time additively on top, keeping that
    // blend mode, which brightens it.
    if (pressed) {
        gfx->setBlendMode(kBlendAdditive);
        cGlaDrawContext highlight;
        highlight.renderer = gfx;
        highlight.keepBlendMode = true;
        m_scenePlayer->notifyChildControllers(highlight);
    }
    gfx->popState();
    gfx->setBlendMode(blendMode);
}
