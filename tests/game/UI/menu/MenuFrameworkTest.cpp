// The menu base: its defaults, the slide in and the fade in, the buttons,
// the state machine with its stack, and the inherited states that slide out,
// pop, forward and show the loading screen; driven through the engine's frame
// and the window's input.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/UI/menu/cAreYouSureMessage.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "Game/UI/menu/cMenuScreenHost.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cSubMenu.h"
#include "core/zEventDispatcher.h"
#include "platform/zJoystickXBox.h"
#include "support/LogCapture.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using menutest::kHeight;
using menutest::kWidth;
using menutest::NotingMenu;

// Home offset for most menus here; clicks at it land on the "Ok" button that SetUp places at the
// scene's origin, and slide positions are measured from it.
const zVec2f kHome(512.0f, 384.0f);

// Every constructor of the base.
class PlainMenu : public cBaseMenu {
public:
    // Takes its set as given and no front end host, as the first defaults case checks.
    explicit PlainMenu(cGlaSet* set) : cBaseMenu(set) {}
    // The default constructor gets its set from gFrontEndResources, so the defaults test points
    // that global at a builder's set while the menus are built.
    PlainMenu() = default;
    // Gets its set from the front end resources too, and also records the host as frontEnd.
    explicit PlainMenu(cMenuScreenHost* owner) : cBaseMenu(owner) {}
    // The tests using this class never press a button, so the handler does nothing.
    void onButton(const zString&) override {}
};

// Notes every call of its two states; A refuses as many leaves as asked and
// answers its enter with a set value.
class JournalMenu : public NotingMenu {
public:
    // Uses the "Menu" scene that the fixture's SetUp adds.
    explicit JournalMenu(cGlaSet* set) : NotingMenu(set, u"Menu") {}

    // Returning 1 from a leave refuses the change; with refusals at 2, the first two leaves are
    // refused and the third is accepted, which the leave test traces update by update.
    int32_t stateA(int32_t phase, int32_t argument) {
        note("A", phase, argument);
        if (phase == cStatePhase::LEAVE && refusals > 0) {
            --refusals;
            return 1;
        }
        // The enter's answer is what popState hands back, so setting enterAnswer to 42 makes
        // popState return 42; ticks and accepted leaves answer 0.
        return phase == cStatePhase::ENTER ? enterAnswer : 0;
    }
    int32_t stateB(int32_t phase, int32_t argument) {
        note("B", phase, argument);
        return 0;
    }
    // Both helpers wrap the same member function on every call, so their results compare equal to
    // getCurrentState and getPendingState.
    static State a() { return menuState(&JournalMenu::stateA); }
    static State b() { return menuState(&JournalMenu::stateB); }

    // One line per state call, such as "A enter 5", "A leave" or "B tick"; tests clear it to look
    // at one step only.
    std::vector<std::string> journal;
    // Count of leaves of state A still to refuse; each refusal uses one up.
    int refusals = 0;
    // Answer of state A's enter.
    int32_t enterAnswer = 0;

private:
    void note(const char* state, int32_t phase, int32_t argument) {
        // Indexed by phase, so this needs the phase values to be 0, 1 and 2 in the order enter,
        // leave, tick.
        static const char* const kPhases[] = {"enter", "leave", "tick"};
        std::string line = std::string(state) + " " + kPhases[phase];
        // Only an enter records its argument, so tests can tell which argument a state was entered
        // with.
        if (phase == cStatePhase::ENTER)
            line += " " + std::to_string(argument);
        journal.push_back(line);
    }
};

class RecordingHost : public cMenuScreenHost {
public:
    // Records each call as text, for example screen 2 shown from the right with value 0 becomes "2
    // right 0".
    void showScreen(int32_t screen, bool fromLeft, bool fromRight, int32_t value) override {
        calls.push_back(std::to_string(screen) + (fromLeft ? " left" : "") + (fromRight ? " right" : "") + " " +
                        std::to_string(value));
    }
    std::vector<std::string> calls;
};

class MenuFrameworkTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The button's last two numbers are its x and y offsets from the menu, as the two-button
        // test shows with clicks 200 pixels either side of home.
        kit.addMenu(u"Menu", {{u"Ok", u"accept", 0, 0}});
    }
    // A menu at home on the "Menu" scene, running after one frame.
    template <typename Menu = NotingMenu>
    Menu* addRunning() {
        // The frame after adding runs world initialisation, which is what gives the menu its scene
        // and puts it in stateRunning.
        Menu* menu = makeAtHome<Menu>();
        add(menu);
        frame();
        return menu;
    }
    template <typename Menu>
    Menu* makeAtHome() {
        Menu* menu = makeMenu<Menu>();
        // Set before adding, so the menu records kHome as its homePosition.
        menu->setOffset(kHome.x, kHome.y);
        return menu;
    }
    // Only declared; the two specialisations below define it, so any other menu type fails to
    // link.
    template <typename Menu>
    Menu* makeMenu();

    menutest::SceneKit kit;
};

template <>
NotingMenu* MenuFrameworkTest::makeMenu<NotingMenu>() {
    return new NotingMenu(&kit.scenes.set, u"Menu");
}
template <>
JournalMenu* MenuFrameworkTest::makeMenu<JournalMenu>() {
    return new JournalMenu(&kit.scenes.set);
}

TEST_F(MenuFrameworkTest, EachConstructorSetsTheDefaultsOnItsSet) {
    cFrontEndResources frontEnd;
    glatest::SceneBuilder frontEndScenes;
    frontEnd.frontEndSet = &frontEndScenes.set;
    // Set only for the constructors; the global is cleared again right after.
    gFrontEndResources = &frontEnd;
    RecordingHost host;
    // onFrontEnd uses the default constructor, screen the host one.
    PlainMenu onSet(&kit.scenes.set), onFrontEnd, screen(&host);
    // The cases below still expect the front end set after this reset, so the constructor must
    // have stored it.
    gFrontEndResources = nullptr;

    const struct {
        PlainMenu* menu;
        cGlaSet* set;
        cMenuScreenHost* frontEnd;
    } cases[] = {{&onSet, &kit.scenes.set, nullptr}, {&onFrontEnd, &frontEndScenes.set, nullptr},
                 {&screen, &frontEndScenes.set, &host}};
    for (const auto& c : cases) {
        const cBaseMenu& menu = *c.menu;
        EXPECT_EQ(menu.glaSet, c.set);
        EXPECT_EQ(menu.frontEnd, c.frontEnd);
        EXPECT_EQ(menu.screenValue, 0);
        EXPECT_EQ(menu.fadeInStep, 20);
        EXPECT_TRUE(menu.active);
        EXPECT_EQ(menu.scene, nullptr);
        EXPECT_EQ(menu.alpha, 255);
        EXPECT_EQ(menu.getColour(), zRGBA(255, 255, 255, 255));
        EXPECT_EQ(menu.nextScreen, -1);
        EXPECT_EQ(menu.backgroundLayerOffset, 0);
        EXPECT_FALSE(menu.slideInFromLeft || menu.slideInFromRight || menu.slideOutLeft || menu.slideOutRight);
        EXPECT_FALSE(menu.drawBackground || menu.blueBackground || menu.dimmed);
        EXPECT_EQ(menu.background, gCommonResources->menuBackground.get());
        EXPECT_EQ(menu.stateMachine.getCurrentState(), nullptr) << "no state before world initialisation";
        EXPECT_EQ(menu.stateMachine.getOwner(), &menu);
    }
}

