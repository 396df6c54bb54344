#pragma once
// A texture held by OpenGL.

#include "render/zTexture.h"

#include <GL/glew.h>

class zTexture_OGL : public zTexture {
    Z_DECLARE_CLASS(zTexture_OGL)
public:
    // Takes over the GL texture name; the destructor deletes it.
    zTexture_OGL(zRenderer* renderer, GLuint glName, int32_t width, int32_t height, int32_t levelCount,
                 int32_t pixelFormat, int32_t borderX, int32_t borderY, int32_t wrapU, int32_t wrapV,
                 int32_t filter);
    ~zTexture_OGL() override;

    // Through the OpenGL renderer's read-back: formats 1 (RGBA) and 3 (RGB).
    zImage* getImage(int32_t pixelFormat) override;

    GLuint getGLName() const { return m_glName; }
    int32_t getWrapU() const { return m_wrapU; }
    int32_t getWrapV() const { return m_wrapV; }
    int32_t getFilter() const { return m_filter; }

private:
    GLuint m_glName;
    int32_t m_wrapU;
    int32_t m_wrapV;
    int32_t m_filter;
};
