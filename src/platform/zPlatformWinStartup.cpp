// Start-up of the desktop platform: the services in the order their users
// need them, the window, the engine, input devices and the application.

#include "platform/zPlatformWin.h"

#include "audio/zAudioSystem_Software.h"
#include "audio/zAudioSystem_WaveOut.h"
#include "audio/zMusicSystem_Software.h"
#include "core/zLog.h"
#include "core/zStartupTrace.h"
#include "platform/zApplication.h"
#include "platform/zCommandLine.h"
#include "platform/zEngine.h"
#include "platform/zFileSystemWin.h"
#include "platform/zJoystickWin.h"
#include "platform/zJoystickXBox.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "os/osJoystick.h"

bool zPlatformWin::initialise(const zString& commandLine, zApplication* (*factory)(), zFirstFrameChooser firstFrame) {
    loadStartupSettings(u"quarnel_startup.zdf");
    new zFileSystem_Win(startupSettings().companyName, startupSettings().applicationName);
    new zAudioSystem_Software();
    new zMusicSystem_Software();
    loadUserSettings(u"user_settings.zdf");

    // Decoded while the window is made, from the folder the engine will
    // work in.
    zFirstFrame first;
    if (firstFrame)
        first.begin(firstFrame(commandLine, startupSettings().windowWidth, startupSettings().windowHeight),
                    fileOffsetFolder(findFileOffset(splitCommandLine(commandLine))));

    zStartupTrace::mark("services");
    zScreenWin* window = new zScreenWin();
    setScreen(window);
    zStartupTrace::mark("window");
    // A window or renderer that could not be made has been reported; stop.
    if (!window->hasWindow() || !window->getRenderContext() || !window->getRenderContext()->hasRenderer()) {
        if (*os::getWindowError())
            logPrintfNarrow("Quarnel cannot start: %s", os::getWindowError());
        return false;
    }

    // The window shows the first frame's pictures at once, or else the
    // clear colour, not what lay under it, while the engine, the application
    // and its first screen are built.
    if (first.present(*window) == 0) {
        window->getRenderContext()->getRenderer()->clear(CLEAR_COLOUR);
        window->present();
    }

    zEngineStartParams params;
    params.commandLine = commandLine;
    for (int i = 0; i < startupSettings().resolutionCount; ++i)
        params.supportedResolutions.emplace_back(startupSettings().resolutions[2 * i],
                                                 startupSettings().resolutions[2 * i + 1]);
    createEngine(params);
    first.handOverPictures();
    zStartupTrace::mark("engine");

    os::setWindowUserData(window->getWindow(), this);
    os::setWindowProc(window->getWindow(), &zPlatformWin::staticWindowProc);

    if (loadXInput())
        for (uint32_t pad = 0; pad < (uint32_t)os::kPadCount; ++pad)
            m_engine->addJoystick(new zJoystickXBox(pad));
    for (uint32_t device = 0; device < os::joyGetNumDevs(); ++device)
        m_engine->addJoystick(new zJoystickWin(device));
    // Last of the SDL subsystems: the others would wait for the sound
    // device's opening to let go of the subsystem lock.
    linkSoundOutput();

    window->getRenderContext()->setVSync(window->isFullscreen());
    m_engine->createApplication(factory);
    zStartupTrace::mark("application");

    m_engine->update();
    zStartupTrace::mark("first update");
    m_engine->render();
    window->present();
    return true;
}

// The output plays the mixer's blocks; without a sound device it stays
// silent. The device opens on the output's thread, so that the first frame
// does not wait for it.
void zPlatformWin::linkSoundOutput() {
    zAudioSystem_WaveOutInterface* output =
        new zAudioSystem_WaveOutInterface(zAudioSystem_WaveOutInterface::Opening::InBackground);
    m_soundOutput = output;
    zAudioSystem* system = zAudioSystem::getInstance();
    if (system && system->isKindOf(zAudioSystem_Software::getStaticClass())) {
        auto* mixer = static_cast<zAudioSystem_Software*>(system);
        mixer->setHardware(output);
        output->setAudioSystem(mixer);
    }
}

namespace {

const char16_t* const kUserSettingsFile = u"user_settings.zdf";

// The display is gone: nothing can be shown any more, but the settings of
// the run are kept.
int onDisplayLost() {
    logPrintf(u"The display was lost; the user settings are saved and the program ends.");
    saveUserSettings(kUserSettingsFile);
    return kDisplayLostExitCode;
}

} // namespace

void zPlatformWin::reportSilentSound() {
    if (!m_soundOutput || m_soundOutput->getDeviceState() == zAudioSystem_WaveOutInterface::DeviceState::Opening)
        return;
    if (m_soundOutput->getDeviceState() == zAudioSystem_WaveOutInterface::DeviceState::None)
        logPrintf(u"Sound: no audio device; the program runs silent.");
    m_soundOutput = nullptr;
}

int runPlatform(const zString& commandLine, zApplication* (*factory)(), zFirstFrameChooser firstFrame) {
    os::setDisplayLostHandler(&onDisplayLost);
    zPlatformWin* platform = new zPlatformWin();
    bool started = platform->initialise(commandLine, factory, firstFrame);
    if (started) {
        platform->run();
        saveUserSettings(kUserSettingsFile);
    }
    delete platform;
    return started ? 0 : kStartupFailedExitCode;
}
