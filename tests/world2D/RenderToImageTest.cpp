#include "gfx2d/support/SpriteTestSupport.h"

#include "image/zImage.h"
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

// A GL renderer and the engine's image codecs, as the engine has them.
using RenderToImage = spritetest::SpriteFixture;

TEST_F(RenderToImage, TilesCoverTheImageAndThePartialRowAndColumnAreClipped) {
    zWorld2Layer layer;
    layer.setBoundsRect(zAABB2f(100.0f, 200.0f, 3100.0f, 3200.0f));
    std::vector<zVec2f> origins;
    auto drawTile = [&](const zVec2f& topLeft, float zoom) {
        EXPECT_EQ(zoom, 1.0f);
        int column = (int)((topLeft.x - 100.0f) / kTile), row = (int)((topLeft.y - 200.0f) / kTile);
        renderer->setClearColour(tileColour(column, row).toPacked());
        renderer->clear(CLEAR_COLOUR);
        origins.push_back(topLeft);
    };

    const int32_t width = 1500, height = 1300;
    const std::string path = folder.file("map.png");
    ASSERT_TRUE(layer.renderToImage(zString(path.c_str()), width, height, renderer.get(), drawTile, 1.0f));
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
    auto drawNothing = [](const zVec2f&, float) {};
    const zString path(folder.file("no.png").c_str());
    EXPECT_FALSE(layer.renderToImage(path, 0, 10, renderer.get(), drawNothing, 1.0f));
    EXPECT_FALSE(layer.renderToImage(path, 10, 10, nullptr, drawNothing, 1.0f));
    EXPECT_FALSE(layer.renderToImage(path, 10, 10, renderer.get(), drawNothing, 0.0f));
    EXPECT_FALSE(layer.renderToImage(path, 100000, 100000, renderer.get(), drawNothing, 1.0f));
}

} // namespace
