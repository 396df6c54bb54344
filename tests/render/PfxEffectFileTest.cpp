/*
 * Tests that zPfxEffectFile::parseFile turns effect-file text into a header, texture list, vertex
 * and fragment shaders and effects, and that it fails with a single message for each kind of bad
 * input. The text is first cut into numbered, cleaned lines (readable through getLines), then read
 * block by block, and cross-references between effects and textures are checked only after every
 * block is read. Each test calls parseFile once on a fresh object and reads the results through
 * the getters; print is checked against a parsed full file. A randomised test damages a good file
 * and checks the line limits and return values on every run.
 */
#include "render/zPfxEffectFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A vertex and a fragment shader block: twelve lines, so that text appended
// to them starts on line 13.
const std::string kShaders =
    "[VERTEXSHADER]\nNAME vs\n[GLSL_CODE]\nvoid main() {}\n[/GLSL_CODE]\n[/VERTEXSHADER]\n"
    "[FRAGMENTSHADER]\nNAME fs\n[GLSL_CODE]\nvoid main() {}\n[/GLSL_CODE]\n[/FRAGMENTSHADER]\n";
// Five lines naming the shaders of kShaders; it has NAME, VERTEXSHADER and FRAGMENTSHADER, which
// every effect needs in order to parse.
const std::string kEffect = "[EFFECT]\nNAME e\nVERTEXSHADER vs\nFRAGMENTSHADER fs\n[/EFFECT]\n";

const char* const kFullFile = R"([HEADER]
VERSION 1.0
DESCRIPTION Tinted	   sprite  // with a comment
COPYRIGHT
[/HEADER]

[TEXTURES]
FILE base sprite.png LINEAR-LINEAR-NEAREST CLAMP-REPEAT-CLAMP
FILE light light.png NEAREST-LINEAR-LINEAR
FILE detail detail.png
[/TEXTURES]
[VERTEXSHADER]
NAME SpriteVS
BINARYFILE sprite.bin
[GLSL_CODE]
	attribute vec2 a_vertex;   // position
void main() { gl_Position = vec4(a_vertex, 0.0, 1.0); }
[/GLSL_CODE]
[/VERTEXSHADER]
[VERTEXSHADER]
NAME SecondVS
[GLSL_CODE]
void main() {}
[/GLSL_CODE]
[/VERTEXSHADER]
[FRAGMENTSHADER]
FILE sprite.fsh
NAME SpriteFS
[GLSL_CODE]
void main() { gl_FragColor = vec4(1.0); }
[/GLSL_CODE]
[/FRAGMENTSHADER]
[EFFECT]
NAME Sprite
[ANNOTATION]
Draws a sprite
  tinted
[/ANNOTATION]
VERTEXSHADER SpriteVS
FRAGMENTSHADER SpriteFS
TEXTURE 0 base
TEXTURE 3 light
UNIFORM WorldMatrix WORLDVIEWPROJECTION
UNIFORM light LIGHTPOS2
UNIFORM tint TINTCOLOUR vec3( 1 , 2,3 )
ATTRIBUTE a_uv TEXCOORD10 vec2(0.5, -1e1)
[/EFFECT]
)";

// Keeps a parsed file together with the outcome of its parse.
struct Parsed {
    zPfxEffectFile file;
    // A marker value: after a success it is still "untouched", so parseFile writes the message
    // only on failure, and the exact-match checks elsewhere show it replaces the string rather
    // than appending.
    std::string error = "untouched";
    // Starts at -1 so that a parse that never set the result is told apart from the 0 (success)
    // and 1 (failure) that parseFile returns.
    int result = -1;
};

// Parses text into a new Parsed, passing the string's c_str, so the text must contain no NUL byte
// before its end.
std::unique_ptr<Parsed> parse(const std::string& text) {
    std::unique_ptr<Parsed> parsed(new Parsed);
    parsed->result = parsed->file.parseFile(text.c_str(), parsed->error);
    return parsed;
}

