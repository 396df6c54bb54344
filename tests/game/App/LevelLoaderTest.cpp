// The level loader's frame: the scene or its fallback, the warnings shown in
// one box at the end, the level camera, the order of the build steps, named
// paths and the reset of the drop counters.

#include "game/App/support/LevelTestSupport.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "platform/zPlatform.h"
#include "support/CapturedStderr.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"

namespace {

using leveltest::LevelFixture;
using testsupport::capturedStderr;
using testsupport::occurrences;

// Empty templates that the scenes' elements name; "Player - Start" is added only by the test that
// needs it.
const char* const kTemplates = R"(
template "Vehicle"
end
template "Segmented Structure"
end
template "Zone - Water"
end
)";

// A scene whose first state holds a 640 x 480 ground at the origin and the given elements.
std::string groundScene(const std::string& name, const std::string& elements = "") {
    // The ground has no pos, so it lies at the origin.
    return "scene \"" + name + "\"\n    state \"Main\"\n"
           "        multiSprite \"Ground\"\n            file \"field/ground.txt\"\n        end\n" +
           elements + "    end\nend\n";
}

class LevelLoaderTest : public LevelFixture {
protected:
    // The same 2 x 2 grid of 320 x 240 tiles is written as for the ground tests.
    void SetUp() override {
        LevelFixture::SetUp();
        if (!HasFatalFailure())
            writeTiles("res/levels/field/ground", 320, 240, 2, 2);
    }
};

TEST_F(LevelLoaderTest, ALevelTheFileLacksLoadsTheFallbackOfTheSameFile) {
    writeLevels(std::string(kTemplates) + groundScene("Field") + groundScene("Level-02"));
    // "Nowhere" is not in the file, so the scene named "Level-02" from the same file is loaded
    // instead.
    load("Nowhere");
    ASSERT_NE(loader->getScene(), nullptr);
    EXPECT_EQ(toNarrow(loader->getScene()->getName()), "Level-02");
    EXPECT_NE(loader->getGroundImage(), nullptr);
    EXPECT_NE(loader->getGround(), nullptr);
    // 0.03125 is 1/32: 32 scene pixels to one world unit.
    EXPECT_FLOAT_EQ(loader->getLevelSet()->getScale(), 0.03125f) << "scene pixels to world units";

    layer->clear();
    load("Field");
    EXPECT_EQ(toNarrow(loader->getScene()->getName()), "Field") << "a level the file holds is itself";
}

TEST_F(LevelLoaderTest, AFileWithNeitherSceneBuildsAndShowsNothing) {
    // One file lacks both the requested level and "Level-02"; the other cannot be read as a scene
    // file at all.
    for (const std::string& source : {std::string(kTemplates) + groundScene("Field"), std::string("not a scene file")}) {
        // The unreadable source is written as raw bytes instead of through writeLevels.
        if (source.compare(0, 3, "not") == 0)
            writeBytes(kLevelsFile, std::vector<uint8_t>(source.begin(), source.end()));
        else
            writeLevels(source);
        // Non-zero bounds are set first, so zero afterwards shows that making the loader reset
        // them.
        gLevelBounds = zAABB2f(1.0f, 2.0f, 3.0f, 4.0f);
        const std::string shown = capturedStderr([&] { load("Nowhere"); });
        EXPECT_EQ(shown.find("Load Level Warning"), std::string::npos);
        EXPECT_EQ(loader->getLevelSet(), nullptr);
        EXPECT_EQ(loader->getScene(), nullptr);
        EXPECT_EQ(layer->getObjectCount(), 0);
        EXPECT_TRUE(parts.calls.empty());
        EXPECT_FLOAT_EQ(gLevelBounds.maxY, 0.0f) << "made loaders zero the bounds";
    }
}

