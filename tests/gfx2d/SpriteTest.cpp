/*
 * Tests for zSprite texture coordinates and reference counting, for the texture's lookup of a
 * sprite at a pixel, and for zSpriteGrid, which cuts a texture into equal cells. Textures come
 * from the fixture's makeTexture. The grid tests check columns and rows, the cell order starting
 * from the top row, out-of-range indexes, appendRecordPointers clipping its range, and create
 * refusing bad input without keeping a reference.
 */
#include "gfx2d/support/SpriteTestSupport.h"

#include "gfx2d/zSpriteGrid.h"
#include "support/CapturedStderr.h"

using spritetest::SpriteFixture;

using SpriteGL = SpriteFixture;

// On a 256 x 128 texture the rectangle at x 64, y 0, 32 x 16 gives u from 64/256 = 0.25 to 96/256
// = 0.375. v runs from 0 up to 16/128 = 0.125, with vTop the larger value, so dv is negative. The
// corners are listed top-left, top-right, bottom-right, bottom-left.
TEST_F(SpriteGL, CoordinatesFollowTheRectangleOnTheTexture) {
    zSprite sprite;
    sprite.set(nullptr, makeTexture(256, 128), 64, 0, 32, 16);
    EXPECT_FLOAT_EQ(sprite.getULeft(), 0.25f);
    EXPECT_FLOAT_EQ(sprite.getURight(), 0.375f);
    EXPECT_FLOAT_EQ(sprite.getVTop(), 0.125f);
    EXPECT_FLOAT_EQ(sprite.getVBottom(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.getDu(), 0.125f);
    EXPECT_FLOAT_EQ(sprite.getDv(), -0.125f);
    const zVec2f* corners = sprite.getCorners();
    EXPECT_EQ(corners[0], zVec2f(0.25f, 0.125f));
    EXPECT_EQ(corners[1], zVec2f(0.375f, 0.125f));
    EXPECT_EQ(corners[2], zVec2f(0.375f, 0.0f));
    EXPECT_EQ(corners[3], zVec2f(0.25f, 0.0f));
}

// A sprite takes one reference each on its texture, owner and normal map. When it is destroyed it
// releases all three, and since nothing else held them the weak references read null.
TEST_F(SpriteGL, SpritesCountTheirTextureOwnerAndNormalMap) {
    zTexture* texture = makeTexture(16, 16);
    zWeakRef textureAlive(texture);
    zSprite* owner = new zSprite();
    zWeakRef ownerAlive(owner);
    zSprite* normalMap = new zSprite();
    zWeakRef normalAlive(normalMap);
    {
        zSprite sprite;
        sprite.set(owner, texture, 0, 0, 4, 4);
        sprite.setNormalMap(normalMap);
        EXPECT_EQ(texture->getRefCount(), 1);
        EXPECT_EQ(owner->getRefCount(), 1);
        EXPECT_EQ(normalMap->getRefCount(), 1);
    }
    EXPECT_EQ(textureAlive.get(), nullptr);
    EXPECT_EQ(ownerAlive.get(), nullptr);
    EXPECT_EQ(normalAlive.get(), nullptr);
}

// The destroyed sprite stays in the texture's list, and the lookup must skip it. The queries
// expect (0, 0) to hit topLeft, whose rectangle starts at texture y 16, so the query's y runs
// opposite to the sprite's y. Both ends of a range count as inside.
TEST_F(SpriteGL, SpriteAtFindsTheFirstLiveSpriteCoveringThePixel) {
    zTexture* texture = makeTexture(64, 32);
    texture->addRef();
    zSprite topLeft;
    topLeft.set(nullptr, texture, 0, 16, 16, 16);
    {
        zSprite gone;
        gone.set(nullptr, texture, 32, 0, 32, 32);
        texture->getSpriteList().emplace_back(&gone);
    }
    texture->getSpriteList().emplace_back(&topLeft);
    EXPECT_EQ(texture->getSpriteAt(0, 0), &topLeft);
    EXPECT_EQ(texture->getSpriteAt(16, 16), &topLeft);  // edges included
    EXPECT_EQ(texture->getSpriteAt(40, 10), nullptr);   // its sprite died
    EXPECT_EQ(texture->getSpriteAt(64, 0), nullptr);
    EXPECT_EQ(texture->getSpriteAt(-1, 0), nullptr);
    EXPECT_EQ(texture->getSpriteAt(0, 32), nullptr);
    texture->releaseRef();
}

// One grid case: texture size, border and square cell size, the expected columns and rows, and one
// cell index with its expected position.
struct GridCase {
    int32_t width, height, border, cell;
    int32_t columns, rows;
    int32_t index, cellX, cellY;
};

// For 576 x 288 with 144 cells there are 4 x 2 cells; index 5 is the second cell of the lower row
// at (144, 0), and index 0 is at (0, 144). A 1-pixel border shifts cell 0 to (1, 145). A 100-high
// texture is shorter than a cell and gives 0 rows, so no cell is checked.
TEST_F(SpriteGL, GridsCutTheTextureFromTheTopRowDown) {
    const GridCase cases[] = {
        {576, 288, 0, 144, 4, 2, 5, 144, 0},
        {576, 288, 0, 144, 4, 2, 0, 0, 144},
        {290, 290, 1, 144, 2, 2, 0, 1, 145},
        {300, 100, 0, 144, 2, 0, 0, 0, 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " cell " << c.cell);
        zSpriteGrid* grid = zSpriteGrid::create(makeTexture(c.width, c.height, c.border), c.cell, c.cell);
        ASSERT_NE(grid, nullptr);
        grid->addRef();
        EXPECT_EQ(grid->getColumns(), c.columns);
        EXPECT_EQ(grid->getRows(), c.rows);
        if (c.rows > 0) {
            zSprite* cell = grid->getCell(c.index);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getX(), c.cellX);
            EXPECT_EQ(cell->getY(), c.cellY);
            EXPECT_EQ(cell->getWidth(), c.cell);
            EXPECT_EQ(cell->getTexture(), grid->getTexture());
        }
        grid->releaseRef();
    }
}

