// The level's ground: tiles and bounds from the ground multi-sprite, the
// collision traced from the 8-bit collision image into fixtures with their
// groups, water and overhangs, invalid outlines, the map control with its
// path grid, the sprite elements and the map's colour image.

#include "game/App/support/LevelTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cInvalidPolygon.h"
#include "Game/Map/cMapControl.h"
#include "core/math/zGeometry.h"
#include "gfx2d/zMultiSprite.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

namespace {

using leveltest::GreyRect;
using leveltest::LevelFixture;
using testsupport::capturedStderr;

// World units per scene pixel: 32 pixels make one unit, so the 640 x 480 ground of these tests
// spans 20 x 15 units.
constexpr float kUnits = 1.0f / 32.0f;

// Builds the text of a level file with a single state "Main"; props go between the scene line and
// the state, so they are scene properties, while each element string sits inside the state and
// must close itself with "end".
std::string scene(const std::string& name, const std::string& elements, const std::string& props = "") {
    return "scene \"" + name + "\"\n" + props + "    state \"Main\"\n" + elements + "    end\nend\n";
}

// A multiSprite named "Ground" that reads the tile list "field/ground.txt" and is placed at the
// given scene pixels; std::to_string writes six decimals, so 320 becomes "320.000000".
std::string ground(float x, float y) {
    return "        multiSprite \"Ground\"\n            file \"field/ground.txt\"\n            pos " +
           std::to_string(x) + " " + std::to_string(y) + "\n        end\n";
}

// The same scale is written on both axes; callers pass 1 for the colour image and keep the default
// 32 for collision images.
std::string surface(const std::string& name, const std::string& file, float scale = 32.0f) {
    return "        surface \"" + name + "\"\n            file \"" + file + "\"\n            scale " +
           std::to_string(scale) + " " + std::to_string(scale) + "\n        end\n";
}

// Keeps only the polygon fixtures of the ground's body, in the body's shape order, which the
// traced-order checks rely on; gives an empty list when the loader has no ground or the ground has
// no body.
std::vector<zCollisionPoly2*> groundPolygons(const cLevelLoader& loader) {
    std::vector<zCollisionPoly2*> polygons;
    if (!loader.getGround() || !loader.getGround()->getBody())
        return polygons;
    for (zCollisionFixture2* shape : loader.getGround()->getBody()->getShapes())
        if (auto* polygon = dynamic_cast<zCollisionPoly2*>(shape))
            polygons.push_back(polygon);
    return polygons;
}

// The ground tiles: objects whose sprite renderable is drawn on the tile layer.
std::vector<zWorld2Obj*> tilesOf(zWorld2Layer& layer) {
    std::vector<zWorld2Obj*> tiles;
    layer.forEachObject([&](zWorld2Obj* object) {
        // A tile has exactly one renderable, a sprite on sort layer 63; decorations use layer 17,
        // so they are never counted here.
        if (object->getRenderables().size() == 1 && object->getRenderables()[0]->getSortLayer() == 63 &&
            dynamic_cast<zRenderableSprite*>(object->getRenderables()[0]))
            tiles.push_back(object);
    });
    return tiles;
}

// Each edge is checked on its own with float tolerance and labelled, so a failure names the box
// and the edge.
void expectBox(const zAABB2f& box, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_FLOAT_EQ(box.minX, x0) << what;
    EXPECT_FLOAT_EQ(box.minY, y0) << what;
    EXPECT_FLOAT_EQ(box.maxX, x1) << what;
    EXPECT_FLOAT_EQ(box.maxY, y1) << what;
}

// Before each test a 2 x 2 grid of 320 x 240 tiles is written for the ground, which gives a 640 x
// 480 ground; this is skipped if the base set-up already failed fatally.
class LevelGroundTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        if (!HasFatalFailure())
            writeTiles("res/levels/field/ground", 320, 240, 2, 2);
    }
};

