/*
 * Finds typed controllers in a menu's scene player and wraps small reads and writes on them so
 * that none passes through without effect. Every typed lookup goes through one template that asks
 * the scene for the element as the wanted type and, when a required element is missing, logs a
 * line naming the scene through sceneName. The other helpers read positions and sizes, set
 * enabling, checking and visibility, drive an element's nested scene player, speed up an intro on
 * a fresh mouse press and place a menu off screen before showing it.
 */
#include "Game/UI/menu/cMenuElements.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/menu/cMenuHooks.h"
#include "core/zLog.h"
#include "platform/zEngine.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSlider.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"

namespace menuElements {

namespace {

// Shared by all the typed lookups below; kind only names the element type in the log line. With no
// scene it returns none and logs nothing.
template <typename T>
T* find(const cGlaControllerScene* scene, const zString& name, bool required, const char16_t* kind) {
    T* found = scene ? scene->findElementAs<T>(name) : nullptr;
    // A miss of an element asked for with required false stays silent, as does any lookup made
    // without a scene.
    if (!found && required && scene)
        logText(zString(u"Menu: the scene [") + sceneName(scene) + u"] has no " + kind + u" [" + name + u"]");
    return found;
}

} // namespace

cGlaSet* hudSet() { return menuHooks::hudSet(); }

zVec2f screenCentre() { return zVec2f(cBaseMenu::getScreenWidth() * 0.5f, cBaseMenu::getScreenHeight() * 0.5f); }

// Walks from the controller to its state and on to the scene that owns it; any missing link gives
// a default zString, so a log line still forms.
zString sceneName(const cGlaControllerScene* scene) {
    const cGlaSceneState* state = scene ? scene->getState() : nullptr;
    const cGlaScene* owner = state ? state->getScene() : nullptr;
    return owner ? owner->getName() : zString();
}

cGlaControllerButton* button(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerButton>(scene, name, required, u"button");
}

cGlaControllerSceneElement* sceneElement(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerSceneElement>(scene, name, required, u"scene element");
}

cGlaControllerSprite* sprite(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerSprite>(scene, name, required, u"sprite");
}

cGlaControllerToggleButton* toggle(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerToggleButton>(scene, name, required, u"toggle button");
}

cGlaControllerSlider* slider(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerSlider>(scene, name, required, u"slider");
}

cGlaControllerTextBox* textBox(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerTextBox>(scene, name, required, u"text box");
}

cGlaControllerRectangle* rectangle(const cGlaControllerScene* scene, const zString& name, bool required) {
    return find<cGlaControllerRectangle>(scene, name, required, u"rectangle");
}

zVec2f positionOf(const cGlaControllerRectangle* rectangle) {
    return rectangle ? zVec2f(rectangle->positionX, rectangle->positionY) : zVec2f();
}

// Unlike the typed lookups this logs every miss, having no required flag, and reads the position
// from the base controller, so an element of any kind works.
zVec2f elementPosition(const cGlaControllerScene* scene, const zString& name) {
    const cGlaController* found = scene ? scene->findController(name) : nullptr;
    if (!found && scene)
        logText(zString(u"Menu: the scene [") + sceneName(scene) + u"] has no element [" + name + u"]");
    return found ? zVec2f(found->positionX, found->positionY) : zVec2f();
}

// Goes through sprite() with its default required flag, so a missing sprite element is logged
// before none is returned.
zSprite* spriteOf(const cGlaControllerScene* scene, const zString& name) {
    const cGlaControllerSprite* element = sprite(scene, name);
    return element ? element->getSprite() : nullptr;
}

zVec2f sizeOf(const cGlaControllerRectangle* rectangle) {
    return rectangle ? zVec2f(rectangle->scaleX, rectangle->scaleY) : zVec2f();
}

void setEnabled(cGlaControllerGuiObject* control, bool enabled) {
    if (control)
        control->setEnabled(enabled);
}

bool isEnabled(const cGlaControllerGuiObject* control) { return control && control->isEnabled(); }

void setChecked(cGlaControllerToggleButton* toggle, bool checked) {
    if (toggle)
        toggle->setChecked(checked);
}

bool isChecked(const cGlaControllerToggleButton* toggle) { return toggle && toggle->isChecked(); }

void setShown(cGlaControllerSceneElement* element, bool shown) {
    if (element)
        element->visible = shown;
}

void setShown(cGlaControllerSprite* sprite, bool shown) {
    if (sprite)
        sprite->visible = shown;
}

bool isShown(const cGlaControllerSprite* sprite) { return sprite && sprite->visible; }

// The play helpers below do nothing when this gives none.
cGlaControllerScene* player(const cGlaControllerSceneElement* element) {
    return element ? element->getSceneController() : nullptr;
}

void playOnce(cGlaControllerSceneElement* element, float speed) {
    if (cGlaControllerScene* nested = player(element))
        nested->start(false, speed);
}

void playLooping(cGlaControllerSceneElement* element, float speed) {
    if (cGlaControllerScene* nested = player(element))
        nested->start(true, speed);
}

// Also true when the element or its nested player is none, so a caller waiting on it moves on at
// once.
bool hasStopped(const cGlaControllerSceneElement* element) {
    const cGlaControllerScene* nested = player(element);
    return !nested || !nested->isPlaying();
}

// Trace: lastButton is -1 and button 0 goes down, so pressed 0 differs, the speed is set and
// lastButton becomes 0. While it stays held, pressed equals lastButton and nothing happens. Once
// no button is down, lastButton returns to -1 and the next press counts as new.
void speedUpOnClick(cGlaControllerScene* intro, int32_t& lastButton, float fastSpeed) {
    const zEngine* engine = zEngine::getInstance();
    const int32_t pressed = engine ? engine->getFirstPressedMouseButton() : -1;
    if (pressed < 0) {
        lastButton = -1;
        return;
    }
    if (pressed == lastButton)
        return;
    // Only a different speed is written, so a repeated press leaves an intro already at the fast
    // speed untouched.
    if (intro && intro->getSpeed() != fastSpeed)
        intro->setSpeed(fastSpeed);
    lastButton = pressed;
}

// Setting the frame it already shows, with its fraction, is the step that stops it; a player that
// is not playing is left alone.
void stopAtCurrentFrame(cGlaControllerScene* player) {
    if (player && player->isPlaying())
        player->setFrame(player->getFrame(), player->getFraction());
}

// Each placement runs only for its own flag; when both flags are set, the right-side placement
// runs last and wins. Visibility comes after placement, so the menu is not shown at its home place
// first.
void slideInAndShow(cBaseMenu& menu, bool fromLeft, bool fromRight) {
    menu.slideInFromLeft = fromLeft;
    if (fromLeft)
        menu.placeLeftOfHome();
    menu.slideInFromRight = fromRight;
    if (fromRight)
        menu.placeRightOfHome();
    menu.setVisible(true);
}

} // namespace menuElements
