#pragma once
// An off-screen target over a GL framebuffer object.

#include "render/zRenderTarget.h"

#include <GL/glew.h>

class zRenderer;

class zRenderTarget_OGL : public zRenderTarget {
    Z_DECLARE_CLASS(zRenderTarget_OGL)
public:
    // Builds the framebuffer and its attachments; when the framebuffer is
    // incomplete it is logged and released. The framebuffer bound before is
    // bound again whatever the outcome.
    zRenderTarget_OGL(zRenderer* renderer, int32_t width, int32_t height, uint32_t flags);
    ~zRenderTarget_OGL() override;

    void release() override;

    // False once released: binding it draws into GL's framebuffer 0.
    bool isComplete() const { return m_framebuffer != 0; }
    GLuint getFramebuffer() const { return m_framebuffer; }
    GLuint getColourRenderbuffer() const { return m_colourRenderbuffer; }
    GLuint getDepthRenderbuffer() const { return m_depthRenderbuffer; }
    GLuint getStencilRenderbuffer() const { return m_stencilRenderbuffer; }

private:
    void attachColour(zRenderer* renderer, uint32_t flags);
    void attachDepth(zRenderer* renderer, uint32_t flags);
    GLuint attachRenderbuffer(GLenum storage, GLenum attachment);

    GLuint m_depthRenderbuffer = 0;
    GLuint m_stencilRenderbuffer = 0;
    GLuint m_colourRenderbuffer = 0;
    GLuint m_framebuffer = 0;
};
