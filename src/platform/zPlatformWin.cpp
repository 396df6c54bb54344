/*
 * The desktop platform. Its constructor reads the counter frequency, sets the desktop device type
 * and registers handlers for six platform requests. Its services pass through to the os layer, and
 * it owns the engine; when destroyed it deletes the engine, the global file system and the audio
 * services.
 */
#include "platform/zPlatformWin.h"

#include "audio/zAudioSystem.h"
#include "audio/zAudioSystem_HardwareInterface.h"
#include "audio/zMusicSystem.h"
#include "core/zEventHandlerT.h"
#include "core/zLog.h"
#include "files/zFileSystem.h"
#include "os/osClock.h"
#include "os/osDebug.h"
#include "os/osMessageBox.h"
#include "os/osShell.h"
#include "platform/zEngine.h"
#include "platform/zPlatformEvents.h"
#include "platform/zScreenWin.h"
#include "platform/zThreadWin.h"

Z_DEFINE_CLASS(zPlatformWin, zPlatform)
Z_REGISTER_CLASS(zPlatformWin, nullptr);

namespace {

// Falls in the range 16 to 17, so getDeviceFamily answers FAMILY_DESKTOP.
const int32_t kDesktopDeviceType = 17;

// Creates, owns and registers a handler of the platform for one request.
template <typename Event>
void addRequestHandler(zPlatformWin* platform, void (zPlatformWin::*handler)(Event*)) {
    platform->registerEventHandler(
        platform->addEventHandler(new zEventHandlerT<zPlatformWin, Event>(platform, handler)));
}

} // namespace

// Read once here; getTimeNs converts each counter reading with it.
zPlatformWin::zPlatformWin() : m_counterFrequency(os::queryPerformanceFrequency()) {
    m_deviceType = kDesktopDeviceType;
    addRequestHandler(this, &zPlatformWin::onSetWindowName);
    addRequestHandler(this, &zPlatformWin::onSetCursorVisible);
    addRequestHandler(this, &zPlatformWin::onSetMouseCapture);
    addRequestHandler(this, &zPlatformWin::onSetFrameRate);
    addRequestHandler(this, &zPlatformWin::onEnableAbility);
    // The window-rect request has no handler, and four of these six handlers do nothing.
    addRequestHandler(this, &zPlatformWin::onSetFullscreen);
}

zPlatformWin::~zPlatformWin() {
    delete m_engine;
    m_engine = nullptr;
    delete getFileSystem();
    delete zAudioSystem::getInstance();
    delete zAudioSystem_HardwareInterface::getInstance();
    delete zMusicSystem::getInstance();
}

int zPlatformWin::showMessageBox(const zString& caption, const zString& text, uint32_t flags) {
    // Owned by the window once the platform holds one.
    os::Window* owner = nullptr;
    // The screen is tested with isKindOf before the cast, so another kind of screen shows a box
    // with no owner.
    if (m_screen && m_screen->isKindOf(zScreenWin::getStaticClass()))
        owner = static_cast<zScreenWin*>(m_screen)->getWindow();
    return os::messageBox(owner, caption, text, flags | os::MB_ICONEXCLAMATION);
}

zThread_Impl* zPlatformWin::createThreadImpl(zThread* runnable) {
    return new zThread_Impl_Win(runnable);
}

zMutex_Impl* zPlatformWin::createMutexImpl() {
    return new zMutex_Impl_Win();
}

void zPlatformWin::outputDebugString(const zString& text) {
    os::outputDebugString(text);
}

uint64_t zPlatformWin::getTimeNs() {
    return os::counterToNanoseconds(os::queryPerformanceCounter(), m_counterFrequency);
}

void zPlatformWin::openUrl(const zString& address) {
    // Refused addresses are only logged; nothing is opened.
    if (!os::isOpenableUrl(address))
        logPrintf(u"openUrl: address [%s] refused: only http, https and mailto addresses open",
                  address.c_str());
    else if (!os::openUrl(address))
        logPrintf(u"openUrl: no program could open [%s]", address.c_str());
}

void zPlatformWin::onSetFrameRate(zEventSetFrameRate* event) {
    // A rate of 0 or less would divide by zero or wrap: the interval stays.
    if (event->framesPerSecond > 0)
        m_frameInterval = 1000000000ull / (uint64_t)event->framesPerSecond;
}

void zPlatformWin::onSetFullscreen(zEventSetFullscreen* event) {
    if (m_screen)
        m_screen->setFullscreen(event->fullscreen != 0);
}

bool zPlatformWin::queryTextPair(const zString&, const zString&) {
    // The desktop answers false to any pair.
    return false;
}

zEngine* zPlatformWin::createEngine(const zEngineStartParams& params) {
    // Any earlier engine is deleted first. While the new one is built, m_engine is null, so
    // postToEngine drops window messages that arrive in that time.
    delete m_engine;
    m_engine = nullptr;
    m_engine = new zEngine(params);
    return m_engine;
}
