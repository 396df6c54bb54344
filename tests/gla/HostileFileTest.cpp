// Scene files built to cost the reader and the player as much as the format
// allows: long name lookups, huge polygons, deep nesting. They load (or are
// refused with one log line) in time that grows no faster than their size,
// and nothing recurses once per level of nesting.

#include "gla/support/GlaAssetFixture.h"

#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "support/LogCapture.h"

#include <cmath>
#include <fstream>
#include <string>

using glatest::GlaWriter;

namespace {

const uint32_t kVersion = 16;
const uint8_t kPolyKind = 7;
const uint8_t kSceneKind = 11;
const uint8_t kEventKind = 12;

// A version 16 state of the frame count holding the element records.
GlaWriter stateRecord(const std::string& name, uint32_t frames, uint32_t elementCount, const GlaWriter& elements) {
    GlaWriter w;
    w.str(name).vec(10, 20).f32(30.0f).colour(zRGBA(255, 255, 255, 255)).u16(frames).vec(0, 0).vec(100, 50).str("");
    w.u16(0).u16(elementCount).append(elements);
    return w;
}

GlaWriter sceneOfOneState(const std::string& name, const GlaWriter& state) {
    GlaWriter body;
    body.str("").u16(0).str("").u16(1).append(state);
    return glatest::sceneRecord(name, {}, body);
}

// A scene element whose track shows the named scenes, one key per frame.
GlaWriter sceneElement(const std::vector<std::string>& shows) {
    std::vector<std::pair<int32_t, std::string>> keys;
    for (size_t i = 0; i < shows.size(); ++i)
        keys.emplace_back((int32_t)i, shows[i]);
    GlaWriter w;
    w.u8(kSceneKind).str("Inner").u32(0).boolTrack({{0, true}}).floatTrack({}).vecTrack({});
    w.floatTrack({}).vecTrack({}).vecTrack({}).nameTrack(keys).colourTrack({}).u32(0);
    return w;
}

GlaWriter polyElement(const std::vector<zVec2f>& points) {
    GlaWriter w;
    w.u8(kPolyKind).str("Poly").boolTrack({}).floatTrack({}).vecTrack({}).u16((uint32_t)points.size());
    for (const zVec2f& point : points)
        w.vec(point.x, point.y);
    return w.u32(0);
}

// Points on a circle: a convex outline.
std::vector<zVec2f> circle(size_t count) {
    std::vector<zVec2f> points;
    for (size_t i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * (double)i / (double)count;
        points.emplace_back((float)(1000.0 * std::cos(angle)), (float)(1000.0 * std::sin(angle)));
    }
    return points;
}

std::string numbered(const char* prefix, size_t number) {
    return prefix + std::to_string(number);
}

class GlaHostileFileTest : public glatest::GlaAssetFixture {
protected:
    struct Release {
        void operator()(cGlaSet* set) const { delete set; }
    };
    using SetPtr = std::unique_ptr<cGlaSet, Release>;

