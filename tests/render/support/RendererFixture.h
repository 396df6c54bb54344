/*
 * Gives each test a zRenderer_OGL over a 640 by 480 zScreen once the shared GL context is current,
 * and switches GL tracing and forced EXT framebuffers back off after each test; makeRenderer can
 * be called again in a test to change the screen size.
 */
#pragma once
// A renderer over the test GL context, drawing to a screen of a chosen size.

#include "render/support/GLTestContext.h"

#include "render/zScreen.h"
#include "render/zRenderer_OGL.h"

#include <gtest/gtest.h>

#include <memory>

namespace rendertest {

class RendererFixture : public ::testing::Test {
protected:
    void makeRenderer(int width, int height) {
        // Drops the renderer before replacing the screen it was made over, so it is never left
        // holding a deleted screen.
        renderer.reset();
        screen.reset(new zScreen(width, height));
        renderer.reset(new zRenderer_OGL(nullptr, screen.get()));
    }
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(ensureGLContext(reason)) << reason;
        makeRenderer(640, 480);
    }
    void TearDown() override {
        zGL::setTracing(false);
        zGL::clearTrace();
        zGL::setForceExtFramebuffers(false);
        renderer.reset();
        screen.reset();
    }

    std::unique_ptr<zScreen> screen;
    std::unique_ptr<zRenderer_OGL> renderer;
};

}  // namespace rendertest
