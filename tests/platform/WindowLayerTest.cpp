/*
 * Tests the os window layer built on SDL. Each case gets one registered window whose procedure
 * appends every message to the test's received list. To drive it, the cases push raw SDL key,
 * mouse and wheel events, drain the queue through peekMessage and dispatchMessage, and check the
 * translated messages and packed parameters. Other cases cover class registration, window creation
 * errors, Alt+F4, an OpenGL context, and the monitor and frame rectangles. A last test restarts
 * video over and over on a display server that resets when its last client leaves.
 */
#include "os/osWindow.h"
#include "platform/VideoOnPrivateDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Received {
    uint32_t message;
    os::WPARAM wParam;
    os::LPARAM lParam;
};

os::LRESULT recordingProc(os::Window* window, uint32_t message, os::WPARAM wParam, os::LPARAM lParam) {
    // Relies on SetUp having stored the received list as user data before the procedure was
    // installed.
    auto* log = static_cast<std::vector<Received>*>(os::getWindowUserData(window));
    log->push_back({message, wParam, lParam});
    return 0;
}

class WindowLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(os::startVideo()) << SDL_GetError();
        os::registerWindowClass("TestWindowClass");
        window = os::createWindow("TestWindowClass", "test", os::WS_CAPTION | os::WS_SYSMENU, 0, 0, 320, 200);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        os::setWindowUserData(window, &received);
        os::setWindowProc(window, recordingProc);
        // Draining and then clearing the list leaves only the messages that each case causes.
        drain(); // start-up events of the window
        received.clear();
    }
    void TearDown() override {
        os::destroyWindow(window);
        EXPECT_TRUE(os::unregisterWindowClass("TestWindowClass"));
        os::stopVideo();
    }
    void drain() {
        os::Message m;
        while (os::peekMessage(&m))
            os::dispatchMessage(m);
    }
    // The SDL id of the test's only window.
    uint32_t sdlWindowId() {
        // Scans ids 1 to 255 and returns the first that names a window; 0 means none was found.
        for (uint32_t id = 1; id < 256; ++id)
            if (SDL_GetWindowFromID(id))
                return id;
        return 0;
    }
    void pushKey(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod, bool repeat, uint32_t id) {
        // Zero-initialising the event leaves every field that is not set here at 0, including the
        // window id of unused members.
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void pushMouse(uint32_t type, uint32_t id, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union, so each type
        // fills its own.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    std::vector<Received> only(uint32_t message) {
        std::vector<Received> out;
        for (const Received& r : received)
            if (r.message == message)
                out.push_back(r);
        return out;
    }

    os::Window* window = nullptr;
    std::vector<Received> received;
};

TEST_F(WindowLayerTest, ClassesMustBeRegistered) {
    EXPECT_EQ(os::createWindow("NoSuchClass", "x", 0, 0, 0, 10, 10), nullptr);
    EXPECT_FALSE(os::registerWindowClass("TestWindowClass")); // already registered
    EXPECT_FALSE(os::unregisterWindowClass("TestWindowClass")); // still has a window
}

TEST_F(WindowLayerTest, AWindowThatCannotBeMadeSaysWhy) {
    EXPECT_STREQ(os::getWindowError(), "");
    const int tooLarge = 1 << 20;
    EXPECT_EQ(os::createWindow("TestWindowClass", "x", 0, 0, 0, tooLarge, tooLarge), nullptr);
    EXPECT_STRNE(os::getWindowError(), "");
    os::Window* second = os::createWindow("TestWindowClass", "y", 0, 0, 0, 10, 10);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(os::getWindowError(), "");
    os::destroyWindow(second);
}

TEST_F(WindowLayerTest, KeysArriveWithVirtualKeyCodes) {
    uint32_t id = sdlWindowId();
    ASSERT_NE(id, 0u);

    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, false, id);
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, true, id);
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0, false, id);
    pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false, id);
    pushKey(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, false, id);
    pushKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1, 0, false, id);
    pushKey(SDL_KEYDOWN, SDLK_9, SDL_SCANCODE_9, 0, false, id);
    drain();

    std::vector<Received> keys;
    for (const Received& r : received)
        if (r.message >= os::WM_KEYDOWN && r.message <= os::WM_SYSKEYUP)
            keys.push_back(r);
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0].message, os::WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, 0x41u);
    EXPECT_FALSE(keys[0].lParam & os::KF_REPEAT_BIT);
    EXPECT_TRUE(keys[1].lParam & os::KF_REPEAT_BIT);
    EXPECT_EQ(keys[2].message, os::WM_KEYUP);
    // Holding Alt turns the key messages into their SYS forms and sets the Alt-down bit in lParam.
    EXPECT_EQ(keys[3].message, os::WM_SYSKEYDOWN);
    EXPECT_EQ(keys[3].wParam, os::VK_RETURN);
    EXPECT_TRUE(keys[3].lParam & os::KF_ALTDOWN_BIT);
    EXPECT_EQ(keys[4].message, os::WM_SYSKEYUP);
    EXPECT_EQ(keys[4].wParam, (os::WPARAM)'Z');
    EXPECT_EQ(keys[5].wParam, 112u);
    EXPECT_EQ(keys[6].wParam, 57u);
}

