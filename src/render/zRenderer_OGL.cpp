/*
 * Implements the renderer over OpenGL by caching state on the CPU side and calling GL only when a
 * cached value changes. The constructor queries limits, version strings and extensions, then
 * resetState forces GL and every cache into one known state; the skip-if-unchanged checks in
 * setBlendMode, setPrimitiveType and setRenderState rely on that agreement, so GL state changed
 * behind the renderer's back goes unnoticed. Each setMatrix recomputes all products, the normal
 * matrix and six inverse transposes.
 */
#include "render/zRenderer_OGL.h"

#include "render/zScreen.h"
#include "render/zGLCalls.h"
#include "render/zMaterial.h"
#include "render/zRenderTarget_OGL.h"
#include "render/zTexture.h"

#include <cstdlib>
#include <cstring>

Z_DEFINE_CLASS(zRenderer_OGL, zRenderer);
Z_REGISTER_CLASS(zRenderer_OGL, nullptr);

// A null GL string becomes an empty text, so a missing version never reaches zString as null.
static zString widenGLString(const char* text) {
    return zString(text ? text : "");
}

// Reported sizes of 4096 and above are capped at 2048; smaller ones pass unchanged, e.g. 8192
// gives 2048 and 1024 stays 1024.
int32_t zRenderer_OGL::limitMaxTextureSize(int32_t glMaxTextureSize) {
    return glMaxTextureSize >= 4096 ? 2048 : glMaxTextureSize;
}

// Matches whole names exactly; unknown names add nothing and duplicates only set the same bit
// again.
uint32_t zRenderer_OGL::capsFromExtensions(const std::vector<std::string>& names) {
    uint32_t caps = 0;
    for (const std::string& name : names) {
        if (name == "GL_IMG_texture_compression_pvrtc")
            caps |= Z_SUPPORTS_PVR_COMPRESSION;
        else if (name == "GL_ARB_half_float_pixel")
            caps |= Z_SUPPORTS_TEXTURE_HALF_FLOAT;
        else if (name == "GL_ARB_texture_float")
            caps |= Z_SUPPORTS_TEXTURE_FLOAT;
    }
    return caps;
}

// atoi reads the leading major number: "3.3" gives 3 and passes, "2.1" gives 2, text starting with
// a non-digit gives 0; null fails.
bool zRenderer_OGL::versionHasIndexedExtensions(const char* version) {
    return version && std::atoi(version) >= 3;
}

// Indexed extension names exist from GL 3.0 on, and only when the entry point loaded.
static bool contextHasIndexedExtensions() {
    return zGL::hasGetStringIndexed() && zRenderer_OGL::versionHasIndexedExtensions(zGL::getString(GL_VERSION));
}

std::vector<std::string> zRenderer_OGL::readExtensionNames(bool allowIndexed) {
    std::vector<std::string> names;
    // The indexed path is taken only when allowed and supported; otherwise the single
    // space-separated GL_EXTENSIONS string is split.
    if (allowIndexed && contextHasIndexedExtensions()) {
        const GLint count = zGL::getInteger(GL_NUM_EXTENSIONS);
        for (GLint i = 0; i < count; ++i) {
            const char* name = zGL::getStringIndexed(GL_EXTENSIONS, (GLuint)i);
            if (name)
                names.emplace_back(name);
        }
        return names;
    }
    const char* all = zGL::getString(GL_EXTENSIONS);
    // No extension string yields an empty list and so no capability bits.
    if (!all)
        return names;
    std::string current;
    for (const char* p = all;; ++p) {
        if (*p == ' ' || *p == '\0') {
            // Empty runs are dropped, so "A  B" with two spaces yields just A and B, and a
            // trailing space adds nothing.
            if (!current.empty())
                names.push_back(current);
            current.clear();
            if (*p == '\0')
                break;
        } else {
            current.push_back(*p);
        }
    }
    return names;
}