// The grid has 8 cells, so -1, 8 and 1 << 30 find nothing. appendRecordPointers adds the cells
// from a start index for a count, clipped to the grid. A count of zero or less adds nothing, and
// so does a start past the last cell, even at the largest int32_t.
TEST_F(SpriteGL, CellsOutsideTheGridAreNone) {
    zSpriteGrid* grid = zSpriteGrid::create(makeTexture(576, 288), 144, 144);
    grid->addRef();
    for (int32_t index : {-1, 8, 1 << 30})
        EXPECT_EQ(grid->getCell(index), nullptr) << index;

    std::vector<zSprite*> frames;
    appendRecordPointers(frames, *grid, 2, 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], grid->getCell(2));
    EXPECT_EQ(frames[2], grid->getCell(4));
    appendRecordPointers(frames, *grid, 6, 0);
    appendRecordPointers(frames, *grid, 6, -4);
    EXPECT_EQ(frames.size(), 3u);
    appendRecordPointers(frames, *grid, 6, 10);  // cells 6 and 7 only
    EXPECT_EQ(frames.size(), 5u);
    appendRecordPointers(frames, *grid, 2147483647, 2);
    EXPECT_EQ(frames.size(), 5u);
    grid->releaseRef();
}

// A cell side of 0 or below, or a null texture, makes create return null, logging a message for
// the cell size. The texture's count stays 1, so a refused create keeps no reference on it.
TEST_F(SpriteGL, GridsRefuseCellsBelowOnePixel) {
    zTexture* texture = makeTexture(64, 64);
    texture->addRef();
    for (int32_t size : {0, -144}) {
        std::string log = testsupport::capturedStderr([&] { EXPECT_EQ(zSpriteGrid::create(texture, size, 16), nullptr); });
        EXPECT_NE(log.find("cell size"), std::string::npos);
    }
    EXPECT_EQ(zSpriteGrid::create(nullptr, 16, 16), nullptr);
    EXPECT_EQ(texture->getRefCount(), 1);
    texture->releaseRef();
}
