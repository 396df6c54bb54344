#pragma once
// Lookups and small steps on the controls of a menu's scene player that the
// front-end screens share. A menu resolves its elements once, when it makes
// its scene; an element missing from the scene is logged once then and
// skipped ever after (every step here accepts none).

#include "core/math/zVec2f.h"
#include "core/zString.h"
#include "gla/cGlaControllerScene.h"

class cBaseMenu;
class cGlaSet;
class cGlaControllerButton;
class cGlaControllerGuiObject;
class cGlaControllerRectangle;
class cGlaControllerSceneElement;
class cGlaControllerSlider;
class cGlaControllerSprite;
class cGlaControllerTextBox;
class cGlaControllerToggleButton;
class zSprite;

namespace menuElements {

// The controller of that name and kind in the player (or its nested
// scenes), or none; a miss of a required element is logged naming the scene.
cGlaControllerButton* button(const cGlaControllerScene* scene, const zString& name, bool required = true);
cGlaControllerSceneElement* sceneElement(const cGlaControllerScene* scene, const zString& name,
                                          bool required = true);
cGlaControllerSprite* sprite(const cGlaControllerScene* scene, const zString& name, bool required = true);
cGlaControllerToggleButton* toggle(const cGlaControllerScene* scene, const zString& name, bool required = true);
cGlaControllerSlider* slider(const cGlaControllerScene* scene, const zString& name, bool required = true);
cGlaControllerTextBox* textBox(const cGlaControllerScene* scene, const zString& name, bool required = true);
cGlaControllerRectangle* rectangle(const cGlaControllerScene* scene, const zString& name, bool required = true);
// The rectangle's position in the scene; (0, 0) for none.
zVec2f positionOf(const cGlaControllerRectangle* rectangle);
// The position in the scene of the element of that name, of any kind;
// (0, 0) for none, whose miss is logged naming the scene.
zVec2f elementPosition(const cGlaControllerScene* scene, const zString& name);
// The picture of the sprite element of that name, or none (a miss logged).
zSprite* spriteOf(const cGlaControllerScene* scene, const zString& name);
// The rectangle's width and height; (0, 0) for none.
zVec2f sizeOf(const cGlaControllerRectangle* rectangle);

// Buttons, toggle buttons and sliders alike.
void setEnabled(cGlaControllerGuiObject* control, bool enabled);
bool isEnabled(const cGlaControllerGuiObject* control);
// Without a message; nothing for none.
void setChecked(cGlaControllerToggleButton* toggle, bool checked);
bool isChecked(const cGlaControllerToggleButton* toggle);
void setShown(cGlaControllerSceneElement* element, bool shown);
void setShown(cGlaControllerSprite* sprite, bool shown);
bool isShown(const cGlaControllerSprite* sprite);

// The element's nested scene plays from where it stands, once, at the
// speed (an element whose scene does not animate stays as it is).
void playOnce(cGlaControllerSceneElement* element, float speed);
void playLooping(cGlaControllerSceneElement* element, float speed);
// Whether the element's nested scene is not playing; a missing element has stopped.
bool hasStopped(const cGlaControllerSceneElement* element);
// The nested scene's player, or none.
cGlaControllerScene* player(const cGlaControllerSceneElement* element);

// A mouse button newly pressed (not the one held since the last call) plays
// the intro at the fast speed, once; lastButton keeps the button, or -1.
void speedUpOnClick(cGlaControllerScene* intro, int32_t& lastButton, float fastSpeed);
// Stops the player on the frame it shows.
void stopAtCurrentFrame(cGlaControllerScene* player);

// Visible, sliding in from the side (and starting one screen width off it).
void slideInAndShow(cBaseMenu& menu, bool fromLeft, bool fromRight);

// The HUD resources' scene set, on which the in-game menus show; none outside a level.
cGlaSet* hudSet();

// The logical screen's centre, where the front-end screens sit.
zVec2f screenCentre();

// The scene's name, for log lines.
zString sceneName(const cGlaControllerScene* scene);

} // namespace menuElements