    SetPtr load(const GlaWriter& file) {
        std::ofstream(folder.file("res/scene.cgla"), std::ios::binary)
            .write((const char*)file.bytes.data(), (std::streamsize)file.bytes.size());
        return SetPtr(loadGlaSet(scenePath()));
    }
};

// Every event entry names the last of many elements: each name is found
// through an index, not by a walk over the state per entry.
TEST_F(GlaHostileFileTest, ManyEventEntriesNamingTheLastOfManyElementsResolve) {
    const size_t kElements = 20000;
    const size_t kEntries = 20000;
    GlaWriter elements;
    for (size_t i = 0; i + 1 < kElements; ++i)
        elements.u8(kEventKind).str(numbered("E", i)).u32(0).u32(0).u32(0);
    elements.u8(kEventKind).str("Last").u32(0).u32(0).u32((uint32_t)kEntries);
    for (size_t i = 0; i < kEntries; ++i)
        elements.str(i % 2 ? "LAST" : "last").u32((uint32_t)i);
    SetPtr set = load(glatest::glaFile(kVersion, {}, 0, {sceneOfOneState("S", stateRecord("A", 1, kElements, elements))}));
    ASSERT_NE(set, nullptr);
    const cGlaSceneState& state = *set->getScenes()[0]->getStates()[0];
    const auto* last = static_cast<const cGlaElementEvent*>(state.getOthers().back().get());
    ASSERT_EQ(last->entries.size(), kEntries);
    for (const cGlaEventEntry& entry : last->entries)
        ASSERT_EQ(entry.element, last);
}

// One scene element's track names the last other scene at every key.
TEST_F(GlaHostileFileTest, ManySceneKeysNamingTheLastOfManyScenesResolve) {
    const size_t kScenes = 20000;
    const size_t kKeys = 20000;
    std::vector<GlaWriter> scenes;
    const GlaWriter empty = stateRecord("A", 1, 0, {});
    for (size_t i = 0; i + 1 < kScenes; ++i)
        scenes.push_back(sceneOfOneState(numbered("S", i), empty));
    const std::string lastShown = numbered("s", kScenes - 2); // named "S..." in the file
    scenes.push_back(sceneOfOneState("Shows", stateRecord("A", 1, 1, sceneElement(std::vector<std::string>(kKeys, lastShown)))));
    SetPtr set = load(glatest::glaFile(kVersion, {}, 0, scenes));
    ASSERT_NE(set, nullptr);
    const auto& element =
        static_cast<const cGlaElementScene&>(*set->getScenes().back()->getStates()[0]->getDrawables()[0]);
    ASSERT_EQ(element.scene.getKeys().size(), kKeys);
    for (const auto& key : element.scene.getKeys())
        ASSERT_EQ(key.value, set->getScenes()[kScenes - 2].get());
}

// Polygons are triangulated as they load: an outline beyond what that can
// take in bounded time is refused.
TEST_F(GlaHostileFileTest, PolygonsBeyondTheTriangulatedSizeAreRefused) {
    const size_t kLargestTriangulated = 4096;
    for (size_t points : {kLargestTriangulated, kLargestTriangulated + 1, (size_t)65535}) {
        SCOPED_TRACE(points);
        testsupport::LogCapture log;
        SetPtr set = load(
            glatest::glaFile(kVersion, {}, 0, {sceneOfOneState("S", stateRecord("A", 1, 1, polyElement(circle(points))))}));
        if (points > kLargestTriangulated) {
            EXPECT_EQ(set, nullptr);
            EXPECT_EQ(log.countStartingWith("GLA ["), 1);
            continue;
        }
        ASSERT_NE(set, nullptr);
        const auto& poly = static_cast<const cGlaElementPoly&>(*set->getScenes()[0]->getStates()[0]->getOthers()[0]);
        EXPECT_EQ(poly.triangles.size(), 3 * (points - 2));
        EXPECT_EQ(log.countStartingWith("GLA ["), 0);
    }
}

// Each scene shows the next, tens of thousands deep, the deepest animated:
// asking whether the top is animated and playing it use no call per level,
// and the player stops building at its nesting limit with one line.
TEST_F(GlaHostileFileTest, DeeplyNestedScenesAreWalkedWithoutRecursionAndPlayedToTheLimit) {
    const size_t kLevels = 34000;
    std::vector<GlaWriter> scenes;
    for (size_t i = 0; i + 1 < kLevels; ++i)
        scenes.push_back(sceneOfOneState(numbered("L", i), stateRecord("A", 1, 1, sceneElement({numbered("L", i + 1)}))));
    scenes.push_back(sceneOfOneState(numbered("L", kLevels - 1), stateRecord("A", 2, 0, {})));
    SetPtr set = load(glatest::glaFile(kVersion, {}, 0, scenes));
    ASSERT_NE(set, nullptr);
    cGlaSceneState* top = set->getScenes()[0]->getStates()[0].get();
    EXPECT_TRUE(top->isAnimated());

    testsupport::LogCapture log;
    cGlaControllerScene player(nullptr, top);
    player.start(true, 1.0f);
    player.notifyListeners();
    EXPECT_EQ(log.countStartingWith("GLA: scenes nest deeper than"), 1);
}

} // namespace
