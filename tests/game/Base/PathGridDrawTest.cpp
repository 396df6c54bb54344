// Game objects drawn into a path grid: a 20 x 20 cell image whose centre is
// the world origin, one cell per world unit, filled by a real rasteriser
// behind a link standing in for the map layer's.

#include "Game/Base/cCollisionGroups.h"
#include "Game/Base/cPathGridLink.h"
#include "Game/Base/cVorlashObject.h"
#include "image/zImage.h"
#include "image/zImageRasterizer.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// World coordinates −10 to 10 on each axis fall inside the grid: the rasteriser's transform and
// cellAt both shift by half of kCells, so the world origin is cell (10, 10).
constexpr int32_t kCells = 20;
// The grey that addToPathGrid draws when asked to block; the tests pass true for it and false for
// kFree.
constexpr uint8_t kBlocked = 255;
constexpr uint8_t kFree = 0;

// Stands in for the map layer: world shapes rasterised in the cost's grey.
class GridLink : public cPathGridLink {
public:
    // Points come in world coordinates and the rasteriser's transform puts them in cells. Every
    // call needs the rasterizer pointer that SetUp sets.
    void fillPolygon(const zVec2f* points, int32_t count, uint8_t cost) override {
        rasterizer->setColour(zRGBA(cost, cost, cost, 255));
        rasterizer->fillPolygon(points, count);
    }
    void fillCircle(const zVec2f& centre, float radius, uint8_t cost) override {
        rasterizer->setColour(zRGBA(cost, cost, cost, 255));
        rasterizer->fillCircle(centre, radius);
    }

    // Not owned: it points at the fixture's rasteriser for the length of one test.
    zImageRasterizer* rasterizer = nullptr;
};

class PathGridDrawTest : public ::testing::Test {
protected:
    // The order matters: the rasteriser needs the image, and the grid is cleared to kFree before
    // the link is installed. TearDown installs nullptr so the shared link does not keep pointing
    // at this fixture's members after they are destroyed.
    void SetUp() override {
        image.reset(new zImage(kCells, kCells, L_8, 1));
        rasterizer.reset(new zImageRasterizer(image.get()));
        zTransform2f gridTransform;
        gridTransform.translate(kCells * 0.5f, kCells * 0.5f);
        rasterizer->setTransform(gridTransform);
        rasterizer->setColour(zRGBA(kFree, kFree, kFree, 255));
        rasterizer->clear();
        link.rasterizer = rasterizer.get();
        cPathGridLink::install(&link);
    }
    void TearDown() override { cPathGridLink::install(nullptr); }

    // The cell under a world point.
    uint8_t cellAt(float x, float y) const {
        // Truncation picks the cell. For example, world x = -3 gives cell 7 and x = 5.5 gives
        // 15.5, so cell 15. Only the red channel is read, because every colour drawn is grey.
        return image->getPixel((int32_t)(x + kCells * 0.5f), (int32_t)(y + kCells * 0.5f)).r;
    }
    int countBlocked() const {
        int count = 0;
        for (int32_t y = 0; y < kCells; ++y)
            for (int32_t x = 0; x < kCells; ++x)
                count += image->getPixel(x, y).r == kBlocked ? 1 : 0;
        return count;
    }
    // An axis-aligned square with sides 2 × half, centred on the fixture's own origin, with the
    // given tag.
    static zCollisionPoly2* square(float half, int32_t tag = TAG_PLAIN) {
        auto* poly = new zCollisionPoly2();
        poly->setPoints({zVec2f(-half, -half), zVec2f(half, -half), zVec2f(half, half), zVec2f(-half, half)}, true);
        poly->tag = tag;
        return poly;
    }
    // Every call adds another static body to the one fixture object, so each test calls it only
    // once.
    cVorlashObject& objectWith(std::initializer_list<zCollisionFixture2*> shapes) {
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        for (zCollisionFixture2* shape : shapes)
            body->addShape(shape);
        object.addComponent(body);
        return object;
    }

    // The link is the map's: any address stands for the map.
    cMapControl* map = reinterpret_cast<cMapControl*>(&link);
    GridLink link;
    std::unique_ptr<zImage> image;
    std::unique_ptr<zImageRasterizer> rasterizer;
    cVorlashObject object;
};

// The turn of about π/2 radians moves the second square from (−3 + 4, 2) to (−3, 2 + 4). Cell (1,
// 2) stays free only because the offset turned with the object.
TEST_F(PathGridDrawTest, PolygonsAreDrawnUnderTheObjectsAndTheFixturesPlacement) {
    zCollisionPoly2* moved = square(1.0f);
    moved->setOffset(zVec2f(4.0f, 0.0f));
    objectWith({square(1.5f), moved});
    object.setTransform(zVec2f(-3.0f, 2.0f), 1.5707964f);
    object.addToPathGrid(map, true);
    EXPECT_EQ(cellAt(-3.0f, 2.0f), kBlocked);
    // The offset turns with the object: (4, 0) becomes (0, 4).
    EXPECT_EQ(cellAt(-3.0f, 6.0f), kBlocked);
    EXPECT_EQ(cellAt(1.0f, 2.0f), kFree);
    EXPECT_EQ(cellAt(6.0f, -6.0f), kFree);
}

