/*
 * The page of the options screen that edits the touch controls. It reads the player's control
 * settings into a table of rows and into toggle buttons, writes each change back and tells the
 * menu's layer with a controls-changed event. Its Reposition button enters a state where the two
 * stick sprites are dragged by touch within screen bounds; Finish saves their places and Cancel
 * restores the saved ones. Drawing puts the row texts and button labels over the scene, using row
 * geometry measured from placeholder rectangles once the scene exists.
 */
#include "Game/UI/options/cControlOptionsMenu.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cControlSettings.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "core/zStringMatch.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaTouchInput.h"
#include "render/zSprite.h"
#include "world2D/zWorld2Layer.h"

#include <string>

Z_DEFINE_CLASS(cControlOptionsMenu, cSubMenu)
Z_REGISTER_CLASS(cControlOptionsMenu, nullptr);

using namespace menuElements;

namespace {

// Element names in the page's scene; the toggle stem also prefixes the toggle actions that
// onButton receives.
const char16_t* const kScene = u"controlsMenu";
const char16_t* const kToggleStem = u"ToggleButton";
const char16_t* const kSwapButton = u"SwapSticksBtn";
const char16_t* const kRepositionButton = u"RepositionSticksBtn";
const char16_t* const kDefaultAllButton = u"DefaultAllBtn";
const char16_t* const kCancelButton = u"CancelBtn";
const char16_t* const kDefaultButton = u"DefaultBtn";
const char16_t* const kFinishButton = u"FinishBtn";
const char16_t* const kLeftStickSprite = u"LeftStick";
const char16_t* const kRightStickSprite = u"RightStick";
const char16_t* const kFirstRow = u"OptionTextPos1";
const char16_t* const kSecondRow = u"OptionTextPos2";
const char16_t* const kOnLabel = u"ButtonLabelPos1";
const char16_t* const kOffLabel = u"ButtonLabelPos2";

// Texts of the swap row: which stick drives and which shoots swaps with its setting.
const char16_t* const kDrive = u"DRIVE";
const char16_t* const kShoot = u"SHOOT";
const char16_t* const kOn = u"ON";
const char16_t* const kOff = u"OFF";
// Indexed by row; row i from 1 on belongs to toggle number i.
const char16_t* const kRowLabels[cControlOptionsMenu::ROW_COUNT] = {
    u"SWAP STICKS", u"ALWAYS SHOW STICKS", u"FLOATING STICKS", u"CLAMP STICKS", u"REMEMBER AIM DIRECTION"};
// The chosen value of a row reads in the pages' red; the other value, and
// the rows that cannot be changed now, in a muted brown that still reads
// on the page's paper. A label of a disabled button is a light grey on its
// grey face.
const zRGBA kUnchosenText(105, 96, 78, 255);
const zRGBA kDisabledLabel(200, 200, 190, 255);
// Rows that need floating sticks, and the toggle of floating sticks.
constexpr int32_t kFloatingRow = 2;
constexpr int32_t kClampRow = 3;
constexpr int32_t kAimRow = 4;

// The common resources' menu set; without it onWorldInitialise builds no scene and leaves the row
// geometry unset.
cGlaSet* sharedSet() { return gCommonResources ? gCommonResources->menuSet : nullptr; }

// numbered(kToggleStem, 3) gives "ToggleButton3".
zString numbered(const char16_t* stem, int32_t number) { return stem + toWide(std::to_string(number)); }

// The middle of the rectangle's right edge, where a row's label ends.
zVec2f rightEdgeOf(const cGlaControllerRectangle* area) {
    // The rectangle's position is treated as its centre, so half its width reaches the right edge:
    // a rectangle at (400, 200) that is 300 wide gives (550, 200).
    return positionOf(area) + zVec2f(sizeOf(area).x * 0.5f, 0.0f);
}

zVec2f spritePosition(const cGlaControllerSprite* sprite) {
    return sprite ? zVec2f(sprite->positionX, sprite->positionY) : zVec2f();
}

void placeSprite(cGlaControllerSprite* sprite, const zVec2f& at) {
    if (!sprite)
        return;
    sprite->positionX = at.x;
    sprite->positionY = at.y;
}

void setControlShown(cGlaControllerGuiObject* control, bool shown) {
    if (control)
        control->setVisible(shown);
}

} // namespace

