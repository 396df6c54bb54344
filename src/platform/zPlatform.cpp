/*
 * Keeps the platform singleton, the owned screen and the cached device family. From static
 * start-up it routes the core log's debug text and message boxes to the platform, or to the os
 * calls while there is no platform.
 */
#include "platform/zPlatform.h"

#include "core/zLogSink.h"
#include "os/osDebug.h"
#include "os/osMessageBox.h"
#include "render/zScreen.h"

Z_DEFINE_ABSTRACT_CLASS(zPlatform, zEventHandlerObject)
Z_REGISTER_CLASS(zPlatform, nullptr);

namespace {

zPlatform* s_platform = nullptr;

struct FamilyRange {
    int32_t firstType, lastType, family;
};

// Device types outside these ranges have no family (0).
const FamilyRange kDeviceFamilies[] = {
    {1, 5, 2}, {7, 12, 2}, {13, 15, 3}, {16, 17, zPlatform::FAMILY_DESKTOP}, {19, 19, 4},
};

// From program start the log in core reaches the system through the platform.
struct SystemOutputInstaller {
    SystemOutputInstaller() { setSystemOutput({platformDebugOutput, platformMessageBox}); }
} s_systemOutputInstaller;

} // namespace

zPlatform* zPlatform::getInstance() {
    return s_platform;
}

zPlatform::zPlatform() {
    // The platform built last becomes the instance.
    s_platform = this;
}

zPlatform::~zPlatform() {
    // Cleared only when it still points here, so deleting an older platform leaves a newer one
    // registered.
    if (s_platform == this)
        s_platform = nullptr;
    delete m_screen;
}

void zPlatform::setScreen(zScreen* screen) {
    // Setting the screen already held must not delete it.
    if (screen == m_screen)
        return;
    delete m_screen;
    m_screen = screen;
}

int32_t zPlatform::getDeviceFamily() {
    // Only a found family is cached. Type 17 maps to FAMILY_DESKTOP once, while type 6 or 18 scans
    // the table on each call and reads 0.
    if (m_deviceFamily != 0)
        return m_deviceFamily;
    for (const FamilyRange& range : kDeviceFamilies) {
        if (m_deviceType >= range.firstType && m_deviceType <= range.lastType) {
            m_deviceFamily = range.family;
            break;
        }
    }
    return m_deviceFamily;
}

void platformDebugOutput(const zString& text) {
    if (s_platform)
        s_platform->outputDebugString(text);
    else
        os::outputDebugString(text);
}

int platformMessageBox(const zString& caption, const zString& text, uint32_t flags) {
    if (s_platform)
        return s_platform->showMessageBox(caption, text, flags);
    return os::messageBox(nullptr, caption, text, flags | os::MB_ICONEXCLAMATION);
}