TEST_F(LevelLoaderTest, ASceneWithoutStatesGetsOnlyItsCamera) {
    writeLevels("scene \"Empty\"\nend\n");
    const std::string shown = capturedStderr([&] { load("Empty"); });
    ASSERT_NE(loader->getScene(), nullptr);
    EXPECT_EQ(shown.find("Load Level Warning"), std::string::npos);
    // Without states only the fragments step runs; no ground is built and the layer holds one
    // object.
    EXPECT_EQ(parts.calls, std::vector<std::string>{"fragments"});
    EXPECT_EQ(loader->getGround(), nullptr);
    EXPECT_EQ(layer->getObjectCount(), 1);
    EXPECT_EQ(layer->getCameras().size(), 1u);
}

TEST_F(LevelLoaderTest, WarningsAreShownOnceInOneBoxWithTheirCounts) {
    writeLevels(std::string(kTemplates) +
                groundScene("Field", "        gameObj \"Tank\"\n            template \"Vehicle\"\n        end\n"));
    // The spawn hook adds warnings while the level is being built; A is added twice and B once.
    parts.onSpawn = [](cLevelLoader& building, cGlaElementGameObj&) {
        building.addWarning(u"A");
        building.addWarning(u"B");
        building.addWarning(u"A");
    };
    const std::string shown = capturedStderr([&] { load("Field"); });
    EXPECT_EQ(occurrences(shown, "[Load Level Warning]"), 1) << shown;
    // Warnings print in the order they were first added, each with how many times it was added.
    EXPECT_NE(shown.find("[Load Level Warning]\nA (2)\nB (1)\n"), std::string::npos) << shown;
    EXPECT_TRUE(loader->getWarnings().empty()) << "the list is emptied once shown";

    // Without warnings no box.
    parts.onSpawn = nullptr;
    // With the hook gone, the same level shows no box.
    EXPECT_EQ(capturedStderr([&] { load("Field"); }).find("Load Level Warning"), std::string::npos);
}

TEST_F(LevelLoaderTest, AWallThatCannotBeBuiltIsALoadWarning) {
    const std::string walls = R"(
        path "Wall A"
            template "Segmented Structure"
            point 0 0
            point 64 0
        end
        path "Wall B"
            template "Segmented Structure"
            point 0 0
            point 64 0
        end
)";
    writeLevels(std::string(kTemplates) + groundScene("Field", walls));
    // With segmentWarning set, parts reports this text for each segmented structure; two walls
    // give "(2)".
    parts.segmentWarning = u"Can't build segmented structure [Wall] of type [5]";
    const std::string shown = capturedStderr([&] { load("Field"); });
    EXPECT_NE(shown.find("[Load Level Warning]\nCan't build segmented structure [Wall] of type [5] (2)\n"),
              std::string::npos)
        << shown;
}

// Only the first player start of a level is placed; the others are left out
// with one warning that counts them, and the other objects are all placed.
TEST_F(LevelLoaderTest, OnlyTheFirstPlayerStartIsPlacedAndTheOthersAreOneWarning) {
    std::string elements;
    // Names that start with 'S' get the "Player - Start" template and the rest get "Vehicle".
    for (const char* name : {"Start A", "Tank", "Start B", "Start C"})
        elements += std::string("        gameObj \"") + name + "\"\n            template \"" +
                    (name[0] == 'S' ? "Player - Start" : "Vehicle") + "\"\n        end\n";
    writeLevels(std::string(kTemplates) + "template \"Player - Start\"\nend\n" + groundScene("Field", elements));
    const std::string shown = capturedStderr([&] { load("Field"); });
    // Start B and Start C are never spawned, while Tank, placed after the first start, still is.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"fragments", "spawn Start A", "spawn Tank"}));
    EXPECT_EQ(occurrences(shown, "[Load Level Warning]"), 1) << shown;
    EXPECT_EQ(occurrences(shown, "player start"), 1) << shown;
    // "(2)" matches the two starts that were left out.
    EXPECT_NE(shown.find("More than one player start in level [Field]; only the first is used (2)\n"),
              std::string::npos)
        << shown;
}