TEST(PfxEffectFile, EveryBlockIsRead) {
    const std::unique_ptr<Parsed> parsed = parse(kFullFile);
    ASSERT_EQ(parsed->result, 0) << parsed->error;
    // Success leaves the error string as it was.
    EXPECT_EQ(parsed->error, "untouched");
    const zPfxEffectFile& file = parsed->file;

    EXPECT_EQ(file.getHeader().version, "1.0");
    // Runs of spaces and tabs collapse to one space and a trailing // comment is removed along
    // with the whitespace before it.
    EXPECT_EQ(file.getHeader().description, "Tinted sprite");
    // A keyword with no value gives an empty string, not a failure.
    EXPECT_EQ(file.getHeader().copyright, "");

    const std::vector<zPfxTexture>& textures = file.getTextures();
    ASSERT_EQ(textures.size(), 3u);
    // The expected enum values per texture: the third row, with no filter or wrap fields, shows
    // the defaults; the second gives only filters, so its wrap fields keep the default 1; the
    // first shows CLAMP as 0 and REPEAT as 1 for wrap S, T and R.
    const struct {
        const char* name;
        const char* fileName;
        int minFilter, magFilter, mipFilter, wrapS, wrapT, wrapR;
    } expectedTextures[] = {
        {"base", "sprite.png", 1, 1, 1, 0, 1, 0},
        {"light", "light.png", 0, 1, 2, 1, 1, 1},
        {"detail", "detail.png", 0, 0, 0, 1, 1, 1},
    };
    for (size_t i = 0; i < textures.size(); ++i) {
        const auto& expected = expectedTextures[i];
        EXPECT_EQ(textures[i].name, expected.name);
        EXPECT_EQ(textures[i].fileName, expected.fileName);
        EXPECT_EQ(textures[i].minFilter, expected.minFilter) << expected.name;
        EXPECT_EQ(textures[i].magFilter, expected.magFilter) << expected.name;
        EXPECT_EQ(textures[i].mipFilter, expected.mipFilter) << expected.name;
        EXPECT_EQ(textures[i].wrapS, expected.wrapS) << expected.name;
        EXPECT_EQ(textures[i].wrapT, expected.wrapT) << expected.name;
        EXPECT_EQ(textures[i].wrapR, expected.wrapR) << expected.name;
    }

    ASSERT_EQ(file.getVertexShaders().size(), 2u);
    const zPfxShader& vertex = file.getVertexShaders()[0];
    EXPECT_EQ(vertex.name, "SpriteVS");
    EXPECT_EQ(vertex.binaryFileName, "sprite.bin");
    // codeLine is the number of the [GLSL_CODE] tag line (15), not of the first code line.
    EXPECT_EQ(vertex.codeLine, 15);
    // Indentation and comments never reach the compiler.
    EXPECT_EQ(vertex.code, "attribute vec2 a_vertex;\nvoid main() { gl_Position = vec4(a_vertex, 0.0, 1.0); }\n");
    EXPECT_EQ(file.getVertexShaders()[1].name, "SecondVS");
    ASSERT_EQ(file.getFragmentShaders().size(), 1u);
    EXPECT_EQ(file.getFragmentShaders()[0].fileName, "sprite.fsh");
    EXPECT_EQ(file.getFragmentShaders()[0].code, "void main() { gl_FragColor = vec4(1.0); }\n");

    ASSERT_EQ(file.getEffects().size(), 1u);
    const zPfxEffect& effect = file.getEffects()[0];
    EXPECT_EQ(effect.name, "Sprite");
    // Annotation lines keep their order, each ending in a newline, with leading spaces stripped as
    // on any other line.
    EXPECT_EQ(effect.annotation, "Draws a sprite\ntinted\n");
    EXPECT_EQ(effect.vertexShaderName, "SpriteVS");
    EXPECT_EQ(effect.fragmentShaderName, "SpriteFS");
    ASSERT_EQ(effect.textures.size(), 2u);
    EXPECT_EQ(effect.textures[1].unit, 3);
    EXPECT_EQ(effect.textures[1].name, "light");

    ASSERT_EQ(effect.uniforms.size(), 3u);
    EXPECT_EQ(effect.uniforms[0].variableName, "WorldMatrix");
    EXPECT_EQ(effect.uniforms[0].semanticName, "WORLDVIEWPROJECTION");
    // A semantic without trailing digits gets index 0 and, with no default value after it,
    // PFX_NO_VALUE.
    EXPECT_EQ(effect.uniforms[0].semanticIndex, 0);
    EXPECT_EQ(effect.uniforms[0].valueType, PFX_NO_VALUE);
    // Trailing digits are split off the semantic name as its index: LIGHTPOS2 gives "LIGHTPOS" and
    // 2, and TEXCOORD10 below gives 10.
    EXPECT_EQ(effect.uniforms[1].semanticName, "LIGHTPOS");
    EXPECT_EQ(effect.uniforms[1].semanticIndex, 2);
    const zPfxSemantic& tint = effect.uniforms[2];
    EXPECT_EQ(tint.semanticName, "TINTCOLOUR");
    EXPECT_EQ(tint.valueType, PFX_VEC3);
    EXPECT_EQ(tint.floats[0], 1.0f);
    EXPECT_EQ(tint.floats[1], 2.0f);
    EXPECT_EQ(tint.floats[2], 3.0f);
    ASSERT_EQ(effect.attributes.size(), 1u);
    EXPECT_EQ(effect.attributes[0].semanticName, "TEXCOORD");
    EXPECT_EQ(effect.attributes[0].semanticIndex, 10);
    EXPECT_EQ(effect.attributes[0].valueType, PFX_VEC2);
    // The second vec2 component was written as -1e1, so exponent notation and signs are accepted.
    EXPECT_EQ(effect.attributes[0].floats[1], -10.0f);
}

