#include "platform/zPlatformEvents.h"

Z_DEFINE_CLASS(zEventSetFullscreen, zEvent)
Z_DEFINE_CLASS(zEventSetFrameRate, zEvent)
Z_DEFINE_CLASS(zEventEnableAbility, zEvent)
Z_DEFINE_CLASS(zEventSetMouseCapture, zEvent)
Z_DEFINE_CLASS(zEventSetWindowName, zEvent)
Z_DEFINE_CLASS(zEventSetCursorVisible, zEvent)
Z_DEFINE_CLASS(zEventSetWindowRect, zEvent)

// The full-screen request has a record but is not entered in the registry.
Z_REGISTER_CLASS(zEventSetFrameRate, nullptr);
Z_REGISTER_CLASS(zEventEnableAbility, nullptr);
Z_REGISTER_CLASS(zEventSetMouseCapture, nullptr);
Z_REGISTER_CLASS(zEventSetWindowName, nullptr);
Z_REGISTER_CLASS(zEventSetCursorVisible, nullptr);
Z_REGISTER_CLASS(zEventSetWindowRect, nullptr);
