#pragma once
// The OpenGL 2.0 renderer. Caches every piece of GL state it sets, so that a
// setter that would change nothing issues no GL call.

#include "core/zArray.h"
#include "render/zRenderer.h"

#include <GL/glew.h>

#include <string>
#include <vector>

class zRenderTarget_OGL;
class zShader_OGL;

enum zDerivedMatrix : int32_t {
    DERIVED_PROJECTION = 0,
    DERIVED_VIEW = 1,
    DERIVED_MODEL = 2,
    DERIVED_MODEL_VIEW = 3,
    DERIVED_VIEW_PROJECTION = 4,
    DERIVED_MODEL_VIEW_PROJECTION = 5,
    DERIVED_MATRIX_COUNT = 6,
};

class zRenderer_OGL : public zRenderer {
    Z_DECLARE_CLASS(zRenderer_OGL)
public:
    // Made by the render context once its GL context is current and the entry
    // points are loaded; screen is the surface drawn to without a target.
    zRenderer_OGL(zRenderContext* context, zScreen* screen);
    ~zRenderer_OGL() override;

    void setMaterial(zMaterial* material) override;
    void setShader(zShader* shader) override;
    zShader* getShader() override;
    void drawMesh(zMesh* mesh, zMaterial* material) override;
    zTexture* createTexture(zImage* image, const zTextureCreation& options) override;
    zShader* loadShader(const zString& name) override;
    void setMatrix(int32_t type, const zMatrix4f& matrix) override;
    const zMatrix4f& getMatrix(int32_t type) override;
    void setPrimitiveType(int32_t type) override;
    void setBlendMode(int32_t mode) override;
    int32_t getBlendMode() override;
    void setRenderState(uint32_t index, int32_t value) override;
    int32_t getRenderState(uint32_t index) override;
    void setLight(int32_t index, const zLight& light) override;
    void setEnableBit(int32_t bit, bool on) override;
    void setScissor(const zRecti& rect) override;
    const zRecti& getScissor() override;
    void setViewport(const zRecti& rect) override;
    const zRecti& getViewport() override;
    void setClearColour(uint32_t packedColour) override;
    void setClearStencil(int32_t value) override;
    void clear(uint32_t flags) override;
    void setRenderTarget(zRenderTarget* target) override;
    zRenderTarget* createRenderTarget(int32_t width, int32_t height, uint32_t flags) override;
    zImage* grabScreen() override;
    void setScreen(zScreen* screen) override;
    void flush() override;

    void resetState();
    // Binds a texture (or none) on a unit through the unit cache.
    void bindTexture(uint32_t unit, zTexture* texture);
    // A new image of level 0 in format 1 (RGBA) or 3 (RGB); null otherwise.
    zImage* readTexture(zTexture* texture, int32_t pixelFormat);
    // Uploads the material's and renderer's values to the shader's semantic uniforms.
    void applyUniforms(zShader* shader, zMaterial* material);
    // Points the shader's attributes at the mesh's vertex elements.
    void bindAttributes(zShader* shader, zMesh* mesh, zMaterial* material);

    // Derived matrices, brought up to date by setMatrix.
    const zMatrix4f& getModelView() const { return m_modelView; }
    const zMatrix4f& getViewProjection() const { return m_viewProjection; }
    const zMatrix4f& getModelViewProjection() const { return m_modelViewProjection; }
    const float* getNormalMatrix() const { return m_normalMatrix; }
    const zMatrix4f& getInverseTranspose(int32_t which) const {
        return m_inverseTransposes[(uint32_t)which];
    }

    int32_t getPrimitiveType() const { return m_primitiveType; }
    GLenum getGLPrimitive() const { return m_glPrimitive; }
    uint32_t getEnableMask() const { return m_enableMask; }
    uint32_t getEnabledAttributes() const { return m_enabledAttributes; }
    const zLight& getLight() const { return m_lights[0]; }
    zRenderTarget_OGL* getRenderTarget() const;
    GLuint getDefaultFramebuffer() const { return m_defaultFramebuffer; }
    int32_t getActiveTextureUnit() const { return m_activeUnit; }
    int32_t getTextureUnitCount() const { return (int32_t)m_unitTextures.size(); }
    zTexture* getUnitTexture(uint32_t unit) const;
    int32_t getMaxVertexAttributes() const { return m_maxVertexAttributes; }
    int32_t getMaxVertexUniformVectors() const { return m_maxVertexUniformVectors; }
    int32_t getMaxVaryingVectors() const { return m_maxVaryingVectors; }

    // The GL maximum texture size as the renderer stores it: 4096 and above become 2048.
    static int32_t limitMaxTextureSize(int32_t glMaxTextureSize);
    // Capability bits of a list of extension names.
    static uint32_t capsFromExtensions(const std::vector<std::string>& names);
    // Extension names: through glGetStringi where the context has it (GL 3
    // and later), else from the GL_EXTENSIONS string.
    static std::vector<std::string> readExtensionNames(bool allowIndexed = true);
    // Whether a GL_VERSION text names a version with indexed extension names (3.0 on).
    static bool versionHasIndexedExtensions(const char* version);

private:
    void makeUnitZeroActive();
    void setActiveUnit(int32_t unit);
    void disableAttribute(uint32_t location);
    // Unit 0 through the nearest-texel sampler, or through its texture's own filter.
    void applySampling(bool nearest);
    void updateDerivedMatrices();
    int32_t currentTargetHeight() const;
    // Issue the cached rectangles for what is bound now.
    void applyViewport();
    void applyScissor();

    zRecti m_viewport;
    zRecti m_scissor;
    bool m_scissorEnabled = false;
    zMatrix4f m_projection;
    zMatrix4f m_view;
    zMatrix4f m_model;
    zMatrix4f m_modelView;
    zMatrix4f m_viewProjection;
    zMatrix4f m_modelViewProjection;
    float m_normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zArray<zMatrix4f, DERIVED_MATRIX_COUNT> m_inverseTransposes;
    GLenum m_glPrimitive = GL_TRIANGLES;
    int32_t m_maxVertexAttributes = 0;
    int32_t m_maxVertexUniformVectors = 0;
    int32_t m_maxVaryingVectors = 0;
    int32_t m_maxTextureUnits = 0;
    GLuint m_defaultFramebuffer = 0;
    std::vector<zLight> m_lights;
    uint32_t m_enableMask = 0;
    uint32_t m_enabledAttributes = 0;
    int32_t m_primitiveType = PRIMITIVE_TRIANGLES;
    zArray<int32_t, RENDER_STATE_COUNT> m_renderStates;
    zWeakRefT<zShader> m_currentShader;
    int32_t m_blendMode = BLEND_MODE_ALPHA;
    zWeakRefT<zRenderTarget_OGL> m_renderTarget;
    int32_t m_activeUnit = 0;
    std::vector<zWeakRefT<zTexture>> m_unitTextures;
    GLuint m_nearestSampler = 0; // made on first use; 0 where the context has none
    bool m_nearestSamplerBound = false;
};
