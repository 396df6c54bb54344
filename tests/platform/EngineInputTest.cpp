/*
 * Drives the engine's input path through the platform's window procedure and checks what the
 * recording application sees in each update step, and what the engine's query methods report
 * afterwards. The fixture starts an application that records its steps and registers one counting
 * handler per engine event class with the engine's input dispatch. Most messages sent through
 * send() only queue events, which take effect at the next update run by frame(). One update runs
 * two steps by default and one after setFrameRate(60). Many tests turn on ability 4, under which
 * mouse buttons also post touches.
 */
#include "core/zClass.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaTouchInput.h"
#include "os/osWindow.h"
#include "platform/zEngineEvents.h"
#include "platform/zPlatformEvents.h"

#include "platform/FrameTestSupport.h"

namespace {

using frametest::FrameFixture;
using frametest::RecordingApplication;
using frametest::SizedScreen;

// Packs x and y into the LPARAM that mouse and button messages carry; the drag test sends negative
// values through it and expects them back signed.
os::LPARAM at(int x, int y) {
    return os::makePointLParam(x, y);
}

// Counts the engine events sent through the input dispatcher, by kind.
struct KindCounter : zObject {
    // The cast relies on the counter being registered only for zEngineEvent and its subclasses;
    // kinds keep arrival order so tests can compare whole sequences.
    void onEvent(zEvent* event) { kinds.push_back(static_cast<zEngineEvent*>(event)->kind); }
    std::vector<int32_t> kinds;
};

// Tests must call start() first, since the engine, the recording application and the handlers
// exist only after it.
class InputFixture : public FrameFixture {
protected:
    // A null screen leaves the engine without a window. One generic handler is made per listed
    // class, all feeding the same counter, and each is added to the engine's input dispatch.
    void start(zScreen* screen = nullptr) {
        startWith(screen, {});
        application = startApplication();
        for (zClass* record : {zKeyEvent::getStaticClass(), zTouchEvent::getStaticClass(),
                               zMouseButtonEvent::getStaticClass(), zMouseMoveEvent::getStaticClass(),
                               zMouseWheelEvent::getStaticClass(), zPanEvent::getStaticClass(),
                               zEngineEvent::getStaticClass()}) {
            handlers.push_back(new zEventHandlerGeneric<KindCounter>(&counter, record,
                                                                     &KindCounter::onEvent));
            m_engine->addInputHandler(handlers.back());
        }
    }
    // Handlers are taken out of the engine before they are deleted, so the engine never holds a
    // freed one; the null check covers a test that failed before start() made the engine. The base
    // teardown runs only after the handlers are gone.
    void TearDown() override {
        if (m_engine)
            for (zEventHandler* handler : handlers)
                m_engine->removeInputHandler(handler);
        for (zEventHandler* handler : handlers)
            delete handler;
        FrameFixture::TearDown();
    }
    // Calls the window procedure directly with no window handle; most input becomes events that
    // wait for the next update, while Alt+Enter, WM_ACTIVATE and WM_SETCURSOR act at once.
    os::LRESULT send(uint32_t message, os::WPARAM wParam, os::LPARAM lParam) {
        return m_platform->windowProc(nullptr, message, wParam, lParam);
    }
    // One frame's update; the application's steps of it.
    std::vector<frametest::Step> frame() {
        // Clearing first makes the returned steps those of this update alone.
        application->steps.clear();
        m_engine->update();
        return application->steps;
    }

