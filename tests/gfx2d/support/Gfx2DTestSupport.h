#pragma once
// A batcher over a renderer of the test GL context, textures and sprites made
// by hand, and the batch's vertices as the tests read them.

#include "render/support/GLTestContext.h"

#include "gfx2d/zGfx2D.h"
#include "image/zImage.h"
#include "render/zMesh.h"
#include "render/zRenderer_OGL.h"
#include "render/zScreen.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gfx2dtest {

// Counted holds on objects made by the test, released at its end.
class Holds {
public:
    ~Holds() {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            (*it)->releaseRef();
    }
    template <typename T>
    T* hold(T* object) {
        object->addRef();
        m_objects.push_back(object);
        return object;
    }

private:
    std::vector<zObject*> m_objects;
};

class Gfx2DFixture : public ::testing::Test {
protected:
    static constexpr int kScreenSize = 64;

    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(rendertest::ensureGLContext(reason)) << reason;
        screen.reset(new zScreen(kScreenSize, kScreenSize));
        renderer.reset(new zRenderer_OGL(nullptr, screen.get()));
        batcher.reset(new zGfx2D(renderer.get()));
    }
    void TearDown() override {
        zGL::setTracing(false);
        zGL::clearTrace();
        batcher.reset();
        holds.reset();
        renderer.reset();
        screen.reset();
    }

    // An opaque texture of one colour.
    zTexture* makeTexture(int32_t width, int32_t height, const zRGBA& colour = zRGBA()) {
        zImage image(width, height, RGBA_8888, 1);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.setPixel(x, y, colour);
        return holds->hold(renderer->createTexture(&image, zTextureCreation()));
    }
    // A sprite over a rectangle of the texture (y from the bottom row).
    zSprite* makeSprite(zTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
        zSprite* sprite = holds->hold(new zSprite());
        sprite->set(nullptr, texture, x, y, width, height);
        return sprite;
    }
    zSprite* makeSprite(int32_t width, int32_t height) {
        return makeSprite(makeTexture(width, height), 0, 0, width, height);
    }

    const zGfx2DVertex* vertices() const {
        return reinterpret_cast<const zGfx2DVertex*>(batcher->getBatch()->getVertexData());
    }
    std::vector<uint16_t> indices() const {
        const zMesh* batch = batcher->getBatch();
        return std::vector<uint16_t>(batch->getIndexData(), batch->getIndexData() + batch->getIndexCount());
    }
    int32_t vertexCount() const { return batcher->getBatch()->getVertexCount(); }
    int32_t indexCount() const { return batcher->getBatch()->getIndexCount(); }
    std::vector<zVec2f> positions() const {
        std::vector<zVec2f> out;
        for (int32_t i = 0; i < vertexCount(); ++i)
            out.push_back(zVec2f(vertices()[i].x, vertices()[i].y));
        return out;
    }
    // The draw calls an action issues.
    int drawsDuring(const std::function<void()>& action) {
        return rendertest::countCalls(rendertest::traceCalls(action), "glDrawElements");
    }

    std::unique_ptr<Holds> holds{new Holds()};
    std::unique_ptr<zScreen> screen;
    std::unique_ptr<zRenderer_OGL> renderer;
    std::unique_ptr<zGfx2D> batcher;
};

} // namespace gfx2dtest
