#pragma once
// The engine object: links the services, holds the frame rate and time step,
// the command line and the log, and runs the engine's part of start-up.

#include "core/zObject.h"
#include "core/zString.h"
#include "core/math/zVec2f.h"
#include "core/math/zVec2i.h"
#include "core/zEventDispatcher.h"
#include "core/zThread.h"
#include "core/zLogSink.h"
#include "assets/zAssetHost.h"
#include "debug/zDbgScreenHost.h"
#include "gfx2d/zGfx2DHost.h"
#include "gla/cGlaTouchInput.h"
#include "platform/zTimeInfo.h"
#include "world2D/zWorld2Host.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class cImageWriterManager;
class zApplication;
class zAssetLoader;
class zAssetManager;
class zAudioLoaderManager;
class zAudioSystem;
class zDbgScreen;
class zProfiler;
class zMusicSystem;
class zDecodeAhead;
class zEngineEvent;
class zEventHandler;
class zFileSystem;
class zFont;
class zGfx2D;
class zImage;
class zImageLoaderManager;
class zJoystick;
class zMouseButtonEvent;
class zPackFile;
class zPlatform;
class zPublisherSystem;
class zRenderTarget;
class zRenderer;
class zScreen;
class zScriptVM;
class zTouchEvent;

// The engine version the application side is built against.
#define Z_APPLICATION_ENGINE_VERSION u"0.1.0"

// One touch slot's record, in input coordinates.
struct zTouch {
    int32_t id = 0; // 0: the slot is free
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0; // last movement
    int32_t startFrame = 0;
};

// Handed by the platform to the engine constructor.
struct zEngineStartParams {
    zString commandLine;
    std::vector<std::pair<int32_t, int32_t>> supportedResolutions;
    zString applicationEngineVersion = Z_APPLICATION_ENGINE_VERSION;
};