// The notch point (4.5, 4.5) lies inside the L's bounding box but outside the L, so filling the
// bounding box or the outline's hull would block it.
TEST_F(PathGridDrawTest, ConcavePolygonsAreDrawnAsTheirTrianglesAndLeaveTheirNotchFree) {
    auto* ell = new zCollisionPoly2();
    ell->setPoints({zVec2f(0, 0), zVec2f(6, 0), zVec2f(6, 2), zVec2f(2, 2), zVec2f(2, 6), zVec2f(0, 6)}, false);
    ASSERT_FALSE(ell->getTriangles().empty());
    objectWith({ell});
    object.addToPathGrid(map, true);
    EXPECT_EQ(cellAt(5.5f, 1.0f), kBlocked);
    EXPECT_EQ(cellAt(1.0f, 5.5f), kBlocked);
    EXPECT_EQ(cellAt(4.5f, 4.5f), kFree) << "the notch";
}

// All six shapes are drawn in one call. The three tagged polygons and the box sit at the origin,
// so a free origin shows that none of them was drawn.
TEST_F(PathGridDrawTest, GroundOnlyAndNoPlayerMarksAreLeftOutAndCirclesGrowByOne) {
    auto* circle = new zCollisionSphere2(1.0f);
    circle->setOffset(zVec2f(5.0f, 5.0f));
    auto* groundCircle = new zCollisionSphere2(2.0f);
    groundCircle->tag = TAG_GROUND_ONLY;
    groundCircle->setOffset(zVec2f(-5.0f, -5.0f));
    auto* noPlayerCircle = new zCollisionSphere2(1.0f);
    noPlayerCircle->tag = TAG_NO_PLAYER_ZONE;
    noPlayerCircle->setOffset(zVec2f(-5.0f, 5.0f));
    zCollisionPoly2* groundOnly = square(2.0f, TAG_GROUND_ONLY);
    zCollisionPoly2* noPlayer = square(2.0f, TAG_NO_PLAYER_ZONE);
    auto* box = new zCollisionBox2(zVec2f(2.0f, 2.0f));
    objectWith({circle, groundCircle, noPlayerCircle, groundOnly, noPlayer, box});
    object.addToPathGrid(map, true);
    EXPECT_EQ(cellAt(0.0f, 0.0f), kFree) << "tagged polygons and boxes are not drawn";
    EXPECT_EQ(cellAt(-5.0f, -5.0f), kFree) << "a ground-only circle is not drawn";
    EXPECT_EQ(cellAt(-5.0f, 5.0f), kBlocked) << "no-player circles are";
    // Radius 1 drawn as 2: cells two away along an axis are covered.
    EXPECT_EQ(cellAt(5.0f, 5.0f), kBlocked);
    EXPECT_EQ(cellAt(7.0f, 5.0f), kBlocked);
    EXPECT_EQ(cellAt(8.5f, 5.0f), kFree);
}

// The object is not turned, so the sensor square's offset (−6, −6) puts it on the world origin.
TEST_F(PathGridDrawTest, SensorsBlockNothing) {
    auto* circle = new zCollisionSphere2(3.0f);
    circle->setSensor(true);
    zCollisionPoly2* area = square(2.0f);
    area->setSensor(true);
    area->setOffset(zVec2f(-6.0f, -6.0f));
    objectWith({circle, area, square(0.5f)});
    object.setTransform(zVec2f(6.0f, 6.0f), 0.0f);
    object.addToPathGrid(map, true);
    EXPECT_EQ(cellAt(6.0f, 6.0f), kBlocked) << "the solid square";
    EXPECT_EQ(cellAt(8.0f, 6.0f), kFree) << "the sensor circle around it";
    EXPECT_EQ(cellAt(0.0f, 0.0f), kFree) << "the sensor polygon";
}

// Drawing with false paints the same shapes in kFree and brings the count back to zero. The three
// calls that follow (no map, no body, no link installed) must each draw nothing. Re-installing the
// link then restores exactly the first count.
TEST_F(PathGridDrawTest, FreeDrawingClearsAndWithoutBodyMapOrLinkNothingIsDrawn) {
    objectWith({square(1.5f)});
    object.addToPathGrid(map, true);
    const int blocked = countBlocked();
    EXPECT_GT(blocked, 0);
    object.addToPathGrid(map, false);
    EXPECT_EQ(countBlocked(), 0);

    object.addToPathGrid(nullptr, true);
    cVorlashObject bodiless;
    bodiless.addToPathGrid(map, true);
    cPathGridLink::install(nullptr);
    object.addToPathGrid(map, true);
    EXPECT_EQ(countBlocked(), 0);
    cPathGridLink::install(&link);
    object.addToPathGrid(map, true);
    EXPECT_EQ(countBlocked(), blocked);
}

} // namespace
