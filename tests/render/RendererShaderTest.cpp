/*
 * Tests shader handling. The first tests cover pure naming rules: how attribute names map to
 * usage, index, count, normalisation and a fixed location, and the table that maps uniform names
 * to semantics. Later tests compile and link GLSL through zShader_OGL, check the renderer's cached
 * current shader, and load shaders by name from res/shaders/OGL in a scratch working folder. A
 * name ending in .pfx, in either case, is read as an effect file, and other names load a .vsh/.fsh
 * pair. Built-in effects answer when no file exists. Failed loads return null and report on
 * stderr, which the tests capture and search.
 */
#include "render/support/DrawSupport.h"
#include "render/support/RendererFixture.h"
#include "render/support/TestShaders.h"

#include "support/TempDir.h"

#include "render/zBuiltInShaders.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zShaderSemantics.h"
#include "render/zShader_OGL.h"
#include "render/zVertexFormat.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using rendertest::call;
using rendertest::traceCalls;
using Calls = std::vector<std::string>;

// Each name gets a fixed location whatever the declaration order: a_vertex 0, a_normal 2, a_color
// 3, a_uv 8, a_uv1 9 and a_color1 4. Count is the GLSL type's component count, so a float gives 1
// and a matrix type gives 0. In this table only colour names are normalised.
TEST(RendererShaderNames, AttributeNamingRules) {
    const struct {
        const char* name;
        GLenum type;
        int usage, index, location, count;
        bool normalised;
    } cases[] = {
        {"a_vertex", GL_FLOAT_VEC2, VERTEX_USAGE_POSITION, 0, 0, 2, false},
        {"a_uv", GL_FLOAT_VEC2, VERTEX_USAGE_TEXCOORD, 0, 8, 2, false},
        {"a_uv1", GL_FLOAT_VEC2, VERTEX_USAGE_TEXCOORD, 1, 9, 2, false},
        {"a_tangent", GL_FLOAT_VEC3, VERTEX_USAGE_TANGENT, 0, 14, 3, false},
        {"a_color", GL_FLOAT_VEC4, VERTEX_USAGE_COLOUR, 0, 3, 4, true},
        {"a_color1", GL_FLOAT_VEC4, VERTEX_USAGE_COLOUR, 1, 4, 4, true},
        {"a_color2", GL_FLOAT_VEC4, VERTEX_USAGE_COLOUR, 2, 17, 4, true},
        {"a_normal", GL_FLOAT_VEC3, VERTEX_USAGE_NORMAL, 0, 2, 3, false},
        {"a_position", GL_FLOAT, VERTEX_USAGE_POSITION, 0, 0, 1, false},
        {"a_weights", GL_FLOAT_MAT2, VERTEX_USAGE_POSITION, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const zShaderAttribute attribute = makeShaderAttribute(c.name, c.type);
        // The descriptor is wrapped in a vertex element at offset 0 so that element's getters can
        // read usage, index, count and the normalised flag from it.
        const zVertexElement element = {attribute.descriptor, 0};
        EXPECT_EQ(element.getUsage(), c.usage) << c.name;
        EXPECT_EQ(element.getUsageIndex(), c.index) << c.name;
        EXPECT_EQ(element.getCount(), c.count) << c.name;
        EXPECT_EQ(element.isNormalised(), c.normalised) << c.name;
        EXPECT_EQ(attribute.location, c.location) << c.name;
    }
}

// The table is one shared instance, returned at the same address on each call. Several names can
// map to one semantic: u_texture6 and u_texture_lightmap share 21, and u_texture7 and
// u_shadowmap_texture share 22. Lookups are case-sensitive, and u_texture8 is absent.
TEST(RendererShaderNames, SemanticTable) {
    const std::map<zString, int32_t>& table = getShaderSemanticTable();
    EXPECT_EQ(&table, &getShaderSemanticTable());
    const struct {
        const char16_t* name;
        int32_t semantic;
    } cases[] = {
        {u"u_model_mat", 1},         {u"u_model_view_projection_mat", 6}, {u"u_model_view_projection_mat_it", 12},
        {u"u_normal_mat", 14},       {u"u_texture0", 15},                 {u"u_texture5", 20},
        {u"u_texture6", 21},         {u"u_texture_lightmap", 21},         {u"u_texture7", 22},
        {u"u_shadowmap_texture", 22}, {u"u_light_dir_model", 24},         {u"u_shadow_map_projection_mat", 31},
        {u"u_time", 34},             {u"u_texture0_size", 35},            {u"u_texture7_size", 42},
        {u"u_user_value1", 44},      {u"u_user_value2", 45},
    };
    for (const auto& c : cases) {
        const auto found = table.find(zString(c.name));
        ASSERT_NE(found, table.end()) << toNarrow(zString(c.name));
        EXPECT_EQ(found->second, c.semantic) << toNarrow(zString(c.name));
    }
    EXPECT_EQ(table.count(zString(u"u_texture8")), 0u);
    EXPECT_EQ(table.count(zString(u"U_TIME")), 0u);
}

using RendererShader = rendertest::RendererFixture;

// Linking finds exactly two uniform semantics and sets the texture-0 sampler to unit 0, which
// glGetUniformiv confirms. Attributes sit at their name-fixed locations 0, 3 and 8, not wherever
// the linker would place them.
TEST_F(RendererShader, LinkFindsSemanticsAndBindsLocationsByName) {
    zShader_OGL shader(u"sprite");
    ASSERT_TRUE(shader.loadSources(rendertest::kColourTextureVertex, rendertest::kColourTextureFragment));
    EXPECT_TRUE(shader.isLoaded());
    ASSERT_NE(shader.getProgram(), 0u);
    const std::map<int32_t, zShaderUniform>& uniforms = shader.getUniforms();
    ASSERT_EQ(uniforms.size(), 2u);
    EXPECT_EQ(uniforms.count(SEMANTIC_MODEL_VIEW_PROJECTION), 1u);
    ASSERT_EQ(uniforms.count(SEMANTIC_TEXTURE0), 1u);
    GLint unit = -1;
    glGetUniformiv(shader.getProgram(), uniforms.at(SEMANTIC_TEXTURE0).location, &unit);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(glGetAttribLocation(shader.getProgram(), "a_vertex"), 0);
    EXPECT_EQ(glGetAttribLocation(shader.getProgram(), "a_color"), 3);
    EXPECT_EQ(glGetAttribLocation(shader.getProgram(), "a_uv"), 8);
    EXPECT_EQ(shader.getAttributes().size(), 3u);
    EXPECT_EQ(shader.getShaderName(), zString(u"sprite"));
}

// A compile failure logs "Shader ERROR [name] : " and leaves isLoaded false and program 0. A link
// failure quotes the full name, keeping its ".pfx" suffix, and also leaves program 0.
TEST_F(RendererShader, CompileAndLinkFailuresAreLoggedAndLeaveNothing) {
    zShader_OGL broken(u"broken");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(broken.loadSources("void main() { this is not glsl }", rendertest::kColourTextureFragment));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Shader ERROR [broken] : "), std::string::npos) << log;
    EXPECT_FALSE(broken.isLoaded());
    EXPECT_EQ(broken.getProgram(), 0u);

    // The fragment stage reads a varying the vertex stage never declares.
    zShader_OGL unlinked(u"unlinked.pfx");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(unlinked.loadSources("void main() { gl_Position = vec4(0.0); }",
                                      "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }"));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Error linking shader program \"unlinked.pfx\":"), std::string::npos) << log;
    EXPECT_EQ(unlinked.getProgram(), 0u);
}

