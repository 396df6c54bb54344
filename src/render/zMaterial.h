#pragma once
// The render settings a mesh is drawn with. Holds plain pointers: whoever
// fills a material keeps its shader and textures alive.

#include "core/zArray.h"
#include "core/zObject.h"
#include "render/zRenderEnums.h"
#include "core/math/zRGBA.h"

class zShader;
class zTexture;

class zMaterial : public zObject {
    Z_DECLARE_CLASS(zMaterial)
public:
    static constexpr uint32_t TEXTURE_SLOTS = 4;

    zMaterial();
    zMaterial(const zMaterial& other) = default;
    zMaterial& operator=(const zMaterial& other) = default;
    zObject* clone() const override;

    void setTexture(uint32_t slot, zTexture* texture) { m_textures[slot] = texture; }
    zTexture* getTexture(uint32_t slot) const { return m_textures[slot]; }
    void setShader(zShader* shader);
    zShader* getShader() const { return m_shader; }
    void setBlendMode(int32_t mode) { m_blendMode = mode; }
    int32_t getBlendMode() const { return m_blendMode; }
    void setRenderState(uint32_t index, int32_t value) { m_renderStates[index] = value; }
    int32_t getRenderState(uint32_t index) const { return m_renderStates[index]; }
    // Unit 0 sampled at the nearest texel whatever its texture's filter: for
    // draws that map texels one to one onto whole pixels, where it is the
    // same picture for less work.
    void setNearestSampling(bool on) { m_nearestSampling = on; }
    bool getNearestSampling() const { return m_nearestSampling; }
    // Blend mode 0 and the reset values of render states 0 to 4.
    void resetRenderState();

    zRGBA colour;
    zRGBA specularColour;
    float shininess = 0.0f;
    float time = 0.0f;
    float userValue1 = 0.0f;
    float userValue2 = 0.0f;

private:
    zArray<zTexture*, TEXTURE_SLOTS> m_textures;
    zShader* m_shader = nullptr;
    int32_t m_blendMode = BLEND_MODE_KEEP;
    zArray<int32_t, RENDER_STATE_COUNT> m_renderStates;
    bool m_nearestSampling = false;
};
