/*
 * Holds a render target's colour and depth textures in two reference-counted slots, emptied on
 * destruction or by dropTextures.
 */
#include "render/zRenderTarget.h"

#include "render/zTexture.h"

Z_DEFINE_CLASS(zRenderTarget, zScreen);
Z_REGISTER_CLASS(zRenderTarget, nullptr);

zRenderTarget::zRenderTarget(int32_t width, int32_t height) : zScreen(width, height) {}

zRenderTarget::~zRenderTarget() {
    dropTextures();
}

void zRenderTarget::release() {}

// Adds the new reference before releasing the old one, so storing the texture a slot already holds
// cannot free it midway.
static void replaceTexture(zTexture*& slot, zTexture* texture) {
    if (texture)
        texture->addRef();
    if (slot)
        slot->releaseRef();
    slot = texture;
}

void zRenderTarget::setColourTexture(zTexture* texture) {
    replaceTexture(m_colourTexture, texture);
}

void zRenderTarget::setDepthTexture(zTexture* texture) {
    replaceTexture(m_depthTexture, texture);
}

void zRenderTarget::dropTextures() {
    replaceTexture(m_colourTexture, nullptr);
    replaceTexture(m_depthTexture, nullptr);
}
