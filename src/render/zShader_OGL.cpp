/*
 * Builds GLSL programs from an effect file, a pair of source files or two strings, always by
 * compile and then link. compile makes both stage objects and an unlinked program. link binds each
 * active attribute to a fixed location derived from its name, relinks so the bindings apply, and
 * records the uniforms whose names the semantic table knows. Any failure deletes all three GL
 * objects and resets their names to 0.
 */
#include "render/zShader_OGL.h"

#include "core/zLog.h"
#include "files/zFile.h"
#include "files/zPath.h"
#include "render/zBuiltInShaders.h"
#include "render/zGLCalls.h"
#include "render/zPfxEffectFile.h"
#include "render/zShaderSemantics.h"
#include "render/zVertexFormat.h"

#include <algorithm>
#include <cstring>

Z_DEFINE_CLASS(zShader_OGL, zShader);
Z_REGISTER_CLASS(zShader_OGL, nullptr);

// The number after the first `skip` characters, kept to 7 bits; 0 when there is none.
static int32_t readUsageIndex(const char* name, size_t skip) {
    // For example, a_uv1 with skip 4 leaves the text 1 and gives 1, while a_color with skip 7 has
    // nothing after it and gives 0 without parsing.
    if (std::strlen(name) <= skip)
        return 0;
    int32_t value = 0;
    parseInt(zString(name + skip).c_str(), value);
    // Masked to the 7 bits that the descriptor word keeps for the usage index.
    return value & 0x7F;
}

static bool startsWith(const char* name, const char* prefix) {
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Any GL type other than a float scalar or vector gives 0, which goes into the descriptor's count
// unchanged.
static int32_t componentCount(GLenum glType) {
    switch (glType) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    default: return 0;
    }
}

// Prefixes are tested in the order shown; a_vertex and any unmatched name keep position at
// location 0. Normal is 2 and tangent 14. Texture coordinates take 8 + index, so a_uv1 gets 9.
// Colour takes 3 for index 0 and 4 for index 1, and from index 2 on it takes 15 + index, so
// a_color2 gets 17.
zShaderAttribute makeShaderAttribute(const char* name, GLenum glType) {
    int32_t usage = VERTEX_USAGE_POSITION, index = 0, location = 0;
    bool normalised = false;
    if (std::strcmp(name, "a_vertex") == 0) {
    } else if (startsWith(name, "a_uv")) {
        usage = VERTEX_USAGE_TEXCOORD;
        index = readUsageIndex(name, 4);
        location = 8 + index;
    } else if (startsWith(name, "a_tangent")) {
        usage = VERTEX_USAGE_TANGENT;
        location = 14;
    } else if (startsWith(name, "a_color")) {
        usage = VERTEX_USAGE_COLOUR;
        normalised = true;
        index = readUsageIndex(name, 7);
        location = 3 + index > 4 ? 15 + index : 3 + index;
    } else if (startsWith(name, "a_normal")) {
        usage = VERTEX_USAGE_NORMAL;
        location = 2;
    }
    zShaderAttribute attribute;
    attribute.descriptor = makeVertexDescriptor(VERTEX_TYPE_FLOAT, componentCount(glType), usage, index, normalised);
    attribute.location = location;
    return attribute;
}

zShader_OGL::zShader_OGL(const zString& shaderName) {
    m_shaderName = shaderName;
}

zShader_OGL::~zShader_OGL() {
    deleteObjects();
}

void zShader_OGL::deleteObjects() {
    if (m_program)
        zGL::deleteProgram(m_program);
    if (m_vertexShader)
        zGL::deleteShader(m_vertexShader);
    if (m_fragmentShader)
        zGL::deleteShader(m_fragmentShader);
    m_program = m_vertexShader = m_fragmentShader = 0;
}

// Returns a newly allocated shader even when loading fails; isLoaded tells the outcome. The shader
// name is the file title, and the asset name is the whole path.
zShader_OGL* zShader_OGL::load(const zString& path) {
    zShader_OGL* shader = new zShader_OGL(getFileTitle(path));
    shader->setName(path);
    shader->setAssetName(path);
    // compareNoCase returning 0 means equal, so fog.PFX is also read as an effect file.
    if (compareNoCase(getExtension(path), u"pfx") == 0) {
        if (shader->loadEffectFile(path))
            shader->m_loaded = shader->link();
        return shader;
    }
    zString vertexPath = path, fragmentPath = path;
    replaceExtension(vertexPath, u".vsh");
    replaceExtension(fragmentPath, u".fsh");
    if (shader->loadSourceFiles(vertexPath, fragmentPath))
        shader->m_loaded = shader->link();
    return shader;
}

