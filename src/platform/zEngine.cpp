/*
 * Starts up and shuts down the engine object that links the platform's services and serves the
 * application. The constructor links the platform services and creates the image and audio codecs,
 * the optional decode-ahead workers, the asset loader and the engine's asset set. It then reads
 * the command line, mounts a pack file and logs build, renderer and folder information. The
 * destructor takes these down in roughly the reverse order, application first. Only the latest
 * engine is reachable through getInstance, and log() sends each line to the debug screen and to
 * the platform's debug output.
 */
#include "platform/zEngine.h"

#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioAssetKinds.h"
#include "audio/zAudioLoader.h"
#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioLoaderWAV.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "core/zClass.h"
#include "core/zEventPostQueue.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "debug/zDbgScreen.h"
#include "debug/zProfiler.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "files/zDecodeAhead.h"
#include "files/zFile.h"
#include "files/zFileSystem.h"
#include "files/zPackFile.h"
#include "files/zPath.h"
#include "gfx2d/zBuiltinFont.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "os/osThread.h"
#include "platform/zApplication.h"
#include "platform/zCommandLine.h"
#include "platform/zJoystick.h"
#include "platform/zPlatform.h"
#include "platform/zPlatformEvents.h"
#include "platform/zPlatformServices.h"
#include "platform/zRenderContext.h"
#include "render/zScreen.h"
#include "platform/zStartupSettings.h"
#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageCodecs.h"
#include "image/codecs/zImageLoaderManager.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "gla/cGlaSetReader.h"
#include "scripting/zScript.h"
#include "scripting/zScriptVM.h"

#include <cstdlib>

namespace {

// Set by the constructor; the destructor clears it only when it still points at that engine, so
// destroying an older engine cannot clear a newer one.
zEngine* s_engine = nullptr;

const char16_t* const kIndentLevel = u"    ";
// Must equal the length of kIndentLevel, because changeLogIndent removes this many units per
// level.
const size_t kIndentLevelLength = 4;

// Ends the process at once, reporting nothing, when the application side
// was built against another engine.
void checkVersion(const zString& applicationEngineVersion) {
    if (applicationEngineVersion != zEngine::getVersion())
        std::_Exit(999);
}

bool isOption(const zString& argument, const char16_t* option) {
    return compareNoCase(argument, option) == 0;
}

} // namespace

zEngine* zEngine::getInstance() {
    return s_engine;
}

// Start-up, in order. Services that are not part of the engine yet plug in
// at the places their comments name.
zEngine::zEngine(const zEngineStartParams& params) {
    checkVersion(params.applicationEngineVersion);

    // Set before any service is created or logged to, so code run during start-up can reach the
    // engine through getInstance, and its log lines go through this engine's log.
    s_engine = this;
    setLogSink(this);
    m_platform = zPlatform::getInstance();

    m_applicationName = startupSettings().applicationName;
    m_companyName = startupSettings().companyName;
    m_supportedResolutions = params.supportedResolutions;

    // The script machine first: every registered class then enters the
    // registry and its hook binds it for scripts. The whole engine archive is
    // linked, so no anchor calls are needed.
    m_scriptVM = &::getScriptVM();
    zClass::registerAll();

    // Links to the services the platform made.
    m_fileSystem = ::getFileSystem();
    // Without a platform there is no screen and so no renderer; later steps check these pointers
    // for null.
    if (m_platform)
        m_windowScreen = m_currentScreen = m_platform->getScreen();
    if (m_windowScreen && m_windowScreen->getRenderContext())
        m_renderer = m_windowScreen->getRenderContext()->getRenderer();
    m_audioSystem = zAudioSystem::getInstance();
    m_musicSystem = zMusicSystem::getInstance();
    m_publisher = zPublisherSystem::getInstance();

    createImageCodecs();
    createAudioLoaders();
    // Without a spare core, files are decoded where they are loaded.
    const int32_t decodeWorkers = zDecodeAhead::workerCountFor(os::usableCoreCount());
    if (decodeWorkers > 0) {
        m_decodeAhead.reset(new zDecodeAhead(decodeWorkers));
        zDecodeAhead::install(m_decodeAhead.get());
    }
    m_assetLoader.reset(new zAssetLoader(*this));
    registerAudioAssetKinds(*m_assetLoader, *m_audioLoaders);
    registerScriptAssetKind(*m_assetLoader);
    registerGlaSetAssetKind(*m_assetLoader);
    zAssetHost::install(this);
    zGfx2DHost::install(this);
    zWorld2Host::install(this);
    cGlaTouchInput::install(this);
    m_engineAssets.reset(new zAssetManager());
    m_engineAssets->pushCurrent();
    // The profiler's clock calls back into this engine, which is why the destructor resets the
    // profiler before the engine goes.
    m_profiler.reset(new zProfiler([this] { return getTimeNs(); }));

    // Must run before mountPack, which reads m_usePack and the file offset that this call sets.
    parseCommandLine(params.commandLine);
    mountPack();

    if (startupSettings().debug != 0)
        m_debugScreen.reset(new zDbgScreen(getDebugFont(), *this));

    log(zString(u"Quarnel Release Version: ") + getVersion());
    logBuildInfo();
    if (m_renderer)
        logRendererInfo(*m_renderer);
    logFolders();

    if (m_platform) {
        // Only settings values above zero ask for full screen.
        zEventSetFullscreen request(startupSettings().fullScreen > 0);
        m_platform->sendEvent(&request);
    }
    updateScreenTarget();
}

