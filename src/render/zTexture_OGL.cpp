/*
 * Wraps an existing GL texture name together with its size, wrap and filter values. The name is
 * deleted on destruction, and pixels are read back through the OpenGL renderer.
 */
#include "render/zTexture_OGL.h"

#include "render/zGLCalls.h"
#include "render/zRenderer_OGL.h"

Z_DEFINE_CLASS(zTexture_OGL, zTexture);
Z_REGISTER_CLASS(zTexture_OGL, nullptr);

zTexture_OGL::zTexture_OGL(zRenderer* renderer, GLuint glName, int32_t width, int32_t height, int32_t levelCount,
                           int32_t pixelFormat, int32_t borderX, int32_t borderY, int32_t wrapU, int32_t wrapV,
                           int32_t filter)
    : zTexture(renderer, width, height, levelCount, pixelFormat, borderX, borderY),
      m_glName(glName),
      m_wrapU(wrapU),
      m_wrapV(wrapV),
      m_filter(filter) {}

zTexture_OGL::~zTexture_OGL() {
    // Name 0 means there is no GL texture, so nothing is deleted.
    if (m_glName)
        zGL::deleteTexture(m_glName);
}

zImage* zTexture_OGL::getImage(int32_t pixelFormat) {
    zRenderer* renderer = getRenderer();
    // Gives null when there is no renderer or it is not an OpenGL one.
    if (!renderer || !renderer->isKindOf(zRenderer_OGL::getStaticClass()))
        return nullptr;
    return static_cast<zRenderer_OGL*>(renderer)->readTexture(this, pixelFormat);
}
