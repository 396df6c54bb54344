#pragma once
// The desktop platform object: its services over the portability layer, the
// main loop's frame interval and the engine it owns.

#include "os/osWindow.h"
#include "platform/zFirstFrame.h"
#include "platform/zPlatform.h"

class zAudioSystem_WaveOutInterface;

struct zEngineStartParams;
class zApplication;
class zEngine;
class zEngineEvent;
class zEventEnableAbility;
class zEventSetCursorVisible;
class zEventSetFrameRate;
class zEventSetFullscreen;
class zEventSetMouseCapture;
class zEventSetWindowName;

class zPlatformWin : public zPlatform {
    Z_DECLARE_CLASS(zPlatformWin)
public:
    static constexpr uint64_t kDefaultFrameInterval = 33333333; // 30 frames per second

    zPlatformWin();
    // Deletes the engine, the global file system, then the sound mixer (which
    // shuts its output down) and the output.
    ~zPlatformWin() override;

    int showMessageBox(const zString& caption, const zString& text, uint32_t flags) override;
    zThread_Impl* createThreadImpl(zThread* runnable) override;
    zMutex_Impl* createMutexImpl() override;
    void outputDebugString(const zString& text) override;
    uint64_t getTimeNs() override;
    // Web and mail addresses only; anything else is logged and ignored.
    void openUrl(const zString& address) override;
    bool queryTextPair(const zString& first, const zString& second) override;
    void setCursorVisible(bool visible) override { m_cursorVisible = visible; }
    bool isCursorVisible() override { return m_cursorVisible; }
    bool isStoreAvailable() override { return false; }
    uint32_t getAbilities() const override { return ABILITY_POINTER; }

    // Start-up: settings, file system, window, the first frame (the pictures
    // the chooser names, decoded while the window is made, or a cleared
    // screen), engine, input devices and the application from the factory,
    // then its first frame. False when the window or its renderer could not
    // be made (already reported).
    bool initialise(const zString& commandLine, zApplication* (*factory)(),
                    zFirstFrameChooser firstFrame = nullptr);

    // Creates the engine, which the platform then owns.
    zEngine* createEngine(const zEngineStartParams& params);
    zEngine* getEngine() const { return m_engine; }

    uint64_t getFrameInterval() const { return m_frameInterval; }
    bool isMouseInside() const { return m_mouseInside; }
    void setMouseInside(bool inside) { m_mouseInside = inside; }

    // The main loop: pumps messages and runs a frame whenever the frame
    // interval has passed, until the engine's quit flag is set.
    void run();
    // The messages waiting now, up to a quit message.
    void pumpMessages() override;

    // Installed on the window; its user data is the platform.
    static os::LRESULT staticWindowProc(os::Window* window, uint32_t message, os::WPARAM wParam,
                                        os::LPARAM lParam);
    os::LRESULT windowProc(os::Window* window, uint32_t message, os::WPARAM wParam,
                           os::LPARAM lParam);
    // The engine's key code for a virtual key, or 0.
    static int32_t mapVirtualKey(uint32_t virtualKey);

private:
    void linkSoundOutput();
    // Once the sound output knows that no device opened, says once that the
    // program runs silent.
    void reportSilentSound();
    void updateMouseInside();
    // Queued on the engine; dropped while no engine exists.
    void postToEngine(zEngineEvent* event);
    os::LRESULT onKeyDown(os::Window* window, uint32_t message, os::WPARAM wParam, os::LPARAM lParam);
    void onSetCursor(os::LPARAM lParam);

    void onSetWindowName(zEventSetWindowName*) {}
    void onSetCursorVisible(zEventSetCursorVisible*) {}
    void onSetMouseCapture(zEventSetMouseCapture*) {}
    void onSetFrameRate(zEventSetFrameRate* event);
    void onEnableAbility(zEventEnableAbility*) {}
    void onSetFullscreen(zEventSetFullscreen* event);

    uint64_t m_frameInterval = kDefaultFrameInterval;
    zEngine* m_engine = nullptr;
    uint64_t m_counterFrequency;
    bool m_cursorVisible = true;
    bool m_mouseInside = true;
    // Deleted with the audio services; none once its state was reported.
    zAudioSystem_WaveOutInterface* m_soundOutput = nullptr;
};

// Exit code of a program whose window or renderer could not be made.
constexpr int kStartupFailedExitCode = 5;
// Exit code of a program whose display went away while it ran (the user
// settings are saved first).
constexpr int kDisplayLostExitCode = 6;

// Creates the platform, starts it, runs the main loop and writes the user
// settings at the end; deletes the platform in every case. Answers the exit code.
int runPlatform(const zString& commandLine, zApplication* (*factory)(), zFirstFrameChooser firstFrame = nullptr);
