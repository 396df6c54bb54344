/*
 * Checks that the engine's renderer log prints the renderer's class name, then indented lines for
 * the API text, shading language, maximum texture size and three capability flags. It also checks
 * that the log indent is empty again once the call returns.
 */
#include "render/support/RendererFixture.h"

#include "platform/zEngine.h"

namespace {

class EngineRendererLogTest : public rendertest::RendererFixture {};

TEST_F(EngineRendererLogTest, RendererLinesAreIndentedUnderItsClassName) {
    zEngine engine{zEngineStartParams()};
    testing::internal::CaptureStderr();
    engine.logRendererInfo(*renderer);
    std::string log = testing::internal::GetCapturedStderr();

    // Each flag line uses the renderer's own hasCap answer, so the expected text holds on whatever
    // hardware the fixture runs on.
    auto flag = [&](uint32_t bit) { return std::string(renderer->hasCap(bit) ? "True" : "False"); };
    std::string expected = "Renderer: zRenderer_OGL\n"
                           "    API: " + toNarrow(renderer->getVersionText()) + "\n"
                           "    Shader Version: " + toNarrow(renderer->getShadingLanguageText()) + "\n"
                           "    Max Texture Size: " + std::to_string(renderer->getMaxTextureSize()) + "\n"
                           "    Z_SUPPORTS_PVR_COMPRESSION : " + flag(1) + "\n"
                           "    Z_SUPPORTS_TEXTURE_FLOAT : " + flag(2) + "\n"
                           "    Z_SUPPORTS_TEXTURE_HALF_FLOAT : " + flag(4) + "\n";
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(renderer->getVersionText().empty());
    EXPECT_GT(renderer->getMaxTextureSize(), 0);
    // An empty indent after the call shows that the nested lines leave no indentation behind for
    // later log output.
    EXPECT_TRUE(engine.getLogIndent().empty());
}

} // namespace