    RecordingApplication* application = nullptr;
    KindCounter counter;
    std::vector<zEventHandler*> handlers;
};

// Letters and digits map in order from their base codes ('A' 85 to 'Z' 110, '0' 75 to '9' 84) and
// F1 to F24 run 6 to 29; keys with no engine code, lower-case letters, 0 and 0xFFFF all give 0.
TEST(KeyMappingTest, VirtualKeysMapToEngineCodes) {
    struct Case {
        uint32_t virtualKey;
        int32_t code;
    } cases[] = {
        {'A', 85},           {'Z', 110},          {'0', 75},          {'9', 84},
        {os::VK_F1, 6},      {os::VK_F24, 29},    {os::VK_ESCAPE, 30}, {os::VK_RETURN, 31},
        {os::VK_SPACE, 32},  {os::VK_TAB, 33},    {os::VK_LEFT, 35},  {os::VK_RIGHT, 36},
        {os::VK_UP, 37},     {os::VK_DOWN, 38},   {os::VK_HOME, 39},  {os::VK_END, 40},
        {os::VK_PRIOR, 41},  {os::VK_NEXT, 42},   {os::VK_SHIFT, 43}, {os::VK_MENU, 45},
        {os::VK_CONTROL, 46}, {os::VK_INSERT, 0}, {os::VK_BACK, 0},   {os::VK_PAUSE, 0},
        {'a', 0},            {0, 0},              {0xFFFFu, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zPlatformWin::mapVirtualKey(c.virtualKey), c.code) << c.virtualKey;
}

// The repeat bit in lParam marks auto-repeat, which adds nothing, so the counter sees a single key
// event. Pressed holds only in the first step of the update that saw the press; down stays on
// through later steps and frames until WM_KEYUP, after which released likewise lasts one step.
// Codes outside the key table read as neither down nor pressed.
TEST_F(InputFixture, AHeldKeyIsPressedOnlyInTheFirstStepOfItsFrame) {
    start();
    send(os::WM_KEYDOWN, 'A', 1);
    send(os::WM_KEYDOWN, 'A', 1 | os::KF_REPEAT_BIT); // auto-repeat: no event
    send(os::WM_KEYDOWN, os::VK_INSERT, 1);           // unmapped: no event
    std::vector<frametest::Step> steps = frame();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].pressed && steps[0].down);
    EXPECT_TRUE(!steps[1].pressed && steps[1].down);
    EXPECT_EQ(counter.kinds, std::vector<int32_t>{ENGINE_EVENT_KEY});

    steps = frame();
    EXPECT_TRUE(steps[0].down && !steps[0].pressed);

    send(os::WM_KEYUP, 'A', 1);
    steps = frame();
    EXPECT_TRUE(steps[0].released && !steps[0].down);
    EXPECT_FALSE(steps[1].released);
    EXPECT_FALSE(m_engine->isKeyDown(-1) || m_engine->isKeyDown(111) || m_engine->isKeyPressed(500));
}

// A press and its release that arrive between two steps: the press is seen
// in one step, the release in the next, and a press after that in the one
// after.
TEST_F(InputFixture, AClickShorterThanAStepIsPressedInOneStepAndReleasedInTheNext) {
    // At one step per frame a down and up in the same gap are spread over steps rather than
    // merged, so neither edge is lost.
    start();
    // With ability 4 on, button presses also make touches, which getTouchPosition reads below.
    m_engine->enableAbility(4, true);
    m_engine->setFrameRate(60); // one step per frame

    send(os::WM_KEYDOWN, 'A', 1);
    send(os::WM_KEYUP, 'A', 1);
    std::vector<frametest::Step> steps = frame();
    EXPECT_TRUE(steps[0].pressed && steps[0].down);
    steps = frame();
    EXPECT_TRUE(steps[0].released && !steps[0].down);

    // Down, up, down before one update: each edge gets its own frame, and the touch position
    // follows the press being shown, (5, 6) first and (7, 8) two frames later.
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(5, 6));
    send(os::WM_LBUTTONUP, 0, at(5, 6));
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(7, 8));
    frame();
    EXPECT_TRUE(m_engine->isMouseButtonPressed(0));
    EXPECT_EQ(m_engine->getTouchPosition(0), zVec2i(5, 6));
    frame();
    EXPECT_TRUE(m_engine->isMouseButtonReleased(0));
    frame();
    EXPECT_TRUE(m_engine->isMouseButtonPressed(0));
    EXPECT_EQ(m_engine->getTouchPosition(0), zVec2i(7, 8));

    // At 30 frames per second the two steps of one frame take them.
    m_engine->setFrameRate(30);
    // At 30 frames per second an update runs two steps, so the press and the release land in steps
    // 0 and 1 of the same frame.
    send(os::WM_KEYDOWN, 'A', 1);
    send(os::WM_KEYUP, 'A', 1);
    steps = frame();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].pressed);
    EXPECT_TRUE(steps[1].released);
}

// A release sent as WM_SYSKEYUP with the Alt bit is still handled as a key release; 85 is the code
// of 'A' in the mapping table.
TEST_F(InputFixture, AKeyReleasedWhileAltIsHeldIsReleased) {
    start();
    send(os::WM_KEYDOWN, 'A', 1);
    frame();
    send(os::WM_SYSKEYUP, 'A', 1 | os::KF_ALTDOWN_BIT);
    std::vector<frametest::Step> steps = frame();
    EXPECT_TRUE(steps[0].released);
    EXPECT_FALSE(m_engine->isKeyDown(85));
}

