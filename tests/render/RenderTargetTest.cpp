/*
 * Tests the OpenGL render targets made by the fixture's renderer from a bit set of flags: which
 * colour, depth and stencil attachments a target holds, whether it is complete, and that creating
 * one leaves the framebuffer bound before it bound again. They also check binding a target for
 * drawing, reading its colour texture back, releasing its GL objects, its place as a kind of
 * zScreen, and how the viewport is sent to GL on a target versus the screen. traceCalls and
 * countCalls record the GL calls made inside a lambda.
 */
#include "render/support/RendererFixture.h"

#include "image/zImage.h"
#include "render/zRenderTarget_OGL.h"
#include "render/zTextureCreation.h"
#include "render/zTexture_OGL.h"

namespace {

using rendertest::countCalls;
using rendertest::traceCalls;
using Calls = std::vector<std::string>;

using RenderTargetGL = rendertest::RendererFixture;

// Takes ownership of the target createRenderTarget returns, cast to the GL type the fixture's
// renderer produces.
std::unique_ptr<zRenderTarget_OGL> makeTarget(zRenderer& renderer, uint32_t flags, int width = 32, int height = 16) {
    return std::unique_ptr<zRenderTarget_OGL>(
        static_cast<zRenderTarget_OGL*>(renderer.createRenderTarget(width, height, flags)));
}

// Starts at -1 so that a failed query is told apart from framebuffer 0, the screen.
GLint boundFramebuffer() {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Casts only after isKindOf confirms the GL texture class, giving null for a null or other
// texture.
const zTexture_OGL* glTexture(const zTexture* texture) {
    return texture && texture->isKindOf(zTexture_OGL::getStaticClass()) ? static_cast<const zTexture_OGL*>(texture)
                                                                          : nullptr;
}

TEST_F(RenderTargetGL, RgbaColourTextureTarget) {
    // 0x48 combines 0x40 (RGBA format) and 0x08 (colour texture), as the flag-combination test
    // below checks.
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x48);
    ASSERT_TRUE(target->isComplete());
    const zTexture_OGL* colour = glTexture(target->getColourTexture());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getPixelFormat(), RGBA_8888);
    EXPECT_EQ(colour->getWidth(), 32);
    EXPECT_EQ(colour->getHeight(), 16);
    EXPECT_EQ(colour->getLevelCount(), 1);
    EXPECT_EQ(colour->getFilter(), TEXTURE_FILTER_LINEAR);
    EXPECT_EQ(colour->getWrapU(), TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(colour->getWrapV(), TEXTURE_ADDRESS_CLAMP);
    // The target holds the only reference to its colour texture.
    EXPECT_EQ(colour->getRefCount(), 1);
    EXPECT_EQ(target->getDepthTexture(), nullptr);
    EXPECT_EQ(target->getDepthRenderbuffer(), 0u);
    EXPECT_EQ(target->getStencilRenderbuffer(), 0u);
    EXPECT_EQ(target->getColourRenderbuffer(), 0u);
    EXPECT_EQ(target->getWidth(), 32);
    EXPECT_EQ(target->getHeight(), 16);
    // Creating a target leaves the screen framebuffer bound again.
    EXPECT_EQ(boundFramebuffer(), 0);
}

TEST_F(RenderTargetGL, TextureAttachmentsWinOverRenderbuffers) {
    // 0x0C asks for a colour texture (0x08) and a colour renderbuffer (0x04); the texture is made
    // instead of the renderbuffer, and without 0x40 the format is RGB.
    std::unique_ptr<zRenderTarget_OGL> colour = makeTarget(*renderer, 0x0C);
    ASSERT_TRUE(colour->isComplete());
    ASSERT_NE(glTexture(colour->getColourTexture()), nullptr);
    EXPECT_EQ(colour->getColourTexture()->getPixelFormat(), RGB_888);
    EXPECT_EQ(colour->getColourRenderbuffer(), 0u);

    // 0x0B asks for a colour texture and both a depth texture (0x02) and depth renderbuffer
    // (0x01); only the depth texture is made.
    std::unique_ptr<zRenderTarget_OGL> depth = makeTarget(*renderer, 0x0B);
    ASSERT_TRUE(depth->isComplete());
    const zTexture_OGL* depthTexture = glTexture(depth->getDepthTexture());
    ASSERT_NE(depthTexture, nullptr);
    EXPECT_EQ(depthTexture->getPixelFormat(), 0);
    EXPECT_EQ(depthTexture->getFilter(), TEXTURE_FILTER_NEAREST);
    EXPECT_EQ(depth->getDepthRenderbuffer(), 0u);
}

TEST_F(RenderTargetGL, FramebufferWithoutAttachmentsIsReleasedAndLogged) {
    testing::internal::CaptureStderr();
    // 0x30 sets none of the attachment bits, so the framebuffer cannot be complete; creation logs
    // to stderr and releases the framebuffer while keeping the size.
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x30);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(target->isComplete());
    EXPECT_EQ(target->getFramebuffer(), 0u);
    EXPECT_EQ(target->getColourTexture(), nullptr);
    // Setting an incomplete target makes no GL call and leaves the render target unset.
    EXPECT_NE(log.find("incomplete"), std::string::npos) << log;
    EXPECT_EQ(boundFramebuffer(), 0);
    EXPECT_EQ(target->getWidth(), 32);

