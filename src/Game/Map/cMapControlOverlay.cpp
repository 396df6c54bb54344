// The map control's debug overlay: the cost map drawn over the level.

#include "Game/Map/cMapControl.h"

#include "image/zImage.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Host.h"

namespace {

const zRGBA kOverlayColour(255, 255, 255, 128);

// The smallest power of two not below the value: 100 gives 128, and 1 or less gives 1.
int32_t nextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

} // namespace

void cMapControl::setPathVisualisation(bool on) {
    // An existing overlay is only shown or hidden; turning off when none exists does nothing.
    if (m_overlay) {
        m_overlay->setVisible(on);
        return;
    }
    if (on)
        createOverlay(true);
}

void cMapControl::refreshVisualisation() {
    if (!m_overlay)
        return;
    // The rebuilt overlay keeps its visibility, and with no overlay nothing is made, so refreshes
    // cost nothing until one is turned on.
    const bool visible = m_overlay->isVisible();
    destroyOverlay();
    createOverlay(visible);
}

void cMapControl::createOverlay(bool visible) {
    zRenderer* renderer = zWorld2Host::getRenderer();
    if (!renderer || !m_costMap)
        return;
    const int32_t width = getGridWidth(), height = getGridHeight();
    // The texture is padded to powers of two; the cleared padding stays 0, and the sprite uses
    // only the grid's width x height corner.
    zImage copy(nextPowerOfTwo(width), nextPowerOfTwo(height), L_8, 1);
    if (!copy.hasData())
        return;
    copy.clear();
    copy.blit(*m_costMap, 0, 0);
    zTextureCreation options;
    options.filter = TEXTURE_FILTER_NEAREST;
    options.addressU = TEXTURE_ADDRESS_REPEAT;
    options.addressV = TEXTURE_ADDRESS_REPEAT;
    m_overlayTexture = renderer->createTexture(&copy, options);
    if (!m_overlayTexture)
        return;
    // This reference is released in destroyOverlay.
    m_overlayTexture->addRef();
    m_overlaySprite.reset(new zSprite);
    m_overlaySprite->set(nullptr, m_overlayTexture, 0, 0, width, height);

    m_overlay = new zRenderableSprite(m_overlaySprite.get());
    m_overlay->setSortLayer(OVERLAY_SORT_LAYER);
    m_overlay->setColour(kOverlayColour);
    m_overlay->setBlendMode(OVERLAY_BLEND_MODE);
    // One texel covers one cell, and the negative y scale flips the image's rows to match world y.
    m_overlay->setScale(getCellSize(), -getCellSize());
    m_overlay->setVisible(visible);
    addComponent(m_overlay);
}

void cMapControl::destroyOverlay() {
    if (m_overlay) {
        // A removal queued during the layer's pass leaves it drawing nothing.
        m_overlay->setSprite(nullptr);
        removeComponent(m_overlay);
        m_overlay = nullptr;
    }
    // The component is removed before its sprite and texture are released.
    m_overlaySprite.reset();
    if (m_overlayTexture) {
        m_overlayTexture->releaseRef();
        m_overlayTexture = nullptr;
    }
}
