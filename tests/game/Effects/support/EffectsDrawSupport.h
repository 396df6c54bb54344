#pragma once
// Drawing effects into the test window and reading the pixels back: the
// test renderer, a 2D batcher over the window in pixels, textures made of
// given pixels, and a batcher that also notes the layer, colour and blend
// mode of every polygon, sprite and mesh it is asked to draw.

#include "assets/support/AssetTestSupport.h"
#include "game/support/InstalledLevelResources.h"
#include "gfx2d/support/SpriteTestSupport.h"
#include "render/support/DrawSupport.h"

#include "assets/zAssetManager.h"

#include "gfx2d/zGfx2D.h"
#include "render/zRenderer_OGL.h"
#include "render/zTextureCreation.h"

#include <memory>
#include <vector>

namespace effectstest {

// Every drawing of polygons, sprites and meshes, with the state it is made in.
class NotingGfx : public zGfx2D {
public:
    struct Draw {
        const char* kind;
        int32_t layer;
        zRGBA colour;
        int32_t blendMode;
        zTransform2f transform;
        std::vector<zVec2f> points;
        std::vector<zRGBA> colours;
        const void* what; // the sprite, texture or mesh
    };

    explicit NotingGfx(zRenderer* renderer) : zGfx2D(renderer) {}

    void implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count) override {
        note("poly", points, colours, count, nullptr);
        zGfx2D::implFillPoly(points, colours, count);
    }
    void implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs, zTexture* texture,
                              int32_t count) override {
        note("texturedPoly", points, colours, count, texture);
        zGfx2D::implFillPolyTextured(points, colours, uvs, texture, count);
    }
    void implDrawSprite(zSprite* sprite, uint32_t flags) override {
        note("sprite", nullptr, nullptr, 0, sprite);
        zGfx2D::implDrawSprite(sprite, flags);
    }
    void implDrawMesh(zMesh* mesh, zMaterial* material) override {
        note("mesh", nullptr, nullptr, 0, mesh);
        zGfx2D::implDrawMesh(mesh, material);
    }

    std::vector<Draw> draws;

private:
    void note(const char* kind, const zVec2f* points, const zRGBA* colours, int32_t count, const void* what) {
        Draw draw{kind, layer, colour, getBlendMode(), getTransform(), {}, {}, what};
        for (int32_t i = 0; i < count; ++i) {
            draw.points.push_back(points[i]);
            if (colours)
                draw.colours.push_back(colours[i]);
        }
        draws.push_back(draw);
    }
};

class EffectsDrawFixture : public spritetest::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        gfx.reset(new NotingGfx(renderer.get()));
        gfx->setViewport(0, 0, rendertest::kWindowWidth, rendertest::kWindowHeight);
        gfx->setScreenProjection();
    }
    void TearDown() override {
        gfx.reset();
        for (zTexture* texture : m_textures)
            texture->releaseRef();
        m_textures.clear();
        SpriteFixture::TearDown();
    }

    // A texture of the pixels, row by row from row 0, drawn without filtering.
    zTexture* textureOf(int32_t width, int32_t height, const std::vector<zRGBA>& pixels) {
        std::unique_ptr<zImage> image(new zImage(width, height, RGBA_8888, 1));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image->setPixel(x, y, pixels[(size_t)(y * width + x)]);
        zTextureCreation options;
        options.filter = TEXTURE_FILTER_NEAREST;
        zTexture* texture = renderer->createTexture(image.get(), options);
        texture->addRef();
        m_textures.push_back(texture);
        return texture;
    }
    void clear(const zRGBA& colour) {
        renderer->setClearColour(colour.toPacked());
        renderer->clear(CLEAR_COLOUR);
        gfx->draws.clear();
    }
    // Red, green and blue of the window pixel; alpha is not kept by every visual.
    static zRGBA rgbAt(int x, int y) {
        zRGBA pixel = rendertest::readPixel(x, y);
        pixel.a = 255;
        return pixel;
    }

    std::unique_ptr<NotingGfx> gfx;

private:
    std::vector<zTexture*> m_textures;
};

// The same with a current asset set and the level's resource record, whose
// fields the tests fill with their own sprites and textures.
class LevelDrawFixture : public EffectsDrawFixture {
protected:
    void SetUp() override {
        EffectsDrawFixture::SetUp();
        host.reset(new assettest::TestAssetHost(renderer.get()));
        assets.reset(new zAssetManager());
        assets->pushCurrent();
        level.reset(new gametest::InstalledLevelResources());
    }
    void TearDown() override {
        level.reset();
        assets->popCurrent();
        assets.reset();
        host.reset();
        for (zSprite* sprite : m_sprites)
            sprite->releaseRef();
        m_sprites.clear();
        EffectsDrawFixture::TearDown();
    }
    cLevelResources& resources() { return *level->record; }
    // A sprite of a whole new texture of one colour.
    zSprite* spriteOf(int32_t width, int32_t height, const zRGBA& colour) {
        zTexture* texture = textureOf(width, height, std::vector<zRGBA>((size_t)(width * height), colour));
        auto* sprite = new zSprite();
        sprite->addRef();
        sprite->set(nullptr, texture, 0, 0, width, height);
        m_sprites.push_back(sprite);
        return sprite;
    }

    std::unique_ptr<assettest::TestAssetHost> host;
    std::unique_ptr<zAssetManager> assets;
    std::unique_ptr<gametest::InstalledLevelResources> level;

private:
    std::vector<zSprite*> m_sprites;
};

// Channels within a small tolerance, for blended pixels.
inline bool nearColour(const zRGBA& a, const zRGBA& b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace effectstest