zEngine::~zEngine() {
    if (m_application) {
        // Posted events are flushed while the application still exists; the application is then
        // deleted before the services its objects may use.
        flushPostedEvents();
        delete m_application;
        m_application = nullptr;
    }
    delete m_publisher.get();
    releaseScreenTarget();
    deleteInputQueue();

    for (zJoystick* joystick : m_joysticks)
        delete joystick;
    m_joysticks.clear();

    delete zAchievementSystem::getInstance();

    // After the application, whose objects take their rows off its pages.
    m_debugScreen.reset();
    m_profiler.reset();
    if (m_debugFont)
        m_debugFont->releaseRef();
    m_debugFont = nullptr;

    // The engine's set goes before the loader, which deletes what is left.
    m_engineAssets.reset();
    m_decodeAhead.reset();

    delete m_imageWriters;
    m_imageWriters = nullptr;
    delete m_imageLoaders;
    m_imageLoaders = nullptr;
    m_assetLoader.reset();
    m_audioLoaders.reset();

    // The pack is unmounted only if it is still the mounted one, then closed and freed.
    if (m_pack) {
        if (getMountedPackFile() == m_pack)
            setMountedPackFile(nullptr);
        m_pack->close();
        delete m_pack;
        m_pack = nullptr;
    }

    if (s_engine == this) {
        s_engine = nullptr;
        setLogSink(nullptr);
    }
}

void zEngine::createImageCodecs() {
    m_imageLoaders = new zImageLoaderManager();
    m_imageWriters = new cImageWriterManager();
    // Without a renderer that takes PVRTC, PVR images are decoded in software.
    bool hardwarePvrtc = m_renderer && m_renderer->hasCap(Z_SUPPORTS_PVR_COMPRESSION);
    registerEngineImageCodecs(*m_imageLoaders, *m_imageWriters, hardwarePvrtc);
}

// Created on the first call and kept with one added reference, which the destructor releases. When
// creation fails, null is returned and the next call tries again.
zFont* zEngine::getDebugFont() {
    if (!m_debugFont) {
        m_debugFont = zBuiltinFont::create(m_renderer, u"debugfont.png");
        if (m_debugFont)
            m_debugFont->addRef();
    }
    return m_debugFont;
}

uint32_t zEngine::setDebugOverlayAnchor(uint32_t corner) {
    return m_debugScreen ? m_debugScreen->setAnchor(corner) : 0;
}