// Bytes a shader source or effect file may have: well above what the effect
// reader can use (its line and length limits), far below a harmful allocation.
static const uint32_t kMaxShaderFileBytes = 4u << 20;

// The whole text of a file, from the pack or the disk, else built into the
// program; false when there is none or it is too large.
static bool readShaderText(const zString& path, std::string& text) {
    // The text is cleared first, so every false return leaves it empty.
    text.clear();
    zFile file;
    // A file that cannot be opened falls back to a built-in shader text found under the same path.
    if (!file.open(path, 0)) {
        const zEmbeddedFile* builtIn = findBuiltInShaderFile(path);
        if (!builtIn)
            return false;
        text.assign(builtIn->bytes, builtIn->size);
        return true;
    }
    const uint32_t size = file.getSize();
    if (size > kMaxShaderFileBytes) {
        logPrintfNarrow("ERROR: Shader file %s has %u bytes, more than %u; not read", toNarrow(path).c_str(),
                        (unsigned)size, (unsigned)kMaxShaderFileBytes);
        return false;
    }
    text.resize(size);
    // The string is shrunk to the count that read returns, so a short read leaves no unfilled
    // bytes at the end; an empty file skips the read.
    text.resize(size ? file.read(&text[0], size) : 0);
    return true;
}

bool zShader_OGL::loadEffectFile(const zString& path) {
    std::string text;
    if (!readShaderText(path, text))
        return false;
    zPfxEffectFile effect;
    std::string error;
    if (effect.parseFile(text.c_str(), error) != 0) {
        // The parser's messages end with a line break of their own.
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r'))
            error.pop_back();
        logPrintfNarrow("Shader ERROR [%s] : effect file not read: %s", toNarrow(path).c_str(), error.c_str());
        return false;
    }
    // Compiles only; load links afterwards.
    return compile(effect.getVertexShaders()[0].code.c_str(), effect.getFragmentShaders()[0].code.c_str());
}

bool zShader_OGL::loadSourceFiles(const zString& vertexPath, const zString& fragmentPath) {
    std::string vertexText, fragmentText;
    readShaderText(vertexPath, vertexText);
    readShaderText(fragmentPath, fragmentText);
    return compile(vertexText.c_str(), fragmentText.c_str());
}

bool zShader_OGL::loadSources(const char* vertexSource, const char* fragmentSource) {
    // Because of short-circuit evaluation, link runs only after a successful compile.
    m_loaded = compile(vertexSource, fragmentSource) && link();
    return m_loaded;
}

GLuint zShader_OGL::compileStage(GLenum stage, const char* source) {
    const GLuint shader = zGL::createShader(stage);
    // A null source is compiled as empty text.
    zGL::shaderSource(shader, source ? source : "");
    zGL::compileShader(shader);
    const bool compiled = zGL::getShaderParameter(shader, GL_COMPILE_STATUS) != 0;
    const GLint logLength = zGL::getShaderParameter(shader, GL_INFO_LOG_LENGTH);
    std::string log;
    // The info log is fetched only when GL reports a length, and it is written out only when
    // compilation failed.
    if (logLength >= 1)
        log = zGL::getShaderInfoLog(shader, logLength);
    if (!compiled && logLength >= 1)
        logPrintfNarrow("Shader ERROR [%s] : %s", toNarrow(m_shaderName).c_str(), log.c_str());
    if (!compiled) {
        // Returning 0 tells compile to delete the rest.
        zGL::deleteShader(shader);
        return 0;
    }
    return shader;
}