// Checks how raw text becomes lines: whitespace trimmed and collapsed, comments removed, long
// lines split, and numbers counted per produced line.
TEST(PfxEffectFile, LinesAreCutCleanedAndNumbered) {
    const std::string longLine(600, 'a');
    const std::string text = "\tfirst   line\t// gone\r\n"
                             "\r\r  \n" +
                             longLine + "\n" +
                             "x//y\n"
                             "last";
    const std::unique_ptr<Parsed> parsed = parse(text);
    // The lines are still stored although the parse fails on "first line", which is not a block
    // tag.
    EXPECT_EQ(parsed->result, 1);
    const std::vector<zPfxEffectFile::Line>& lines = parsed->file.getLines();
    ASSERT_EQ(lines.size(), 6u);
    const struct {
        std::string text;
        int number;
    } expected[] = {
        {"first line", 1},
        {"", 2},
        {std::string(511, 'a'), 3},
        {std::string(600 - 512, 'a'), 4},  // the 512th character is dropped
        {"x", 5},
        {"last", 6},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].number, expected[i].number) << i;
    }
    // Only the first problem is reported, with the cleaned text of the line.
    EXPECT_EQ(parsed->error, "'first line' unexpected on line 1\n");
}

TEST(PfxEffectFile, AtMostFiveThousandLines) {
    // Exactly 5000 empty lines are within the limit, so the parse goes on and fails only because
    // no [EFFECT] exists.
    EXPECT_EQ(parse(std::string(5000, '\n'))->error, "No [EFFECT] found. PFX file must have at least one defined.\n");
    // One more line exceeds the limit and the line count is reported before any block is read.
    EXPECT_EQ(parse(std::string(5001, '\n'))->error, "Too many lines of text in file (maximum is 5000)\n");
}

// Text that repeats a line n times, each time with the number put in for '#'.
std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string numbered = line;
        // Only the first '#' in the line is replaced.
        const size_t mark = numbered.find('#');
        if (mark != std::string::npos)
            numbered.replace(mark, 1, std::to_string(i));
        text += numbered;
    }
    return text;
}

