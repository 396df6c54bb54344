#pragma once
// The sprite tests' world: a renderer over the test GL context, the engine's
// image codecs, a scratch folder for image files, and counted holds on
// sprites made by hand.

#include "render/support/GLTestContext.h"
#include "support/TempDir.h"

#include "gfx2d/zGfx2D.h"
#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageCodecs.h"
#include "image/codecs/zImageLoaderManager.h"
#include "image/zImage.h"
#include "render/zRenderer_OGL.h"
#include "render/zScreen.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace spritetest {

// An opaque image whose every pixel differs from its neighbours (seeded);
// formats without a pixel accessor get a byte pattern.
inline zImage* makePatternImage(int32_t width, int32_t height, uint32_t seed, int32_t format = RGBA_8888) {
    zImage* image = new zImage(width, height, format, 1);
    if (!image->getAccessor()) {
        for (uint32_t i = 0; i < image->getDataSize(); ++i)
            image->getData()[i] = (uint8_t)(i * 7u + seed);
        return image;
    }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = (uint32_t)(x * 7 + y * 13) + seed * 31u;
            image->setPixel(x, y, zRGBA((uint8_t)v, (uint8_t)(v >> 3), (uint8_t)(seed * 17u), 255));
        }
    return image;
}

// Releases its sprites' counts at the end of the test.
class SpriteHolds {
public:
    ~SpriteHolds() {
        for (zSprite* sprite : m_sprites)
            sprite->releaseRef();
    }
    zSprite* hold(zSprite* sprite) {
        if (sprite) {
            sprite->addRef();
            m_sprites.push_back(sprite);
        }
        return sprite;
    }

private:
    std::vector<zSprite*> m_sprites;
};

class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(rendertest::ensureGLContext(reason)) << reason;
        screen.reset(new zScreen(rendertest::kWindowWidth, rendertest::kWindowHeight));
        renderer.reset(new zRenderer_OGL(nullptr, screen.get()));
        registerEngineImageCodecs(*loaders, *writers, false);
    }
    void TearDown() override {
        renderer.reset();
        screen.reset();
    }

    // A texture of the size, uncounted until someone takes it.
    zTexture* makeTexture(int32_t width, int32_t height, int32_t border = 0) {
        std::unique_ptr<zImage> image(makePatternImage(width, height, 1));
        image->setBorder(border, border);
        return renderer->createTexture(image.get(), zTextureCreation());
    }
    std::string writeImage(const std::string& name, zImage* image) {
        std::unique_ptr<zImage> owned(image);
        const std::string path = folder.file(name);
        EXPECT_TRUE(owned->save(zString(path.c_str())));
        return path;
    }

    std::unique_ptr<zImageLoaderManager> loaders{new zImageLoaderManager()};
    std::unique_ptr<cImageWriterManager> writers{new cImageWriterManager()};
    std::unique_ptr<zScreen> screen;
    std::unique_ptr<zRenderer_OGL> renderer;
    TempDir folder;
};

// A drawer of the kind over the whole test window, in screen projection.
template <typename Drawer = zGfx2D>
std::unique_ptr<Drawer> windowDrawer(zRenderer_OGL* renderer) {
    auto drawer = std::make_unique<Drawer>(renderer);
    drawer->setViewport(0, 0, rendertest::kWindowWidth, rendertest::kWindowHeight);
    drawer->setScreenProjection();
    return drawer;
}

// A sprite fixture with a drawer over the whole test window.
class WindowDrawFixture : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        gfx = windowDrawer(renderer.get());
    }
    void TearDown() override {
        gfx.reset();
        SpriteFixture::TearDown();
    }

    std::unique_ptr<zGfx2D> gfx;
};

} // namespace spritetest