// Alt+Enter switches the screen at once, inside the window procedure, and stores the choice in the
// startup settings. It is also queued as Return (code 31), which the application sees pressed in
// the next update. Alt+F4 is kept as key 9 without changing the mode, and setFullscreen(false)
// writes 0 back and asks the screen for windowed mode.
TEST_F(InputFixture, AltEnterQueuesEnterAndTogglesFullScreen) {
    SizedScreen* screen = new SizedScreen(1024, 768);
    start(screen);
    // Drops the mode asked for during start, so only the modes this test causes are compared.
    screen->modes.clear();
    send(os::WM_SYSKEYDOWN, os::VK_RETURN, 1 | os::KF_ALTDOWN_BIT);
    EXPECT_EQ(screen->modes, std::vector<bool>{true});
    EXPECT_EQ(startupSettings().fullScreen, 1);
    send(os::WM_SYSKEYDOWN, os::VK_F4, 1 | os::KF_ALTDOWN_BIT); // the default procedure closes
    application->watchedKey = 31;
    std::vector<frametest::Step> steps = frame();
    EXPECT_TRUE(steps[0].pressed);
    EXPECT_TRUE(m_engine->isKeyDown(9)); // F4
    EXPECT_EQ(screen->modes, std::vector<bool>{true});

    m_engine->setFullscreen(false);
    EXPECT_EQ(startupSettings().fullScreen, 0);
    EXPECT_EQ(screen->modes, (std::vector<bool>{true, false}));
}

// The offset is added before the scale: (300 - 100) * 0.5 = 100 and 40 * 0.5 = 20; inputToWindow
// undoes it, 100 / 0.5 + 100 = 300.
TEST_F(InputFixture, AClickMapsThroughTheInputScaleAndOffset) {
    start();
    m_engine->setInputScale(0.5f, 0.5f);
    m_engine->setInputOffset(-100.0f, 0.0f);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(300, 40));
    std::vector<frametest::Step> steps = frame();
    EXPECT_EQ(steps[0].pointer, zVec2i(100, 20));
    EXPECT_EQ(m_engine->getMousePosition(), zVec2i(100, 20));
    EXPECT_TRUE(m_engine->isKeyDown(1));
    EXPECT_EQ(m_engine->inputToWindow(zVec2i(100, 20)), zVec2i(300, 40));
    EXPECT_EQ(counter.kinds, std::vector<int32_t>{ENGINE_EVENT_MOUSE_BUTTON}); // no emulation

    // (310 - 100) * 0.5 = 105 and 60 * 0.5 = 30.
    send(os::WM_MOUSEMOVE, 0, at(310, 60));
    frame();
    EXPECT_EQ(m_engine->getMousePosition(), zVec2i(105, 30));
    EXPECT_EQ(m_engine->getMouseDelta(), zVec2i(0, 0)); // the second step moved nothing
}

// Button state comes from the held-button flags in wParam, not from which message arrived, so an
// up message can leave other buttons down. Key codes 1, 2 and 3 are the left, right and middle
// buttons.
TEST_F(InputFixture, ButtonMessagesCarryTheHeldButtons) {
    start();
    struct Case {
        uint32_t message;
        os::WPARAM held;
        bool left, right, middle;
    } cases[] = {
        {os::WM_RBUTTONDOWN, os::MK_RBUTTON | os::MK_LBUTTON, true, true, false},
        {os::WM_MBUTTONDOWN, os::MK_MBUTTON, false, false, true},
        {os::WM_LBUTTONUP, os::MK_RBUTTON | os::MK_MBUTTON, false, true, true},
        {os::WM_MBUTTONUP, os::MK_MBUTTON | os::MK_LBUTTON, true, false, false},
        {os::WM_RBUTTONUP, 0, false, false, false},
    };
    for (const Case& c : cases) {
        send(c.message, c.held, at(5, 6));
        frame();
        EXPECT_EQ(m_engine->isKeyDown(1), c.left) << c.message;
        EXPECT_EQ(m_engine->isKeyDown(2), c.right) << c.message;
        EXPECT_EQ(m_engine->isKeyDown(3), c.middle) << c.message;
    }
}