    // Not used: drawing stays on the screen.
    EXPECT_EQ(traceCalls([&] { renderer->setRenderTarget(target.get()); }), Calls{});
    EXPECT_EQ(renderer->getRenderTarget(), nullptr);
}

TEST_F(RenderTargetGL, PreviousFramebufferIsBoundAgain) {
    std::unique_ptr<zRenderTarget_OGL> outer = makeTarget(*renderer, 0x48);
    renderer->setRenderTarget(outer.get());
    ASSERT_EQ(boundFramebuffer(), (GLint)outer->getFramebuffer());
    // Both a complete target (0x28) and an incomplete one (0x30) restore the binding of the outer
    // target rather than binding 0.
    for (uint32_t flags : {0x28u, 0x30u}) {
        std::unique_ptr<zRenderTarget_OGL> inner = makeTarget(*renderer, flags);
        EXPECT_EQ(boundFramebuffer(), (GLint)outer->getFramebuffer()) << flags;
    }
    renderer->setRenderTarget(nullptr);
}

// Every combination of the meaningful flags, through both entry-point forms:
// a complete target holds exactly what its flags ask for, an incomplete one
// holds nothing, and the framebuffer bound before is bound again.
TEST_F(RenderTargetGL, EveryFlagCombinationHoldsWhatItAskedFor) {
    // Both the core and the EXT framebuffer entry points are forced in turn; each creation must
    // call the matching glGenFramebuffers exactly once.
    for (bool ext : {false, true}) {
        zGL::setForceExtFramebuffers(ext);
        int complete = 0;
        for (uint32_t bits = 0; bits < 64; ++bits) {
            // Maps 6 bits onto the meaningful flags: the low four unchanged, bit 0x10 to 0x40
            // (RGBA) and bit 0x20 to 0x80 (stencil); bits=0x3F gives 0xCF.
            const uint32_t flags = (bits & 0x0F) | ((bits & 0x10) ? 0x40u : 0u) | ((bits & 0x20) ? 0x80u : 0u);
            std::unique_ptr<zRenderTarget_OGL> target;
            const Calls calls = traceCalls([&] {
                testing::internal::CaptureStderr();
                target = makeTarget(*renderer, flags, 8, 8);
                testing::internal::GetCapturedStderr();
            });
            EXPECT_EQ(countCalls(calls, ext ? "glGenFramebuffersEXT" : "glGenFramebuffers"), 1) << flags;
            EXPECT_EQ(boundFramebuffer(), 0) << flags;
            // An incomplete target must hold no texture or renderbuffer; the OR is zero only if
            // all three names are zero.
            if (!target->isComplete()) {
                EXPECT_EQ(target->getColourTexture(), nullptr) << flags;
                EXPECT_EQ(target->getDepthTexture(), nullptr) << flags;
                EXPECT_EQ(target->getColourRenderbuffer() | target->getDepthRenderbuffer() |
                              target->getStencilRenderbuffer(),
                          0u)
                    << flags;
                continue;
            }
            // For a complete target, a texture request wins over the matching renderbuffer
            // request, and a stencil renderbuffer exists just when 0x80 is set.
            ++complete;
            const bool colourTexture = flags & 0x08;
            const bool depthTexture = flags & 0x02;
            EXPECT_EQ(target->getColourTexture() != nullptr, colourTexture) << flags;
            EXPECT_EQ(target->getColourRenderbuffer() != 0, !colourTexture && (flags & 0x04)) << flags;
            EXPECT_EQ(target->getDepthTexture() != nullptr, depthTexture) << flags;
            EXPECT_EQ(target->getDepthRenderbuffer() != 0, !depthTexture && (flags & 0x01)) << flags;
            EXPECT_EQ(target->getStencilRenderbuffer() != 0, (flags & 0x80) != 0) << flags;
            if (colourTexture) {
                EXPECT_EQ(target->getColourTexture()->getPixelFormat(), (flags & 0x40) ? RGBA_8888 : RGB_888);
            }
        }
        EXPECT_GE(complete, 8) << (ext ? "EXT" : "core");
    }
}

