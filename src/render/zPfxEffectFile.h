#pragma once
// The reader of ".pfx" effect files: a line-oriented text with a header, a
// texture list, vertex and fragment shaders with inline GLSL code, and
// effects that combine them with textures, uniforms and attributes.

#include <cstdint>
#include <string>
#include <vector>

// Type of a default value, tried in this order as a prefix of its text.
enum zPfxValueType : int32_t {
    PFX_MAT2 = 0,
    PFX_MAT3 = 1,
    PFX_MAT4 = 2,
    PFX_VEC2 = 3,
    PFX_VEC3 = 4,
    PFX_VEC4 = 5,
    PFX_IVEC2 = 6,
    PFX_IVEC3 = 7,
    PFX_IVEC4 = 8,
    PFX_BVEC2 = 9,
    PFX_BVEC3 = 10,
    PFX_BVEC4 = 11,
    PFX_FLOAT = 12,
    PFX_INT = 13,
    PFX_BOOL = 14,
    PFX_VALUE_TYPE_COUNT = 15,
    PFX_NO_VALUE = 16,
};

// A UNIFORM or ATTRIBUTE line of an effect.
struct zPfxSemantic {
    static constexpr int MAX_FLOATS = 16;
    static constexpr int MAX_INTS = 4;
    static constexpr int MAX_BOOLS = 4;

    std::string variableName;
    std::string semanticName;  // the semantic word without its trailing digits
    int32_t semanticIndex = 0;
    int32_t valueType = PFX_NO_VALUE;
    float floats[MAX_FLOATS] = {};
    int32_t ints[MAX_INTS] = {};
    bool bools[MAX_BOOLS] = {};
};

// An entry of [TEXTURES].
struct zPfxTexture {
    std::string name;
    std::string fileName;
    int32_t minFilter = 0;  // 1 LINEAR, else 0
    int32_t magFilter = 0;  // 1 LINEAR, else 0
    int32_t mipFilter = 0;  // 2 LINEAR, 1 NEAREST, else 0
    int32_t wrapS = 1;      // 0 CLAMP, 1 REPEAT
    int32_t wrapT = 1;
    int32_t wrapR = 1;
};

// A [VERTEXSHADER] or [FRAGMENTSHADER] block.
struct zPfxShader {
    std::string name;
    std::string fileName;
    std::string binaryFileName;
    std::string code;  // the code lines, each ending with a line feed
    int32_t codeLine = 0;
};

struct zPfxEffectTexture {
    int32_t unit = 0;
    std::string name;
};

// An [EFFECT] block.
struct zPfxEffect {
    static constexpr size_t MAX_ENTRIES = 100;

    std::string name;
    std::string annotation;
    std::string vertexShaderName;
    std::string fragmentShaderName;
    std::vector<zPfxEffectTexture> textures;
    std::vector<zPfxSemantic> uniforms;
    std::vector<zPfxSemantic> attributes;
};

struct zPfxHeader {
    std::string version;
    std::string description;
    std::string copyright;
};

class zPfxEffectFile {
public:
    static constexpr size_t MAX_LINES = 5000;
    static constexpr size_t MAX_LINE_LENGTH = 511;
    static constexpr size_t MAX_TEXTURES = 10;
    static constexpr size_t MAX_SHADERS = 10;
    static constexpr size_t MAX_EFFECTS = 10;

    // Parses a zero-terminated text: 0 on success, 1 on failure with the
    // message in error (untouched on success).
    int parseFile(const char* text, std::string& error);
    // Writes the parsed contents to the standard output.
    void print() const;

    struct Line {
        std::string text;
        int32_t number = 0;
    };
    const std::vector<Line>& getLines() const { return m_lines; }
    const zPfxHeader& getHeader() const { return m_header; }
    const std::vector<zPfxTexture>& getTextures() const { return m_textures; }
    const std::vector<zPfxShader>& getVertexShaders() const { return m_vertexShaders; }
    const std::vector<zPfxShader>& getFragmentShaders() const { return m_fragmentShaders; }
    const std::vector<zPfxEffect>& getEffects() const { return m_effects; }

private:
    struct Block;
    bool readLines(const char* text, std::string& error);
    bool parseBlocks(std::string& error);
    bool checkContents(std::string& error) const;
    bool parseHeader(const Block& block, std::string& error);
    bool parseTextures(const Block& block, std::string& error);
    bool parseShader(const Block& block, const char* blockName, zPfxShader& shader, std::string& error) const;
    bool parseEffect(const Block& block, zPfxEffect& effect, std::string& error) const;
    // Lines strictly after `open` up to the line equal to `closing`; false when there is none.
    bool collectUntil(size_t open, size_t end, const char* closing, std::string& collected, size_t& closeLine) const;

    std::vector<Line> m_lines;
    bool m_hasHeader = false;
    bool m_hasTextures = false;
    zPfxHeader m_header;
    std::vector<zPfxTexture> m_textures;
    std::vector<zPfxShader> m_fragmentShaders;
    std::vector<zPfxShader> m_vertexShaders;
    std::vector<zPfxEffect> m_effects;
};
