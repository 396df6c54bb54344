#pragma once
// The engine object: links the services, holds the frame rate and time step,
// the command line and the log, and runs the engine's part of start-up.

#include "core/zObject.h"
#include "core/zString.h"
#include "core/math/zVec2i.h"
#include "platform/zTimeInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

class cImageWriterManager;
class zApplication;
class zFileSystem;
class zImage;
class zImageLoaderManager;
class zJoystick;
class zPackFile;
class zPlatform;
class zPublisherSystem;
class zRenderer;
class zScreen;

// The engine version the application side is built against.
#define Z_APPLICATION_ENGINE_VERSION u"0.1.0"

// Handed by the platform to the engine constructor.
struct zEngineStartParams {
    zString commandLine;
    std::vector<std::pair<int32_t, int32_t>> supportedResolutions;
    zString applicationEngineVersion = Z_APPLICATION_ENGINE_VERSION;
};

class zEngine {
public:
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
    void log(const zString& text);
    void logMessage(const zString& text) { log(text); }
    void changeLogIndent(int levels);
    const zString& getLogIndent() const { return m_logIndent; }
    // Shows the report and answers 0; the caller goes on.
    int reportAssertion(const char* expression, const char* file, int line, const zString& message);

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
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;
    zVec2i getScreenSize() const { return zVec2i(getScreenWidth(), getScreenHeight()); }

    // The renderer of the window's render context; null without one.
    zRenderer* getRenderer() const { return m_renderer; }
    // "Renderer: " and its class name, then its indented details.
    void logRendererInfo(const zRenderer& renderer);

    zImageLoaderManager* getImageLoaders() const { return m_imageLoaders; }
    cImageWriterManager* getImageWriters() const { return m_imageWriters; }
    // Saves with the writer chosen by the path's extension.
    bool writeImage(const zImage& image, const zString& path);
    zFileSystem* getFileSystem() const { return m_fileSystem; }
    // The mounted pack, or null.
    zPackFile* getPackFile() const { return m_pack; }
    uint64_t getTimeNs() const;
    uint64_t getTimeMs() const { return getTimeNs() / 1000000; }

    void quit() { m_quit = true; }
    bool isQuitting() const { return m_quit; }
    int32_t getFrameRate() const { return m_frameRate; }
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
    float getDisplayScaleX() const { return m_displayScale[0]; }
    float getDisplayScaleY() const { return m_displayScale[1]; }
    void setSpriteAtlasPacking(bool on) { m_spriteAtlasPacking = on; }
    bool getSpriteAtlasPacking() const { return m_spriteAtlasPacking; }

private:
    void createImageCodecs();
    void parseCommandLine(const zString& commandLine);
    void mountPack();
    void logBuildInfo();
    void logFolders();

    cImageWriterManager* m_imageWriters = nullptr;
    zImageLoaderManager* m_imageLoaders = nullptr;
    bool m_quit = false;
    uint32_t m_frameCount = 0;
    int32_t m_frameRate = 30;
    zTimeInfo m_time;
    zApplication* m_application = nullptr;
    zRenderer* m_renderer = nullptr;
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
    zString m_buildInfo[3];
    float m_displayScale[2] = {1.0f, 1.0f};
    std::vector<zJoystick*> m_joysticks;
    std::vector<zString> m_arguments;
    zString m_logIndent;
    zString m_fileOffset;
};
