#pragma once
// A linked shader program with the attributes and semantic uniforms the
// renderer feeds it.

#include "files/zAsset.h"

#include <cstdint>
#include <map>
#include <vector>

// A vertex-element descriptor word (usage, usage index, component count,
// normalised flag) and the attribute location bound to it.
struct zShaderAttribute {
    uint32_t descriptor = 0;
    int32_t location = 0;
};

struct zShaderUniform {
    int32_t location = -1;
    int32_t semantic = 0;
};

class zShader : public zAsset {
    Z_DECLARE_CLASS(zShader)
public:
    zShader();
    ~zShader() override;
    zShader(const zShader&) = delete;
    zShader& operator=(const zShader&) = delete;

    // Does nothing.
    virtual void onReload();

    const zString& getShaderName() const { return m_shaderName; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<zShaderAttribute>& getAttributes() const { return m_attributes; }
    const std::map<int32_t, zShaderUniform>& getUniforms() const { return m_uniforms; }

protected:
    zString m_shaderName;
    bool m_loaded = false;
    std::vector<zShaderAttribute> m_attributes;
    std::map<int32_t, zShaderUniform> m_uniforms;
};
