// The level camera renderer's "Lighting" sliders over its material and light.

#include "gfx2d/debug/zDbgPage.h"
#include "gfx2d/debug/zDbgVarSlider.h"
#include "gfx2d/zGfx2Dx.h"
#include "world2D/zWorld2CameraRenderer.h"

#include "debug/DrawTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixture whose helpers read the debug screen's "Lighting" page and the slider rows on it.
class LightingRows : public drawtest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        start();
    }
    // Gives null while no renderer has registered the page, and the test uses that null to tell
    // whether any rows exist.
    zDbgPage* lightingPage() const { return screen()->getRootPage()->findChild(u"Lighting"); }
    // The page's sliders, top to bottom.
    std::vector<zDbgVarSliderBase*> sliders() const {
        std::vector<zDbgVarSliderBase*> found;
        // Rows that are not sliders are skipped by the dynamic_cast, so index 0 is the topmost
        // slider rather than the page's first row.
        for (zDbgElement* row : lightingPage()->getRows())
            if (auto* slider = dynamic_cast<zDbgVarSliderBase*>(row))
                found.push_back(slider);
        return found;
    }
};

TEST_F(LightingRows, FourSlidersOverTheRenderersLight) {
    // Built with false, this renderer adds no Lighting rows; the one built with true below does.
    auto* plain = new zWorld2CameraRendererDefault(false);
    // Each renderer is held by addRef and let go by releaseRef at the end, and that release is
    // what takes its rows away.
    plain->addRef();
    EXPECT_EQ(lightingPage(), nullptr) << "only the renderer that asks has rows";

    auto* level = new zWorld2CameraRendererDefault(true);
    level->addRef();
    ASSERT_NE(lightingPage(), nullptr);
    const std::vector<zDbgVarSliderBase*> rows = sliders();
    ASSERT_EQ(rows.size(), 4u);
    // One case per slider in page order: its expected range, step and starting value, which must
    // equal the renderer's default.
    struct Case {
        float min, max, step, value;
    } cases[] = {
        {0.0f, 50.0f, 0.1f, zWorld2CameraRendererDefault::kDefaultShininess},   // "Shiny"
        {0.0f, 255.0f, 1.0f, zWorld2CameraRendererDefault::kDefaultSpecularLevel}, // "Specular"
        {-90.0f, 90.0f, 5.0f, zWorld2CameraRendererDefault::kDefaultLightElevation}, // "Light Angle"
        {0.0f, 360.0f, 5.0f, zWorld2CameraRendererDefault::kDefaultLightDirection},  // "Light Dir"
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->getMin(), cases[i].min) << i;
        EXPECT_FLOAT_EQ(rows[i]->getMax(), cases[i].max) << i;
        EXPECT_FLOAT_EQ(rows[i]->getStep(), cases[i].step) << i;
        EXPECT_FLOAT_EQ(rows[i]->getValue(), cases[i].value) << i;
    }

    // Each slider writes through to the level renderer; Specular at 255 shows as an opaque white
    // specular colour in the gfx material, compared in packed form.
    rows[0]->setValue(20.5f);
    rows[1]->setValue(255.0f);
    rows[2]->setValue(90.0f);
    rows[3]->setValue(10.0f);
    EXPECT_FLOAT_EQ(level->getShininess(), 20.5f);
    EXPECT_EQ(level->getGfx()->getMaterial().specularColour.toPacked(), zRGBA(255, 255, 255, 255).toPacked());
    EXPECT_FLOAT_EQ(rows[1]->getValue(), 255.0f);
    EXPECT_FLOAT_EQ(level->getLightElevation(), 90.0f);
    EXPECT_FLOAT_EQ(level->getLightDirection(), 10.0f);
    EXPECT_FLOAT_EQ(plain->getShininess(), zWorld2CameraRendererDefault::kDefaultShininess) << "one renderer's rows";

    level->releaseRef();
    // Only the level renderer's release removes the page, while plain is still alive here.
    EXPECT_EQ(lightingPage(), nullptr) << "the rows go with their renderer";
    plain->releaseRef();
}

} // namespace
