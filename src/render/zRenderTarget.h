#pragma once
// An off-screen surface the renderer can draw into instead of the window.

#include "render/zScreen.h"

class zTexture;

enum zRenderTargetFlags : uint32_t {
    RENDER_TARGET_DEPTH_BUFFER = 0x01,
    RENDER_TARGET_DEPTH_TEXTURE = 0x02,
    RENDER_TARGET_COLOUR_BUFFER = 0x04,
    RENDER_TARGET_COLOUR_TEXTURE = 0x08,
    RENDER_TARGET_ALPHA = 0x40,
    RENDER_TARGET_STENCIL = 0x80,
};

class zRenderTarget : public zScreen {
    Z_DECLARE_CLASS(zRenderTarget)
public:
    zRenderTarget(int32_t width, int32_t height);
    ~zRenderTarget() override;
    zRenderTarget(const zRenderTarget&) = delete;
    zRenderTarget& operator=(const zRenderTarget&) = delete;

    // Frees what the target holds; the object stays usable as a size-only screen.
    virtual void release();

    zTexture* getColourTexture() const { return m_colourTexture; }
    zTexture* getDepthTexture() const { return m_depthTexture; }

protected:
    // Takes one reference on the texture.
    void setColourTexture(zTexture* texture);
    void setDepthTexture(zTexture* texture);
    void dropTextures();

private:
    zTexture* m_colourTexture = nullptr;
    zTexture* m_depthTexture = nullptr;
};