// setShader calls glUseProgram only when the shader changes and counts each change, so repeating
// the same shader makes no calls and adds no count.
TEST_F(RendererShader, CurrentShaderChangesAreCountedAndCached) {
    std::unique_ptr<zShader_OGL> shader(new zShader_OGL(u"sprite"));
    ASSERT_TRUE(shader->loadSources(rendertest::kColourTextureVertex, rendertest::kColourTextureFragment));
    EXPECT_EQ(traceCalls([&] { renderer->setShader(shader.get()); }), Calls{call("glUseProgram", shader->getProgram())});
    EXPECT_EQ(renderer->getShaderChangeCount(), 1);
    EXPECT_EQ(traceCalls([&] { renderer->setShader(shader.get()); }), Calls{});
    EXPECT_EQ(renderer->getShader(), shader.get());

    // This class derives straight from zShader and has no GL program. The renderer therefore uses
    // program 0, counts a change, and reports no current shader.
    class ForeignShader : public zShader {} foreign;
    EXPECT_EQ(traceCalls([&] { renderer->setShader(&foreign); }), Calls{call("glUseProgram", 0u)});
    EXPECT_EQ(renderer->getShaderChangeCount(), 2);
    EXPECT_EQ(renderer->getShader(), nullptr);

    // Destroying the current shader makes getShader return null. resetChangeCounters zeroes the
    // count whatever shader is set.
    renderer->setShader(shader.get());
    shader.reset();
    EXPECT_EQ(renderer->getShader(), nullptr);
    renderer->resetChangeCounters();
    EXPECT_EQ(renderer->getShaderChangeCount(), 0);
}

