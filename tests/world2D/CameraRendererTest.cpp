/*
 * Tests the default camera renderer and the world's render path on a 1024 x 768 render target of
 * the test GL renderer. It covers light and material defaults, clearing, sprite pixel placement,
 * culling and ordering with a layer render tree, world-space renderables, a renderer that picks by
 * name, and a whole-world render with the render tree's debug view. The fixture adds one camera
 * drawn by a shared zWorld2CameraRendererDefault. RecordingRenderable appends each drawn
 * renderable's name and transform to record for the tests to compare, while pixelAt reads the
 * target back.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"
#include "world2D/support/RecordingRenderable.h"
#include "world2D/support/WorldHost.h"

#include "gfx2d/zGfx2Dx.h"
#include "render/zRenderTarget.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using worldtest::RecordingRenderable;
using worldtest::RenderRecord;

constexpr int32_t kCameraRendererWidth = 1024, kCameraRendererHeight = 768;
// A colour texture the test reads back.
constexpr uint32_t kTargetFlags = 40;
const float kCameraRendererTolerance = 1e-4f;
const zRGBA kBlack(0, 0, 0, 255);
const zRGBA kRed(255, 0, 0, 255);

// Accepts the objects and renderables whose names do not start with "x".
class NamePickyRenderer : public zWorld2CameraRendererPicky {
public:
    // Compares the first UTF-16 code unit of each name, so a name such as "xObject" is refused.
    bool acceptObject(zWorld2Obj* object) override { return object->getName().c_str()[0] != u'x'; }
    bool acceptRenderable(zRenderable2* renderable) override { return renderable->getName().c_str()[0] != u'x'; }
};

// A 1024 x 768 render target of the test GL renderer, the renderer as the
// world's host, and a layer with a camera at the origin.
class CameraRenderer : public gfx2dtest::Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        host.reset(new worldtest::WorldHost(renderer.get()));
        target.reset(renderer->createRenderTarget(kCameraRendererWidth, kCameraRendererHeight, kTargetFlags));
        ASSERT_TRUE(target && target->getColourTexture());
        renderer->setRenderTarget(target.get());
        drawer = new zWorld2CameraRendererDefault();
        drawer->addRef(); // the fixture's hold: cameras come and go
        camera = new zWorld2Camera();
        camera->setRenderer(drawer);
        layer.addObject(camera);
    }
    void TearDown() override {
        // The layer is cleared before the fixture drops its drawer reference, so no camera in the
        // layer outlives its renderer.
        layer.clear();
        drawer->releaseRef();
        // The target is detached from the renderer before it is destroyed.
        renderer->setRenderTarget(nullptr);
        target.reset();
        host.reset();
        Gfx2DFixture::TearDown();
    }
    // The target's pixel at (x, y) from its top-left corner.
    zRGBA pixelAt(int32_t x, int32_t y) const {
        std::unique_ptr<zImage> image(target->getColourTexture()->getImage(RGB_888));
        // Image rows count from the bottom, so row 767 - y is read; y = 0 reads row 767.
        return image->getPixel(x, kCameraRendererHeight - 1 - y);
    }
    void fillTarget(const zRGBA& colour) {
        renderer->setClearColour(colour.toPacked());
        renderer->clear(CLEAR_COLOUR);
    }
    // An object with one recording renderable of the rectangle.
    zWorld2Obj* addRecorded(const char* name, const zVec2f& position,
                            const zAABB2f& rect = zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f)) {
        zWorld2Obj* object = new zWorld2Obj();
        object->setName(zString(name));
        object->setPosition(position);
        auto* renderable = new RecordingRenderable(name, &record, rect);
        renderable->setName(zString(name));
        object->addComponent(renderable);
        layer.addObject(object);
        return object;
    }

    std::unique_ptr<worldtest::WorldHost> host;
    std::unique_ptr<zRenderTarget> target;
    zWorld2Layer layer;
    zWorld2Camera* camera = nullptr;
    zWorld2CameraRendererDefault* drawer = nullptr;
    RenderRecord record;
};

TEST_F(CameraRenderer, DefaultLightAndMaterial) {
    EXPECT_EQ(drawer->getShininess(), 11.5f);
    EXPECT_EQ(drawer->getGfx()->getMaterial().specularColour, zRGBA(78, 78, 78, 255));
    camera->render();
    const zLight& light = renderer->getLight();
    EXPECT_NEAR(light.directionX, -0.5f, kCameraRendererTolerance);
    EXPECT_NEAR(light.directionY, -0.5f, kCameraRendererTolerance);
    // (-0.5, -0.5, 0.7071) is a unit vector: 0.25 + 0.25 + 0.5 = 1.
    EXPECT_NEAR(light.directionZ, 0.70710678f, kCameraRendererTolerance);
    EXPECT_EQ(light.ambient, zRGBA(77, 77, 77, 255));
    EXPECT_EQ(light.diffuse, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(light.specular, zRGBA(38, 38, 38, 255));
    for (uint32_t word : light.reserved)
        EXPECT_EQ(word, 0u);

    // Straight up: the direction no longer matters.
    drawer->setLightElevation(90.0f);
    for (float direction : {0.0f, 135.0f, 290.0f}) {
        drawer->setLightDirection(direction);
        // Read through makeLight, without a render.
        const zLight up = drawer->makeLight();
        EXPECT_NEAR(up.directionX, 0.0f, kCameraRendererTolerance) << direction;
        EXPECT_NEAR(up.directionY, 0.0f, kCameraRendererTolerance) << direction;
        EXPECT_NEAR(up.directionZ, 1.0f, kCameraRendererTolerance) << direction;
    }
}

TEST_F(CameraRenderer, SpecularLevelIsATruncatedByte) {
    struct Case {
        float set;
        float read;
    };
    // The level is kept as a byte with the fraction cut off: 78.9 reads 78, and 300 wraps to 300 -
    // 256 = 44.
    for (const Case& c : {Case{255.0f, 255.0f}, Case{78.9f, 78.0f}, Case{300.0f, 44.0f}, Case{0.0f, 0.0f}}) {
        drawer->setSpecularLevel(c.set);
        EXPECT_EQ(drawer->getSpecularLevel(), c.read) << c.set;
        const uint8_t v = (uint8_t)c.read;
        // The same byte fills all three channels of the material's specular colour.
        EXPECT_EQ(drawer->getGfx()->getMaterial().specularColour, zRGBA(v, v, v, 255)) << c.set;
    }
}

TEST_F(CameraRenderer, ClearsTheColourOnlyWhenTheCameraAsks) {
    fillTarget(kRed);
    camera->render();
    // Without clearing enabled the camera leaves the red fill in place.
    EXPECT_EQ(pixelAt(10, 10), kRed);
    camera->setClearEnabled(true);
    camera->render();
    // With clearing on, the pixel takes the camera's own clear colour, not the renderer's red.
    EXPECT_EQ(pixelAt(10, 10), zRGBA(100, 149, 237, 255));
}

// A 2 x 2 sprite covers the four pixels around its centre exactly, where a
// 1-pixel sprite would sit on a pixel corner and leave the choice of pixel
// to the rasterizer.
TEST_F(CameraRenderer, ASpriteAtTheCameraPositionIsCentredOnTheViewportCentre) {
    camera->setPosition(zVec2f(40.0f, -25.0f));
    camera->setClearEnabled(true);
    camera->setClearColour(kBlack);
    zWorld2Obj* object = new zWorld2Obj();
    object->setPosition(camera->getPosition());
    object->addComponent(new zRenderableSprite(makeSprite(2, 2)));
    layer.addObject(object);
    // Culling by the render tree keeps it: it is in view.
    layer.addLayerComponent(new zLayerRenderTree());
    object->notifyRenderablesChanged();

    camera->render();
    // The viewport centre (512, 384) is a pixel corner; a 4 x 4 window is checked, its inner 2 x 2
    // white and the ring around it black.
    for (int32_t y = 382; y <= 385; ++y)
        for (int32_t x = 510; x <= 513; ++x) {
            const bool inside = (x == 511 || x == 512) && (y == 383 || y == 384);
            EXPECT_EQ(pixelAt(x, y), inside ? zRGBA(255, 255, 255, 255) : kBlack) << x << "," << y;
        }
}

TEST_F(CameraRenderer, WithATreeOnlyEnabledObjectsInViewAreDrawnInAddOrder) {
    // Without the tree first: a layer keeps the tree once it has it.
    for (bool withTree : {false, true}) {
        SCOPED_TRACE(withTree ? "render tree" : "every object");
        // Each round starts from an empty layer and record, so a new camera is made and given the
        // shared drawer.
        layer.clear();
        record = RenderRecord();
        camera = new zWorld2Camera();
        camera->setRenderer(drawer);
        layer.addObject(camera);
        if (withTree)
            layer.addLayerComponent(new zLayerRenderTree());
        // Spread over the view in an order the tree does not keep by itself.
        const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H"};
        const float xs[] = {300.0f, -300.0f, 0.0f, 200.0f, -100.0f, 100.0f, -200.0f, 10.0f};
        for (size_t i = 0; i < names.size(); ++i)
            addRecorded(names[i].c_str(), zVec2f(xs[i], (float)(i * 30) - 100.0f));
        addRecorded("Outside", zVec2f(5000.0f, 0.0f));
        addRecorded("Disabled", zVec2f(0.0f, 0.0f))->setEnabled(false);

        camera->render();
        std::vector<std::string> expected = names;
        // Without the tree every object is drawn in add order, including the one 5000 units off
        // and the disabled one; the camera itself adds no name.
        if (!withTree) {
            expected.push_back("Outside");
            expected.push_back("Disabled");
        }
        EXPECT_EQ(record.names, expected);
    }
}

TEST_F(CameraRenderer, AWorldSpaceRenderableIsPlacedByTheCameraAlone) {
    camera->setPosition(zVec2f(3.0f, 4.0f));
    camera->setZoom(2.0f);
    addRecorded("Origin", zVec2f(0.0f, 0.0f));
    zWorld2Obj* moved = addRecorded("Moved", zVec2f(0.0f, 0.0f));
    moved->setTransform(zVec2f(50.0f, 60.0f), 0.5f);
    auto* world = new RecordingRenderable("World", &record, zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f));
    // In world space this renderable ignores the Moved object's transform.
    world->setWorldSpace(true);
    moved->addComponent(world);

    camera->render();
    ASSERT_EQ(record.names, (std::vector<std::string>{"Origin", "Moved", "World"}));
    const zTransform2f& view = record.transforms[0];
    const zTransform2f& worldSpace = record.transforms[2];
    // It gets exactly the transform of the object at the origin, which is the camera's view alone.
    EXPECT_EQ(worldSpace.position, view.position);
    EXPECT_EQ(worldSpace.matrix, view.matrix);
    // The object's own renderable is moved by it: its origin lands at the
    // object's place on screen.
    const zVec2f objectOrigin = record.transforms[1].position;
    const zVec2i screen = camera->worldToScreen(zVec2f(50.0f, 60.0f));
    // worldToScreen answers whole pixels, so a tolerance of one pixel is allowed.
    EXPECT_NEAR(objectOrigin.x, (float)screen.x, 1.0f);
    EXPECT_NEAR(objectOrigin.y, (float)screen.y, 1.0f);
}

TEST_F(CameraRenderer, PickyRendererSkipsWhatItRefuses) {
    auto* picky = new NamePickyRenderer();
    // Only this camera switches to the picky renderer; the fixture still holds the default one.
    camera->setRenderer(picky);
    addRecorded("A", zVec2f(0.0f, 0.0f));
    addRecorded("xObject", zVec2f(0.0f, 0.0f));
    zWorld2Obj* mixed = addRecorded("B", zVec2f(0.0f, 0.0f));
    auto* refused = new RecordingRenderable("xRenderable", &record, zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f));
    // The picky check reads this name, set apart from the label that record.names gets.
    refused->setName(zString(u"xRenderable"));
    mixed->addComponent(refused);
    auto* hidden = new RecordingRenderable("Hidden", &record, zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f));
    hidden->setVisible(false);
    mixed->addComponent(hidden);

    camera->render();
    // xObject is refused whole, xRenderable is dropped from B and Hidden is skipped as invisible,
    // leaving A and B.
    EXPECT_EQ(record.names, (std::vector<std::string>{"A", "B"}));
}

TEST_F(CameraRenderer, WorldRendersLayersThenTheDebugViewOnlyWhereACameraIs) {
    zWorld2 world;
    auto* shown = new zWorld2Layer();
    auto* noCamera = new zWorld2Layer();
    // noCamera comes first and has no camera, so it draws nothing.
    world.addLayer(noCamera);
    world.addLayer(shown);
    zWorld2Camera* layerCamera = new zWorld2Camera();
    layerCamera->setRenderer(drawer);
    shown->addObject(layerCamera);
    zWorld2Obj* object = new zWorld2Obj();
    object->addComponent(new RecordingRenderable("Shown", &record, zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f)));
    shown->addObject(object);

    world.render();
    EXPECT_EQ(record.names, (std::vector<std::string>{"Shown"}));
    // No debug view exists until render-tree visualizing is turned on.
    EXPECT_EQ(world.getDebugGfx(), nullptr);

    shown->addLayerComponent(new zLayerRenderTree());
    object->notifyRenderablesChanged();
    world.setVisualizeRenderTree(true);
    const int draws = drawsDuring([&] { world.render(); });
    ASSERT_NE(world.getDebugGfx(), nullptr);
    // The layer's object, and the tree's one leaf over it.
    EXPECT_EQ(record.names.size(), 2u);
    EXPECT_GE(draws, 1);

    // A hidden layer draws nothing, though its camera remains.
    shown->setVisible(false);
    record = RenderRecord();
    world.render();
    EXPECT_TRUE(record.names.empty());
}

} // namespace
