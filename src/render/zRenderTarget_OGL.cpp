/*
 * Builds a GL framebuffer object for an off-screen target and attaches colour, depth and stencil
 * storage chosen by the flags. For colour and depth a texture flag wins over the matching buffer
 * flag: a texture is wrapped in a zTexture_OGL and kept in the base class slots, while a buffer
 * becomes a renderbuffer whose name this class keeps. release deletes each GL object and zeroes
 * its name, so it can run again, as the destructor does after a failed construction.
 */
#include "render/zRenderTarget_OGL.h"

#include "core/zLog.h"
#include "render/zGLCalls.h"
#include "render/zTextureCreation.h"
#include "render/zTexture_OGL.h"

Z_DEFINE_CLASS(zRenderTarget_OGL, zRenderTarget);
Z_REGISTER_CLASS(zRenderTarget_OGL, nullptr);

// A new GL texture of the target's size, bound on the active unit.
static GLuint makeAttachmentTexture(GLint filter, GLint format, GLenum type, int32_t width, int32_t height) {
    const GLuint name = zGL::genTexture();
    zGL::bindTexture(GL_TEXTURE_2D, name);
    zGL::texParameter(GL_TEXTURE_MIN_FILTER, filter);
    zGL::texParameter(GL_TEXTURE_MAG_FILTER, filter);
    zGL::texParameter(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    zGL::texParameter(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null data pointer only allocates the storage; drawing into the framebuffer fills it.
    zGL::texImage2D(0, format, width, height, type, nullptr);
    return name;
}

zRenderTarget_OGL::zRenderTarget_OGL(zRenderer* renderer, int32_t width, int32_t height, uint32_t flags)
    : zRenderTarget(width, height) {
    // Saved before the new framebuffer is bound, so the caller's binding is put back at the end
    // whether or not the target is complete.
    const GLuint previous = (GLuint)zGL::getInteger(GL_FRAMEBUFFER_BINDING);
    m_framebuffer = zGL::genFramebuffer();
    // Bound first because each attach call below attaches to whichever framebuffer is currently
    // bound.
    zGL::bindFramebuffer(m_framebuffer);
    attachColour(renderer, flags);
    attachDepth(renderer, flags);
    if (flags & RENDER_TARGET_STENCIL)
        m_stencilRenderbuffer = attachRenderbuffer(GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT);
    const GLenum status = zGL::checkFramebufferStatus();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logPrintfNarrow("ERROR: Render target %dx%d (flags 0x%X) is incomplete (status 0x%X) and is not used",
                        (int)width, (int)height, (unsigned)flags, (unsigned)status);
        // Zeroes m_framebuffer, so isComplete reports false from then on.
        release();
    }
    zGL::bindFramebuffer(previous);
}

zRenderTarget_OGL::~zRenderTarget_OGL() {
    release();
}

void zRenderTarget_OGL::attachColour(zRenderer* renderer, uint32_t flags) {
    const bool alpha = (flags & RENDER_TARGET_ALPHA) != 0;
    const GLint format = alpha ? GL_RGBA : GL_RGB;
    // With both colour flags set only the texture branch runs and no colour renderbuffer is made;
    // with neither, nothing is attached to colour.
    if (flags & RENDER_TARGET_COLOUR_TEXTURE) {
        const int32_t width = getWidth(), height = getHeight();
        const GLuint name = makeAttachmentTexture(GL_LINEAR, format, GL_UNSIGNED_BYTE, width, height);
        zGL::framebufferTexture(GL_COLOR_ATTACHMENT0, name);
        setColourTexture(new zTexture_OGL(renderer, name, width, height, 1, alpha ? 1 : 3, 0, 0,
                                          TEXTURE_ADDRESS_CLAMP, TEXTURE_ADDRESS_CLAMP, TEXTURE_FILTER_LINEAR));
    } else if (flags & RENDER_TARGET_COLOUR_BUFFER) {
        m_colourRenderbuffer = attachRenderbuffer((GLenum)format, GL_COLOR_ATTACHMENT0);
    }
}

void zRenderTarget_OGL::attachDepth(zRenderer* renderer, uint32_t flags) {
    if (flags & RENDER_TARGET_DEPTH_TEXTURE) {
        const int32_t width = getWidth(), height = getHeight();
        const GLuint name = makeAttachmentTexture(GL_NEAREST, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
        zGL::framebufferTexture(GL_DEPTH_ATTACHMENT, name);
        setDepthTexture(new zTexture_OGL(renderer, name, width, height, 1, 0, 0, 0, TEXTURE_ADDRESS_CLAMP,
                                         TEXTURE_ADDRESS_CLAMP, TEXTURE_FILTER_NEAREST));
    } else if (flags & RENDER_TARGET_DEPTH_BUFFER) {
        m_depthRenderbuffer = attachRenderbuffer(GL_DEPTH_COMPONENT16, GL_DEPTH_ATTACHMENT);
    }
}

GLuint zRenderTarget_OGL::attachRenderbuffer(GLenum storage, GLenum attachment) {
    const GLuint name = zGL::genRenderbuffer();
    zGL::bindRenderbuffer(name);
    // Sized from the base screen, so the storage matches the target's width and height.
    zGL::renderbufferStorage(storage, getWidth(), getHeight());
    zGL::framebufferRenderbuffer(attachment, name);
    return name;
}

static void deleteRenderbuffer(GLuint& name) {
    if (name)
        zGL::deleteRenderbuffer(name);
    // Zeroed even when already zero, which makes a second release a no-op for renderbuffers.
    name = 0;
}

void zRenderTarget_OGL::release() {
    deleteRenderbuffer(m_depthRenderbuffer);
    deleteRenderbuffer(m_stencilRenderbuffer);
    deleteRenderbuffer(m_colourRenderbuffer);
    if (m_framebuffer)
        zGL::deleteFramebuffer(m_framebuffer);
    m_framebuffer = 0;
    dropTextures();
}