class zEngine : public zLogSink, public zAssetHost, public zGfx2DHost, public zWorld2Host,
                public zDbgScreenHost, public cGlaTouchInput {
public:
    // The frame rate at which one platform frame runs two fixed steps.
    static constexpr int32_t kTwoStepFrameRate = 30;

    // The engine singleton, or null while no engine exists.
    static zEngine* getInstance();
    // The engine's own version text.
    static const char16_t* getVersion() { return u"0.1.0"; }

    // Ends the process with exit code 999 when the application was built
    // against another engine version.
    explicit zEngine(const zEngineStartParams& params);
    ~zEngine();
    zEngine(const zEngine&) = delete;
    zEngine& operator=(const zEngine&) = delete;

    // Log: lines split at line feeds, each indented and written out.
    void log(const zString& text) override;
    void logMessage(const zString& text) { log(text); }
    void changeLogIndent(int levels) override;
    const zString& getLogIndent() const { return m_logIndent; }
    // Shows the report and answers 0; the caller goes on.
    int reportAssertion(const char* expression, const char* file, int line,
                        const zString& message) override;

    // Calls the game's application factory once and keeps the application.
    zApplication* createApplication(zApplication* (*factory)());
    zApplication* getApplication() const { return m_application; }
    // Forwarded to the application when one exists.
    void onActivate();
    void onDeactivate();

    zPlatform* getPlatform() const { return m_platform; }
    // The platform's window, and the surface drawn into now.
    zScreen* getWindowScreen() const { return m_windowScreen; }
    zScreen* getCurrentScreen() const { return m_currentScreen; }
    // The current screen's size in pixels times the display scale, truncated;
    // 0 without a screen.
    int32_t getScreenWidth() const override;
    int32_t getScreenHeight() const override;
    zVec2i getScreenSize() const { return zVec2i(getScreenWidth(), getScreenHeight()); }

    // The renderer of the window's render context; null without one.
    zRenderer* getRenderer() const override { return m_renderer; }
    // The single script machine, made before the classes are registered.
    zScriptVM* getScriptVM() const { return m_scriptVM; }
    // "Renderer: " and its class name, then its indented details.
    void logRendererInfo(const zRenderer& renderer);

    zImageLoaderManager* getImageLoaders() const { return m_imageLoaders; }
    cImageWriterManager* getImageWriters() const { return m_imageWriters; }
    // Saves with the writer chosen by the path's extension.
    bool writeImage(const zImage& image, const zString& path);
    zFileSystem* getFileSystem() const { return m_fileSystem; }
    // The sound decoders by extension (OGG, WAV).
    zAudioLoaderManager* getAudioLoaders() const { return m_audioLoaders.get(); }
    // The platform's mixer, or null.
    zAudioSystem* getAudioSystem() const { return m_audioSystem; }
    zMusicSystem* getMusicSystem() const { return m_musicSystem; }
    // Suspends (resumes) the sound output.
    void pauseAudio();
    void resumeAudio();
    // The mounted pack, or null.
    zPackFile* getPackFile() const { return m_pack; }
    uint64_t getTimeNs() const override;
    uint64_t getTimeMs() const { return getTimeNs() / 1000000; }

    void quit() { m_quit = true; }
    bool isQuitting() const { return m_quit; }
    int32_t getFrameRate() const { return m_frameRate; }
    // Fixed steps per platform frame: two at 30 frames per second, else one.
    int32_t getStepsPerFrame() const { return m_frameRate == kTwoStepFrameRate ? 2 : 1; }
    // Game seconds one platform frame advances.
    float getFrameSeconds() const { return (float)getStepsPerFrame() * m_time.timeStep; }
    const zTimeInfo& getTimeInfo() const { return m_time; }
    uint32_t getFrameCount() const { return m_frameCount; }
    uint32_t getAbilities() const { return m_abilities; }

    // Command line.
    int getArgumentCount() const { return (int)m_arguments.size(); }
    zString getArgument(int index) const;
    bool getUsePack() const { return m_usePack; }
    // As given on the command line.
    const zString& getFileOffset() const { return m_fileOffset; }
    // With "/" separators and no trailing "/".
    zString getFileOffsetFolder() const;

    const zString& getApplicationName() const { return m_applicationName; }
    const zString& getCompanyName() const { return m_companyName; }
    const std::vector<std::pair<int32_t, int32_t>>& getSupportedResolutions() const {
        return m_supportedResolutions;
    }
    const zString& getBuildRepository() const { return m_buildInfo[0]; }
    const zString& getBuildDate() const { return m_buildInfo[1]; }
    const zString& getBuildTime() const { return m_buildInfo[2]; }

    // Stores the joystick's list position in it, then keeps it (owned).
    void addJoystick(zJoystick* joystick);
    // The first connected joystick in list order, or null.
    zJoystick* getActiveJoystick() const;
    const std::vector<zJoystick*>& getJoysticks() const { return m_joysticks; }

    void setDisplayScale(float x, float y) {
        m_displayScale[0] = x;
        m_displayScale[1] = y;
    }
    float getDisplayScaleX() const override { return m_displayScale[0]; }
    float getDisplayScaleY() const override { return m_displayScale[1]; }
    void setSpriteAtlasPacking(bool on) { m_spriteAtlasPacking = on; }
    bool getSpriteAtlasPacking() const override { return m_spriteAtlasPacking; }

    // Assets: the loader and cache, and the engine's own set (the bottom of
    // the asset-set stack).
    zAssetLoader* getAssetLoader() override { return m_assetLoader.get(); }
    zRenderer* getAssetRenderer() override { return m_renderer; }
    zAssetManager* getEngineAssets() const { return m_engineAssets.get(); }
    // The world: its renderer, display scale and the fixed-step time.
    zRenderer* getWorldRenderer() override { return m_renderer; }
    zVec2f getWorldDisplayScale() const override { return zVec2f(m_displayScale[0], m_displayScale[1]); }
    void fillWorldTime(zEventUpdate& event) const override;
    // The font built into the program, made on first use; without a renderer
    // it measures but has no page texture.
    zFont* getDebugFont() override;
    // The debug screen, made when the start-up setting "debug" is not 0; else null.
    zDbgScreen* getDebugOverlay() const { return m_debugScreen.get(); }
    // The frame profiler; it runs a frame only while the profile screen shows.
    zProfiler* getProfiler() const { return m_profiler.get(); }
    // Moves the debug screen's activate area to a corner; its answer, or 0 without one.
    uint32_t setDebugOverlayAnchor(uint32_t corner);

    // Frame.
    // One platform frame: two fixed steps at 30 frames per second, else one.
    void update();
    // Draws one frame; true when the window is to be presented.
    bool render();
    // A rate of 0 or less is refused.
    void setFrameRate(int32_t framesPerSecond);
    // Mode 1: one 1/30 s step per frame at the platform's current interval.
    void setStepMode(int32_t mode);
    int32_t getStepMode() const { return m_stepMode; }
    // Keeps a loading screen moving: an application update and draw, presented.
    void pumpLoadingFrame() override;

    // Long loads on the main thread. While a loading section is open, the
    // progress that loads report presents a loading frame whenever one is
    // due: the window's messages are pumped, the application's loading step
    // runs and its drawing is presented; the world itself stands still.
    // Frames come at most once a second, the first a second after the
    // outermost section opens, and take at most a twentieth of the time;
    // between them the window's messages are still pumped. Activation
    // changes that arrive meanwhile wait until the last section closes.
    // Sections nest.
    void beginLoading();
    void endLoading();
    bool isLoading() const { return m_loadingDepth > 0; }
    // A loading frame now, due or not; nothing outside a loading section.
    void presentLoadingFrame();
    void loadingProgress() override;
    uint32_t getLoadingFrameCount() const { return m_loadingFrames; }
    // Draws into an off-screen target of a supported resolution, letter-boxed
    // into the window, when the window size is not one of them.
    void updateScreenTarget();
    std::pair<int32_t, int32_t> findSupportedResolution(int32_t width, int32_t height) const;
    zRenderTarget* getScreenTarget() const { return m_screenTarget; }
    // The batcher that copies the screen target into the window; null without a target.
    zGfx2D* getScreenBatcher() const { return m_screenBatcher.get(); }
    const zVec2f& getLetterBoxOffset() const { return m_letterBoxOffset; }
    const zVec2f& getLetterBoxScale() const { return m_letterBoxScale; }

    // Input.
    static const int KEY_COUNT = 111;
    static const int TOUCH_SLOTS = 8;
    // Takes ownership of a heap event; applied at the start of the next step.
    void postEvent(zEngineEvent* event);
    void requestScreenshot();
    void addInputHandler(zEventHandler* handler) { m_inputDispatcher.addEventHandler(handler); }
    void removeInputHandler(zEventHandler* handler) { m_inputDispatcher.removeEventHandler(handler); }
    zVec2i windowToInput(const zVec2i& windowPoint) const;
    zVec2i inputToWindow(const zVec2i& inputPoint) const;
    void setInputScale(float x, float y) { m_inputScale.set(x, y); }
    void setInputOffset(float x, float y) { m_inputOffset.set(x, y); }
    const zVec2f& getInputScale() const { return m_inputScale; }
    const zVec2f& getInputOffset() const { return m_inputOffset; }

    bool isKeyDown(int32_t code) const;
    bool isKeyPressed(int32_t code) const override;
    bool isKeyReleased(int32_t code) const override;
    bool isMouseButtonDown(int32_t slot) const override;
    bool isMouseButtonPressed(int32_t slot) const override;
    bool isMouseButtonReleased(int32_t slot) const override;
    // The lowest slot pressed this step, or -1.
    int32_t getFirstPressedMouseButton() const;
    // An empty record for slots out of range.
    zTouch getTouch(int32_t slot) const;
    zVec2i getTouchPosition(int32_t slot) const override;
    bool getTouchMovement(int32_t slot, zVec2i& movement) const override;
    // The platform's pointer ability and cursor.
    bool hasPointer() const override;
    bool isCursorVisible() const override;
    void setCursorVisible(bool visible) override;
    zVec2i getMousePosition() const override { return m_pointer; }
    zVec2i getMouseDelta() const override { return m_pointerDelta; }
    int32_t getMouseWheel() const { return m_wheel; }
    bool isMouseInside() const { return m_mouseInside; }
    int32_t findTouchSlot(int32_t id) const;
    // The slot holding the identifier, else the first free one, else -1.
    int32_t allocTouchSlot(int32_t id) const;
    bool isPanning() const { return m_panning; }
    const zVec2f& getPanPosition() const { return m_panPosition; }
    const zVec2f& getPanVelocity() const { return m_panVelocity; }
    bool isPinching() const { return m_pinching; }
    int32_t getPinchValue() const { return m_pinchValue; }
    float getPinchScale() const { return m_pinchScale; }

    // Platform requests.
    // Remembered in the start-up settings; the screen target follows.
    void setFullscreen(bool on);
    void enableAbility(uint32_t ability, bool on);
    void setMouseCapture(bool capture);

private:
    void createImageCodecs();
    void createAudioLoaders();
    void parseCommandLine(const zString& commandLine);
    void mountPack();
    void logBuildInfo();
    void drawLoadingFrame();
    void logFolders();

    cImageWriterManager* m_imageWriters = nullptr;
    zImageLoaderManager* m_imageLoaders = nullptr;
    std::unique_ptr<zAudioLoaderManager> m_audioLoaders;
    bool m_quit = false;
    uint32_t m_frameCount = 0;
    int32_t m_frameRate = 30;
    zTimeInfo m_time;
    zApplication* m_application = nullptr;
    int32_t m_loadingDepth = 0;
    uint64_t m_lastLoadingFrameNs = 0;
    uint64_t m_lastMessagePumpNs = 0;
    uint64_t m_loadingFrameCostNs = 0;
    uint32_t m_loadingFrames = 0;
    // 1 activate, -1 deactivate, 0 nothing: the last change met while loading.
    int32_t m_deferredActivation = 0;
    zRenderer* m_renderer = nullptr;
    zScriptVM* m_scriptVM = nullptr; // not owned: it lives until exit
    zAudioSystem* m_audioSystem = nullptr;
    zMusicSystem* m_musicSystem = nullptr;
    zFileSystem* m_fileSystem = nullptr;
    zPackFile* m_pack = nullptr;
    zScreen* m_currentScreen = nullptr;
    zScreen* m_windowScreen = nullptr;
    zPlatform* m_platform = nullptr;
    zWeakRefT<zPublisherSystem> m_publisher; // deleted with the engine
    zString m_applicationName;
    zString m_companyName;
    std::vector<std::pair<int32_t, int32_t>> m_supportedResolutions;
    uint32_t m_abilities = 8;
    bool m_usePack = true;
    bool m_spriteAtlasPacking = false;
    std::unique_ptr<zAssetLoader> m_assetLoader;
    // Installed while the engine lives; goes before the decoders it calls.
    std::unique_ptr<zDecodeAhead> m_decodeAhead;
    std::unique_ptr<zAssetManager> m_engineAssets;
    zFont* m_debugFont = nullptr; // one count held
    std::unique_ptr<zDbgScreen> m_debugScreen;
    std::unique_ptr<zProfiler> m_profiler;
    zString m_buildInfo[3];
    float m_displayScale[2] = {1.0f, 1.0f};
    std::vector<zJoystick*> m_joysticks;
    std::vector<zString> m_arguments;

    // Frame.
    void makeCurrent(zScreen* screen);
    void setProjectionOver(const zScreen& screen);
    void releaseScreenTarget();
    void beginStep();
    // Applies the queued input up to the first event that would change again
    // a key, button or touch that changed earlier in the same step; that one
    // and the rest wait for the next step, so a click shorter than a frame
    // is seen pressed in one step and released in the next.
    void applyInputQueue();
    void deleteInputQueue();
    void sendFrameUpdate();

    int32_t m_stepMode = 0;
    zRenderTarget* m_screenTarget = nullptr; // owned
    std::unique_ptr<zGfx2D> m_screenBatcher;
    void copyScreenTargetToWindow();
    zVec2f m_letterBoxOffset;
    zVec2f m_letterBoxScale{1.0f, 1.0f};

    // Input.
    void processEvent(zEngineEvent* event);
    // The event changes again a key, button or touch that changed during this step.
    bool changesAgainThisStep(const zEngineEvent* event) const;
    void applyTouch(const zTouchEvent& event);
    void emulateButtons(const zMouseButtonEvent& event);
    void emulateMove(int32_t heldButtons);
    void takeScreenshot();

    uint8_t m_keys[KEY_COUNT] = {};
    uint8_t m_previousKeys[KEY_COUNT] = {};
    zTouch m_touches[TOUCH_SLOTS];
    uint8_t m_touchDown[TOUCH_SLOTS] = {};
    uint8_t m_previousTouchDown[TOUCH_SLOTS] = {};
    zVec2i m_previousPointer;
    zVec2i m_pointer;
    zVec2i m_pointerDelta;
    int32_t m_wheel = 0;
    bool m_mouseInside = true;
    bool m_panning = false;
    zVec2f m_panPosition;
    zVec2f m_panVelocity;
    bool m_pinching = false;
    int32_t m_pinchValue = 0;
    float m_pinchScale = 1.0f;
    zVec2f m_inputScale{1.0f, 1.0f};
    zVec2f m_inputOffset;
    std::vector<zEngineEvent*> m_inputQueue; // owned
    std::vector<zEngineEvent*> m_postedInput;
    zEventDispatcher m_inputDispatcher;
    zMutex m_inputMutex;
    zString m_logIndent;
    zString m_fileOffset;
};