// Each case appends text to kShaders and expects failure with exactly one message; where a block
// is unclosed, the message names the line of the opening tag.
TEST(PfxEffectFile, BlockFailuresGiveTheirMessages) {
    const std::string vertexBlock = "[VERTEXSHADER]\nNAME v#\n[GLSL_CODE]\nx\n[/GLSL_CODE]\n[/VERTEXSHADER]\n";
    const std::string fragmentBlock = "[FRAGMENTSHADER]\nNAME f#\n[GLSL_CODE]\nx\n[/GLSL_CODE]\n[/FRAGMENTSHADER]\n";
    // The text after the two shader blocks, starting on line 13, and the message.
    const struct {
        std::string after;
        // The exact message expected; an empty string means failure without a message.
        const char* message;
    } cases[] = {
        {"junk here\n", "'junk here' unexpected on line 13\n"},
        {"[/EFFECT]\n", "'[/EFFECT]' unexpected on line 13\n"},
        {"[HEADER]\n[/HEADER]\n[HEADER]\n[/HEADER]\n", "[HEADER] redefined on line 15\n"},
        {"[TEXTURES]\n[/TEXTURES]\n[TEXTURES]\n", "[TEXTURES] redefined on line 15\n"},
        {"[HEADER]\n", "Missing [/HEADER] tag after [HEADER] on line 13\n"},
        {"[TEXTURES]\n", "Missing [/TEXTURES] tag after [TEXTURES] on line 13\n"},
        {"[VERTEXSHADER]\n", "Missing [/VERTEXSHADER] tag after [VERTEXSHADER] on line 13\n"},
        {"[FRAGMENTSHADER]\n[/VERTEXSHADER]\n",
         "Missing [/FRAGMENTSHADER] tag after [FRAGMENTSHADER] on line 13\n"},
        {"[EFFECT]\nNAME e\n", "Missing [/EFFECT] tag after [EFFECT] on line 13\n"},
        {repeated(kEffect, 11), "10 effects read, can't store any more, on line 63\n"},
        // The closing tag is looked for before the capacity.
        {repeated(kEffect, 10) + "[EFFECT]\n", "Missing [/EFFECT] tag after [EFFECT] on line 63\n"},
        {repeated(vertexBlock, 10), "10 vertex shaders read, can't store any more, on line 67\n"},
        {repeated(fragmentBlock, 10), "10 fragment shaders read, can't store any more, on line 67\n"},

        {"[HEADER]\nAUTHOR me\n[/HEADER]\n", "Unknown keyword 'AUTHOR' in [HEADER] on line 14\n"},
        {"[TEXTURES]\nIMAGE a b\n[/TEXTURES]\n", "Unknown keyword 'IMAGE' in [TEXTURES] on line 14\n"},
        {"[TEXTURES]\nFILE a\n[/TEXTURES]\n", "Texture name missing in [TEXTURES] on line 14: FILE a\n"},
        {"[TEXTURES]\nFILE a b c d e\n[/TEXTURES]\n", "unexpected data in [TEXTURES] on line 14: 'e'\n"},
        {"[TEXTURES]\n" + repeated("FILE t# t.png\n", 11) + "[/TEXTURES]\n",
         "Too many textures in [TEXTURES] on line 24\n"},

        {"[VERTEXSHADER]\nNAME a\nNAME b\n[/VERTEXSHADER]\n", "NAME redefined in [VERTEXSHADER] on line 15\n"},
        {"[FRAGMENTSHADER]\nNAME\n[/FRAGMENTSHADER]\n", "NAME missing value in [FRAGMENTSHADER] on line 14\n"},
        {"[VERTEXSHADER]\nNAME a b\n[/VERTEXSHADER]\n", "Unexpected data in [VERTEXSHADER] on line 14: 'b'\n"},
        {"[VERTEXSHADER]\nFILE\n[/VERTEXSHADER]\n", "FILE missing value in [VERTEXSHADER] on line 14\n"},
        {"[VERTEXSHADER]\nBINARYFILE\n[/VERTEXSHADER]\n", "BINARYFILE missing value in [VERTEXSHADER] on line 14\n"},
        {"[VERTEXSHADER]\nBINARYFILE a b\n[/VERTEXSHADER]\n", "Unexpected data in [VERTEXSHADER] on line 14: 'b'\n"},
        {"[VERTEXSHADER]\n[GLSL_CODE] now\n[/GLSL_CODE]\n[/VERTEXSHADER]\n",
         "Unexpected data in [VERTEXSHADER] on line 14: 'now'\n"},
        {"[VERTEXSHADER]\nNAME a\n[GLSL_CODE]\nx\n[/GLSL_CODE]\nFILE a.vsh\n[/VERTEXSHADER]\n",
         "FILE not allowed with [GLSL_CODE] in [VERTEXSHADER] on line 18\n"},
        {"[VERTEXSHADER]\nNAME a\n[GLSL_CODE]\nx\n[/GLSL_CODE]\n[GLSL_CODE]\n[/GLSL_CODE]\n[/VERTEXSHADER]\n",
         "[GLSL_CODE] redefined in [VERTEXSHADER] on line 18\n"},
        {"[VERTEXSHADER]\nNAME a\n[GLSL_CODE]\nx\n[/VERTEXSHADER]\n", ""},
        {"[VERTEXSHADER]\nNAME a\nFILE a.vsh\n[/VERTEXSHADER]\n",
         "No Shader File or Shader Code specified in [VERTEXSHADER] on line 13\n"},
        {"[VERTEXSHADER]\nNAME a\n[GLSL_CODE]\n[/GLSL_CODE]\n[/VERTEXSHADER]\n",
         "No Shader File or Shader Code specified in [VERTEXSHADER] on line 13\n"},
        {"[FRAGMENTSHADER]\nFILE a.fsh\n[/FRAGMENTSHADER]\n", "NAME not found in [FRAGMENTSHADER] on line 13.\n"},
        {"[VERTEXSHADER]\nENTRY main\n[/VERTEXSHADER]\n", "Unknown keyword 'ENTRY' in [VERTEXSHADER] on line 14\n"},

        {"[EFFECT]\nNAME e\nNAME f\n[/EFFECT]\n", "NAME redefined in [EFFECT] on line 13\n"},
        {"[EFFECT]\n\nNAME\n[/EFFECT]\n", "NAME missing value in [EFFECT] on line 13\n"},
        {"[EFFECT]\nVERTEXSHADER a\nVERTEXSHADER b\n[/EFFECT]\n", "VERTEXSHADER redefined in [EFFECT] on line 15: \n"},
        {"[EFFECT]\nFRAGMENTSHADER a\nFRAGMENTSHADER b\n[/EFFECT]\n",
         "FRAGMENTSHADER redefined in [EFFECT] on line 15: \n"},
        {"[EFFECT]\nVERTEXSHADER\n[/EFFECT]\n", "VERTEXSHADER missing value in [EFFECT] on line 14\n"},
        {"[EFFECT]\nFRAGMENTSHADER\n[/EFFECT]\n", "FRAGMENTSHADER missing value in [EFFECT] on line 14\n"},
        {"[EFFECT]\n[ANNOTATION]\n[/ANNOTATION]\n[ANNOTATION]\n[/ANNOTATION]\n[/EFFECT]\n",
         "ANNOTATION redefined in [EFFECT] on line 16: \n"},
        {"[EFFECT]\n[ANNOTATION]\ntext\n[/EFFECT]\n", ""},
        {"[EFFECT]\nTEXTURE 0\n[/EFFECT]\n", "TEXTURE missing value in [EFFECT] on line 14\n"},
        {"[EFFECT]\nTECHNIQUE t\n[/EFFECT]\n", "Unknown keyword 'TECHNIQUE' in [EFFECT] on line 14\n"},
        {"[EFFECT]\n" + repeated("TEXTURE # t\n", 101) + "[/EFFECT]\n", "Too many textures in [EFFECT] on line 114\n"},
        {"[EFFECT]\n" + repeated("UNIFORM u# UV\n", 101) + "[/EFFECT]\n", "Too many uniforms in [EFFECT] on line 114\n"},
        {"[EFFECT]\n" + repeated("ATTRIBUTE a# AB\n", 101) + "[/EFFECT]\n",
         "Too many attributes in [EFFECT] on line 114\n"},
        {"[EFFECT]\nVERTEXSHADER vs\nFRAGMENTSHADER fs\n[/EFFECT]\n", "No 'NAME' found in [EFFECT] on line 13\n"},
        {"[EFFECT]\nNAME e\nFRAGMENTSHADER fs\n[/EFFECT]\n",
         "No 'VERTEXSHADER' defined in [EFFECT] starting on line 13: \n"},
        {"[EFFECT]\nNAME e\nVERTEXSHADER vs\n[/EFFECT]\n",
         "No 'FRAGMENTSHADER' defined in [EFFECT] starting on line 13: \n"},
        // Checked after every block is read.
        {"[EFFECT]\nNAME e\nVERTEXSHADER vs\nFRAGMENTSHADER fs\nTEXTURE 0 x\n[/EFFECT]\n[TEXTURES]\nFILE y y.png\n"
         "[/TEXTURES]\n",
         "Error: TEXTURE 'x' is not defined in [TEXTURES].\n"},
    };
    // Every case must fail, with parseFile returning 1.
    for (const auto& c : cases) {
        // A fresh Parsed per case, so no state carries over between parses.
        const std::unique_ptr<Parsed> parsed = parse(kShaders + c.after);
        EXPECT_EQ(parsed->result, 1) << c.after;
        EXPECT_EQ(parsed->error, c.message) << c.after;
    }
}