// Runs in a scratch folder holding "res/shaders/OGL/".
class RendererShaderFiles : public rendertest::RendererFixture {
protected:
    // Saves the working directory and moves into the temporary folder, because loadShader's
    // res/shaders/OGL path is relative. TearDown restores the directory before the fixture's
    // teardown, so later tests see the original one.
    void SetUp() override {
        RendererFixture::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(folder.file("res/shaders/OGL"));
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        RendererFixture::TearDown();
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before any load reads it.
    void writeShaderFile(const std::string& name, const char* text) {
        std::ofstream(folder.file("res/shaders/OGL/" + name)) << text;
    }

    TempDir folder;
    std::filesystem::path previous;
};

// A name with no extension loads Tint.vsh and Tint.fsh. Both the shader name and the resource name
// equal the request, the reference count starts at 0 with ownership passing to the caller, and
// success is logged with the name.
TEST_F(RendererShaderFiles, SourcePairsLoadFromTheShaderFolder) {
    writeShaderFile("Tint.vsh", rendertest::kColourTextureVertex);
    writeShaderFile("Tint.fsh", rendertest::kColourTextureFragment);
    testing::internal::CaptureStderr();
    std::unique_ptr<zShader> shader(renderer->loadShader(u"Tint"));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(shader, nullptr) << log;
    EXPECT_TRUE(shader->isLoaded());
    EXPECT_EQ(shader->getShaderName(), zString(u"Tint"));
    EXPECT_EQ(shader->getName(), zString(u"Tint"));
    EXPECT_EQ(shader->getRefCount(), 0);
    EXPECT_NE(log.find("Shader Compiled [Tint]"), std::string::npos) << log;
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);  // the renderer's own program is back in use
}

// An effect file holding two shader blocks of the given code and an effect.
std::string effectFileText(const std::string& vertex, const std::string& fragment) {
    // The effect's shaders are named vs and fs and the effect itself Sprite. Uniform scale is
    // bound to USERVALUE1 with a default of 1.0. The given code is pasted between the GLSL_CODE
    // tags unchanged.
    return "[HEADER]\nDESCRIPTION test effect\n[/HEADER]\n"
           "[VERTEXSHADER]\nNAME vs\n[GLSL_CODE]\n" + vertex + "[/GLSL_CODE]\n[/VERTEXSHADER]\n"
           "[FRAGMENTSHADER]\nNAME fs\n[GLSL_CODE]\n" + fragment + "[/GLSL_CODE]\n[/FRAGMENTSHADER]\n"
           "[EFFECT]\nNAME Sprite\nVERTEXSHADER vs\nFRAGMENTSHADER fs\nUNIFORM scale USERVALUE1 float(1.0)\n"
           "[/EFFECT]\n";
}

// Vertex colour times the material's first user value.
const char* const kScaledColourFragment =
    "uniform float u_user_value1;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    gl_FragColor = vec4(v_color.rgb * u_user_value1, 1.0);\n"
    "}\n";

// Plain green output shows which of two shaders drew a pixel.
const char* const kGreenFragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