// A 5 by 3 RGBA colour-texture target is cleared to opaque green, then unbound before its texture
// is read back.
TEST_F(RenderTargetGL, DrawingIntoTheTargetReachesItsColourTexture) {
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x48, 5, 3);
    renderer->setRenderTarget(target.get());
    renderer->setClearColour(zRGBA(0, 255, 0, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    renderer->setRenderTarget(nullptr);
    std::unique_ptr<zImage> image(target->getColourTexture()->getImage(RGBA_8888));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image->getPixel(x, y), zRGBA(0, 255, 0, 255)) << x << "," << y;
}

TEST_F(RenderTargetGL, ReleaseFreesGLObjectsAndTextures) {
    // 0x4D asks for an RGBA colour texture, a colour renderbuffer that the texture overrides, and
    // a depth renderbuffer.
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x4D);
    ASSERT_TRUE(target->isComplete());
    const GLuint framebuffer = target->getFramebuffer();
    const GLuint depth = target->getDepthRenderbuffer();
    const GLuint colourName = glTexture(target->getColourTexture())->getGLName();
    target->release();
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(depth));
    EXPECT_FALSE(glIsTexture(colourName));
    EXPECT_EQ(target->getColourTexture(), nullptr);
    EXPECT_EQ(target->getFramebuffer(), 0u);
    EXPECT_EQ(target->getDepthRenderbuffer(), 0u);
    // Release is called again on an already released target.
    target->release();
}

TEST_F(RenderTargetGL, TargetIsAScreenWithClassRecords) {
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x48);
    EXPECT_TRUE(target->isKindOf(zScreen::getStaticClass()));
    EXPECT_EQ(zRenderTarget::getStaticClass()->getBase(), zScreen::getStaticClass());
    EXPECT_EQ(zRenderTarget_OGL::getStaticClass()->getBase(), zRenderTarget::getStaticClass());
    // Fullscreen requests have no effect on a target, and present can be called on it.
    target->setFullscreen(true);
    target->present();
    EXPECT_FALSE(target->isFullscreen());

    // A screen that is a render target is drawn into as one.
    renderer->setScreen(target.get());
    EXPECT_EQ(renderer->getRenderTarget(), target.get());
    EXPECT_EQ(boundFramebuffer(), (GLint)target->getFramebuffer());
    renderer->setScreen(screen.get());
    EXPECT_EQ(renderer->getRenderTarget(), nullptr);
}


// Reads the viewport GL currently holds, starting from -1 so that a failed query shows.
zRecti viewportInGL() {
    GLint rect[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, rect);
    return zRecti(rect[0], rect[1], rect[2], rect[3]);
}

TEST_F(RenderTargetGL, BindingATargetIssuesItsViewportThoughTheCacheHoldsTheSameRectangle) {
    // On the 480-high screen the rectangle is flipped; on a target it is not.
    renderer->setViewport(zRecti(0, 0, 100, 50));
    // On the 480-high screen y is flipped: 480 - 0 - 50 = 430.
    ASSERT_EQ(viewportInGL(), zRecti(0, 430, 100, 50));
    std::unique_ptr<zRenderTarget_OGL> target = makeTarget(*renderer, 0x48, 100, 50);
    ASSERT_TRUE(target->isComplete());

    // The renderer's cached rectangle is unchanged, yet binding the target sends the unflipped
    // rectangle to GL.
    renderer->setRenderTarget(target.get());
    EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, 100, 50));
    EXPECT_EQ(viewportInGL(), zRecti(0, 0, 100, 50));

    renderer->setRenderTarget(nullptr);
    // Unbinding the target resets the viewport to the full 640 by 480 screen, both in the cache
    // and in GL.
    EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(viewportInGL(), zRecti(0, 0, 640, 480));
}

}  // namespace