void zEngine::createAudioLoaders() {
    m_audioLoaders = std::make_unique<zAudioLoaderManager>();
    m_audioLoaders->registerLoader(std::make_unique<zAudioLoaderOGG>());
    m_audioLoaders->registerLoader(std::make_unique<zAudioLoaderWAV>());
}

void zEngine::pauseAudio() {
    if (m_musicSystem)
        m_musicSystem->pause();
    if (m_audioSystem)
        m_audioSystem->suspendOutput();
}

void zEngine::resumeAudio() {
    if (m_musicSystem)
        m_musicSystem->resume();
    if (m_audioSystem)
        m_audioSystem->resumeOutput();
}

// m_imageWriters exists only from the constructor to the destructor, so this call is valid only in
// between.
bool zEngine::writeImage(const zImage& image, const zString& path) {
    return m_imageWriters->save(image, path);
}

void zEngine::fillWorldTime(zEventUpdate& event) const {
    event.timeStep = m_time.timeStep;
    event.stepsPerSecond = m_time.stepsPerSecond;
    event.timeScale = m_time.timeScale;
}

int32_t zEngine::getScreenWidth() const {
    // The screen size times the display scale, truncated: a screen 1280 wide at scale 0.75 gives
    // 960. The answer is 0 without a screen.
    return m_currentScreen ? (int32_t)((float)m_currentScreen->getWidth() * m_displayScale[0]) : 0;
}

int32_t zEngine::getScreenHeight() const {
    return m_currentScreen ? (int32_t)((float)m_currentScreen->getHeight() * m_displayScale[1]) : 0;
}

// The factory is called at most once while an application exists. Later calls answer the existing
// application, and a null factory with no application answers null.
zApplication* zEngine::createApplication(zApplication* (*factory)()) {
    if (!m_application && factory)
        m_application = factory();
    return m_application;
}

// During a load (m_loadingDepth above zero) only the latest change is kept: a deactivate followed
// by an activate leaves m_deferredActivation at 1.
void zEngine::onActivate() {
    if (m_loadingDepth > 0)
        m_deferredActivation = 1;
    else if (m_application)
        m_application->onActivate();
}

void zEngine::onDeactivate() {
    if (m_loadingDepth > 0)
        m_deferredActivation = -1;
    else if (m_application)
        m_application->onDeactivate();
}

uint64_t zEngine::getTimeNs() const {
    return m_platform ? m_platform->getTimeNs() : 0;
}

zString zEngine::getArgument(int index) const {
    if (index < 0 || index >= (int)m_arguments.size())
        return zString();
    return m_arguments[index];
}

// Each joystick's list index is its position when it was added. The engine takes ownership and
// deletes them on destruction.
void zEngine::addJoystick(zJoystick* joystick) {
    joystick->setListIndex((int32_t)m_joysticks.size());
    m_joysticks.push_back(joystick);
}

// Answers the first connected joystick in the order they were added, or null.
zJoystick* zEngine::getActiveJoystick() const {
    for (zJoystick* joystick : m_joysticks)
        if (joystick->isConnected())
            return joystick;
    return nullptr;
}

// Option names match without regard to case. With -z_fileoffset game/data, the working folder
// becomes the old one joined with game/data.
void zEngine::parseCommandLine(const zString& commandLine) {
    m_arguments = splitCommandLine(commandLine);
    for (const zString& argument : m_arguments)
        if (isOption(argument, u"-z_dont_use_zpak"))
            m_usePack = false;
    m_fileOffset = findFileOffset(m_arguments);
    if (m_fileSystem && !m_fileOffset.empty())
        m_fileSystem->setWorkingDirectory(joinPath(m_fileSystem->getWorkingDirectory(), getFileOffsetFolder()));
}

zString zEngine::getFileOffsetFolder() const {
    return fileOffsetFolder(m_fileOffset);
}