// With no blocks at all, the [EFFECT] message comes first, so effects are looked for before
// shaders; with an effect present, whichever shader type is absent is reported.
TEST(PfxEffectFile, EachRequiredBlockIsLookedForInTurn) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "No [EFFECT] found. PFX file must have at least one defined.\n"},
        {kShaders, "No [EFFECT] found. PFX file must have at least one defined.\n"},
        {kEffect + kShaders.substr(0, kShaders.find("[FRAGMENTSHADER]")),
         "No [FRAGMENTSHADER] found. PFX file must have at least one defined.\n"},
        {kEffect + kShaders.substr(kShaders.find("[FRAGMENTSHADER]")),
         "No [VERTEXSHADER] found. PFX file must have at least one defined.\n"},
    };
    // kShaders.find splits the two shader blocks, so each of the last two cases holds only one
    // shader type.
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.text)->error, c.message) << c.text;
    EXPECT_EQ(parse(kEffect + kShaders)->result, 0);
    // Effects may name shaders the file does not hold; the textures they use are defined.
    EXPECT_EQ(parse(kShaders + "[TEXTURES]\nFILE x x.png\n[/TEXTURES]\n"
                               "[EFFECT]\nNAME e\nVERTEXSHADER a\nFRAGMENTSHADER b\nTEXTURE 0 x\n[/EFFECT]\n")
                  ->result,
              0);
    // A null text pointer fails with result 1.
    std::string error = "untouched";
    zPfxEffectFile file;
    EXPECT_EQ(file.parseFile(nullptr, error), 1);
}

