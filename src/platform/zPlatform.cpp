#include "platform/zPlatform.h"

#include "platform/os/osDebug.h"
#include "platform/os/osMessageBox.h"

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

} // namespace

zPlatform* zPlatform::getInstance() {
    return s_platform;
}

zPlatform::zPlatform() {
    s_platform = this;
}

zPlatform::~zPlatform() {
    if (s_platform == this)
        s_platform = nullptr;
    // The screen is deleted here once the window work gives the platform one.
}

int32_t zPlatform::getDeviceFamily() {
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
