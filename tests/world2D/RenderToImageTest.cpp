#include "gfx2d/support/SpriteTestSupport.h"
#include "world2D/support/WorldHost.h"

#include "image/zImage.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int32_t kTile = zWorld2Layer::kImageTileSize;

// Each tile clears to a colour naming its column and row.
zRGBA tileColour(int column, int row) {
    return zRGBA((uint8_t)(40 + 100 * column), (uint8_t)(40 + 100 * row), 7, 255);
}

// Clears the bound target to the colour of the tile its camera shows and
// notes where the camera stood.
class TileRenderer : public zWorld2CameraRenderer {
public:
    explicit TileRenderer(zRenderer* renderer) : m_renderer(renderer) {}
    void render(zWorld2Layer* layer, zWorld2Camera* camera) override {
        EXPECT_EQ(camera->getLayer(), layer);
        EXPECT_EQ(camera->getZoom(), 1.0f);
        EXPECT_EQ(camera->getAnchor(), zVec2f(0.0f, 0.0f));
        // Anchor (0, 0): the view starts at the camera and spans the target.
        EXPECT_EQ(camera->getViewAabb().minX, camera->getPosition().x);
        EXPECT_EQ(camera->getViewAabb().maxY, camera->getPosition().y + (float)kTile);
        const zVec2f& topLeft = camera->getPosition();
        int column = (int)((topLeft.x - 100.0f) / kTile), row = (int)((topLeft.y - 200.0f) / kTile);
        m_renderer->setClearColour(tileColour(column, row).toPacked());
        m_renderer->clear(CLEAR_COLOUR);
        origins.push_back(topLeft);
    }
    std::vector<zVec2f> origins;

private:
    zRenderer* m_renderer;
};

// A GL renderer as the world's host, and the engine's image codecs.
class RenderToImage : public spritetest::SpriteFixture {
protected:
    void SetUp() override {
        spritetest::SpriteFixture::SetUp();
        host.reset(new worldtest::WorldHost(renderer.get()));
        tiles = new TileRenderer(renderer.get());
        tiles->addRef();
    }
    void TearDown() override {
        tiles->releaseRef();
        host.reset();
        spritetest::SpriteFixture::TearDown();
    }
    std::unique_ptr<worldtest::WorldHost> host;
    TileRenderer* tiles = nullptr;
};

TEST_F(RenderToImage, TilesCoverTheImageAndThePartialRowAndColumnAreClipped) {
    zWorld2Layer layer;
    layer.setBoundsRect(zAABB2f(100.0f, 200.0f, 3100.0f, 3200.0f));
    const std::vector<zVec2f>& origins = tiles->origins;
    const int32_t width = 1500, height = 1300;
    const std::string path = folder.file("map.png");
    ASSERT_TRUE(layer.renderToImage(zString(path.c_str()), width, height, tiles, 1.0f));
    // The camera was the layer's only for the while.
    EXPECT_TRUE(layer.getCameras().empty());
    EXPECT_EQ(layer.getObjectCount(), 0);
    EXPECT_EQ(tiles->getRefCount(), 1);
    const std::vector<zVec2f> expected = {{100.0f, 200.0f}, {1124.0f, 200.0f}, {100.0f, 1224.0f}, {1124.0f, 1224.0f}};
    ASSERT_EQ(origins.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(origins[i].x == expected[i].x && origins[i].y == expected[i].y) << i;

    std::unique_ptr<zImage> image(zImage::load(zString(path.c_str())));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), width);
    ASSERT_EQ(image->getHeight(), height);
    // Image rows count from the bottom: the first tile row fills the top
    // kTile rows, the second only the 276 rows left below them.
    const int32_t firstRowStart = height - kTile;
    for (int32_t y : {0, firstRowStart - 1, firstRowStart, height - 1}) {
        int row = y >= firstRowStart ? 0 : 1;
        for (int32_t x : {0, kTile - 1, kTile, width - 1}) {
            int column = x >= kTile ? 1 : 0;
            EXPECT_EQ(image->getPixel(x, y), tileColour(column, row)) << x << "," << y;
        }
    }
    // Nothing outside the four tiles' colours: every pixel came from a tile.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < height; y += 7)
        for (int32_t x = 0; x < width; x += 7)
            colours.insert(image->getPixel(x, y).toPacked());
    EXPECT_EQ(colours.size(), 4u);
}

TEST_F(RenderToImage, RefusesWhatItCannotMake) {
    zWorld2Layer layer;
    const zString path(folder.file("no.png").c_str());
    EXPECT_FALSE(layer.renderToImage(path, 0, 10, tiles, 1.0f));
    EXPECT_FALSE(layer.renderToImage(path, 10, 10, nullptr, 1.0f));
    EXPECT_FALSE(layer.renderToImage(path, 10, 10, tiles, 0.0f));
    EXPECT_FALSE(layer.renderToImage(path, 100000, 100000, tiles, 1.0f));
    // Without a host there is no renderer to draw with.
    host.reset();
    EXPECT_FALSE(layer.renderToImage(path, 10, 10, tiles, 1.0f));
    EXPECT_TRUE(tiles->origins.empty());
}

} // namespace