TEST(PfxEffectFile, SemanticLines) {
    const struct {
        const char* line;
        const char* message;
    } failures[] = {
        {"UNIFORM", "UNIFORM missing name in [EFFECT] on line 14\n"},
        {"UNIFORM x", "UNIFORM missing value in [EFFECT] on line 14\n"},
        {"ATTRIBUTE x", "UNIFORM missing value in [EFFECT] on line 14\n"},
        {"UNIFORM x 12", "Semantic contains only numbers in [EFFECT] on line 14\n"},
        {"UNIFORM x S", "Semantic contains only numbers in [EFFECT] on line 14\n"},
        {"UNIFORM x S2", "Semantic contains only numbers in [EFFECT] on line 14\n"},
        {"UNIFORM x CO vec3(1, 2)", "vec3 missing arguments on line 14.\n"},
        {"UNIFORM x CO float(", "float missing arguments on line 14.\n"},
        {"UNIFORM x CO vec2(1,", "vec2 missing arguments on line 14.\n"},
        {"UNIFORM x CO vec3(1, 2, 3) x", "'x' unexpected after ')' on line 14.\n"},
        {"UNIFORM x CO vec3(1, 2, 3)) x", "') x' unexpected after ')' on line 14.\n"},
        {"UNIFORM x CO colour(1)", "'colour(1)' unknown on line 14.\n"},
        {"UNIFORM x CO vec2 1, 2", "Missing '(' after vec2 on line 14.\n"},
        {"UNIFORM x CO vec2(1; 2)", "';' unexpected for vec2 on line 14.\n"},
        {"UNIFORM x CO vec2(1 2)", "'2' unexpected for vec2 on line 14.\n"},
        {"UNIFORM x CO vec2(a, 2)", "'a' unexpected for vec2 on line 14.\n"},
        {"UNIFORM x CO vec2(1, 2", "'' found when expecting ')' for vec2 on line 14.\n"},
        {"UNIFORM x CO ivec2(1, 2.5)", "'.5' found when expecting ')' for ivec2 on line 14.\n"},
        {"UNIFORM x CO float(1, 2)", "',' found when expecting ')' for float on line 14.\n"},
        {"UNIFORM x CO bvec2(true, yes)", "'yes' unexpected for bvec2 on line 14.\n"},
        {"UNIFORM x CO int(99999999999)", "'99999999999' unexpected for int on line 14.\n"},
        {"UNIFORM x CO float(1e99)", "'1e99' unexpected for float on line 14.\n"},
    };
    // Only the message is compared, as the effect lacks NAME and shaders, which would fail later
    // anyway; each message names the first rule broken.
    for (const auto& c : failures) {
        const std::unique_ptr<Parsed> parsed = parse(kShaders + "[EFFECT]\n" + c.line + "\n[/EFFECT]\n");
        EXPECT_EQ(parsed->error, c.message) << c.line;
    }
}