zRenderer_OGL::zRenderer_OGL(zRenderContext* context, zScreen* screen) {
    m_screen = screen;
    m_renderContext = context;
    m_maxTextureSize = limitMaxTextureSize(zGL::getInteger(GL_MAX_TEXTURE_SIZE));
    m_maxTextureUnits = zGL::getInteger(GL_MAX_TEXTURE_IMAGE_UNITS);
    m_maxVertexAttributes = zGL::getInteger(GL_MAX_VERTEX_ATTRIBS);
    m_maxVertexUniformVectors = zGL::getInteger(GL_MAX_VERTEX_UNIFORM_VECTORS);
    m_maxVaryingVectors = zGL::getInteger(GL_MAX_VARYING_VECTORS);
    m_versionText = zString("OpenGL Version : ") + widenGLString(zGL::getString(GL_VERSION));
    m_shadingLanguageText = widenGLString(zGL::getString(GL_SHADING_LANGUAGE_VERSION));
    // The binding current at construction is taken as the default, and resetState binds it again.
    m_defaultFramebuffer = (GLuint)zGL::getInteger(GL_FRAMEBUFFER_BINDING);
    // Only one light slot exists, so setLight stores index 0 and ignores every other index.
    m_lights.assign(1, zLight());
    m_unitTextures.resize((size_t)(m_maxTextureUnits > 0 ? m_maxTextureUnits : 0));
    m_caps = capsFromExtensions(readExtensionNames());
    // Runs last because it reads the screen, the unit and attribute counts and the default
    // framebuffer set above.
    resetState();
}

zRenderer_OGL::~zRenderer_OGL() {
    if (m_nearestSampler)
        zGL::deleteSampler(m_nearestSampler);
}

void zRenderer_OGL::resetState() {
    // Alpha blending matches the blendFunc call below, while blending itself stays disabled
    // through render state 0.
    m_blendMode = BLEND_MODE_ALPHA;
    m_enabledAttributes = 0;
    // Only states 0 to 4 are reset; the spare state keeps its cached value.
    for (int32_t i = 0; i < RESET_RENDER_STATE_COUNT; ++i)
        m_renderStates[(uint32_t)i] = RESET_RENDER_STATES[i];
    m_primitiveType = PRIMITIVE_TRIANGLES;
    m_glPrimitive = GL_TRIANGLES;
    m_enableMask = 0;
    m_activeUnit = 0;
    m_renderTarget = nullptr;
    m_projection = zMatrix4f();
    m_view = zMatrix4f();
    m_model = zMatrix4f();
    // Without a screen the viewport and scissor become 0 by 0.
    const int32_t width = m_screen ? m_screen->getWidth() : 0;
    const int32_t height = m_screen ? m_screen->getHeight() : 0;
    m_viewport = zRecti(0, 0, width, height);
    m_scissor = m_viewport;
    for (zWeakRefT<zTexture>& entry : m_unitTextures)
        entry = nullptr;
    if (m_nearestSamplerBound)
        zGL::bindSampler(0, 0);
    m_nearestSamplerBound = false;

    for (int32_t i = 0; i < m_maxVertexAttributes; ++i)
        zGL::disableVertexAttribArray((GLuint)i);
    for (int32_t i = 0; i < m_maxTextureUnits; ++i)
        zGL::activeTexture(GL_TEXTURE0 + (GLenum)i);
    zGL::activeTexture(GL_TEXTURE0);

    zGL::disable(GL_CULL_FACE);
    zGL::disable(GL_DITHER);
    zGL::disable(GL_BLEND);
    zGL::disable(GL_DEPTH_TEST);
    zGL::disable(GL_STENCIL_TEST);
    zGL::disable(GL_SCISSOR_TEST);
    m_scissorEnabled = false;

    // Depth writes off, as the state cache records them.
    zGL::depthMask(false);
    zGL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    zGL::frontFace(GL_CCW);
    zGL::fogMode(GL_LINEAR);
    zGL::depthFunc(GL_LESS);
    // Image rows carry no padding: read and upload them byte-aligned.
    zGL::pixelStore(GL_PACK_ALIGNMENT, 1);
    zGL::pixelStore(GL_UNPACK_ALIGNMENT, 1);

    zGL::viewport(0, 0, width, height);
    zGL::useProgram(0);
    // Leaves drawing on the framebuffer bound when the renderer was made, matching the cleared
    // m_renderTarget.
    zGL::bindFramebuffer(m_defaultFramebuffer);
}

void zRenderer_OGL::setMaterial(zMaterial* material) {
    setShader(material ? material->getShader() : nullptr);
}

void zRenderer_OGL::setMatrix(int32_t type, const zMatrix4f& matrix) {
    switch (type) {
    case MATRIX_MODEL:
        m_model = matrix;
        break;
    case MATRIX_VIEW:
        m_view = matrix;
        break;
    case MATRIX_PROJECTION:
        m_projection = matrix;
        break;
    default:
        break;
    }
    // Runs for every type, including unknown ones that change no source matrix.
    updateDerivedMatrices();
}