// The parent is kept a second time with its own type, to hide and show the options screen around
// repositioning.
cControlOptionsMenu::cControlOptionsMenu(cOptionsMenu* parent) : cSubMenu(parent, sharedSet()) {
    m_optionsMenu = parent;
    dimParent = false;
    replaceHandler(this, &cControlOptionsMenu::onWorldInitialise);
    replaceHandler(this, &cControlOptionsMenu::onUpdate);
    // -1 means no touch owns the stick.
    leftStick.pointer = m_rightStick.pointer = -1;
    leftStick.dragging = m_rightStick.dragging = false;
    m_cancelRequested = false;
    m_settings = nullptr;
    // Each text the page draws uses this font through the pen in render.
    m_valueFont = gCommonResources ? gCommonResources->fontBold48 : nullptr;
    repositioning = false;
}

// ---- Handlers -----------------------------------------------------------------

void cControlOptionsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Layout is measured from the scene's rectangles: rows line up on their right edges, the on
    // and off labels sit at fixed offsets from a row's end, and each row lies one spacing further
    // than the one before.
    if (glaSet) {
        blueBackground = true;
        makeScene(kScene);
        moveTo(screenCentre());
        findElements();
        m_rowOrigin = rightEdgeOf(rectangle(scene.get(), kFirstRow));
        m_onLabelOffset = positionOf(rectangle(scene.get(), kOnLabel)) - m_rowOrigin;
        m_offLabelOffset = positionOf(rectangle(scene.get(), kOffLabel)) - m_rowOrigin;
        // Midway between the on and off labels, where the swap row's single "A / B" text is
        // centred.
        m_swapLabelOffset = m_onLabelOffset + (m_offLabelOffset - m_onLabelOffset) * 0.5f;
        m_rowSpacing = rightEdgeOf(rectangle(scene.get(), kSecondRow)) - m_rowOrigin;
    }
    // Runs even without a scene, so the rows and settings are ready and other objects hear the
    // settings once.
    refresh();
    sendChanged();
    // Called last, so the offset from moveTo above is what the sub menu records against its
    // parent.
    cSubMenu::eventWorldInitialise(event);
}

void cControlOptionsMenu::findElements() {
    // Toggle number i + 1 goes into slot i; getToggle turns a 1-based number back into this slot.
    for (int32_t i = 0; i < TOGGLE_COUNT; ++i)
        m_toggles[i] = toggle(scene.get(), numbered(kToggleStem, i + 1));
    m_swapButton = button(scene.get(), kSwapButton);
    m_repositionButton = button(scene.get(), kRepositionButton);
    m_defaultAllButton = button(scene.get(), kDefaultAllButton);
    m_cancelButton = button(scene.get(), kCancelButton);
    m_defaultButton = button(scene.get(), kDefaultButton);
    m_finishButton = button(scene.get(), kFinishButton);
    m_leftSprite = sprite(scene.get(), kLeftStickSprite);
    m_rightSprite = sprite(scene.get(), kRightStickSprite);
    // The page moves and shows them itself.
    for (cGlaControllerSprite* stick : {m_leftSprite, m_rightSprite})
        if (stick)
            stick->frozen = true;
}

// The state machine runs only while the page shows. The update on which it turns hidden sends the
// settings once, and later hidden updates send nothing.
void cControlOptionsMenu::onUpdate(zEventUpdate*) {
    if (isVisible()) {
        m_wasVisible = true;
        updateStateMachine();
    } else if (m_wasVisible) {
        m_wasVisible = false;
        sendChanged();
    }
}

cGlaControllerToggleButton* cControlOptionsMenu::getToggle(int32_t number) const {
    // Out of range gives none, which every menuElements setter and reader accepts.
    return number >= 1 && number <= TOGGLE_COUNT ? m_toggles[number - 1] : nullptr;
}

cGlaControllerButton* cControlOptionsMenu::findPageButton(const zString& name) const {
    // Unlike button(), a miss is not logged.
    return scene ? scene->findElementAs<cGlaControllerButton>(name) : nullptr;
}

// ---- The settings -------------------------------------------------------------

void cControlOptionsMenu::setStickSpritesAt(const zVec2f& left, const zVec2f& right) {
    // Settings hold screen positions and the sprites hold scene positions, so the menu's offset is
    // taken off here and added back when the positions are saved.
    placeSprite(m_leftSprite, left - getOffset());
    placeSprite(m_rightSprite, right - getOffset());
}