// Each case parses one UNIFORM with a default value and checks its type and the components stored
// in floats, ints or bools.
TEST(PfxEffectFile, DefaultValuesOfEveryType) {
    const struct {
        const char* value;
        int32_t type;
        std::vector<float> floats;
        std::vector<int32_t> ints;
        std::vector<bool> bools;
    } cases[] = {
        {"mat2(1, 2, 3, 4)", PFX_MAT2, {1, 2, 3, 4}, {}, {}},
        {"mat3(1,2,3,4,5,6,7,8,9)", PFX_MAT3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}},
        {"mat4(0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)",
         PFX_MAT4,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {},
         {}},
        {"vec2 (.5, -2.)", PFX_VEC2, {0.5f, -2.0f}, {}, {}},
        {"vec3( 1 , 2,3 )", PFX_VEC3, {1, 2, 3}, {}, {}},
        {"vec4(1e2, +2E-1, 3, 4)", PFX_VEC4, {100.0f, 0.2f, 3, 4}, {}, {}},
        {"ivec2(-1, +2)", PFX_IVEC2, {}, {-1, 2}, {}},
        {"ivec3(1, 2, 3)", PFX_IVEC3, {}, {1, 2, 3}, {}},
        {"ivec4(1, 2, 3, 2147483647)", PFX_IVEC4, {}, {1, 2, 3, 2147483647}, {}},
        {"bvec2(true, false)", PFX_BVEC2, {}, {}, {true, false}},
        {"bvec3(false, true, false)", PFX_BVEC3, {}, {}, {false, true, false}},
        {"bvec4(true, true, false, true)", PFX_BVEC4, {}, {}, {true, true, false, true}},
        {"float(1.5)", PFX_FLOAT, {1.5f}, {}, {}},
        {"int(-7)", PFX_INT, {}, {-7}, {}},
        {"bool(true)", PFX_BOOL, {}, {}, {true}},
    };
    // The values also show that the parser accepts a space before '(', ".5" and "-2." forms, a '+'
    // sign, both E cases and the largest 32-bit int.
    for (const auto& c : cases) {
        const std::unique_ptr<Parsed> parsed =
            parse(kShaders + "[EFFECT]\nNAME e\nVERTEXSHADER v\nFRAGMENTSHADER f\nUNIFORM u SEM " + c.value +
                  "\n[/EFFECT]\n");
        // Any failure here means a valid value was rejected; the message is printed with it.
        ASSERT_EQ(parsed->result, 0) << c.value << ": " << parsed->error;
        const zPfxSemantic& semantic = parsed->file.getEffects()[0].uniforms[0];
        EXPECT_EQ(semantic.valueType, c.type) << c.value;
        for (size_t i = 0; i < c.floats.size(); ++i)
            EXPECT_FLOAT_EQ(semantic.floats[i], c.floats[i]) << c.value << " " << i;
        for (size_t i = 0; i < c.ints.size(); ++i)
            EXPECT_EQ(semantic.ints[i], c.ints[i]) << c.value << " " << i;
        for (size_t i = 0; i < c.bools.size(); ++i)
            EXPECT_EQ(semantic.bools[i], c.bools[i]) << c.value << " " << i;
    }
}

// print writes to stdout, so gtest's capture collects the dump for comparison.
TEST(PfxEffectFile, PrintDumpsTheContents) {
    const std::unique_ptr<Parsed> parsed = parse(kFullFile);
    ASSERT_EQ(parsed->result, 0) << parsed->error;
    testing::internal::CaptureStdout();
    parsed->file.print();
    const std::string dump = testing::internal::GetCapturedStdout();
    // In the dump, fields are separated by two tabs and each block is followed by a blank line;
    // the semantic index is always appended (WORLDVIEWPROJECTION0), default values and BINARYFILE
    // are not printed, GLSLFILE shows the shader's FILE (empty for SpriteVS), and FRAGMENTSHADER
    // comes before VERTEXSHADER in the effect.
    EXPECT_EQ(dump,
              "[HEADER]\nVERSION\t\t1.0\nDESCRIPTION\t\tTinted sprite\nCOPYRIGHT\t\t\n[/HEADER]\n\n"
              "[TEXTURES]\nFILE\t\tbase\t\tsprite.png\nFILE\t\tlight\t\tlight.png\nFILE\t\tdetail\t\tdetail.png\n"
              "[/TEXTURES]\n\n"
              "[VERTEXSHADER]\nNAME\t\tSpriteVS\nGLSLFILE\t\t\n[GLSL_CODE]\n"
              "attribute vec2 a_vertex;\nvoid main() { gl_Position = vec4(a_vertex, 0.0, 1.0); }\n"
              "[/GLSL_CODE]\n[/VERTEXSHADER]\n\n"
              "[FRAGMENTSHADER]\nNAME\t\tSpriteFS\nGLSLFILE\t\tsprite.fsh\n[GLSL_CODE]\n"
              "void main() { gl_FragColor = vec4(1.0); }\n[/GLSL_CODE]\n[/FRAGMENTSHADER]\n\n"
              "[EFFECT]\nNAME\t\tSprite\n[ANNOTATION]\nDraws a sprite\ntinted\n[/ANNOTATION]\n"
              "FRAGMENTSHADER\t\tSpriteFS\nVERTEXSHADER\t\tSpriteVS\n"
              "TEXTURE\t\t0\t\tbase\nTEXTURE\t\t3\t\tlight\n"
              "UNIFORM\t\tWorldMatrix\t\tWORLDVIEWPROJECTION0\nUNIFORM\t\tlight\t\tLIGHTPOS2\n"
              "UNIFORM\t\ttint\t\tTINTCOLOUR0\nATTRIBUTE\t\ta_uv\t\tTEXCOORD10\n[/EFFECT]\n\n");
}