TEST_F(MenuFrameworkTest, ClassRecordsNameEachMenuAndItsBase) {
    const struct {
        zClass* record;
        const char* name;
        zClass* base;
    } records[] = {
        {cBaseMenu::getStaticClass(), "cBaseMenu", zRenderable2::getStaticClass()},
        {cSubMenu::getStaticClass(), "cSubMenu", cBaseMenu::getStaticClass()},
        {cAreYouSureMessage::getStaticClass(), "cAreYouSureMessage", cSubMenu::getStaticClass()},
        {cLoadingScreen::getStaticClass(), "cLoadingScreen", cBaseMenu::getStaticClass()},
        {cMouseRenderable::getStaticClass(), "cMouseRenderable", zRenderable2::getStaticClass()},
    };
    for (const auto& r : records) {
        EXPECT_EQ(toNarrow(r.record->getName()), r.name);
        EXPECT_EQ(r.record->getBase(), r.base) << r.name;
    }
}

TEST_F(MenuFrameworkTest, TheSubclassHandlerReplacesTheBasesAndRunsItsBodyOnce) {
    NotingMenu* menu = addRunning();
    // Exactly one world initialisation handler must belong to the menu: a second one would mean
    // the base's handler was kept as well as the subclass's.
    const zEventHandlerList* handlers = holder->getDispatcher().getHandlers(zEventWorldInitialise::getStaticClass());
    ASSERT_NE(handlers, nullptr);
    int ours = 0;
    for (const zEventHandler* handler : *handlers)
        ours += handler->getOwner() == menu ? 1 : 0;
    EXPECT_EQ(ours, 1);
    ASSERT_NE(menu->scene, nullptr) << "the subclass made its scene";
    EXPECT_EQ(menu->stateMachine.getCurrentState(), &cBaseMenu::stateRunning) << "and the base's body ran";
    EXPECT_EQ(menu->homePosition, kHome);
}

TEST_F(MenuFrameworkTest, ASlideInStartsAScreenAwayAndArrivesOnTheTenthTickWithButtonsIdleMeanwhile) {
    const struct {
        bool fromRight;
        float start;
    } sides[] = {{true, kHome.x + kWidth}, {false, kHome.x - kWidth}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.fromRight ? "from the right" : "from the left");
        NotingMenu* menu = makeAtHome<NotingMenu>();
        (side.fromRight ? menu->slideInFromRight : menu->slideInFromLeft) = true;
        add(menu);
        EXPECT_EQ(menu->homePosition, kHome);
        EXPECT_EQ(menu->getOffset(), zVec2f(side.start, kHome.y));
        // A click where the button will be, while the menu slides.
        click((int32_t)kHome.x, (int32_t)kHome.y);
        frame(7);
        EXPECT_NE(menu->getOffset().x, kHome.x) << "nine ticks";
        // After nine of ten ticks a tenth of the window width remains, so each tick covers a
        // tenth.
        EXPECT_NEAR(std::fabs(menu->getOffset().x - kHome.x), 0.1f * kWidth, 0.01f);
        EXPECT_TRUE(menu->slideInFromLeft || menu->slideInFromRight);
        frame();
        EXPECT_EQ(menu->getOffset(), kHome) << "the tenth tick snaps it home";
        EXPECT_FALSE(menu->slideInFromLeft || menu->slideInFromRight);
        // The click made while sliding produced no action.
        EXPECT_TRUE(menu->buttons.empty());
        click((int32_t)kHome.x, (int32_t)kHome.y);
        EXPECT_EQ(menu->buttons, std::vector<std::string>{"accept"});
        menu->removeFromOwner();
    }
}

TEST_F(MenuFrameworkTest, AMenuWhoseXIsHomeHasArrivedAndNeverMovesVertically) {
    NotingMenu* menu = addRunning();
    menu->setOffset(kHome.x, kHome.y + 100.0f);
    // Arrival is judged by x alone: x is home while y is 100 lower, and the frames that follow
    // leave both unchanged.
    EXPECT_TRUE(menu->stepSlide());
    frame(5);
    EXPECT_EQ(menu->getOffset(), zVec2f(kHome.x, kHome.y + 100.0f));
    menu->setVisible(false);
    EXPECT_FALSE(menu->stepSlide()) << "an invisible menu is never there";
}

