#pragma once
// The engine's view of the operating system: message boxes, thread and lock
// implementations, debugger output, the nanosecond clock, opening addresses,
// the cursor flag and the device family. Exactly one platform object exists;
// platform requests arrive through its dispatcher.

#include "core/zEventHandlerObject.h"

#include <cstdint>

class zMutex_Impl;
class zScreen;
class zThread;
class zThread_Impl;

class zPlatform : public zEventHandlerObject {
    Z_DECLARE_CLASS(zPlatform)
public:
    enum { FAMILY_UNKNOWN = 0, FAMILY_DESKTOP = 1 };
    // Bits of the platform's ability word.
    enum : uint32_t { ABILITY_POINTER = 1 }; // a pointer that hovers (a mouse)

    // The platform singleton, or null while no platform exists.
    static zPlatform* getInstance();

    zPlatform();
    ~zPlatform() override;

    // Flags: 0 an OK box, 1 OK and Cancel; the exclamation icon is added.
    // Answers the button pressed (1 OK, 2 Cancel).
    virtual int showMessageBox(const zString& caption, const zString& text, uint32_t flags) = 0;
    virtual zThread_Impl* createThreadImpl(zThread* runnable) = 0;
    virtual zMutex_Impl* createMutexImpl() = 0;
    virtual void outputDebugString(const zString& text) = 0;
    virtual uint64_t getTimeNs() = 0;
    virtual void openUrl(const zString& address) = 0;
    // Two texts in, a flag out; nothing calls it.
    virtual bool queryTextPair(const zString& first, const zString& second) = 0;
    // Dispatches the window's waiting messages (during long loads).
    virtual void pumpMessages() {}
    virtual void setCursorVisible(bool) {}
    virtual bool isCursorVisible() { return false; }
    virtual bool isStoreAvailable() { return true; }
    virtual uint32_t getAbilities() const { return 0; }

    // Maps the device type once to its family; unknown types are not kept.
    int32_t getDeviceFamily();
    int32_t getDeviceType() const { return m_deviceType; }
    // The owned screen (the window), or null before it exists.
    zScreen* getScreen() const { return m_screen; }
    // Takes ownership; a screen held before is deleted.
    void setScreen(zScreen* screen);

protected:
    int32_t m_deviceType = 0;
    int32_t m_deviceFamily = 0;
    zScreen* m_screen = nullptr; // owned
};

// Through the platform singleton, or straight to the portability layer while
// no platform exists.
void platformDebugOutput(const zString& text);
int platformMessageBox(const zString& caption, const zString& text, uint32_t flags);