// Damaged forms of a good file: bytes changed, cut, repeated or random. Each
// parse ends with success or a message, and a success holds both shader codes.
TEST(PfxEffectFile, DamagedTextParsesOrFailsCleanly) {
    const std::string good = kFullFile;
    // A fixed seed makes every run damage the file in the same way, so a failure can be
    // reproduced.
    std::mt19937 random(20240612u);
    // Returns a value in [0, limit) and 0 for a zero limit, avoiding a modulo by zero on empty
    // text.
    auto below = [&](size_t limit) { return limit == 0 ? 0 : (size_t)(random() % limit); };
    const int kIterations = 3000;
    int successes = 0;
    for (int i = 0; i < kIterations; ++i) {
        std::string text = good;
        // One to four damages per run.
        const int mutations = 1 + (int)below(4);
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            // The five damage kinds are: replace a byte, truncate, copy a chunk of up to 200 bytes
            // elsewhere, erase up to 20 bytes, and insert a run of up to 1200 copies of one byte,
            // which exceeds the line length cap and forces a split.
            switch (below(5)) {
            // Bytes are 1 to 255, never 0, since a NUL would end the text passed through c_str.
            case 0: text[below(text.size())] = (char)(1 + below(255)); break;
            case 1: text.resize(below(text.size())); break;
            case 2: text.insert(below(text.size()), text.substr(below(text.size()), below(200))); break;
            case 3: text.erase(below(text.size()), below(20)); break;
            default: text.insert(below(text.size()), std::string(below(1200), (char)(1 + below(255)))); break;
            }
        }
        std::string error;
        zPfxEffectFile file;
        const int result = file.parseFile(text.c_str(), error);
        // parseFile must return only 0 or 1, whatever the damage.
        ASSERT_TRUE(result == 0 || result == 1);
        // The line caps hold even for failing parses, since lines are stored before blocks are
        // read.
        EXPECT_LE(file.getLines().size(), zPfxEffectFile::MAX_LINES);
        for (const zPfxEffectFile::Line& line : file.getLines())
            EXPECT_LE(line.text.size(), zPfxEffectFile::MAX_LINE_LENGTH);
        // A success must still have at least one shader of each type with non-empty code.
        if (result == 0) {
            ++successes;
            ASSERT_FALSE(file.getVertexShaders().empty());
            ASSERT_FALSE(file.getFragmentShaders().empty());
            EXPECT_FALSE(file.getVertexShaders()[0].code.empty());
            EXPECT_FALSE(file.getFragmentShaders()[0].code.empty());
        }
    }
    // Ensures that the damage does not always break the file, so the success checks actually run.
    EXPECT_GT(successes, 0);  // some damage leaves the file readable

    // Random bytes, and a huge text without line ends.
    for (int i = 0; i < 200; ++i) {
        // Up to 3999 random non-zero bytes; every such text must fail.
        std::string text(below(4000), '\0');
        for (char& c : text)
            c = (char)(1 + below(255));
        std::string error;
        zPfxEffectFile file;
        EXPECT_EQ(file.parseFile(text.c_str(), error), 1);
    }
    std::string error;
    zPfxEffectFile huge;
    // Eight megabytes with no line end are split into 511-character pieces, about 16400 lines, so
    // the line limit is hit before any block is read.
    EXPECT_EQ(huge.parseFile(std::string(8u << 20, 'a').c_str(), error), 1);
    EXPECT_EQ(error, "Too many lines of text in file (maximum is 5000)\n");
}

}  // namespace