// The ground's position is its centre: pixels (320, 160) are units (10, 5), and 20 x 15 units
// around it give x 0..20 and y 5 - 7.5 = -2.5 to 5 + 7.5 = 12.5.
TEST_F(LevelGroundTest, TilesStandOnTheGroundAndSetTheBounds) {
    writeLevels(scene("Field", ground(320, 160)));
    load("Field");
    expectBox(gLevelBounds, 0.0f, -2.5f, 20.0f, 12.5f, "640 x 480 pixels at (10, 5)");
    expectBox(layer->getBoundsRect(), 0.0f, -2.5f, 20.0f, 12.5f, "the layer's bounds");

    const std::vector<zWorld2Obj*> tiles = tilesOf(*layer);
    ASSERT_EQ(tiles.size(), 4u);
    const zMultiSprite& grid = *loader->getGroundImage();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const zWorld2Obj& tile = *tiles[i];
        auto* sprite = static_cast<const zRenderableSprite*>(tile.getRenderables()[0]);
        // Tiles never activate; decorations keep the default mode instead.
        EXPECT_EQ(tile.getActivationMode(), zWorld2Obj::ACTIVATION_NEVER);
        EXPECT_EQ(sprite->getSprite(), grid.getTiles()[i]) << "in the grid's order";
        EXPECT_EQ(sprite->getBlendMode(), 0);
        EXPECT_EQ(sprite->getScale(), zVec2f(kUnits, kUnits));
        // The local rect is half a tile in pixels, and the sprite's kUnits scale turns it into
        // world size.
        expectBox(sprite->getLocalRect(), -160, -120, 160, 120, "tile " + std::to_string(i));
        // Each tile sits at the ground's centre plus its grid offset, with the offset scaled from
        // pixels to units.
        EXPECT_EQ(tile.getPosition(), zVec2f(10, 5) + grid.getOffsets()[i] * kUnits);
    }
    // The first offset is (-160, -120) pixels, which is (-5, -3.75) units, so (10, 5) becomes (5,
    // 1.25).
    EXPECT_EQ(tiles[0]->getPosition(), zVec2f(5, 1.25f)) << "the first tile is the top-left one";
}

// The rectangle's pos is its centre: (64, 32) pixels is (2, 1) units and its size is 10 x 5 units,
// giving x -3..7 and y -1.5..3.5; "Other" is ignored.
TEST_F(LevelGroundTest, TheFirstRectangleReplacesTheBounds) {
    const std::string rectangles = "        rectangle \"Play\"\n            pos 64 32\n            size 320 160\n"
                                   "        end\n        rectangle \"Other\"\n            size 3200 3200\n        end\n";
    writeLevels(scene("Field", ground(320, 160) + rectangles));
    load("Field");
    expectBox(gLevelBounds, -3.0f, -1.5f, 7.0f, 3.5f, "the first rectangle");
    expectBox(layer->getBoundsRect(), -3.0f, -1.5f, 7.0f, 3.5f, "the layer's bounds");
}

TEST_F(LevelGroundTest, ABlockOfTheCollisionImageBecomesOneSolidFixtureAroundIt) {
    // Value 0 in columns 6..9 and image rows 5..8 of 16 x 16, one pixel per
    // world unit, row r at world y = 8 - r: x from -2.5 to 1.5, y from -0.5 to 3.5.
    writeGrey("res/levels/field/collision.png", 16, 16, 1, {{6, 5, 4, 4, 0}});
    writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/collision.png")));
    // Stderr is captured only to prove that no warning box is shown for a valid 8-bit image.
    const std::string shown = capturedStderr([&] { load("Field"); });
    EXPECT_EQ(shown.find("Load Level Warning"), std::string::npos) << shown;

    const std::vector<zCollisionPoly2*> polygons = groundPolygons(*loader);
    ASSERT_EQ(polygons.size(), 1u);
    const zCollisionPoly2& solid = *polygons[0];
    // These are the material values every solid traced fixture gets: group, friction, restitution,
    // density and no sensor.
    EXPECT_TRUE(solid.isValid());
    EXPECT_EQ(solid.getGroup(), GROUP_LEVEL_COLLISION);
    EXPECT_FLOAT_EQ(solid.friction, 0.2f);
    EXPECT_FLOAT_EQ(solid.getRestitution(), 0.2f);
    EXPECT_FLOAT_EQ(solid.density, 1.0f);
    EXPECT_FALSE(solid.isSensor());
    zAABB2f box;
    box.setFromPoints(solid.getPoints());
    expectBox(box, -2.5f, -0.5f, 1.5f, 3.5f, "around the block");

    // A ray along y = 1.5 stops at the block's traced left edge.
    zPhysicsRayCast2 ray;
    ray.physics = layer->getPhysics();
    // A ray in a ground unit's group must be stopped by a level-collision fixture.
    ray.group = GROUP_GROUND_TEAM0;
    // The ray runs from x -7 to 7 at y 1.5, which lies inside the block's height of -0.5..3.5, so
    // the first hit is the left edge.
    ASSERT_TRUE(ray.castExcluding(zVec2f(-7.0f, 1.5f), zVec2f(7.0f, 1.5f)));
    EXPECT_EQ(ray.hitShape, &solid);
    EXPECT_NEAR(ray.hitPoint.x, -2.5f, 1e-4f);
}

