// The health read-out: the whole hit points of its game object, drawn
// upright in green on the debug layer, and nothing on other owners.

#include "gfx2d/support/SpriteTestSupport.h"

#include "Game/Base/debug/cDbgShowHealth.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "gfx2d/zGfx2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Hit points are truncated toward zero: 99.9 gives "99" and -3.7 gives "-3". NaN shows "0", and
// 1e20 shows a clamped 2147483520, not the float's value.
TEST(DbgShowHealth, ShowsTheWholeHitPointsOfAGameObjectOnly) {
    struct Case {
        float hitPoints;
        const char* text;
    } cases[] = {{99.9f, "99"}, {100.0f, "100"}, {0.5f, "0"}, {-3.7f, "-3"}, {0.0f, "0"},
                 {std::numeric_limits<float>::quiet_NaN(), "0"}, {1e20f, "2147483520"}};
    for (const Case& c : cases) {
        // A fresh object per case means each component reads only its own owner.
        cVorlashObject object;
        auto* health = new cDbgShowHealth();
        object.addComponent(health);
        // Hit points are set after the component is attached, yet the text shows them. So getText
        // reads the owner's value when called, not when the component is attached.
        object.hitPoints = c.hitPoints;
        EXPECT_EQ(toNarrow(health->getText()), c.text) << c.hitPoints;
    }
    zWorld2Obj plain;
    auto* health = new cDbgShowHealth();
    plain.addComponent(health);
    // On a plain zWorld2Obj, which is not a cVorlashObject, the text is empty.
    EXPECT_TRUE(health->getText().empty());
    EXPECT_EQ(health->getSortLayer(), -1000);
    // The local rect is the unit square from (0,0) to (1,1).
    const zAABB2f& bounds = health->getLocalRect();
    EXPECT_EQ(zVec2f(bounds.minX, bounds.minY), zVec2f(0, 0));
    EXPECT_EQ(zVec2f(bounds.maxX, bounds.maxY), zVec2f(1, 1));
}

// Records each text drawn with the drawer's state at that moment.
class TextRecorder : public zGfx2D {
public:
    explicit TextRecorder(zRenderer* renderer) : zGfx2D(renderer) {}
    // A snapshot of the drawer's state at a drawText call. It shows what render set without
    // further hooks into zGfx2D.
    struct Drawn {
        std::string text;
        uint32_t flags;
        zRGBA colour;
        int32_t layer;
        int32_t blendMode;
        zTransform2f transform;
    };
    // The snapshot is taken at the moment of drawing. It holds the colour, layer, blend mode and
    // transform that render must set and later restore.
    void drawText(uint32_t flags, const zString& text) override {
        drawn.push_back(Drawn{toNarrow(text), flags, colour, layer, getBlendMode(), getTransform()});
    }
    std::vector<Drawn> drawn;
};

class DbgShowHealthDrawTest : public spritetest::SpriteFixture {
protected:
    void SetUp() override {
        // The base fixture runs first, because the recorder is built on its renderer.
        SpriteFixture::SetUp();
        gfx.reset(new TextRecorder(renderer.get()));
    }
    void TearDown() override {
        // The recorder is destroyed before the base teardown, while the renderer it was built on
        // still exists.
        gfx.reset();
        SpriteFixture::TearDown();
    }
    std::unique_ptr<TextRecorder> gfx;
};

TEST_F(DbgShowHealthDrawTest, DrawsUprightInGreenAtOneAndAHalfPixelsPerFontPixelAndRestoresTheDrawer) {
    cVorlashObject object;
    object.hitPoints = 42.5f;
    object.setAngle(0.5f);
    auto* health = new cDbgShowHealth();
    object.addComponent(health);
    // As the camera draws it: under the object's transform.
    gfx->rotate(0.5f);
    // The colour, layer and transform are set to distinct values so the test can see that render
    // puts them back.
    gfx->colour = zRGBA(1, 2, 3, 4);
    gfx->layer = 7;
    const zTransform2f before = gfx->getTransform();
    health->render(gfx.get());

    // ASSERT stops the test before drawn[0] is read from an empty vector.
    ASSERT_EQ(gfx->drawn.size(), 1u);
    const TextRecorder::Drawn& text = gfx->drawn[0];
    // 42.5 hit points are shown as "42".
    EXPECT_EQ(text.text, "42");
    EXPECT_EQ(text.flags, (uint32_t)ALIGN_CENTRE);
    EXPECT_EQ(text.colour, zRGBA(0, 255, 0, 255));
    EXPECT_EQ(text.layer, -1000);
    EXPECT_EQ(text.blendMode, 1);
    // The object's turn undone, then scaled by 1.5 / 32.
    const float scale = 1.5f / 32.0f;
    // Diagonal entries equal to the scale (1.5/32 = 0.046875) and zero off-diagonals mean the 0.5
    // turn was cancelled. A leftover turn would put sine terms in m[1] and m[2].
    EXPECT_NEAR(text.transform.matrix.m[0], scale, 1e-6f);
    EXPECT_NEAR(text.transform.matrix.m[1], 0.0f, 1e-6f);
    EXPECT_NEAR(text.transform.matrix.m[2], 0.0f, 1e-6f);
    EXPECT_NEAR(text.transform.matrix.m[3], scale, 1e-6f);

    // After render, the drawer's colour, layer and transform are back to their values from before
    // the call.
    EXPECT_EQ(gfx->colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(gfx->layer, 7);
    EXPECT_EQ(gfx->getTransform().matrix, before.matrix);

    zWorld2Obj plain;
    auto* orphan = new cDbgShowHealth();
    plain.addComponent(orphan);
    // The component's owner is not a game object, so render draws nothing and the count stays at
    // one.
    orphan->render(gfx.get());
    EXPECT_EQ(gfx->drawn.size(), 1u) << "nothing on an owner that is no game object";
}

} // namespace