void zRenderer_OGL::updateDerivedMatrices() {
    // Products use the latest value of each source, whatever order they were set in.
    zMatrix4f::multiply(m_view, m_projection, m_viewProjection);
    zMatrix4f::multiply(m_model, m_view, m_modelView);
    // The normal matrix is the upper-left 3 by 3 of modelView, stored row by row at 3 * r + c.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_normalMatrix[3 * r + c] = m_modelView.get(r, c);
    zMatrix4f::multiply(m_modelView, m_projection, m_modelViewProjection);

    // The order here fixes the slot of m_inverseTransposes: 0 projection, 1 view, 2 model, 3
    // modelView, 4 viewProjection, 5 modelViewProjection.
    const zMatrix4f* sources[DERIVED_MATRIX_COUNT] = {&m_projection, &m_view, &m_model,
                                                      &m_modelView, &m_viewProjection, &m_modelViewProjection};
    for (uint32_t i = 0; i < DERIVED_MATRIX_COUNT; ++i) {
        zMatrix4f inverse;
        zMatrix4f::inverse(*sources[i], inverse);
        zMatrix4f::transpose(inverse, m_inverseTransposes[i]);
    }
}

const zMatrix4f& zRenderer_OGL::getMatrix(int32_t type) {
    if (type == MATRIX_VIEW)
        return m_view;
    if (type == MATRIX_PROJECTION)
        return m_projection;
    return m_model;
}

void zRenderer_OGL::setPrimitiveType(int32_t type) {
    if (type == m_primitiveType)
        return;
    m_primitiveType = type;
    // Any other type is stored but leaves the GL primitive as it was.
    if (type == PRIMITIVE_TRIANGLES)
        m_glPrimitive = GL_TRIANGLES;
    else if (type == PRIMITIVE_LINES)
        m_glPrimitive = GL_LINES;
}

void zRenderer_OGL::setBlendMode(int32_t mode) {
    // The early return relies on m_blendMode matching GL's blend function, which resetState
    // establishes.
    if (mode == m_blendMode)
        return;
    m_blendMode = mode;
    switch (mode) {
    case BLEND_MODE_ALPHA:
        zGL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BLEND_MODE_ADDITIVE:
        zGL::blendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case BLEND_MODE_PREMULTIPLIED:
        zGL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    // BLEND_MODE_KEEP and unknown modes are recorded without touching GL.
    default:
        break;
    }
}

int32_t zRenderer_OGL::getBlendMode() {
    return m_blendMode;
}

static void setCapability(GLenum cap, bool on) {
    if (on)
        zGL::enable(cap);
    else
        zGL::disable(cap);
}

void zRenderer_OGL::setRenderState(uint32_t index, int32_t value) {
    int32_t& cached = m_renderStates[index];
    if (index >= RENDER_STATE_COUNT || cached == value)
        return;
    // The cache is updated before the switch, so an unknown depth function or the spare state is
    // recorded even though no GL call follows.
    cached = value;
    switch (index) {
    case RENDER_STATE_BLEND:
        // Only 1 enables; any other value disables.
        setCapability(GL_BLEND, value == 1);
        break;
    case RENDER_STATE_DEPTH_TEST:
        setCapability(GL_DEPTH_TEST, value == 1);
        break;
    case RENDER_STATE_DEPTH_WRITE:
        zGL::depthMask(value == 1);
        break;
    case RENDER_STATE_DEPTH_FUNC:
        switch (value) {
        case DEPTH_FUNC_NEVER:
            zGL::depthFunc(GL_NEVER);
            break;
        case DEPTH_FUNC_LESS:
            zGL::depthFunc(GL_LESS);
            break;
        case DEPTH_FUNC_EQUAL:
            zGL::depthFunc(GL_EQUAL);
            break;
        case DEPTH_FUNC_GEQUAL:
            zGL::depthFunc(GL_GEQUAL);
            break;
        case DEPTH_FUNC_ALWAYS:
            zGL::depthFunc(GL_ALWAYS);
            break;
        default:
            break;
        }
        break;
    case RENDER_STATE_CULL:
        setCapability(GL_CULL_FACE, value == 1);
        break;
    default:
        break;
    }
}

int32_t zRenderer_OGL::getRenderState(uint32_t index) {
    return m_renderStates[index];
}

void zRenderer_OGL::setLight(int32_t index, const zLight& light) {
    if (index >= 0 && (size_t)index < m_lights.size())
        m_lights[(size_t)index] = light;
}

void zRenderer_OGL::setEnableBit(int32_t bit, bool on) {
    // Bit numbers wrap at 32: bit 33 sets the same mask as bit 1.
    const uint32_t mask = 1u << ((uint32_t)bit & 31u);
    if (on)
        m_enableMask |= mask;
    else
        m_enableMask &= ~mask;
}

void zRenderer_OGL::flush() {
    zGL::flush();
}