void cControlOptionsMenu::refresh() {
    // The settings are fetched once from the player stats and kept; without them nothing is
    // refreshed.
    if (!m_settings && gPlayerStats)
        m_settings = gPlayerStats->controls.get();
    if (!m_settings)
        return;
    setStickSpritesAt(m_settings->leftStick, m_settings->rightStick);
    leftStick.position = m_settings->leftStick;
    m_rightStick.position = m_settings->rightStick;

    const bool options[TOGGLE_COUNT] = {m_settings->toggle1, m_settings->toggle2, m_settings->toggle3, m_settings->toggle4};
    for (int32_t i = 0; i < TOGGLE_COUNT; ++i)
        setChecked(m_toggles[i], options[i]);
    // Clamp and aim depend on floating sticks, and sticks that float have no fixed place to move,
    // so the reposition button is the opposite.
    setEnabled(getToggle(kClampRow), m_settings->toggle2);
    setEnabled(getToggle(kAimRow), m_settings->toggle2);
    setEnabled(m_repositionButton, !m_settings->toggle2);
    setShown(m_leftSprite, false);
    setShown(m_rightSprite, false);
    setEnabled(m_cancelButton, false);
    setEnabled(m_defaultButton, false);
    setEnabled(m_finishButton, false);

    // The rows are rebuilt from scratch, so this also undoes any text swapped by the swap row.
    rows.assign(ROW_COUNT, ControlOptionRow());
    for (int32_t i = 0; i < ROW_COUNT; ++i) {
        rows[(size_t)i].label = kRowLabels[i];
        rows[(size_t)i].onText = kOn;
        rows[(size_t)i].offText = kOff;
    }
    ControlOptionRow& swap = rows[0];
    swap.isOn = m_settings->option0;
    // When option0 is on the texts read "SHOOT / DRIVE", otherwise "DRIVE / SHOOT".
    swap.onText = swap.isOn ? kShoot : kDrive;
    swap.offText = swap.isOn ? kDrive : kShoot;
    for (int32_t i = 1; i < ROW_COUNT; ++i)
        rows[(size_t)i].isOn = isChecked(getToggle(i));
    // Rows read the toggles just set above, so they match the settings.
    rows[kClampRow].enabled = rows[kAimRow].enabled = rows[kFloatingRow].isOn;

    // Both sticks take the left stick sprite's size.
    const zSprite* picture = m_leftSprite ? m_leftSprite->getSprite() : nullptr;
    // The grab area of each stick reaches half the sprite's size on each side of its position; a
    // 128 by 96 sprite gives -64..64 by -48..48. Without a sprite it is empty.
    const float halfWidth = picture ? (float)picture->getWidth() / 2.0f : 0.0f;
    const float halfHeight = picture ? (float)picture->getHeight() / 2.0f : 0.0f;
    for (StickDrag* stick : {&leftStick, &m_rightStick}) {
        stick->minX = -halfWidth;
        stick->minY = -halfHeight;
        stick->maxX = halfWidth;
        stick->maxY = halfHeight;
    }
}

void cControlOptionsMenu::syncRowsFromToggles() {
    // Row 0 is the swap row, which has no toggle, so the walk starts at 1.
    for (int32_t i = 1; i < (int32_t)rows.size() && i <= TOGGLE_COUNT; ++i)
        rows[(size_t)i].isOn = isChecked(getToggle(i));
}

void cControlOptionsMenu::sendChanged() {
    // Without a layer, before the menu is placed in a world, no one is told.
    zWorld2Layer* layer = getLayer();
    if (!layer)
        return;
    cEventControlsChanged changed(m_settings);
    layer->sendEventToObjects(&changed);
}

// ---- Buttons ------------------------------------------------------------------

