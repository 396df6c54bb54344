#pragma once
// The device a test's resources are made for: its display settings and the
// asset set they load into, each made current, and both undone again.

#include "Game/Base/settings/cDisplaySettings.h"
#include "assets/zAssetManager.h"

#include <cstdint>
#include <memory>

class zEngine;

namespace devicetest {

constexpr int32_t kDesktopType = 17;
constexpr int32_t kDesktopFamily = 1;
// A handheld type of family 2 that runs at full rate without scaling.
constexpr int32_t kHandheldType = 11;
constexpr int32_t kHandheldFamily = 2;
// The type with high-resolution assets.
constexpr int32_t kHiResType = 15;
constexpr int32_t kHiResFamily = 3;

class CurrentDevice {
protected:
    // The display settings of a device, made current.
    void makeDeviceCurrent(zEngine& engine, int32_t deviceType, int32_t deviceFamily) {
        settings.reset(new cDisplaySettings(engine, deviceType, deviceFamily));
        gDisplaySettings = settings.get();
    }
    // A new asset set, made current.
    void pushNewAssets() {
        assets.reset(new zAssetManager());
        assets->pushCurrent();
    }
    // The settings no longer current, the asset set popped; both deleted.
    void dropDevice() {
        gDisplaySettings = nullptr;
        settings.reset();
        if (assets)
            assets->popCurrent();
        assets.reset();
    }

    std::unique_ptr<cDisplaySettings> settings;
    std::unique_ptr<zAssetManager> assets;
};

} // namespace devicetest
