// Classes register from units that nothing in this program refers to: the
// registry must still see every one of them.

#include "core/zClass.h"

#include <gtest/gtest.h>

namespace {

// The list spans the core, files, platform, render and gfx2d groups; every name must resolve,
// including classes whose units nothing here references.
TEST(RegistryLinkTest, EveryRegisteredEngineClassIsFindable) {
    // Registration is forced before any lookup, so each findClass below runs against the full
    // registry.
    zClass::registerAll();
    const char* names[] = {
        // core
        "zObject", "zEvent", "zEventHandlerObject", "zComponent", "zComponentContainer", "zComponent2",
        "zInputComponent", "zEventUpdate", "zEventInputUpdate", "zEventWorldInitialise",
        "zEventAddedToLayer", "zEventRemovedFromLayer", "zEventObjectDeleted", "zEventChildAdded",
        "zEventChildRemoved", "zEventAddObjectToLayer", "zEventRemoveObjectFromLayer",
        "zEventSyncTransformFromPhysics", "zEventTransformChanged", "zEventTransformChanged3D",
        "zEventRenderableAdded", "zEventRenderableRemoved", "zEventRenderablesChanged",
        "zEventObjectComponentsChanged",
        // files
        "zFileSystem", "zFileSystem_Win",
        // platform
        "zPlatform", "zPlatformWin", "zJoystick", "zJoystickWin", "zJoystickXBox", "zAchievementSystem",
        "zPurchaseSystem", "zPublisherSystem", "zEngineEvent", "zKeyEvent", "zTouchEvent",
        "zMouseButtonEvent", "zMouseMoveEvent", "zMouseWheelEvent", "zAccelerometerEvent", "zPanEvent",
        "zPinchEvent", "zQuitEvent", "zEventScreenSize", "zEventTakeScreenShot", "zEventDownloadComplete",
        "zEventSetWindowRect", "zEventSetWindowName", "zEventSetCursorVisible", "zEventSetMouseCapture",
        "zEventSetFrameRate", "zEventEnableAbility",
        // render
        "zRenderer", "zRenderer_OGL", "zTexture", "zTexture_OGL", "zShader", "zShader_OGL", "zRenderTarget",
        "zRenderTarget_OGL", "zMaterial", "zMesh",
        // gfx2d
        "zImage",
    };
    for (const char* name : names)
        EXPECT_NE(zClass::findClass(name), nullptr) << name;
    // These two names must not resolve, so the positive checks above cannot pass through a
    // findClass that always returns non-null.
    EXPECT_EQ(zClass::findClass("zEventHandler"), nullptr);
    EXPECT_EQ(zClass::findClass("zEventDispatcher"), nullptr);
}

} // namespace
