/*
 * Declares the abstract renderer interface all drawing goes through, plus the state every
 * implementation shares: texture size limit, capability bits, version texts, the current screen
 * and context, and counters of shader and texture changes. The protected fields start at zero,
 * null or empty until a subclass sets them.
 */
#pragma once
// The engine's only door to the graphics hardware. Abstract: holds the fields
// every implementation shares and declares the operations.

#include "core/zObject.h"
#include "render/zLight.h"
#include "render/zRenderEnums.h"
#include "core/math/zMatrix4f.h"
#include "core/math/zRecti.h"

class zImage;
class zMaterial;
class zMesh;
class zRenderContext;
class zRenderTarget;
class zScreen;
class zShader;
class zTexture;
struct zTextureCreation;

class zRenderer : public zObject {
    Z_DECLARE_CLASS(zRenderer)
public:
    zRenderer();
    ~zRenderer() override;
    zRenderer(const zRenderer&) = delete;
    zRenderer& operator=(const zRenderer&) = delete;

    // Makes the material's shader current (the rest is applied by drawMesh).
    virtual void setMaterial(zMaterial* material) = 0;
    virtual void setShader(zShader* shader) = 0;
    virtual zShader* getShader() = 0;
    virtual void drawMesh(zMesh* mesh, zMaterial* material) = 0;
    virtual zTexture* createTexture(zImage* image, const zTextureCreation& options) = 0;
    virtual zShader* loadShader(const zString& name) = 0;
    virtual void setMatrix(int32_t type, const zMatrix4f& matrix) = 0;
    // 1 view, 2 projection, anything else the model matrix.
    virtual const zMatrix4f& getMatrix(int32_t type) = 0;
    virtual void setPrimitiveType(int32_t type) = 0;
    virtual void setBlendMode(int32_t mode) = 0;
    virtual int32_t getBlendMode() = 0;
    // index is a zRenderState value and value its setting; for RENDER_STATE_DEPTH_FUNC the value
    // is a zDepthFunc.
    virtual void setRenderState(uint32_t index, int32_t value) = 0;
    virtual int32_t getRenderState(uint32_t index) = 0;
    virtual void setLight(int32_t index, const zLight& light) = 0;
    virtual void setEnableBit(int32_t bit, bool on) = 0;
    virtual void setScissor(const zRecti& rect) = 0;
    virtual const zRecti& getScissor() = 0;
    virtual void setViewport(const zRecti& rect) = 0;
    virtual const zRecti& getViewport() = 0;
    virtual void setClearColour(uint32_t packedColour) = 0;
    virtual void setClearStencil(int32_t value) = 0;
    // flags combines zClearFlags bits, e.g. CLEAR_DEPTH | CLEAR_COLOUR is 3.
    virtual void clear(uint32_t flags) = 0;
    virtual void setRenderTarget(zRenderTarget* target) = 0;
    // flags combines zRenderTargetFlags bits choosing which attachments the target gets.
    virtual zRenderTarget* createRenderTarget(int32_t width, int32_t height, uint32_t flags) = 0;
    // Reads the whole screen back as a new RGB image owned by the caller.
    virtual zImage* grabScreen() = 0;
    virtual void setScreen(zScreen* screen) = 0;
    virtual void flush() = 0;

    int32_t getMaxTextureSize() const { return m_maxTextureSize; }
    uint32_t getCaps() const { return m_caps; }
    // True when any bit of cap is set, so a mask of several caps asks whether at least one is
    // supported.
    bool hasCap(uint32_t cap) const { return (m_caps & cap) != 0; }
    const zString& getVersionText() const { return m_versionText; }
    const zString& getShadingLanguageText() const { return m_shadingLanguageText; }
    zScreen* getScreen() const { return m_screen; }
    zRenderContext* getRenderContext() const { return m_renderContext; }
    int32_t getShaderChangeCount() const { return m_shaderChanges; }
    int32_t getTextureChangeCount() const { return m_textureChanges; }
    // The engine starts every update's count afresh.
    void resetChangeCounters() {
        m_shaderChanges = 0;
        m_textureChanges = 0;
    }

protected:
    // Largest texture side the implementation allows; zero until a subclass sets it.
    int32_t m_maxTextureSize = 0;
    // Bits from zRendererCaps.
    uint32_t m_caps = 0;
    zString m_versionText;
    zString m_shadingLanguageText;
    zScreen* m_screen = nullptr;
    zRenderContext* m_renderContext = nullptr;
    // Read by the two change-count getters and zeroed together by resetChangeCounters.
    int32_t m_shaderChanges = 0;
    int32_t m_textureChanges = 0;
};