// One base name serves two loaders. Sprite.PFX is read as an effect: its shader name is the
// effect's NAME, while getName keeps the file name. Plain Sprite loads the green pair. Both log
// "Shader Compiled [Sprite]", hence the second search from past the first. The effect scales
// yellow (255,255,0) by userValue1 0.5 to about (128,128,0). The pair draws green at x=50, and
// x=35, between the quads, stays blue.
TEST_F(RendererShaderFiles, ExtensionChoosesEffectFileOrSourcePair) {
    makeRenderer(rendertest::kWindowWidth, rendertest::kWindowHeight);
    renderer->setMatrix(MATRIX_PROJECTION, rendertest::windowPixelProjection());
    writeShaderFile("Sprite.PFX", effectFileText(rendertest::kColourTextureVertex, kScaledColourFragment).c_str());
    writeShaderFile("Sprite.vsh", rendertest::kColourTextureVertex);
    writeShaderFile("Sprite.fsh", kGreenFragment);

    testing::internal::CaptureStderr();
    std::unique_ptr<zShader> effect(renderer->loadShader(u"Sprite.PFX"));
    std::unique_ptr<zShader> pair(renderer->loadShader(u"Sprite"));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(effect, nullptr) << log;
    ASSERT_NE(pair, nullptr) << log;
    EXPECT_EQ(effect->getShaderName(), zString(u"Sprite"));
    EXPECT_EQ(effect->getName(), zString(u"Sprite.PFX"));
    const size_t compiled = log.find("Shader Compiled [Sprite]");
    EXPECT_NE(compiled, std::string::npos) << log;
    EXPECT_NE(log.find("Shader Compiled [Sprite]", compiled + 1), std::string::npos) << log;
    EXPECT_EQ(effect->getUniforms().count(SEMANTIC_USER_VALUE1), 1u);

    renderer->setClearColour(zRGBA(0, 0, 255, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    zMaterial material;
    material.userValue1 = 0.5f;
    material.setShader(effect.get());
    std::unique_ptr<zMesh> left = rendertest::makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 255, 0, 255));
    renderer->drawMesh(left.get(), &material);
    material.setShader(pair.get());
    std::unique_ptr<zMesh> right = rendertest::makeQuad(40.0f, 10.0f, 20.0f, zRGBA(255, 255, 0, 255));
    renderer->drawMesh(right.get(), &material);
    renderer->setShader(nullptr);

    const zRGBA scaled = rendertest::readPixel(20, 20);
    EXPECT_NEAR(scaled.r, 128, 1);
    EXPECT_NEAR(scaled.g, 128, 1);
    EXPECT_EQ(scaled.b, 0);
    EXPECT_EQ(rendertest::readPixel(50, 20), zRGBA(0, 255, 0, 255));
    EXPECT_EQ(rendertest::readPixel(35, 20), zRGBA(0, 0, 255, 255));
}

// Every bad input returns null. A missing file logs nothing. Each file that exists but cannot be
// read as an effect logs exactly one line: it starts with "Shader ERROR [", names the file's path,
// and gives the parser's reason after "effect file not read: ". A block that points to code in
// another file is among the rejected cases.
TEST_F(RendererShaderFiles, BadEffectFilesGiveNone) {
    const std::string good = effectFileText(rendertest::kColourTextureVertex, kScaledColourFragment);
    // The explicit length of 18 keeps the embedded zero bytes that construction from a C string
    // would stop at.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
    const struct {
        std::string name;
        std::string text;
    } cases[] = {
        {"Missing.pfx", ""},
        {"Empty.pfx", "\n"},
        {"Words.pfx", "effect text"},
        {"Truncated.pfx", good.substr(0, good.size() / 2)},
        {"Binary.pfx", binary},
        {"CodeOnlyInFile.pfx", "[VERTEXSHADER]\nNAME vs\nFILE a.vsh\n[/VERTEXSHADER]\n"},
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer->loadShader(u"Missing"), nullptr);  // no Missing.vsh nor Missing.fsh
    // The stderr from the missing pair is discarded; only the null result matters here.
    testing::internal::GetCapturedStderr();
    for (const auto& c : cases) {
        // Empty text stands for no file at all: nothing is written, so the load sees a missing
        // file.
        if (!c.text.empty())
            std::ofstream(folder.file("res/shaders/OGL/" + c.name), std::ios::binary) << c.text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(renderer->loadShader(zString(toWide(c.name))), nullptr) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.text.empty()) {
            EXPECT_EQ(log, "") << c.name; // no file: nothing to report
            continue;
        }
        // One line naming the file, with the parser's reason.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.rfind("Shader ERROR [", 0), 0u) << log;
        EXPECT_NE(log.find("res/shaders/OGL/" + c.name + "] : effect file not read: "), std::string::npos) << log;
    }

    // 5u << 20 is 5242880 newline bytes, above the 4194304-byte limit, so the file is refused by
    // its size with a message giving both numbers.
    std::ofstream(folder.file("res/shaders/OGL/Huge.pfx"), std::ios::binary) << std::string(5u << 20, '\n');
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer->loadShader(u"Huge.pfx"), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Huge.pfx has 5242880 bytes, more than 4194304; not read"), std::string::npos) << log;
}