void zEngine::mountPack() {
    if (!m_usePack || !m_fileSystem)
        return;
    // The pack is searched for under the data folder plus the file-offset folder, so the offset
    // also moves where the pack is looked for.
    zString folder = appendPath(m_fileSystem->getDataDirectory(), getFileOffsetFolder());
    normalizePath(folder);

    zString path = findPackFile(folder);
    if (path.empty())
        return;
    m_pack = new zPackFile(path);
    if (m_pack->isOpen()) {
        setMountedPackFile(m_pack);
    } else {
        // An unreadable pack is logged and dropped; files then come from the disk instead of
        // start-up failing.
        logPrintf(u"Pack [%s] cannot be read; files come from the disk.", path.c_str());
        delete m_pack;
        m_pack = nullptr;
    }
}

void zEngine::logBuildInfo() {
    if (!m_fileSystem)
        return;
    zFile file;
    if (!file.open(combinePath(m_fileSystem->getDataDirectory(), u"version.txt"), 0))
        return;
    // Each m_buildInfo entry takes the next line of version.txt, in file order.
    for (zString& line : m_buildInfo)
        line = file.readLine();
    log(u"Build Info:");
    changeLogIndent(1);
    log(zString(u"Repository : ") + m_buildInfo[0]);
    log(zString(u"Date : ") + m_buildInfo[1]);
    log(zString(u"Time : ") + m_buildInfo[2]);
    changeLogIndent(-1);
    file.close();
}

void zEngine::logRendererInfo(const zRenderer& renderer) {
    struct Capability {
        uint32_t bit;
        const char16_t* name;
    };
    static const Capability kCapabilities[] = {
        {Z_SUPPORTS_PVR_COMPRESSION, u"Z_SUPPORTS_PVR_COMPRESSION : "},
        {Z_SUPPORTS_TEXTURE_FLOAT, u"Z_SUPPORTS_TEXTURE_FLOAT : "},
        {Z_SUPPORTS_TEXTURE_HALF_FLOAT, u"Z_SUPPORTS_TEXTURE_HALF_FLOAT : "},
    };
    log(zString(u"Renderer: ") + renderer.getClass()->getName());
    changeLogIndent(1);
    log(zString(u"API: ") + renderer.getVersionText());
    log(zString(u"Shader Version: ") + renderer.getShadingLanguageText());
    log(formatString(u"Max Texture Size: %d", renderer.getMaxTextureSize()));
    for (const Capability& capability : kCapabilities)
        log(zString(capability.name) + (renderer.hasCap(capability.bit) ? u"True" : u"False"));
    changeLogIndent(-1);
}

void zEngine::logFolders() {
    if (!m_fileSystem)
        return;
    log(zString(u"LaunchPath : ") + m_fileSystem->getDataDirectory());
    log(zString(u"ExePath : ") + m_fileSystem->getProgramPath());
    log(zString(u"AppDataPath : ") + m_fileSystem->getAppDataDirectory());
}

void zEngine::log(const zString& text) {
    std::vector<zString> pieces;
    // Text with line feeds is logged line by line so that the indent applies to every line.
    splitString(text, u"\n", pieces);
    // Each line also goes to the debug screen's log text, without its line feed.
    for (const zString& piece : pieces) {
        if (m_debugScreen)
            m_debugScreen->getLogText()->addLine(m_logIndent + piece);
        platformDebugOutput(m_logIndent + piece + u"\n");
    }
}

void zEngine::changeLogIndent(int levels) {
    for (; levels > 0; --levels)
        m_logIndent += kIndentLevel;
    // Removal stops when fewer than four units are left: an indent of two levels asked to drop
    // three loses both levels and stops.
    for (; levels < 0 && m_logIndent.size() >= kIndentLevelLength; ++levels)
        m_logIndent.resize(m_logIndent.size() - kIndentLevelLength);
}

// The answer is always 0, whatever the box returns.
int zEngine::reportAssertion(const char* expression, const char* file, int line,
                             const zString& message) {
    platformMessageBox(u"ASSERTION FAILED.", buildAssertionText(expression, file, line, message),
                       1);
    return 0;
}