TEST_F(LevelLoaderTest, AddWarningCountsRepeatsOfExactlyTheSameText) {
    // This loader is only made, with no load, so only addWarning is exercised.
    cLevelLoader made(parts);
    // The texts differ by case and by a trailing space; only the exact repeat of "Can't" is
    // merged.
    for (const char16_t* text : {u"Can't", u"can't", u"Can't", u"Can't "})
        made.addWarning(text);
    ASSERT_EQ(made.getWarnings().size(), 3u);
    // repeats counts additions after the first, so two "Can't" give 1 and the single entries give
    // 0.
    EXPECT_EQ(made.getWarnings()[0].repeats, 1);
    EXPECT_EQ(made.getWarnings()[1].repeats, 0);
    EXPECT_EQ(made.getWarnings()[2].repeats, 0);
}

TEST_F(LevelLoaderTest, AMakingLoaderLeavesTheMapControlThatLivesAsTheLevelsMap) {
    // Making a cMapControl sets gMapControl to it.
    cMapControl map(320, 320);
    ASSERT_EQ(gMapControl, &map);
    cLevelLoader made(parts);
    EXPECT_EQ(gMapControl, &map) << "the map control owns the global; the loader does not clear it";
}

TEST_F(LevelLoaderTest, TheCameraZoomFollowsTheDeviceAndTheScreen) {
    struct Case {
        int32_t family;
        int32_t screenHeight;
        bool hiRes;
        float zoom;
    } cases[] = {
        {zPlatform::FAMILY_DESKTOP, 768, false, 32.0f}, {zPlatform::FAMILY_DESKTOP, 900, false, 37.5f},
        {zPlatform::FAMILY_DESKTOP, 1080, false, 45.0f}, {zPlatform::FAMILY_DESKTOP, 900, true, 37.5f},
        {2, 1080, true, 64.0f}, {2, 1080, false, 32.0f}, {3, 900, true, 64.0f}, {zPlatform::FAMILY_UNKNOWN, 768, false, 32.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cLevelLoader::levelCameraZoom(c.family, c.screenHeight, c.hiRes), c.zoom)
            << "family " << c.family << " height " << c.screenHeight << " hiRes " << c.hiRes;
}

TEST_F(LevelLoaderTest, TheLevelCameraCoversTheScreenWithoutClearingIt) {
    writeLevels(std::string(kTemplates) + groundScene("Field"));
    load("Field");
    ASSERT_EQ(layer->getCameras().size(), 1u);
    const zWorld2Camera& camera = *layer->getCameras().front();
    // The camera's zoom uses the running platform's family and screen height, with hiRes false.
    EXPECT_FLOAT_EQ(camera.getZoom(), cLevelLoader::levelCameraZoom(m_platform->getDeviceFamily(),
                                                                    m_engine->getScreenHeight(), false));
    // The normalised viewport spans the whole screen, from (0, 0) to (1, 1).
    const zAABB2f& viewport = camera.getNormalisedViewport();
    EXPECT_EQ(zVec2f(viewport.minX, viewport.minY), zVec2f(0, 0));
    EXPECT_EQ(zVec2f(viewport.maxX, viewport.maxY), zVec2f(1, 1));
    EXPECT_FALSE(camera.isClearEnabled());
    auto* renderer = dynamic_cast<zWorld2CameraRendererDefault*>(camera.getRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->hasDebugRows()) << "the light sliders";
}

TEST_F(LevelLoaderTest, StepsRunInTheirOrderOverTheWholeLevel) {
    // The collision image holds a value-2 block and a value-4 block, which give the water and
    // overhang steps below.
    writeGrey("res/levels/field/collision.png", 20, 15, 1, {{3, 3, 3, 3, 2}, {12, 3, 3, 3, 4}});
    const std::string elements = R"(
        surface "MapCollision"
            file "field/collision.png"
            scale 32 32
        end
        zone "Pond"
            template "Zone - Water"
            point 0 0
            point 32 0
            point 32 32
        end
        gameObj "Tank"
            template "Vehicle"
        end
        path "Wall"
            template "Segmented Structure"
            point 0 0
            point 64 0
        end
        path "Route"
            flag1 true
            pos 32 64
            point 0 0
            point 64 0
            point 64 96
        end
)";
    writeLevels(std::string(kTemplates) + groundScene("Field", elements));
    // parts is asked to make a fragment manager, which is then looked for on the layer as
    // "Fragments".
    parts.makeFragmentManager = true;
    bool pathSeen = false;
    // 99 is a sentinel: if the spawn hook never ran, the check against 0 fails.
    size_t groundShapesAtSpawn = 99;
    parts.onSpawn = [&](cLevelLoader& building, cGlaElementGameObj&) {
        pathSeen = dynamic_cast<cPathObject*>(building.getLayer()->getObjectByName(u"Route")) != nullptr;
        groundShapesAtSpawn = building.getGround()->getBody()->getShapes().size();
    };
    load("Field");

    // Order of steps: fragments, segmented structures, object spawns, water zones, traced water,
    // then overhangs.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"fragments", "segments Wall", "spawn Tank", "water zone Pond",
                                                     "water", "overhang 1", "overhang 0"}));
    EXPECT_TRUE(pathSeen) << "paths exist before objects are placed";
    EXPECT_EQ(groundShapesAtSpawn, 0u) << "no zone and no traced outline before objects are placed";
    EXPECT_NE(layer->getObjectByName(u"Fragments"), nullptr) << "the debris manager joins the layer";

    auto* route = dynamic_cast<cPathObject*>(layer->getObjectByName(u"Route"));
    ASSERT_NE(route, nullptr);
    // The route element sets flag1 true, and the path object is closed.
    EXPECT_TRUE(route->isClosed());
    ASSERT_EQ(route->getPoints().size(), 3u);
    // Points are offset by the element's pos (32, 64) and turned into units: (0, 0) becomes (1,
    // 2), and (64, 96) + (32, 64) = (96, 160) becomes (3, 5).
    EXPECT_EQ(route->getPoints()[0], zVec2f(1, 2)) << "moved by the element's position, in world units";
    EXPECT_EQ(route->getPoints()[2], zVec2f(3, 5));
    EXPECT_EQ(layer->getObjectByName(u"Wall"), nullptr) << "segmented structures are not paths";
}

