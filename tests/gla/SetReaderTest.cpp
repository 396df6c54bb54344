#include "gla/support/GlaAssetFixture.h"

#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"

#include <fstream>

using glatest::GlaWriter;

namespace {

class GlaSetReaderTest : public glatest::GlaAssetFixture {
protected:
    void writeFile(const GlaWriter& file) {
        std::ofstream(folder.file("res/scene.cgla"), std::ios::binary)
            .write((const char*)file.bytes.data(), (std::streamsize)file.bytes.size());
    }
    struct Release {
        void operator()(cGlaSet* set) const { delete set; }
    };
    using SetPtr = std::unique_ptr<cGlaSet, Release>;
};

// A version 16 state with one scene element showing the named scene.
GlaWriter state(const std::string& name, uint32_t frames, const std::string& shows) {
    GlaWriter w;
    w.str(name).vec(10, 20).f32(24.0f).colour(zRGBA(1, 2, 3, 4)).u16(frames).vec(0, 0).vec(100, 50).str("");
    w.u16(1).propInt("Dropped", 1);
    if (shows.empty())
        return w.u16(0);
    w.u16(1).u8(11).str("Inner").u32(0).boolTrack({}).floatTrack({}).vecTrack({{0, zVec2f(3, 4)}});
    w.floatTrack({}).vecTrack({}).vecTrack({}).nameTrack({{0, shows}}).colourTrack({}).u32(0);
    return w;
}

GlaWriter scene(const std::string& name, const std::vector<std::string>& dependencies, const std::string& tmpl,
                const std::vector<GlaWriter>& states) {
    GlaWriter body;
    body.str(tmpl).u16(1).propFloat("Speed", 2.5f).str("").u16((uint32_t)states.size());
    for (const GlaWriter& s : states)
        body.append(s);
    return glatest::sceneRecord(name, dependencies, body);
}

GlaWriter twoTemplates() {
    GlaWriter t;
    t.str("Unit").u16(2).u8(1).str("Armour").u8(8).str("Kind").u32(2).str("a").str("b");
    t.str("Menu").u16(0);
    return t;
}

GlaWriter sampleFile() {
    return glatest::glaFile(16, twoTemplates(), 2,
                            {scene("Base", {}, "unit", {state("Idle", 12, "")}),
                             scene("Tank", {"Base"}, "", {state("Move", 1, "Base"), state("Stop", 1, "")}),
                             scene("Loop", {"Tank"}, "Menu", {state("A", 1, "Loop")})});
}

} // namespace

TEST_F(GlaSetReaderTest, AWholeFileLoadsTemplatesScenesStatesAndResolvedScenes) {
    writeFile(sampleFile());
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->isPartial());
    ASSERT_EQ(set->getTemplates().size(), 3u);
    EXPECT_EQ(set->getTemplates()[0]->name, zString());
    EXPECT_EQ(set->getTemplates()[1]->declarations.at(u"Kind"), 8u);
    ASSERT_EQ(set->getEnumerations().size(), 1u);
    EXPECT_EQ(set->getEnumerations()[0]->names.size(), 2u);
    ASSERT_EQ(set->getScenes().size(), 3u);
    cGlaScene* base = set->getScenes()[0].get();
    cGlaScene* tank = set->getScenes()[1].get();
    EXPECT_EQ(base->glaTemplate, set->getTemplates()[1].get());
    EXPECT_EQ(tank->glaTemplate, set->getTemplates()[0].get());
    EXPECT_EQ(tank->getFloatProp(u"speed"), 2.5f);
    EXPECT_EQ(tank->getRendererClass(), nullptr);
    ASSERT_EQ(tank->getStates().size(), 2u);
    cGlaSceneState* move = tank->getStates()[0].get();
    EXPECT_EQ(move->getName(), zString(u"Move"));
    EXPECT_EQ(move->frameRate, 24.0f);
    EXPECT_EQ(move->colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(move->bounds.maxX, 100.0f);
    auto* inner = move->findSceneElement(u"Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->scene.valueAt(0), base);
    EXPECT_EQ(inner->getFullName(), zString(u"Tank.Move.Inner"));
    EXPECT_EQ(move->findSceneElement(u"inner"), nullptr);
    EXPECT_TRUE(move->isAnimated());
    EXPECT_FALSE(tank->getStates()[1]->isAnimated());
    // A scene that shows itself answers without recursing forever.
    EXPECT_FALSE(set->getScenes()[2]->isAnimated());
    EXPECT_EQ(hashName(u"abc"), 0xA6B4DA20u);

    set->setScale(2.0f, false);
    EXPECT_EQ(move->bounds.maxX, 200.0f);
    EXPECT_EQ(move->size, zVec2f(20, 40));
    EXPECT_EQ(inner->position.valueAt(0), zVec2f(6, 8));
    set->setScale(2.0f, false);
    EXPECT_EQ(move->bounds.maxX, 200.0f);
    set->setScale(1.0f, false);
    EXPECT_EQ(move->bounds.maxX, 100.0f);
    EXPECT_EQ(inner->position.valueAt(0), zVec2f(3, 4));
}

TEST_F(GlaSetReaderTest, PartialLoadsTakeTheRequestedScenesAndTheirDirectDependencies) {
    writeFile(sampleFile());
    SetPtr loop(loadGlaSetScenes(scenePath(), u"Loop"));
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPartial());
    ASSERT_EQ(loop->getScenes().size(), 2u);
    EXPECT_EQ(loop->getScenes()[0]->getName(), zString(u"Tank"));
    // Tank's own dependency was not followed: its key stays none.
    EXPECT_EQ(loop->getScenes()[0]->getStates()[0]->findSceneElement(u"Inner")->scene.valueAt(0), nullptr);
    SetPtr base(loadGlaSetScenes(scenePath(), u"Base"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getScenes().size(), 1u);

    std::vector<zString> names;
    listGlaSceneNames(scenePath(), names);
    EXPECT_EQ(names, (std::vector<zString>{u"Base", u"Tank", u"Loop"}));
    std::vector<zString> menus;
    listGlaScenesByTemplate(scenePath(), u"Menu", menus);
    EXPECT_EQ(menus, (std::vector<zString>{u"Loop"}));
    EXPECT_EQ(loadGlaSet(path("res/none.cgla")), nullptr);
}

TEST_F(GlaSetReaderTest, HighResolutionLoadsDoubleTheFile) {
    writeFile(sampleFile());
    host->loader.setResolutionOptions(true, true);
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getScenes()[0]->getStates()[0]->bounds.maxY, 100.0f);
}

TEST_F(GlaSetReaderTest, TruncatedAndMutatedFilesFailCleanly) {
    const GlaWriter file = sampleFile();
    for (size_t cut = 0; cut < file.bytes.size(); ++cut) {
        GlaWriter part;
        part.bytes.assign(file.bytes.begin(), file.bytes.begin() + (std::ptrdiff_t)cut);
        writeFile(part);
        SetPtr set(loadGlaSet(scenePath()));
        EXPECT_EQ(set, nullptr) << "cut at " << cut;
    }
    uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        GlaWriter mutated = file;
        for (int flips = 0; flips < 4; ++flips) {
            seed = seed * 1103515245u + 12345u;
            mutated.bytes[(seed >> 8) % mutated.bytes.size()] ^= (uint8_t)(seed >> 16);
        }
        writeFile(mutated);
        SetPtr set(loadGlaSet(scenePath()));
        (void)set;
    }
}