// The left button gets touch slot 0 with id 1 and the right button slot 1 with id 2; both touch
// events reach the counter after both button events.
TEST_F(InputFixture, MouseEmulationMakesTouchesInSlotsByButton) {
    start();
    m_engine->enableAbility(4, true);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(10, 20));
    send(os::WM_RBUTTONDOWN, os::MK_LBUTTON | os::MK_RBUTTON, at(30, 40));
    frame();
    EXPECT_EQ(m_engine->getTouch(0).id, 1);
    EXPECT_EQ(m_engine->getTouchPosition(0), zVec2i(10, 20));
    EXPECT_EQ(m_engine->getTouch(1).id, 2);
    EXPECT_TRUE(m_engine->isMouseButtonDown(0) && m_engine->isMouseButtonDown(1));
    EXPECT_EQ(counter.kinds, (std::vector<int32_t>{ENGINE_EVENT_MOUSE_BUTTON, ENGINE_EVENT_MOUSE_BUTTON,
                                                   ENGINE_EVENT_TOUCH, ENGINE_EVENT_TOUCH}));

    // Runs update directly: the move from (10, 20) to (15, 22) gives the slot-0 touch a delta of 5
    // and 2.
    send(os::WM_MOUSEMOVE, os::MK_LBUTTON | os::MK_RBUTTON, at(15, 22));
    application->steps.clear();
    m_engine->update();
    EXPECT_EQ(m_engine->getTouchPosition(0), zVec2i(15, 22));
    EXPECT_EQ(m_engine->getTouch(0).dx, 5);
    EXPECT_EQ(m_engine->getTouch(0).dy, 2);

    // Releasing both buttons frees both slots, and after the update's second step the released
    // flag is already gone.
    send(os::WM_LBUTTONUP, os::MK_RBUTTON, at(15, 22));
    send(os::WM_RBUTTONUP, 0, at(15, 22));
    m_engine->update();
    EXPECT_EQ(m_engine->getTouch(0).id, 0);
    EXPECT_EQ(m_engine->getTouch(1).id, 0);
    EXPECT_FALSE(m_engine->isMouseButtonDown(0));
    EXPECT_FALSE(m_engine->isMouseButtonReleased(0)); // released in the first step only

    // With slot 0 free, the right button's touch takes it but keeps id 2, so the slot is the first
    // free one while the id follows the button. getFirstPressedMouseButton gives -1 when nothing
    // was pressed in the current step.
    send(os::WM_RBUTTONDOWN, os::MK_RBUTTON, at(1, 2));
    application->watchedKey = 2; // the right button's key code
    std::vector<frametest::Step> steps = frame();
    EXPECT_EQ(m_engine->getTouch(0).id, 2);
    EXPECT_TRUE(steps[0].pressed);
    EXPECT_EQ(m_engine->getFirstPressedMouseButton(), -1); // the second step
}

// With one step per frame, pressed and released are each seen for exactly one frame. Indices -1
// and 8 read as not down, and getTouch(9), past the last of the eight slots, returns an empty
// record.
TEST_F(InputFixture, PressedSlotsHoldOnlyInTheStepTheyChanged) {
    start();
    m_engine->enableAbility(4, true);
    m_engine->setFrameRate(60); // one step per frame
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(1, 1));
    frame();
    EXPECT_TRUE(m_engine->isMouseButtonPressed(0));
    EXPECT_EQ(m_engine->getFirstPressedMouseButton(), 0);
    send(os::WM_LBUTTONUP, 0, at(1, 1));
    frame();
    EXPECT_TRUE(m_engine->isMouseButtonReleased(0));
    EXPECT_FALSE(m_engine->isMouseButtonDown(-1) || m_engine->isMouseButtonDown(8));
    EXPECT_EQ(m_engine->getTouch(9).id, 0);
}

// The engine itself is the cGlaTouchInput instance, so the controls read the same state: pressed
// for one frame, down until release.
TEST_F(InputFixture, TheEngineHandsItsTouchesToTheGlaControls) {
    start();
    m_engine->enableAbility(4, true);
    m_engine->setFrameRate(60);
    cGlaTouchInput* input = cGlaTouchInput::getInstance();
    ASSERT_EQ(input, static_cast<cGlaTouchInput*>(m_engine));
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(10, 20));
    frame();
    EXPECT_TRUE(input->isMouseButtonPressed(0));
    EXPECT_TRUE(input->isMouseButtonDown(0));
    EXPECT_EQ(input->getTouchPosition(0), zVec2i(10, 20));
    frame();
    EXPECT_FALSE(input->isMouseButtonPressed(0));
    EXPECT_TRUE(input->isMouseButtonDown(0));
}

