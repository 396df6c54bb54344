/*
 * Builds, copies and resets materials. The constructor runs resetRenderState, which restores the
 * blend mode and the listed render states from RESET_RENDER_STATES. clone copies member by member,
 * so the copy shares the shader and texture pointers.
 */
#include "render/zMaterial.h"

Z_DEFINE_CLASS(zMaterial, zObject);
Z_REGISTER_CLASS(zMaterial, nullptr);

zMaterial::zMaterial() {
    resetRenderState();
}

zObject* zMaterial::clone() const {
    return new zMaterial(*this);
}

void zMaterial::setShader(zShader* shader) {
    if (shader != m_shader)
        m_shader = shader;
}

void zMaterial::resetRenderState() {
    m_blendMode = BLEND_MODE_KEEP;
    for (int32_t i = 0; i < RESET_RENDER_STATE_COUNT; ++i)
        m_renderStates[(uint32_t)i] = RESET_RENDER_STATES[i];
}