TEST_F(MenuFrameworkTest, AFadeRisesByItsStepAndTheSceneWaitsForFullOpacityWhileButtonsWork) {
    kit.addMenu(u"Animated", {{u"Ok", u"accept", 0, 0}}, 30);
    auto* menu = new NotingMenu(&kit.scenes.set, u"Animated");
    menu->setOffset(kHome.x, kHome.y);
    add(menu);
    // Starting from zero and with the scene started, so both the fade and the scene's waiting can
    // be watched.
    menu->alpha = 0;
    menu->scene->start(false, 1.0f);
    std::vector<int32_t> alphas, colourAlphas, frames;
    for (int i = 0; i < 14; ++i) {
        frame();
        alphas.push_back(menu->alpha);
        colourAlphas.push_back(menu->getColour().a);
        frames.push_back(menu->scene->getFrame());
    }
    // Alpha rises by the default fadeInStep of 20 per frame: after twelve frames it is 240, and
    // the thirteenth would reach 260, so it is clamped to 255.
    EXPECT_EQ(alphas, (std::vector<int32_t>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255, 255}));
    EXPECT_EQ(colourAlphas, alphas);
    // The scene stays on frame 0 until alpha reaches 255 and then advances one frame per tick.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));

    // Mid-fade again, to show clicks are handled before full opacity.
    menu->alpha = 100;
    click((int32_t)kHome.x, (int32_t)kHome.y);
    EXPECT_EQ(menu->buttons, std::vector<std::string>{"accept"}) << "controls take input while fading";

    // An opaque menu's colour is left alone, so a grey one stays grey.
    frame(10);
    ASSERT_EQ(menu->alpha, 255);
    menu->setColour(cSubMenu::DIMMED_COLOUR);
    frame(3);
    EXPECT_EQ(menu->getColour(), cSubMenu::DIMMED_COLOUR);
    menu->setVisible(false);
    menu->alpha = 0;
    // An invisible menu does not fade: stepFadeIn reports false and alpha stays at 0.
    EXPECT_FALSE(menu->stepFadeIn());
    EXPECT_EQ(menu->alpha, 0);
}

TEST_F(MenuFrameworkTest, ActionsOfOneTickReachOnButtonOldestFirstAndOnlyWhileActive) {
    kit.addMenu(u"Two", {{u"First", u"first", -200, 0}, {u"Second", u"second", 200, 0}});
    for (bool active : {true, false}) {
        auto* menu = new NotingMenu(&kit.scenes.set, u"Two");
        menu->setOffset(kHome.x, kHome.y);
        add(menu);
        menu->active = active;
        const os::LPARAM first = os::makePointLParam((int)kHome.x - 200, (int)kHome.y);
        const os::LPARAM second = os::makePointLParam((int)kHome.x + 200, (int)kHome.y);
        // Both presses fall in one frame and both releases in the next; the key masks say which
        // buttons are still held after each message.
        send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, first);
        send(os::WM_RBUTTONDOWN, os::MK_LBUTTON | os::MK_RBUTTON, second);
        frame();
        send(os::WM_LBUTTONUP, os::MK_RBUTTON, first);
        send(os::WM_RBUTTONUP, 0, second);
        frame();
        const std::vector<std::string> expected =
            active ? std::vector<std::string>{"first", "second"} : std::vector<std::string>{};
        // Both actions come from one frame and arrive in the order the buttons were pressed; an
        // inactive menu gets none.
        EXPECT_EQ(menu->buttons, expected);
        menu->removeFromOwner();
    }
}