// Turning ability 4 on and off leaves the abilities at 8, the value the engine started with; the
// press still moves the pointer and sends its button event, but makes no touch.
TEST_F(InputFixture, WithoutEmulationThePointerStillMoves) {
    start();
    m_engine->enableAbility(4, true);
    m_engine->enableAbility(4, false);
    EXPECT_EQ(m_engine->getAbilities(), 8u);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(7, 9));
    frame();
    EXPECT_EQ(m_engine->getMousePosition(), zVec2i(7, 9));
    EXPECT_EQ(m_engine->getTouch(0).id, 0);
    EXPECT_EQ(counter.kinds, std::vector<int32_t>{ENGINE_EVENT_MOUSE_BUTTON});
}

// The middle button starts a pan at the press position with zero velocity. Velocity is the move
// divided by the step length, 0.016666668 seconds at 60 frames per second. The 3-pixel move is
// expected cut to a whole number, while the release's move of (1, -1) is expected unrounded, and
// the release ends the pan.
TEST_F(InputFixture, MiddleButtonPansWithAVelocity) {
    start();
    m_engine->enableAbility(4, true);
    m_engine->setFrameRate(60);
    send(os::WM_MBUTTONDOWN, os::MK_MBUTTON, at(100, 50));
    frame();
    EXPECT_TRUE(m_engine->isPanning());
    EXPECT_EQ(m_engine->getPanPosition(), zVec2f(100.0f, 50.0f));
    EXPECT_EQ(m_engine->getPanVelocity(), zVec2f(0.0f, 0.0f));

    send(os::WM_MOUSEMOVE, os::MK_MBUTTON, at(103, 50));
    frame();
    EXPECT_TRUE(m_engine->isPanning());
    EXPECT_EQ(m_engine->getPanPosition(), zVec2f(103.0f, 50.0f));
    EXPECT_EQ(m_engine->getPanVelocity(), zVec2f((float)(int32_t)(3 / 0.016666668f), 0.0f));

    send(os::WM_MBUTTONUP, 0, at(104, 49));
    frame();
    EXPECT_FALSE(m_engine->isPanning());
    EXPECT_EQ(m_engine->getPanVelocity(), zVec2f(1 / 0.016666668f, -1 / 0.016666668f));
}

// The wheel delta is the signed high word of wParam, -120 per notch toward the user. Notches sent
// before an update add up and are given in the first step only.
TEST_F(InputFixture, WheelNotchesAddUpInTheFirstStep) {
    start();
    const os::WPARAM towardsUser = (os::WPARAM)(uint16_t)(int16_t)-120 << 16;
    send(os::WM_MOUSEWHEEL, towardsUser, 0);
    send(os::WM_MOUSEWHEEL, towardsUser, 0);
    std::vector<frametest::Step> steps = frame();
    EXPECT_EQ(steps[0].wheel, -240);
    EXPECT_EQ(steps[1].wheel, 0);
    send(os::WM_MOUSEWHEEL, (os::WPARAM)120 << 16, 0);
    EXPECT_EQ(frame()[0].wheel, 120);
}

// Ids 1 to 8 take slots 0 to 7 at (id, id), and id 9 finds none. Moves for unknown ids and an
// unknown phase are dropped. Ending id 3 at (0, 0) frees slot 2 but keeps its record, so dx = 0 -
// 3 = -3. allocTouchSlot gives id 9 the freed slot 2 and gives id 4 back the slot it already
// holds.
TEST_F(InputFixture, TouchesTakeFreeSlotsAndIgnoreWhatHasNone) {
    start();
    for (int32_t id = 1; id <= 9; ++id)
        m_engine->postEvent(new zTouchEvent(id, id, 0, GESTURE_BEGAN)); // the ninth finds no slot
    m_engine->postEvent(new zTouchEvent(42, 1, 1, GESTURE_MOVED));     // no slot: ignored
    m_engine->postEvent(new zTouchEvent(3, 0, 0, GESTURE_ENDED));
    m_engine->postEvent(new zTouchEvent(9, 9, 9, 7));                  // unknown phase
    frame();
    EXPECT_EQ(m_engine->findTouchSlot(9), -1);
    EXPECT_EQ(m_engine->getTouch(2).id, 0); // freed, record kept
    EXPECT_EQ(m_engine->getTouch(2).dx, -3);
    EXPECT_EQ(m_engine->allocTouchSlot(9), 2);
    EXPECT_EQ(m_engine->allocTouchSlot(4), 3);
    EXPECT_EQ(m_engine->getTouch(7).id, 8);
    EXPECT_EQ(m_engine->getTouch(7).startFrame, 0);
}

