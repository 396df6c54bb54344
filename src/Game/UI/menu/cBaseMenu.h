#pragma once
// The base of every menu screen: a renderable component that plays one scene
// of a GLA set, fades in, slides in from a side and out again, hands the
// actions of the scene's controls to onButton, and runs its behaviour as
// states (member functions called to enter, leave and tick) with a stack of
// states to return to. Subclasses make the scene in their world-initialise
// handler (which calls the base's body) and give the buttons and further
// states. The world object it is added to holds it.

#include "Game/Base/cStateMachine.h"
#include "core/math/zVec2f.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zString.h"
#include "world2D/zRenderable2.h"

#include <cstdint>
#include <memory>

class cGlaControllerScene;
class cGlaControllerSprite;
class cGlaSet;
class cMenuScreenHost;
class zJoystick;

class cBaseMenu : public zRenderable2 {
    Z_DECLARE_CLASS(cBaseMenu)
public:
    using StateMachine = cStateMachine<cBaseMenu>;
    using State = StateMachine::State;

    static constexpr int32_t OPAQUE_ALPHA = 255;
    static constexpr int32_t DEFAULT_FADE_IN_STEP = 20;
    // A slide in moves this fraction of the screen width per tick.
    static constexpr float SLIDE_IN_STEP = 0.1f;
    // Pixels short of home that still count as arrived.
    static constexpr float SLIDE_ARRIVAL_TOLERANCE = 0.01f;
    // Pixels per tick of a slide out.
    static constexpr float SLIDE_OUT_STEP = 100.0f;
    // Ticks the loading screen shows before the state under it resumes.
    static constexpr int32_t LOADING_TICKS = 4;
    static constexpr int32_t NO_SCREEN = -1;
    // Arguments of stateSlideOut.
    static constexpr int32_t SLIDE_OUT_RIGHT = 1;
    static constexpr int32_t SLIDE_OUT_LEFT = -1;
    // The argument of stateLoading that asks for the objective mode.
    static constexpr int32_t LOADING_WITH_OBJECTIVES = 1;

    // A menu on the given set.
    explicit cBaseMenu(cGlaSet* set);
    // A menu on the front end's set.
    cBaseMenu();
    // A screen of the front end: on its set, shown and hidden by it.
    explicit cBaseMenu(cMenuScreenHost* owner);
    ~cBaseMenu() override;

    // The shared background when asked for, then the scene at the offset.
    void render(zGfx2D* gfx) override;
    virtual void onButton(const zString& action) = 0;
    virtual void onSubMenuClosed() {}
    virtual void hideSubMenus() {}
    // Phase 1 tells the menu that its sub menu closed; phase 2 fades it in.
    virtual int32_t onNotify(int32_t phase, int32_t argument);
    // Leaves the current state and enters the top of the stack; answers a
    // refusal of the leave, else the answer of the enter.
    virtual int32_t popState();
    // Each running tick while a pad was found.
    virtual void onGamepad() {}

    // Keeps the current state to return to and waits in stateForward.
    void pushStateAndForward();

    // States: (phase, argument) -> answer; phase 0 enter, 1 leave, 2 tick.
    int32_t stateRunning(int32_t phase, int32_t argument);
    int32_t stateForward(int32_t phase, int32_t argument);
    int32_t statePop(int32_t phase, int32_t argument);
    int32_t stateSlideOut(int32_t phase, int32_t argument);
    int32_t stateLoading(int32_t phase, int32_t argument);

    // False while invisible; else one fade step when not yet opaque.
    bool stepFadeIn();
    // False while invisible or still on the way home.
    bool stepSlide();
    void placeLeftOfHome();
    void placeRightOfHome();

    // The handler bodies; a subclass's own handler calls them.
    void eventWorldInitialise(zEventWorldInitialise* event);
    void eventUpdate(zEventUpdate* event);

    // A state of a subclass as a state of the machine.
    template <typename Menu>
    static State menuState(int32_t (Menu::*state)(int32_t, int32_t)) {
        return static_cast<State>(state);
    }

    // The engine's logical screen size; 0 without an engine.
    static float getScreenWidth();
    static float getScreenHeight();

    // Scene input and buttons only while set.
    bool active = true;
    cGlaSet* glaSet = nullptr; // not owned
    std::unique_ptr<cGlaControllerScene> scene;
    zVec2f homePosition;
    // The player of the shared "MenuBackground" scene; not owned.
    cGlaControllerScene* background = nullptr;
    bool drawBackground = false;
    int32_t screenValue = 0;
    int32_t tickCount = 0;
    StateMachine stateMachine{this};
    zJoystick* pad = nullptr; // not owned
    bool hasPad = false;
    int32_t alpha = OPAQUE_ALPHA;
    int32_t fadeInStep = DEFAULT_FADE_IN_STEP;
    // Greyed by a sub menu that dims its parents.
    bool dimmed = false;
    bool slideInFromLeft = false;
    bool slideInFromRight = false;
    bool slideOutLeft = false;
    bool slideOutRight = false;
    bool blueBackground = false;
    int32_t backgroundLayerOffset = 0;
    // The front-end screen stateSlideOut shows when it ends.
    int32_t nextScreen = NO_SCREEN;
    // The sub menu this menu opened.
    zWeakRef subMenu;
    cMenuScreenHost* frontEnd = nullptr; // not owned

protected:
    // Registers the handler in place of the one registered for its event class.
    template <typename Menu, typename Event>
    void replaceHandler(Menu* menu, void (Menu::*function)(Event*)) {
        deleteEventHandlers(this, Event::getStaticClass());
        registerEventHandler(addEventHandler(new zEventHandlerT<Menu, Event>(menu, function)));
    }

    // scene := a player of the named scene of glaSet; a missing scene is
    // logged and plays nothing.
    cGlaControllerScene* makeScene(const zString& name);
    // Moves the menu and the scene's input origin with it.
    void moveTo(const zVec2f& position);
    // The machine pops when its stack holds a pair; an empty stack is logged
    // once per menu.
    int32_t popMachine();
    // Runs the state machine; false when the menu took itself off its world
    // object meanwhile (it is gone: the caller returns at once).
    bool updateStateMachine();
    // Takes the menu off its world object: at the end of the layer's pass
    // while one runs, else as soon as the state machine's update returns.
    void removeFromWorldObject();
    // The actions queued by the scene's controls, oldest first, to onButton.
    void handleActions();

private:
    void init(cGlaSet* set);
    // Moves the batcher to the point and turns and scales it as the menu.
    void place(zGfx2D* gfx, const zVec2f& at) const;
    // Every controller of the player at the position, on the layer, under
    // the menu's colour, rotation and scale.
    void drawScene(zGfx2D* gfx, cGlaControllerScene& shown, int32_t layer, const zVec2f& at) const;
    void drawBackgroundScene(zGfx2D* gfx);
    // The opaque backdrop, drawn at that point under the menu's turn and
    // scale, covers the whole screen.
    bool coversScreen(zGfx2D* gfx, const cGlaControllerSprite& backdrop, const zVec2f& at) const;

    bool m_removePending = false;
    bool m_emptyPopLogged = false;
};