TEST_F(MenuFrameworkTest, APadFoundAtInitialisationIsPolledAndAskedEveryRunningTick) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    NotingMenu* without = addRunning();
    EXPECT_FALSE(without->hasPad);
    EXPECT_EQ(without->pad, nullptr);

    // A virtual game controller with every axis and button lets a pad exist without hardware.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Index 0 is the virtual device just attached.
    auto* pad = new zJoystickXBox(0);
    m_engine->addJoystick(pad);
    ASSERT_TRUE(pad->isConnected());
    // Built after the pad is added, so only this menu finds it at initialisation.
    NotingMenu* with = addRunning();
    EXPECT_TRUE(with->hasPad);
    EXPECT_EQ(with->pad, pad);
    EXPECT_TRUE(pad->isEnabled());
    frame(3);
    // Four: the frame inside addRunning plus the three here, one per running tick.
    EXPECT_EQ(with->padTicks, 4);
    EXPECT_EQ(without->padTicks, 0);
    with->slideInFromRight = true;
    // Moved off home so the slide really runs during the next two frames.
    with->placeRightOfHome();
    frame(2);
    EXPECT_EQ(with->padTicks, 4) << "not while sliding";

    with->removeFromOwner();
    // Detached and the subsystem shut down so later tests start without the pad.
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

TEST_F(MenuFrameworkTest, ALeaveThatRefusesIsAskedOncePerUpdateUntilItAccepts) {
    JournalMenu* menu = addRunning<JournalMenu>();
    menu->stateMachine.setState(JournalMenu::a(), 5);
    frame();
    menu->journal.clear();
    menu->refusals = 2;
    // With two refusals left, the change to B stays pending across updates.
    menu->stateMachine.setState(JournalMenu::b(), 1);
    frame();
    // Each update asks the leave once and, when refused, ticks A as usual instead of asking again.
    EXPECT_EQ(menu->journal, (std::vector<std::string>{"A leave", "A tick"}));
    EXPECT_EQ(menu->stateMachine.getPendingState(), JournalMenu::b()) << "still pending, no spin";
    frame();
    frame();
    // The third leave is accepted and B is entered and ticked in that same update.
    EXPECT_EQ(menu->journal,
              (std::vector<std::string>{"A leave", "A tick", "A leave", "A tick", "A leave", "B enter 1", "B tick"}));
}

TEST_F(MenuFrameworkTest, PopStateAnswersARefusalUnchangedOrTheAnswerOfTheEnter) {
    JournalMenu* menu = addRunning<JournalMenu>();
    menu->stateMachine.setState(JournalMenu::a(), 5);
    frame();
    menu->stateMachine.pushState(JournalMenu::b(), 7);
    menu->refusals = 1;
    menu->journal.clear();
    // A refused pop answers the leave's 1 and leaves the pushed entry on the stack, so the depth
    // stays 1.
    EXPECT_EQ(menu->popState(), 1);
    EXPECT_EQ(menu->stateMachine.getStackDepth(), 1u);
    EXPECT_EQ(menu->stateMachine.getCurrentState(), JournalMenu::a());

    menu->stateMachine.pushState(JournalMenu::a(), 9);
    menu->enterAnswer = 42;
    // The accepted pop enters the pushed A with 9 at once and returns its enter's answer; the
    // older entry stays below.
    EXPECT_EQ(menu->popState(), 42);
    EXPECT_EQ(menu->stateMachine.getCurrentArgument(), 9);
    EXPECT_EQ(menu->stateMachine.getStackDepth(), 1u);
    EXPECT_EQ(menu->journal, (std::vector<std::string>{"A leave", "A leave", "A enter 9"})) << "no tick";
}