// The plain kind-6 event is the counter's only entry, and the screen-size event reaches the
// application as a size. WM_CLOSE is queued like input, and the engine quits only once an update
// handles it.
TEST_F(InputFixture, SystemEventsQuitResizeAndTrackThePointer) {
    SizedScreen* screen = new SizedScreen(1280, 720);
    start(screen);
    m_engine->postEvent(new zPinchEvent(3, 1.5f, GESTURE_BEGAN));
    m_engine->postEvent(new zEventMouseEnterExit(false));
    m_engine->postEvent(new zEngineEvent(6)); // sent to the input handlers, otherwise ignored
    m_engine->postEvent(new zEventScreenSize(800, 600));
    frame();
    EXPECT_TRUE(m_engine->isPinching());
    EXPECT_EQ(m_engine->getPinchValue(), 3);
    EXPECT_EQ(m_engine->getPinchScale(), 1.5f);
    EXPECT_FALSE(m_engine->isMouseInside());
    EXPECT_EQ(application->screenSizes, std::vector<zVec2i>{zVec2i(800, 600)});
    EXPECT_EQ(counter.kinds, std::vector<int32_t>{6});

    EXPECT_FALSE(m_engine->isQuitting());
    send(os::WM_CLOSE, 0, 0);
    EXPECT_FALSE(m_engine->isQuitting()); // queued
    frame();
    EXPECT_TRUE(m_engine->isQuitting());
}

