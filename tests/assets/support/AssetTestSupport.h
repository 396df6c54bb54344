#pragma once
// An asset host standing in for the engine: the test GL renderer, a loader,
// a count of the loading frames pumped; installed for the test's life.

#include "gfx2d/support/SpriteTestSupport.h"

#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"

namespace assettest {

class TestAssetHost : public zAssetHost {
public:
    explicit TestAssetHost(zRenderer* renderer) : m_renderer(renderer), loader(*this) { install(this); }
    ~TestAssetHost() override { install(nullptr); }

    zAssetLoader* getAssetLoader() override { return &loader; }
    zRenderer* getAssetRenderer() override { return m_renderer; }
    bool getSpriteAtlasPacking() const override { return halfResolution; }
    void pumpLoadingFrame() override { ++pumpedFrames; }

    bool halfResolution = false;
    int pumpedFrames = 0;

private:
    zRenderer* m_renderer;

public:
    zAssetLoader loader;
};

class AssetFixture : public spritetest::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        host.reset(new TestAssetHost(renderer.get()));
    }
    void TearDown() override {
        host.reset();
        SpriteFixture::TearDown();
    }
    zString path(const std::string& name) const { return zString(folder.file(name).c_str()); }
    zString writePattern(const std::string& name, int32_t width, int32_t height, uint32_t seed = 1) {
        return zString(writeImage(name, spritetest::makePatternImage(width, height, seed)).c_str());
    }

    std::unique_ptr<TestAssetHost> host;
};

} // namespace assettest