TEST_F(WindowLayerTest, MouseAndWheelMessages) {
    uint32_t id = sdlWindowId();
    ASSERT_NE(id, 0u);

    pushMouse(SDL_MOUSEBUTTONDOWN, id, 300, 40);
    pushMouse(SDL_MOUSEMOTION, id, 301, 41);
    pushMouse(SDL_MOUSEBUTTONUP, id, 302, 42);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    // One wheel step of -1 is expected as -120 in the signed high word of wParam.
    e.wheel.y = -1; // towards the user
    SDL_PushEvent(&e);
    drain();

    auto down = only(os::WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // x sits in the low 16 bits of lParam and y in the high 16 bits.
    EXPECT_EQ(down[0].wParam, os::MK_LBUTTON);
    EXPECT_EQ(down[0].lParam & 0xFFFF, 300);
    EXPECT_EQ((down[0].lParam >> 16) & 0xFFFF, 40);
    auto move = only(os::WM_MOUSEMOVE);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].wParam, os::MK_LBUTTON);
    // The pushed events together must produce exactly one WM_SETCURSOR.
    EXPECT_EQ(only(os::WM_SETCURSOR).size(), 1u);
    auto up = only(os::WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    // The button is no longer down by the time it is released, so no button flag is set.
    EXPECT_EQ(up[0].wParam, 0u);
    auto wheel = only(os::WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ((int16_t)(wheel[0].wParam >> 16), -120);
}

TEST_F(WindowLayerTest, CloseAndAltF4) {
    // Only the call that has the Alt bit set should queue a WM_CLOSE, which the drain then
    // delivers.
    os::defWindowProc(window, os::WM_SYSKEYDOWN, os::VK_F4, os::KF_ALTDOWN_BIT);
    os::defWindowProc(window, os::WM_SYSKEYDOWN, os::VK_F4, 0); // without Alt: nothing
    drain();
    EXPECT_EQ(only(os::WM_CLOSE).size(), 1u);
}

TEST_F(WindowLayerTest, OpenGLContextOnTheWindow) {
    ASSERT_TRUE(os::setPixelFormat(window, os::PixelFormat{32, 16, 8}));
    EXPECT_FALSE(os::setPixelFormat(window, os::PixelFormat{32, 16, 8})); // once per window
    os::GLContext* context = os::createGLContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    ASSERT_TRUE(os::makeCurrent(window, context));
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    ASSERT_NE(getString, nullptr);
    const unsigned char* version = getString(0x1F02 /* GL_VERSION */);
    ASSERT_NE(version, nullptr);
    // The first character of the version string is the major version, so '2' or higher is
    // required.
    EXPECT_GE(version[0], '2');
    os::setSwapInterval(0); // may be refused under Xvfb
    os::swapBuffers(window);
    // The context is released from the current thread before it is deleted.
    os::makeCurrent(nullptr, nullptr);
    os::deleteGLContext(context);
}

TEST_F(WindowLayerTest, MonitorRectangle) {
    os::Rect monitor;
    ASSERT_TRUE(os::getMonitorRect(window, &monitor));
    EXPECT_GT(monitor.right - monitor.left, 0);
    EXPECT_GT(monitor.bottom - monitor.top, 0);
    os::Rect outer{0, 0, 320, 200};
    // Adding the caption frame grows the rectangle outward, so its edges move to or beyond the
    // client edges.
    os::adjustWindowRect(window, &outer, os::WS_CAPTION | os::WS_SYSMENU);
    EXPECT_LE(outer.left, 0);
    EXPECT_GE(outer.right, 320);
}


TEST_F(WindowLayerTest, PointerPositionsOutsideTheWindowStayNegative) {
    uint32_t id = sdlWindowId();
    ASSERT_NE(id, 0u);
    pushMouse(SDL_MOUSEBUTTONDOWN, id, 5, 6);
    pushMouse(SDL_MOUSEMOTION, id, -3, 40);
    pushMouse(SDL_MOUSEMOTION, id, 12, -4);
    pushMouse(SDL_MOUSEBUTTONUP, id, -30, -2);
    drain();

    auto moves = only(os::WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    // The helpers sign-extend the 16-bit fields, so -3, stored as the bits of 65533, reads back as
    // -3.
    EXPECT_EQ(os::getXLParam(moves[0].lParam), -3);
    EXPECT_EQ(os::getYLParam(moves[0].lParam), 40);
    EXPECT_EQ(os::getXLParam(moves[1].lParam), 12);
    EXPECT_EQ(os::getYLParam(moves[1].lParam), -4);
    auto up = only(os::WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(os::getXLParam(up[0].lParam), -30);
    EXPECT_EQ(os::getYLParam(up[0].lParam), -2);
}

} // namespace

namespace {

// A display server resets when its last client leaves and drops whoever
// connects meanwhile (xvfb-run's server does): video started again at once,
// round after round, still gets the display.
TEST(WindowLayerDisplayTest, VideoStartedAgainWhileTheDisplayResetsGetsIt) {
    const int kRounds = 30;
    // A server that resets when its last client leaves sets up the race, since each stopVideo
    // disconnects the only client.
    VideoOnPrivateDisplay display(PrivateDisplay::Resets::WhenTheLastClientLeaves);
    ASSERT_FALSE(display.name().empty()) << "no display server of the test's own";
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (!os::startVideo()) {
            ++refused;
            // Each refusal is reported with its round and the window error, and the total is
            // checked again at the end.
            ADD_FAILURE() << "round " << round << ": " << os::getWindowError();
        }
        os::stopVideo();
    }
    EXPECT_EQ(refused, 0);
}

} // namespace