// Activation reaches the application at once, not at the next update; only the low word of wParam
// decides, so the minimised flag in the high word does not make it inactive.
TEST_F(InputFixture, ActivationReachesTheApplication) {
    start();
    send(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
    send(os::WM_ACTIVATE, os::WA_INACTIVE, 0);
    send(os::WM_ACTIVATE, 0x10000 | os::WA_ACTIVE, 0); // minimised but active
    EXPECT_EQ(application->activations, (std::vector<bool>{true, false, true}));
}

// The show count the layer keeps, read by moving it and back.
int cursorShowCount() {
    // showCursor returns the count after its change, so one up-and-down pair reads the count and
    // leaves it as it was.
    int count = os::showCursor(true) - 1;
    os::showCursor(false);
    return count;
}

// The cursor is hidden only while the platform's flag says hidden and the hit test is the client
// area. Repeated WM_SETCURSOR messages do not hide it twice, and both a non-client hit test and
// the flag turning visible bring the count back to 0.
TEST_F(InputFixture, TheHiddenCursorIsHiddenOnceOverTheClientArea) {
    start();
    ASSERT_EQ(cursorShowCount(), 0);
    send(os::WM_SETCURSOR, 0, os::HTCLIENT); // the cursor is visible: nothing
    EXPECT_EQ(cursorShowCount(), 0);
    m_platform->setCursorVisible(false);
    send(os::WM_SETCURSOR, 0, os::HTCLIENT);
    send(os::WM_SETCURSOR, 0, os::HTCLIENT);
    EXPECT_EQ(cursorShowCount(), -1);
    send(os::WM_SETCURSOR, 0, 2); // over the caption: shown again
    EXPECT_EQ(cursorShowCount(), 0);
    send(os::WM_SETCURSOR, 0, os::HTCLIENT);
    m_platform->setCursorVisible(true);
    send(os::WM_SETCURSOR, 0, os::HTCLIENT);
    EXPECT_EQ(cursorShowCount(), 0);
}

// Abilities 1 and 2 are forwarded to the platform as events, 2 even though it is being disabled
// while already off; ability 4 stays in the engine and is not sent. The capture request goes out
// as 1 for true.
TEST_F(InputFixture, RequestsReachThePlatform) {
    start();
    struct Noted : zObject {
        void onAbility(zEventEnableAbility* event) { abilities.push_back(event->ability); }
        void onCapture(zEventSetMouseCapture* event) { captures.push_back(event->capture); }
        std::vector<int32_t> abilities, captures;
    } noted;
    m_platform->registerEventHandler(m_platform->addEventHandler(
        new zEventHandlerT<Noted, zEventEnableAbility>(&noted, &Noted::onAbility)));
    m_platform->registerEventHandler(m_platform->addEventHandler(
        new zEventHandlerT<Noted, zEventSetMouseCapture>(&noted, &Noted::onCapture)));
    m_engine->enableAbility(1, true);
    m_engine->enableAbility(4, true);
    m_engine->enableAbility(2, false);
    m_engine->setMouseCapture(true);
    EXPECT_EQ(noted.abilities, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(noted.captures, std::vector<int32_t>{1});
    EXPECT_EQ(m_engine->getAbilities(), 8u | 4u | 1u);
}

// Every named class is registered and derives from zEngineEvent, except zEngineEvent itself, which
// derives from zEvent. Only the first twelve are also built, to check their class record and kind.
TEST_F(InputFixture, EngineEventClassesAreRegisteredWithTheirKinds) {
    start();
    struct Case {
        const char16_t* name;
        int32_t kind;
    } cases[] = {
        {u"zEngineEvent", 0},        {u"zKeyEvent", 1},          {u"zTouchEvent", 2},
        {u"zMouseButtonEvent", 3},   {u"zMouseMoveEvent", 4},    {u"zMouseWheelEvent", 5},
        {u"zPanEvent", 7},           {u"zPinchEvent", 8},        {u"zQuitEvent", 9},
        {u"zEventScreenSize", 10},   {u"zEventTakeScreenShot", 13}, {u"zEventMouseEnterExit", 15},
        {u"zAccelerometerEvent", -1}, {u"zEventDownloadComplete", -1},
    };
    zEngineEvent* made[] = {new zEngineEvent(), new zKeyEvent(), new zTouchEvent(),
                            new zMouseButtonEvent(), new zMouseMoveEvent(), new zMouseWheelEvent(),
                            new zPanEvent(), new zPinchEvent(), new zQuitEvent(),
                            new zEventScreenSize(), new zEventTakeScreenShot(),
                            new zEventMouseEnterExit()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        zClass* record = zClass::findClass(cases[i].name);
        ASSERT_NE(record, nullptr) << toNarrow(cases[i].name);
        EXPECT_EQ(record->getBase(), i == 0 ? zEvent::getStaticClass() : zEngineEvent::getStaticClass());
        if (i < std::size(made)) {
            EXPECT_EQ(made[i]->getClass(), record);
            EXPECT_EQ(made[i]->kind, cases[i].kind);
            delete made[i];
        }
    }
}


TEST_F(InputFixture, ADragPastTheTopLeftEdgeGivesNegativePositions) {
    start();
    m_engine->enableAbility(4, true);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, at(10, 10));
    frame();
    // Positions are read signed, as GET_X_LPARAM and GET_Y_LPARAM do; the
    // left button's touch follows the drag out of the window.
    const zVec2i drag[] = {zVec2i(-20, 4), zVec2i(3, -1), zVec2i(-32768, -300)};
    // Deltas are checked against the previous position, so the tracking starts at the press point.
    zVec2i last(10, 10);
    for (const zVec2i& position : drag) {
        send(os::WM_MOUSEMOVE, os::MK_LBUTTON, at(position.x, position.y));
        frame();
        EXPECT_EQ(m_engine->getMousePosition(), position);
        EXPECT_EQ(m_engine->getTouchPosition(0), position);
        EXPECT_EQ(m_engine->getTouch(0).dx, position.x - last.x);
        EXPECT_EQ(m_engine->getTouch(0).dy, position.y - last.y);
        last = position;
    }
    // The right button's touch goes to slot 1 because the left button still holds slot 0;
    // releasing the left button at (-1, -2) moves the pointer and the touch there before slot 0 is
    // freed.
    send(os::WM_RBUTTONDOWN, os::MK_LBUTTON | os::MK_RBUTTON, at(-7, -9));
    frame();
    EXPECT_EQ(m_engine->getMousePosition(), zVec2i(-7, -9));
    EXPECT_EQ(m_engine->getTouchPosition(1), zVec2i(-7, -9));
    send(os::WM_LBUTTONUP, os::MK_RBUTTON, at(-1, -2));
    frame();
    EXPECT_EQ(m_engine->getMousePosition(), zVec2i(-1, -2));
    EXPECT_EQ(m_engine->getTouchPosition(0), zVec2i(-1, -2));
    EXPECT_EQ(m_engine->getTouch(0).id, 0);
}

} // namespace