// A vertex compile error is logged under the effect's name, Sprite, with no success line. With
// code that compiles but fails to link, the compile success is logged first and the link error
// then names the effect.
TEST_F(RendererShaderFiles, CompileAndLinkFailuresOfEffectFilesAreLogged) {
    writeShaderFile("Sprite.pfx", effectFileText("void main() { not glsl }\n", kGreenFragment).c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer->loadShader(u"Sprite.pfx"), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Shader ERROR [Sprite] : "), std::string::npos) << log;
    EXPECT_EQ(log.find("Shader Compiled"), std::string::npos) << log;

    // The fragment stage reads a varying the vertex stage never writes.
    writeShaderFile("Sprite.pfx", effectFileText("void main() { gl_Position = vec4(0.0); }\n",
                                                 "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n")
                                      .c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer->loadShader(u"Sprite.pfx"), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Shader Compiled [Sprite]"), std::string::npos) << log;
    EXPECT_NE(log.find("Error linking shader program \"Sprite\":\n\n"), std::string::npos) << log;
}

// The three engine effects load with no file present, and each has a model-view-projection
// uniform. A built-in lookup needs the exact path inside the shader folder, so a bare name, a
// different case or a shortened extension finds nothing.
TEST_F(RendererShaderFiles, TheEnginesEffectsAreBuiltInAndAFileOfTheSameNameComesFirst) {
    for (const char16_t* name : {u"zGfx2D.pfx", u"Color.pfx", u"SpriteNM.pfx"}) {
        testing::internal::CaptureStderr();
        std::unique_ptr<zShader> shader(renderer->loadShader(name));
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(shader, nullptr) << toNarrow(name) << log;
        EXPECT_TRUE(shader->isLoaded());
        EXPECT_EQ(shader->getUniforms().count(SEMANTIC_MODEL_VIEW_PROJECTION), 1u) << toNarrow(name);
    }
    // Only the exact path inside the shader folder is built in.
    EXPECT_NE(findBuiltInShaderFile(u"res/shaders/OGL/Color.pfx"), nullptr);
    EXPECT_EQ(findBuiltInShaderFile(u"Color.pfx"), nullptr);
    EXPECT_EQ(findBuiltInShaderFile(u"res/shaders/OGL/color.pfx"), nullptr);
    EXPECT_EQ(findBuiltInShaderFile(u"res/shaders/OGL/Color.pf"), nullptr);

    // A real Color.pfx built from the sprite shaders then takes precedence over the built-in; its
    // texture-0 uniform shows which one was loaded.
    writeShaderFile("Color.pfx",
                    effectFileText(rendertest::kColourTextureVertex, rendertest::kColourTextureFragment).c_str());
    testing::internal::CaptureStderr();
    std::unique_ptr<zShader> replaced(renderer->loadShader(u"Color.pfx"));
    testing::internal::GetCapturedStderr();
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getUniforms().count(SEMANTIC_TEXTURE0), 1u); // the file's shader, not the built-in one
}

}  // namespace