bool zShader_OGL::compile(const char* vertexSource, const char* fragmentSource) {
    // The fragment stage is compiled only when the vertex stage succeeded; otherwise control goes
    // straight to the cleanup below.
    m_vertexShader = compileStage(GL_VERTEX_SHADER, vertexSource);
    if (m_vertexShader)
        m_fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    if (!m_vertexShader || !m_fragmentShader) {
        deleteObjects();
        return false;
    }
    logPrintfNarrow("Shader Compiled [%s]", toNarrow(m_shaderName).c_str());
    // Both stages are attached but the program is not linked yet; no attributes or uniforms are
    // gathered until link is called.
    m_program = zGL::createProgram();
    zGL::attachShader(m_program, m_vertexShader);
    zGL::attachShader(m_program, m_fragmentShader);
    return true;
}

bool zShader_OGL::checkLink() {
    // A nonzero status means success. On failure every GL object is deleted and m_program becomes
    // 0, so a later link returns false at once.
    if (zGL::getProgramParameter(m_program, GL_LINK_STATUS))
        return true;
    const GLint logLength = zGL::getProgramParameter(m_program, GL_INFO_LOG_LENGTH);
    const std::string log = zGL::getProgramInfoLog(m_program, logLength);
    logPrintfNarrow("Error linking shader program \"%s\":\n\n%s", toNarrow(m_shaderName).c_str(), log.c_str());
    deleteObjects();
    return false;
}

bool zShader_OGL::link() {
    if (!m_program)
        return false;
    // The first link only makes the active attributes queryable; the locations bound below take
    // effect at the second link.
    zGL::linkProgram(m_program);
    if (!checkLink())
        return false;
    zGL::useProgram(m_program);
    // The longer of the two maximum name lengths sizes the name buffer for both the attribute and
    // the uniform queries.
    const GLint nameLength = std::max(zGL::getProgramParameter(m_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH),
                                      zGL::getProgramParameter(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH));
    const GLint attributeCount = zGL::getProgramParameter(m_program, GL_ACTIVE_ATTRIBUTES);
    const GLint maxAttributes = zGL::getInteger(GL_MAX_VERTEX_ATTRIBS);
    m_attributes.clear();
    for (GLint i = 0; i < attributeCount; ++i) {
        GLenum type = 0;
        const std::string name = zGL::getActiveAttrib(m_program, (GLuint)i, nameLength, type);
        const zShaderAttribute attribute = makeShaderAttribute(name.c_str(), type);
        // GL refuses such a location; the attribute is left to the linker and gets no vertex data.
        if (attribute.location >= maxAttributes) {
            logPrintfNarrow("Shader [%s] : attribute %s needs location %d, the driver has %d; not bound",
                            toNarrow(m_shaderName).c_str(), name.c_str(), (int)attribute.location,
                            (int)maxAttributes);
            continue;
        }
        m_attributes.push_back(attribute);
        zGL::bindAttribLocation(m_program, (GLuint)attribute.location, name.c_str());
    }
    zGL::linkProgram(m_program);
    if (!checkLink())
        return false;
    // The program must be current for the uniform1i calls below.
    zGL::useProgram(m_program);

    const std::map<zString, int32_t>& table = getShaderSemanticTable();
    const GLint uniformCount = zGL::getProgramParameter(m_program, GL_ACTIVE_UNIFORMS);
    m_uniforms.clear();
    // Active uniforms whose names are not in the semantic table get no record.
    for (GLint i = 0; i < uniformCount; ++i) {
        GLenum type = 0;
        const std::string name = zGL::getActiveUniform(m_program, (GLuint)i, nameLength, type);
        const auto found = table.find(zString(name.c_str()));
        if (found == table.end())
            continue;
        zShaderUniform uniform;
        uniform.location = zGL::getUniformLocation(m_program, name.c_str());
        uniform.semantic = found->second;
        // The map is keyed by semantic, so when two names share one (u_texture6 and
        // u_texture_lightmap), the uniform enumerated later replaces the earlier one.
        m_uniforms[uniform.semantic] = uniform;
        // Each sampler semantic is tied to the unit given by its offset from TEXTURE0: u_texture3
        // samples unit 3, and u_texture_lightmap samples unit 6.
        if (uniform.semantic >= SEMANTIC_TEXTURE0 && uniform.semantic <= SEMANTIC_TEXTURE7)
            zGL::uniform1i(uniform.location, uniform.semantic - SEMANTIC_TEXTURE0);
    }
    return true;
}