TEST_F(MenuFrameworkTest, PoppingAnEmptyStackDoesNothingAndIsLoggedOnce) {
    JournalMenu* menu = addRunning<JournalMenu>();
    menu->stateMachine.setState(JournalMenu::a(), 5);
    frame();
    menu->journal.clear();
    testsupport::LogCapture log;
    // With nothing pushed, popState answers 0 without changing state.
    EXPECT_EQ(menu->popState(), 0);
    menu->stateMachine.setState(&cBaseMenu::statePop);
    // statePop with an empty stack stays put for every frame, yet the log line appears only once.
    frame(3);
    EXPECT_EQ(menu->stateMachine.getCurrentState(), &cBaseMenu::statePop);
    EXPECT_EQ(menu->journal, std::vector<std::string>{"A leave"}) << "only the change to statePop";
    int lines = 0;
    for (const std::string& line : log.lines)
        lines += line.find("nothing to return to") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(MenuFrameworkTest, StatePopRunsThePushedStateFromTheNextUpdate) {
    JournalMenu* menu = addRunning<JournalMenu>();
    menu->stateMachine.pushState(JournalMenu::a(), 3);
    menu->stateMachine.setState(&cBaseMenu::statePop);
    frame();
    // The pushed state is entered in the same update that ran statePop, and it is ticked only from
    // the next.
    EXPECT_EQ(menu->journal, std::vector<std::string>{"A enter 3"});
    EXPECT_EQ(menu->stateMachine.getStackDepth(), 0u);
    frame();
    EXPECT_EQ(menu->journal, (std::vector<std::string>{"A enter 3", "A tick"}));
}

TEST_F(MenuFrameworkTest, PushStateAndForwardKeepsTheStateWithoutItsArgumentAndWaitsInForward) {
    JournalMenu* menu = addRunning<JournalMenu>();
    menu->stateMachine.setState(JournalMenu::a(), 5);
    frame();
    // The current state is pushed and the change to stateForward is only scheduled.
    menu->pushStateAndForward();
    EXPECT_EQ(menu->stateMachine.getPendingState(), &cBaseMenu::stateForward);
    frame();
    EXPECT_EQ(menu->stateMachine.getCurrentState(), &cBaseMenu::stateForward);

    // Already forwarding: the pair is pushed and nothing is scheduled.
    menu->pushStateAndForward();
    EXPECT_EQ(menu->stateMachine.getPendingState(), nullptr);
    // The second pair pushed is stateForward itself, on top of A.
    EXPECT_EQ(menu->stateMachine.getStackDepth(), 2u);

    // Forward ticks fade in; leaving it tells the menu its sub menu closed.
    menu->alpha = 0;
    frame(2);
    // Two forward ticks at the default step of 20 take alpha from 0 to 40.
    EXPECT_EQ(menu->alpha, 40);
    menu->journal.clear();
    // Each pop out of stateForward counts one closed sub menu; the first returns to the pushed
    // stateForward.
    EXPECT_EQ(menu->popState(), 0);
    EXPECT_EQ(menu->closedCount, 1);
    EXPECT_EQ(menu->stateMachine.getCurrentState(), &cBaseMenu::stateForward);
    menu->popState();
    EXPECT_EQ(menu->closedCount, 2);
    EXPECT_EQ(menu->journal, std::vector<std::string>{"A enter 0"}) << "the argument 5 is not kept";
}

TEST_F(MenuFrameworkTest, ASlideOutMovesAHundredPixelsATickThenShowsTheNextScreenOnceOrEndsOffScreen) {
    const struct {
        int32_t argument;
        int32_t next;
        float direction;
        std::vector<std::string> shown;
    } cases[] = {
        {-1, 2, -1.0f, {"2 right 0"}},
        {1, 3, 1.0f, {"3 left 0"}},
        {-1, -1, -1.0f, {}},
    };
    for (const auto& c : cases) {
        // Gives each case its own label: -1 and 2 give -8, 1 and 3 give 13, -1 and -1 give -11.
        SCOPED_TRACE(c.argument * 10 + c.next);
        RecordingHost host;
        JournalMenu* menu = addRunning<JournalMenu>();
        menu->frontEnd = &host;
        menu->nextScreen = c.next;
        menu->stateMachine.pushState(JournalMenu::a(), 0);
        // A negative argument slides left and a positive one right, matching each case's
        // direction.
        menu->stateMachine.setState(&cBaseMenu::stateSlideOut, c.argument);
        for (int tick = 1; tick <= 10; ++tick) {
            frame();
            // Each tick moves 100 pixels, so the tenth tick ends 1000 pixels from home.
            EXPECT_EQ(menu->getOffset().x, kHome.x + c.direction * 100.0f * tick) << tick;
        }
        EXPECT_TRUE(host.calls.empty());
        // The eleventh frame shows the next screen, entering from the side opposite the slide,
        // hides the menu and puts it back home; with no next screen it moves one more step and
        // stays at 1100.
        frame();
        EXPECT_EQ(host.calls, c.shown);
        EXPECT_FALSE(menu->slideOutLeft || menu->slideOutRight);
        EXPECT_EQ(menu->nextScreen, -1);
        EXPECT_EQ(menu->hideCount, c.next == -1 ? 0 : 1);
        const float after = c.next == -1 ? kHome.x + c.direction * 1100.0f : kHome.x;
        EXPECT_EQ(menu->getOffset().x, after);
        EXPECT_TRUE(menu->journal.empty());
        // The pushed state runs only on the frame after the slide ends.
        frame();
        EXPECT_EQ(menu->journal, std::vector<std::string>{"A enter 0"}) << "the pushed state runs";
        EXPECT_EQ(menu->getOffset().x, after) << "where the slide left it";
        EXPECT_EQ(host.calls, c.shown) << "once";
        menu->removeFromOwner();
        frame();
    }
}

TEST_F(MenuFrameworkTest, TheLoadingStateShowsTheLoadingScreenHidesTheCursorAndPopsOnItsFourthTick) {
    auto* cursor = new cMouseRenderable();
    holder->addComponent(cursor);
    // The menu is expected to hide this cursor while loading.
    gDisplaySettings->mouseRenderable = cursor;
    for (int32_t argument : {1, 0}) {
        SCOPED_TRACE(argument);
        JournalMenu* menu = addRunning<JournalMenu>();
        menu->stateMachine.pushState(JournalMenu::a(), 0);
        menu->stateMachine.setState(&cBaseMenu::stateLoading, argument);
        cursor->cursorMode = cMouseRenderable::MODE_POINTER;
        frame();
        auto* loading = static_cast<cLoadingScreen*>(holder->findComponent(cLoadingScreen::getStaticClass()));
        ASSERT_NE(loading, nullptr);
        // Argument 1 shows the loading screen in objective mode, 0 without it.
        EXPECT_EQ(loading->objectiveMode, argument == 1);
        EXPECT_TRUE(loading->isVisible());
        EXPECT_EQ(menu->tickCount, 1);
        EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN);
        // Put back to the pointer each time, to show the hiding is repeated on every tick.
        cursor->cursorMode = cMouseRenderable::MODE_POINTER;
        frame(2);
        EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN) << "on every tick";
        EXPECT_EQ(menu->stateMachine.getCurrentState(), &cBaseMenu::stateLoading) << "not on the third";
        EXPECT_TRUE(menu->isVisible());
        frame();
        EXPECT_EQ(menu->stateMachine.getCurrentState(), JournalMenu::a()) << "on the fourth";
        EXPECT_FALSE(menu->isVisible()) << "leaving it hides the menu";
        menu->removeFromOwner();
        // Removed with the menu so the next case finds only its own loading screen.
        loading->removeFromOwner();
        frame();
    }
}

TEST(MenuFormat, FormatWithCommasGroupsThreeDigitsFromTheRight) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},           {7, "7"},
        {100, "100"},       {999, "999"},
        {1000, "1,000"},    {12345, "12,345"},
        {100000, "100,000"}, {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-1234, "-1,234"},  {-2147483647 - 1, "-2,147,483,648"},
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit in an
    // int.
    for (const auto& c : cases)
        EXPECT_EQ(toNarrow(formatWithCommas(c.value)), c.text) << c.value;
}

} // namespace