void cControlOptionsMenu::onButton(const zString& action) {
    // The same push-and-pop route into a closing state as cSubMenu::close, but stateClosePage
    // hides the page rather than removing it.
    if (action == u"Back") {
        stateMachine.pushState(menuState(&cControlOptionsMenu::stateClosePage), 0);
        stateMachine.setState(&cBaseMenu::statePop);
        return;
    }
    if (startsWith(action, kToggleStem)) {
        // "ToggleButton3" leaves "3", giving 3; any other length gives 0, which onToggle rejects.
        const zString digits = action.substr(zString(kToggleStem).size());
        onToggle(digits.size() == 1 ? (int32_t)(digits[0] - u'0') : 0);
        return;
    }
    if (action == u"SwapSticks") {
        // Rows are read before they are built on the first refresh, hence the empty check.
        if (!m_settings || rows.empty())
            return;
        ControlOptionRow& swap = rows[0];
        swap.isOn = !swap.isOn;
        m_settings->option0 = swap.isOn;
        swap.onText = swap.isOn ? kShoot : kDrive;
        swap.offText = swap.isOn ? kDrive : kShoot;
        sendChanged();
    } else if (action == u"RepositionSticks") {
        stateMachine.setState(menuState(&cControlOptionsMenu::stateReposition), 0);
    } else if (action == u"DefaultAll") {
        if (!m_settings)
            return;
        // refresh then rebuilds rows, toggles, enabled states and sprite places from the reset
        // settings.
        m_settings->resetLayout();
        refresh();
        sendChanged();
    } else if (action == u"DefaultSticks") {
        if (!m_settings)
            return;
        // Only the drag positions change; the next reposition tick moves the sprites there and
        // Finish saves them.
        leftStick.position = m_settings->leftStickDefault;
        m_rightStick.position = m_settings->rightStickDefault;
    } else if (action == u"Cancel") {
        // Leaving the reposition state reads this flag to choose between restoring and saving.
        m_cancelRequested = true;
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (action == u"Finish") {
        m_cancelRequested = false;
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
}

void cControlOptionsMenu::onToggle(int32_t number) {
    // Rows must be built, since the toggle-2 case writes rows 3 and 4.
    if (number < 1 || number > TOGGLE_COUNT || !m_settings || rows.size() != ROW_COUNT)
        return;
    // The rows pick up the toggle's new checked state before the settings are written.
    syncRowsFromToggles();
    const bool on = isChecked(getToggle(number));
    switch (number) {
    case 1:
        m_settings->toggle1 = on;
        break;
    case 2:
        // The second option rules the two below it and the sticks' fixed place.
        m_settings->toggle2 = on;
        rows[kClampRow].enabled = rows[kAimRow].enabled = on;
        setEnabled(getToggle(kClampRow), on);
        setEnabled(getToggle(kAimRow), on);
        setEnabled(m_repositionButton, !on);
        break;
    case 3:
        m_settings->toggle3 = on;
        break;
    // Only number 4 reaches here, the range check above having ruled out the rest.
    default:
        m_settings->toggle4 = on;
        break;
    }
    sendChanged();
}

// ---- States -------------------------------------------------------------------

void cControlOptionsMenu::enableRepositionControls(bool on) {
    drawBackground = on;
    repositioning = on;
    // The options screen is hidden while the sticks are placed, so it does not cover them.
    if (m_optionsMenu)
        m_optionsMenu->setVisible(!on);
    // While the sticks are dragged only Cancel, Default and Finish answer;
    // afterwards each option toggle is as enabled as its row.
    setEnabled(m_swapButton, !on);
    for (int32_t i = 1; i <= TOGGLE_COUNT; ++i)
        setEnabled(getToggle(i), !on && i < (int32_t)rows.size() && rows[(size_t)i].enabled);
    setEnabled(m_repositionButton, !on);
    setControlShown(m_repositionButton, !on);
    setEnabled(m_defaultAllButton, !on);
    setEnabled(m_cancelButton, on);
    setEnabled(m_defaultButton, on);
    setEnabled(m_finishButton, on);
}

// ENTER makes stateRunning pending at once, so LEAVE follows within the same update.
int32_t cControlOptionsMenu::stateClosePage(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        sendChanged();
        if (m_optionsMenu)
            m_optionsMenu->setVisible(true);
        // The page only hides; it stays attached to its parent, to be shown again.
        setVisible(false);
    }
    return 0;
}

// Cancel and Finish both leave this state by setting stateRunning; LEAVE then either restores the
// saved places or saves the dragged ones.
int32_t cControlOptionsMenu::stateReposition(int32_t phase, int32_t) {
    switch (phase) {
    case cStatePhase::ENTER: {
        enableRepositionControls(true);
        setShown(m_leftSprite, true);
        setShown(m_rightSprite, true);
        // Both the sprites and the drag positions start from the saved settings, so a drag begins
        // where the sticks were.
        if (m_settings) {
            setStickSpritesAt(m_settings->leftStick, m_settings->rightStick);
            leftStick.position = m_settings->leftStick;
            m_rightStick.position = m_settings->rightStick;
        }
        break;
    }
    case cStatePhase::TICK:
        dragSticks();
        setStickSpritesAt(leftStick.position, m_rightStick.position);
        // The scene's input is read here each tick, so the Cancel, Default and Finish buttons
        // answer while sticks are dragged.
        if (scene)
            scene->updateInput();
        handleActions();
        break;
    case cStatePhase::LEAVE:
        enableRepositionControls(false);
        if (m_settings) {
            if (m_cancelRequested) {
                setStickSpritesAt(m_settings->leftStick, m_settings->rightStick);
                m_cancelRequested = false;
            } else {
                // The sprites' scene positions plus the menu's offset give back screen positions,
                // undoing setStickSpritesAt.
                m_settings->leftStick = spritePosition(m_leftSprite) + getOffset();
                m_settings->rightStick = spritePosition(m_rightSprite) + getOffset();
            }
        }
        setShown(m_leftSprite, false);
        setShown(m_rightSprite, false);
        break;
    default:
        break;
    }
    return 0;
}

// ---- Dragging the sticks ------------------------------------------------------

void cControlOptionsMenu::clampStick(StickDrag& stick, bool left) const {
    // The left stick stays between the screen's left edge and STICK_CENTRE_GAP left of the centre,
    // the right one between the same gap right of the centre and the right edge, each kept w/2
    // inside; vertically a stick stays between STICK_TOP_GAP below the top and the bottom. For
    // example, on a 1024-wide screen a right stick 100 wide at x 1000 is pulled back to 974.
    const float width = getScreenWidth(), height = getScreenHeight();
    const float w = stick.maxX - stick.minX, h = stick.maxY - stick.minY;
    float& x = stick.position.x;
    float& y = stick.position.y;
    // Each axis checks its low bound first, so when both bounds are crossed the low bound is
    // applied.
    if (left) {
        if (x < w / 2.0f)
            x = w / 2.0f;
        else if (x > width / 2.0f - STICK_CENTRE_GAP - w / 2.0f)
            x = width / 2.0f - STICK_CENTRE_GAP - w / 2.0f;
    } else {
        if (x > width - w / 2.0f)
            x = width - w / 2.0f;
        else if (x < width / 2.0f + STICK_CENTRE_GAP + w / 2.0f)
            x = width / 2.0f + STICK_CENTRE_GAP + w / 2.0f;
    }
    if (y > height - h / 2.0f)
        y = height - h / 2.0f;
    else if (y < h / 2.0f + STICK_TOP_GAP)
        y = h / 2.0f + STICK_TOP_GAP;
}

void cControlOptionsMenu::dragSticks() {
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    if (!input)
        return;
    const auto pointerAt = [input](int32_t pointer) {
        const zVec2i at = input->getTouchPosition(pointer);
        return zVec2f((float)at.x, (float)at.y);
    };
    // Index 0 is the left stick, which picks the left-hand bounds in clampStick.
    StickDrag* sticks[] = {&leftStick, &m_rightStick};
    for (int32_t i = 0; i < 2; ++i) {
        StickDrag& stick = *sticks[i];
        if (!stick.dragging)
            continue;
        // A held drag follows its own touch, keeping the offset from when it was grabbed, so the
        // stick does not jump to the finger.
        if (input->isMouseButtonDown(stick.pointer)) {
            stick.position = pointerAt(stick.pointer) + stick.grabOffset;
            clampStick(stick, i == 0);
        } else {
            // On release the drag ends and the stick keeps its last clamped place.
            stick.dragging = false;
            stick.pointer = -1;
            stick.grabOffset = zVec2f();
        }
    }
    int32_t pressed = -1;
    // Only the lowest-numbered touch newly pressed in this tick can grab a stick.
    for (int32_t touch = 0; touch < cGlaTouchInput::kTouchCount && pressed < 0; ++touch)
        if (input->isMouseButtonPressed(touch))
            pressed = touch;
    if (pressed < 0)
        return;
    const zVec2f at = pointerAt(pressed);
    for (StickDrag* stick : sticks) {
        if (stick->dragging)
            continue;
        const zVec2f& p = stick->position;
        // The touch grabs a stick when it lands inside the stick's sprite area around its current
        // position.
        if (at.x >= p.x + stick->minX && at.x <= p.x + stick->maxX && at.y >= p.y + stick->minY &&
            at.y <= p.y + stick->maxY) {
            stick->grabOffset = p - at;
            stick->dragging = true;
            stick->pointer = pressed;
        }
    }
}

// ---- Drawing ------------------------------------------------------------------

void cControlOptionsMenu::render(zGfx2D* gfx) {
    // Taking the parent's offset first makes the scene and the texts slide with the options screen
    // in the same frame.
    followParent();
    cBaseMenu::render(gfx);
    cMenuTextPen pen(*gfx, *this, m_valueFont);
    // Rows are hidden while repositioning and until a refresh has built them all.
    if (!repositioning && rows.size() == ROW_COUNT) {
        // Wrapped so drawRows' colour, scale and offset do not reach the button labels drawn after
        // it.
        gfx->pushState();
        drawRows(*gfx);
        gfx->popState();
    }
    drawButtonLabels(*gfx);
}

void cControlOptionsMenu::drawRows(zGfx2D& gfx) {
    gfx.colour = zRGBA::modulate(gfx.colour, kMenuTextRed);
    gfx.scale(TEXT_SCALE, TEXT_SCALE);
    // Scene positions are multiplied by POSITION_FACTOR because they are drawn after the
    // TEXT_SCALE scale.
    const zVec2f spacing = m_rowSpacing * POSITION_FACTOR;
    gfx.translate(m_rowOrigin.x * POSITION_FACTOR, m_rowOrigin.y * POSITION_FACTOR);
    const ControlOptionRow& swap = rows[0];
    gfx.drawTextAt(zVec2f(), ALIGN_RIGHT, swap.label);
    gfx.drawTextAt(m_swapLabelOffset * POSITION_FACTOR, ALIGN_CENTRE, swap.onText + u" / " + swap.offText);
    // Each translate moves to the next row's right end; labels are right-aligned there and the
    // values are centred at their offsets.
    gfx.translate(spacing.x, spacing.y);
    const zRGBA base = gfx.colour;
    // The muted colour keeps the pen's alpha, so dimmed rows fade in with the menu.
    const zRGBA muted = zRGBA::modulate(zRGBA(255, 255, 255, base.a), kUnchosenText);
    for (size_t i = 1; i < rows.size(); ++i) {
        const ControlOptionRow& row = rows[i];
        gfx.colour = row.enabled ? base : muted;
        gfx.drawTextAt(zVec2f(), ALIGN_RIGHT, row.label);
        // Only the chosen value of an enabled row reads in red; on a disabled row both values are
        // muted.
        gfx.colour = row.isOn && row.enabled ? base : muted;
        gfx.drawTextAt(m_onLabelOffset * POSITION_FACTOR, ALIGN_CENTRE, row.onText);
        gfx.colour = !row.isOn && row.enabled ? base : muted;
        gfx.drawTextAt(m_offLabelOffset * POSITION_FACTOR, ALIGN_CENTRE, row.offText);
        gfx.translate(spacing.x, spacing.y);
    }
}

void cControlOptionsMenu::drawButtonLabel(zGfx2D& gfx, const cGlaControllerButton* button, const char16_t* text) const {
    if (!button)
        return;
    // Labels sit LABEL_RAISE above the button's position in scene units.
    const zVec2f at(button->positionX * POSITION_FACTOR, (button->positionY - LABEL_RAISE) * POSITION_FACTOR);
    gfx.drawTextAt(at, ALIGN_CENTRE, text);
}

void cControlOptionsMenu::drawButtonLabels(zGfx2D& gfx) {
    gfx.colour = zRGBA::modulate(gfx.colour, kMenuTextCream);
    gfx.scale(TEXT_SCALE, TEXT_SCALE);
    // While repositioning only the enabled Cancel, Default and Finish labels are drawn.
    if (repositioning) {
        if (isEnabled(m_cancelButton))
            drawButtonLabel(gfx, m_cancelButton, u"CANCEL");
        if (isEnabled(m_defaultButton))
            drawButtonLabel(gfx, m_defaultButton, u"RESET TO DEFAULT");
        if (isEnabled(m_finishButton))
            drawButtonLabel(gfx, m_finishButton, u"FINISH");
        return;
    }
    const zRGBA cream = gfx.colour;
    // The reposition label is always drawn, in light grey when its button is disabled; the colour
    // is then set back to cream for the next label.
    if (!isEnabled(m_repositionButton))
        gfx.colour = zRGBA::modulate(zRGBA(255, 255, 255, cream.a), kDisabledLabel);
    drawButtonLabel(gfx, m_repositionButton, u"REPOSITION STICKS");
    gfx.colour = cream;
    if (isEnabled(m_defaultAllButton))
        drawButtonLabel(gfx, m_defaultAllButton, u"RESET TO DEFAULT");
}