TEST_F(LevelLoaderTest, TheLevelSetIsKeptByTheLoaderAndLentToTheLevelResources) {
    writeLevels(std::string(kTemplates) + groundScene("Field"));
    // A record without its files: every entry stays none.
    testsupport::LogCapture quiet;
    // Level resources made for this test only, and pointed to by the global while the load runs.
    auto resources = std::make_unique<cLevelResources>();
    gLevelResources = resources.get();
    load("Field");
    EXPECT_NE(gLevelResources->levelSet, nullptr);
    EXPECT_EQ(gLevelResources->levelSet, loader->getLevelSet());
    // Destroying the loader clears the set it had lent to the resources.
    loader.reset();
    EXPECT_EQ(gLevelResources->levelSet, nullptr) << "the loader's set goes with it";
    // The global is reset so it does not outlive the resources object.
    gLevelResources = nullptr;
}

TEST_F(LevelLoaderTest, TheDropCountersStartAgainWithEveryLevel) {
    writeLevels(std::string(kTemplates) + groundScene("Field"));
    cPlayerStats stats;
    stats.dropsSinceSuperDrop = 5;
    stats.dropsSinceAmmoDrop = 7;
    // The global points at stack stats only during the load and is reset before the checks.
    gPlayerStats = &stats;
    load("Field");
    gPlayerStats = nullptr;
    EXPECT_EQ(stats.dropsSinceSuperDrop, 0);
    EXPECT_EQ(stats.dropsSinceAmmoDrop, 0);
}

TEST_F(LevelLoaderTest, MakingALoaderForgetsTheLastLevelsBoundsButNotAMapControlItDidNotMake) {
    cMapControl earlier(640, 480);
    // Non-zero bounds show that making the loader alone zeroes them.
    gLevelBounds = zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f);
    ASSERT_EQ(gMapControl, &earlier);
    cLevelLoader made(parts);
    EXPECT_EQ(gMapControl, &earlier) << "its maker owns it";
    EXPECT_FLOAT_EQ(gLevelBounds.minX, 0.0f);
    EXPECT_FLOAT_EQ(gLevelBounds.maxY, 0.0f);
}

} // namespace