TEST_F(LevelGroundTest, ACollisionImageOfMoreThanOneBytePerPixelGivesNoFixturesAndOneWarning) {
    // A colour picture, which the warning below names as not 8-bit.
    writePicture("res/levels/field/collision.png", 16, 16);
    writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/collision.png")));
    const std::string shown = capturedStderr([&] { load("Field"); });
    EXPECT_TRUE(groundPolygons(*loader).empty());
    // The "(1)" is the repeat count printed after each warning in the box.
    EXPECT_NE(shown.find("[Load Level Warning]\nMapCollision image is not 8-bit for level [Field] (1)\n"),
              std::string::npos)
        << shown;

    // A missing picture is logged by the scene's reader, which gives the
    // surface a colour placeholder: no fixtures and the same warning.
    layer->clear();
    writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/absent.png")));
    // The reader's own "WARNING: Missing" line is counted through the log, apart from the loader's
    // warning box on stderr.
    testsupport::LogCapture log;
    const std::string missing = capturedStderr([&] { load("Field"); });
    EXPECT_TRUE(groundPolygons(*loader).empty());
    EXPECT_NE(missing.find("MapCollision image is not 8-bit for level [Field] (1)"), std::string::npos) << missing;
    EXPECT_EQ(log.countStartingWith("WARNING: Missing"), 1);
}

TEST_F(LevelGroundTest, EachTracedValueHasItsGroupAndItsWaterOrOverhang) {
    // Blocks of the values 4, 2, 3 and 0 from left to right.
    writeGrey("res/levels/field/collision.png", 26, 8, 1,
              {{2, 2, 3, 3, 4}, {8, 2, 3, 3, 2}, {14, 2, 3, 3, 3}, {20, 2, 3, 3, 0}});
    writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/collision.png")));
    load("Field");

    const std::vector<zCollisionPoly2*> polygons = groundPolygons(*loader);
    // Each block of a traced value gives exactly one polygon.
    ASSERT_EQ(polygons.size(), 4u);
    // Traced in the order 0, 3, 2, 4.
    const int32_t groups[] = {GROUP_LEVEL_COLLISION, GROUP_HALF_HEIGHT, GROUP_HALF_HEIGHT, GROUP_STRUCTURE};
    // Column c's left edge lies at c - width/2 - 0.5, as in the 16-wide image above; for example
    // the value-0 block, columns 20..22 of 26, spans 6.5..9.5, so its centre is 8.
    const float centresX[] = {8.0f, 2.0f, -4.0f, -10.0f};
    for (size_t i = 0; i < polygons.size(); ++i) {
        EXPECT_EQ(polygons[i]->getGroup(), groups[i]) << i;
        zAABB2f box;
        box.setFromPoints(polygons[i]->getPoints());
        EXPECT_FLOAT_EQ((box.minX + box.maxX) * 0.5f, centresX[i]) << i;
    }
    // Only the value-2 block is water, and its outline is passed on unchanged.
    ASSERT_EQ(parts.waterPolygons.size(), 1u);
    EXPECT_EQ(parts.waterPolygons[0], polygons[2]->getPoints());
    // Two overhang entries are recorded: one with flag 1 and length 0, and one with flag 0 and the
    // default length 1 that carries the raised value-4 outline.
    ASSERT_EQ(parts.overhangs.size(), 2u);
    EXPECT_EQ(parts.overhangs[0].flag, 1);
    EXPECT_FLOAT_EQ(parts.overhangs[0].length, 0.0f);
    EXPECT_EQ(parts.overhangs[1].flag, 0);
    EXPECT_FLOAT_EQ(parts.overhangs[1].length, 1.0f);
    EXPECT_EQ(parts.overhangs[1].points, polygons[3]->getPoints());
}

