#include "gfx2d/support/Gfx2DTestSupport.h"
#include "world2D/support/PhysicsWorld.h"

#include "gfx2d/zBuiltinFont.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2DHost.h"
#include "world2D/zGfx2DPhysicsCanvas.h"

#include <memory>
#include <vector>

namespace {

using gfx2dtest::Gfx2DFixture;
using physicstest::PhysicsWorld;

// Stands in for the engine: the screen size and the debug font.
class DebugFontHost : public zGfx2DHost {
public:
    DebugFontHost(zRenderer* renderer, int32_t size)
        : m_font(zBuiltinFont::create(renderer, zString(u"debugfont.png"))), m_size(size) {
        install(this);
    }
    ~DebugFontHost() override { install(nullptr); }
    int32_t getScreenWidth() const override { return m_size; }
    int32_t getScreenHeight() const override { return m_size; }
    zFont* getDebugFont() override { return m_font.get(); }

private:
    std::unique_ptr<zFont> m_font;
    int32_t m_size;
};

// A batcher that notes the state each shape and glyph is drawn in.
class StateRecordingGfx : public zGfx2D {
public:
    using zGfx2D::zGfx2D;
    struct Draw {
        int32_t layer;
        int32_t blendMode;
    };
    void implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count) override {
        shapes.push_back({layer, getBlendMode()});
        zGfx2D::implFillPoly(points, colours, count);
    }
    void implDrawSprite(zSprite* sprite, uint32_t flags) override {
        glyphs.push_back({layer, getBlendMode()});
        zGfx2D::implDrawSprite(sprite, flags);
    }
    std::vector<Draw> shapes, glyphs;
};

class PhysicsDebugView : public Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        host.reset(new DebugFontHost(renderer.get(), kScreenSize));
        renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
        renderer->clear(CLEAR_COLOUR);
        // A static box over x 12 to 28 and y 25 to 35, in view; another out of it.
        world.addBox("Box", zVec2f(20.0f, 30.0f), zVec2f(8.0f, 5.0f), zRigidBody2::BODY_STATIC);
        world.addBox("Far", zVec2f(200.0f, 200.0f), zVec2f(8.0f, 5.0f), zRigidBody2::BODY_STATIC);
    }
    void TearDown() override {
        host.reset();
        Gfx2DFixture::TearDown();
    }

    // The screen pixel (top-left origin) as red, green, blue.
    std::vector<int> pixelAt(int32_t x, int32_t y) const {
        std::unique_ptr<zImage> image(renderer->grabScreen());
        const uint8_t* rgb = image->getRow(image->getHeight() - 1 - y) + 3 * x;
        return {rgb[0], rgb[1], rgb[2]};
    }

    const zAABB2f view{0.0f, 0.0f, (float)kScreenSize, (float)kScreenSize};
    std::unique_ptr<DebugFontHost> host;
    PhysicsWorld world;
};

TEST_F(PhysicsDebugView, ABoxBodyLightsThePixelsWhereItIs) {
    batcher->setScreenProjection();
    batcher->layer = 7;
    batcher->colour = zRGBA(1, 2, 3, 4);
    world.physics->drawDebug(*batcher, view);

    // Static green (127, 229, 127) at alpha 191, added to black.
    const std::vector<int> inside = pixelAt(14, 27);
    EXPECT_NEAR(inside[0], 95, 3);
    EXPECT_NEAR(inside[1], 171, 3);
    EXPECT_NEAR(inside[2], 95, 3);
    for (const auto& outside : {std::vector<int>{10, 30}, std::vector<int>{20, 37}, std::vector<int>{50, 50}})
        EXPECT_EQ(pixelAt(outside[0], outside[1]), std::vector<int>({0, 0, 0})) << outside[0] << "," << outside[1];

    // Afterwards: drawn out, the layer back, alpha blending, white, the debug font kept.
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(batcher->layer, 7);
    EXPECT_EQ(batcher->getBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(batcher->colour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0));
    EXPECT_EQ(batcher->getFont(), host->getDebugFont());
}

TEST_F(PhysicsDebugView, ShapesAndLabelsAreDrawnAdditivelyAThousandLayersDown) {
    StateRecordingGfx gfx(renderer.get());
    gfx.layer = 5;
    world.physics->drawDebug(gfx, view);
    ASSERT_EQ(gfx.shapes.size(), 1u); // the box in view, not the far one
    EXPECT_EQ(gfx.shapes[0].layer, 5 - 1000);
    EXPECT_EQ(gfx.shapes[0].blendMode, BLEND_MODE_ADDITIVE);
    ASSERT_EQ(gfx.glyphs.size(), 1u); // the group number "0" in the debug font
    EXPECT_EQ(gfx.glyphs[0].layer, 5 - 1000);
    EXPECT_EQ(gfx.glyphs[0].blendMode, BLEND_MODE_ADDITIVE);
    EXPECT_EQ(gfx.layer, 5);

    host.reset(); // no debug font: the shapes alone
    gfx.shapes.clear();
    gfx.glyphs.clear();
    world.physics->drawDebug(gfx, view);
    EXPECT_EQ(gfx.shapes.size(), 1u);
    EXPECT_EQ(gfx.glyphs.size(), 0u);
}

TEST_F(Gfx2DFixture, APhysicsPointIsASquareOfScreenPixelsWhateverTheZoom) {
    zGfx2DPhysicsCanvas canvas(*batcher);
    batcher->scale(4.0f, 4.0f);
    canvas.drawPoint(zVec2f(10.0f, 10.0f), 8.0f, zRGBA(1, 2, 3, 4));
    ASSERT_EQ(vertexCount(), 4);
    EXPECT_FLOAT_EQ(vertices()[0].x, 36.0f); // (10 - 1) * 4: 2 units wide at 4 pixels a unit
    EXPECT_FLOAT_EQ(vertices()[2].x, 44.0f);
    EXPECT_EQ(vertices()[0].colour, zRGBA(1, 2, 3, 4));
}

} // namespace