TEST_F(LevelGroundTest, TheLevelPropertiesSetTheOverhangAndTheToleranceOnlyTogether) {
    // A raised block with a notch one pixel deep in its top edge.
    writeGrey("res/levels/field/collision.png", 16, 16, 1, {{3, 3, 10, 10, 4}, {7, 3, 2, 1, 1}});
    // Each case gives the scene properties, the overhang length expected for the raised block, and
    // whether its notch survives the tracing.
    struct Case {
        const char* props;
        float overhang;
        bool notchKept;
    } cases[] = {
        {"", 1.0f, true},
        {"    prop float \"Overhang-Length\" 64\n", 1.0f, true},
        {"    prop float \"Collision-Tollerance\" 64\n", 1.0f, true},
        {"    prop float \"Overhang-Length\" 64\n    prop float \"Collision-Tollerance\" 64\n", 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        // parts keeps overhangs across loads, so they are cleared before each case.
        parts.overhangs.clear();
        writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/collision.png"), c.props));
        load("Field");
        // Both 64s are scene pixels, which is 2 units; only the case that sets both properties
        // changes the length from 1 to 2.
        ASSERT_EQ(parts.overhangs.size(), 2u);
        EXPECT_FLOAT_EQ(parts.overhangs[1].length, c.overhang);
        // The notch's corners stay within the default tolerance and go within 2 units.
        const std::vector<zVec2f>& points = parts.overhangs[1].points;
        // More than 8 outline points means the notch's corners were kept.
        EXPECT_EQ(points.size() > 8, c.notchKept) << points.size() << " points";
        layer->clear();
    }
}

TEST_F(LevelGroundTest, AnOutlineThatCannotBeAFixtureIsShownOrLoggedBySize) {
    writeLevels(scene("Field", ground(0, 0)));
    load("Field");
    // Objects counted after the load, so any object added by buildCollisionPolygon shows up
    // against this number.
    const size_t objectsBefore = (size_t)layer->getObjectCount();

    // Points on one line cannot be cut into triangles.
    testsupport::LogCapture log;
    // Three collinear points only 0.4 units across are logged as a small invalid outline: no load
    // warning and no object.
    loader->buildCollisionPolygon({zVec2f(0, 0), zVec2f(0.2f, 0.2f), zVec2f(0.4f, 0.4f)}, 0, 1.0f);
    EXPECT_EQ(log.countStartingWith("Invalid (small) collision polygon generated for level [Field]"), 1);
    EXPECT_TRUE(loader->getWarnings().empty());
    EXPECT_EQ((size_t)layer->getObjectCount(), objectsBefore);

    // The same kind of collinear outline, but 4 units across, becomes a load warning and a shown
    // object.
    const std::vector<zVec2f> large = {zVec2f(0, 0), zVec2f(2, 2), zVec2f(4, 4)};
    loader->buildCollisionPolygon(large, 0, 1.0f);
    loader->buildCollisionPolygon(large, 3, 1.0f);
    ASSERT_EQ(loader->getWarnings().size(), 1u);
    EXPECT_EQ(toNarrow(loader->getWarnings()[0].text), "Invalid collision polygons generated for level [Field]");
    // repeats 1 means the second outline added the same text again, even with group 3, and the box
    // would print it as "(2)".
    EXPECT_EQ(loader->getWarnings()[0].repeats, 1);
    EXPECT_TRUE(groundPolygons(*loader).empty()) << "no fixture is kept";

    std::vector<cInvalidPolygon*> shown;
    // Each invalid outline is drawn as a cInvalidPolygon on a cVorlashObject at the origin, red
    // and with the points exactly as given.
    layer->forEachObject([&](zWorld2Obj* object) {
        for (zRenderable2* renderable : object->getRenderables())
            if (auto* invalid = dynamic_cast<cInvalidPolygon*>(renderable)) {
                EXPECT_TRUE(object->isKindOf(cVorlashObject::getStaticClass()));
                EXPECT_EQ(object->getPosition(), zVec2f(0, 0));
                shown.push_back(invalid);
            }
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getPoints(), large);
    EXPECT_EQ(shown[0]->getColour(), zRGBA(255, 0, 0, 255));
    // Invalid outlines record no water and no overhang, not even the one built with group 3.
    EXPECT_TRUE(parts.overhangs.empty() && parts.waterPolygons.empty());
}

TEST_F(LevelGroundTest, TheMapControlGetsTheLevelItsGroundAndItsBlockers) {
    // 20 x 15 cells; a solid block from x -7.5 to -3.5 and y 1 to 5 (image row r at world y = 7.5 - r).
    writeGrey("res/levels/field/collision.png", 20, 15, 1, {{3, 3, 4, 4, 0}});
    // Each case gives the scene properties and the expected shadow colour and title; without
    // properties these are opaque white and an empty title.
    struct Case {
        const char* props;
        zRGBA shadow;
        const char* title;
    } cases[] = {{"", zRGBA(255, 255, 255, 255), ""},
                 {"    prop colour \"Shadow Color\" #204060c0\n    prop string \"Level Title\" \"Open Field\"\n",
                  zRGBA(32, 64, 96, 192), "Open Field"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        writeLevels(scene("Field", ground(0, 0) + surface("MapCollision", "field/collision.png"), c.props));
        // A blocker on the stack with a static 2 x 2 square body centred at (5.5, -4.5); it is
        // handed over through parts.blockers for this load only.
        cVorlashObject blocker;
        blocker.setPosition(zVec2f(5.5f, -4.5f));
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionPoly2({zVec2f(-1, -1), zVec2f(1, -1), zVec2f(1, 1), zVec2f(-1, 1)}));
        blocker.addComponent(body);
        parts.blockers = {&blocker};
        load("Field");
        // The list is emptied right after the load so it does not keep pointing at this
        // iteration's stack object.
        parts.blockers.clear();

        cMapControl* map = loader->getMapControl();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(gMapControl, map);
        EXPECT_EQ(layer->getObjectByName(u"MapControl"), map);
        // The size in pixels comes from the 640 x 480 ground.
        EXPECT_EQ(map->getWidthPixels(), 640);
        EXPECT_EQ(map->getHeightPixels(), 480);
        EXPECT_EQ(toNarrow(map->getLevelName()), "Field");
        EXPECT_EQ(map->getShadowColour(), c.shadow);
        EXPECT_EQ(toNarrow(map->getLevelTitle()), c.title);

        // The level is open ground but for the traced block and the blocker.
        EXPECT_FALSE(map->isWalkable(zVec2f(-4.5f, 2.0f))) << "inside the block";
        EXPECT_FALSE(map->isWalkable(zVec2f(5.5f, -4.5f))) << "under the blocker";
        EXPECT_TRUE(map->isWalkable(zVec2f(0.5f, 0.5f)));
        EXPECT_TRUE(map->isWalkable(zVec2f(6.5f, 4.5f)));
        std::vector<zVec2f> path;
        // Start and end are both on open ground, so a path is found only if the grid's cells are
        // linked.
        map->findPath(zVec2f(-6.5f, -2.5f), zVec2f(7.5f, -5.5f), path);
        EXPECT_FALSE(path.empty()) << "the cells know their neighbours";
        layer->clear();
    }
}

TEST_F(LevelGroundTest, SpriteElementsGiveTheMapPicturesAndDecorations) {
    writePicture("res/levels/field/mini.png", 32, 24);
    writePicture("res/levels/field/loading.png", 40, 20);
    writePicture("res/levels/field/flowers.png", 16, 8);
    writePicture("res/levels/field/colours.png", 32, 12);
    const std::string sprites = R"(
        sprite "MiniMap"
            sprite "field/mini.png"
        end
        sprite "LOADINGSPRITE"
            sprite "field/loading.png"
        end
        sprite "Flowers"
            pos 64 -32
            rotation 90
            scale 2 3
            colour #ff804080
            sprite "field/flowers.png"
        end
)";
    // The colour image is given a scale of 1.
    writeLevels(scene("Field", ground(0, 0) + sprites + surface("MapColors", "field/colours.png", 1.0f)));
    load("Field");
    cMapControl* map = loader->getMapControl();
    ASSERT_NE(map, nullptr);
    // The sprites are looked up in the scene's first state to compare pointers with what the map
    // control holds.
    const cGlaSceneState& state = *loader->getScene()->getStates()[0];
    ASSERT_NE(map->getMinimapSprite(), nullptr);
    EXPECT_EQ(map->getMinimapSprite(), state.findSprite(u"MiniMap")->getSprite()) << "names ignore case";
    ASSERT_NE(map->getLoadingSprite(), nullptr);
    EXPECT_EQ(map->getLoadingSprite(), state.findSprite(u"LOADINGSPRITE")->getSprite());

    // The colour image samples the 20 x 15-unit level.
    ASSERT_NE(map->getMapColourImage(), nullptr);
    EXPECT_EQ(map->getMapColourImage(), state.findSurface(u"MapColors")->image);
    // The scale is image pixels per level unit: 32 / 20 = 1.6 across and 12 / 15 = 0.8 down.
    EXPECT_FLOAT_EQ(map->getMapColourScaleX(), 32.0f / 20.0f);
    EXPECT_FLOAT_EQ(map->getMapColourScaleY(), 12.0f / 15.0f);

    std::vector<zWorld2Obj*> decorations;
    // Decorations are single-renderable objects on sort layer 17.
    layer->forEachObject([&](zWorld2Obj* object) {
        if (object->getRenderables().size() == 1 && object->getRenderables()[0]->getSortLayer() == 17)
            decorations.push_back(object);
    });
    ASSERT_EQ(decorations.size(), 1u) << "the map pictures are no decorations";
    const cGlaElementSprite& flowers = *state.findSprite(u"Flowers");
    const zWorld2Obj& decoration = *decorations[0];
    auto* sprite = static_cast<const zRenderableSprite*>(decoration.getRenderables()[0]);
    // pos (64, -32) pixels becomes (2, -1) units.
    EXPECT_EQ(decoration.getPosition(), zVec2f(2, -1));
    // The rotation is in degrees and is turned into radians with its sign flipped, so 90 gives
    // about -1.5708.
    EXPECT_FLOAT_EQ(decoration.getAngle(), -flowers.rotation.valueAt(0) * 0.017453293f);
    EXPECT_NEAR(std::fabs(decoration.getAngle()), 1.5707964f, 1e-5f);
    // A decoration keeps the activation mode of a new object, unlike tiles, which never activate.
    EXPECT_EQ(decoration.getActivationMode(), zWorld2Obj().getActivationMode());
    EXPECT_EQ(sprite->getSprite(), flowers.getSprite());
    // The element's scale (2, 3) is multiplied by the pixel-to-unit factor.
    EXPECT_EQ(sprite->getScale(), zVec2f(2 * kUnits, 3 * kUnits));
    // #ff804080 is read as red, green, blue and alpha: 255, 128, 64, 128.
    EXPECT_EQ(sprite->getColour(), zRGBA(255, 128, 64, 128));
    // The local rect is half the 16 x 8 picture on each side of the centre.
    expectBox(sprite->getLocalRect(), -8, -4, 8, 4, "half the sprite's size");
}

TEST_F(LevelGroundTest, WithoutGroundTilesTheMapStepsLeaveEveryMapControlAlone) {
    writePicture("res/levels/field/mini.png", 32, 24);
    writePicture("res/levels/field/colours.png", 32, 12);
    const std::string elements = "        sprite \"minimap\"\n            sprite \"field/mini.png\"\n        end\n" +
                                 surface("MapColors", "field/colours.png", 1.0f);
    // The two ways a level can lack ground tiles: no multiSprite element at all, or one whose tile
    // list file does not exist.
    struct Case {
        std::string groundElement;
        const char* warning;
    } cases[] = {
        {"", "[Load Level Warning]\nCan't find multisprite object for level [Bare] (1)\n"},
        {"        multiSprite \"Ground\"\n            file \"field/absent.txt\"\n        end\n",
         "[Load Level Warning]\nCan't find multisprite images for level [Bare] (1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        writeLevels(scene("Bare", c.groundElement + elements));
        // Making a map control sets gMapControl to it, so this object stands for a map control
        // left from before the load.
        cMapControl earlier(640, 480);
        testsupport::LogCapture log;
        const std::string shown = capturedStderr([&] { load("Bare"); });
        EXPECT_NE(shown.find(c.warning), std::string::npos) << shown;
        EXPECT_EQ(loader->getGroundImage(), nullptr);
        EXPECT_EQ(loader->getMapControl(), nullptr);
        EXPECT_EQ(gMapControl, &earlier) << "the loader leaves a map control it did not make alone";
        EXPECT_EQ(layer->getObjectByName(u"MapControl"), nullptr);
        // The minimap and colour-image steps do not write into a map control the loader did not
        // make.
        EXPECT_EQ(earlier.getMinimapSprite(), nullptr);
        EXPECT_EQ(earlier.getMapColourImage(), nullptr);
        EXPECT_TRUE(tilesOf(*layer).empty());
        EXPECT_NE(loader->getGround(), nullptr) << "the ground object is made all the same";
        // The level camera is still added when the ground is missing.
        EXPECT_EQ(layer->getCameras().size(), 1u);
        layer->clear();
    }
}

} // namespace
