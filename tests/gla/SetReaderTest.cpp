/*
 * Exercises the GLA set reader end to end: each test builds ".cgla" bytes with GlaWriter, writes
 * them to "res/scene.cgla" with writeFile, and loads them through loadGlaSet, loadGlaSetScenes,
 * loadGlaSetSceneList, the asset loader or the scene listings. The helpers nest: state builds a
 * version 16 state, scene wraps states in a scene record, and sampleFile joins three scenes with
 * twoTemplates. In that file Tank depends on Base and Loop depends on Tank, and Loop shows itself.
 * Every load reads the one path from scenePath(), so a test must write the file before it loads.
 */
#include "gla/support/GlaAssetFixture.h"

#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "render/zTexture.h"

#include <cstdio>
#include <fstream>

using glatest::GlaWriter;

namespace {

class GlaSetReaderTest : public glatest::GlaAssetFixture {
protected:
    // The temporary ofstream is destroyed at the end of the statement, which flushes and closes
    // it, so the whole file is on disk before the next load opens it.
    void writeFile(const GlaWriter& file) {
        std::ofstream(folder.file("res/scene.cgla"), std::ios::binary)
            .write((const char*)file.bytes.data(), (std::streamsize)file.bytes.size());
    }
    struct Release {
        // Deletes the set directly, so a SetPtr frees whatever the loaders return when the test
        // ends.
        void operator()(cGlaSet* set) const { delete set; }
    };
    using SetPtr = std::unique_ptr<cGlaSet, Release>;
};

// A version 16 state with one scene element showing the named scene.
GlaWriter state(const std::string& name, uint32_t frames, const std::string& shows) {
    // Writes the state's name, size (10, 20), rate 24, a colour, the frame count, bounds from (0,
    // 0) to (100, 50) and an empty template name.
    GlaWriter w;
    w.str(name).vec(10, 20).f32(24.0f).colour(zRGBA(1, 2, 3, 4)).u16(frames).vec(0, 0).vec(100, 50).str("");
    // Adds one state property; the lamp test shows such properties are read and then dropped.
    w.u16(1).propInt("Dropped", 1);
    // With no scene to show, the state gets an element count of 0.
    if (shows.empty())
        return w.u16(0);
    // Adds one element "Inner" whose third track is its position, (3, 4) at frame 0; the setScale
    // checks double exactly this key.
    w.u16(1).u8(11).str("Inner").u32(0).boolTrack({}).floatTrack({}).vecTrack({{0, zVec2f(3, 4)}});
    // The name track holds the shown scene's name at frame 0; the reader later resolves it into
    // the element's scene track.
    w.floatTrack({}).vecTrack({}).vecTrack({}).nameTrack({{0, shows}}).colourTrack({}).u32(0);
    return w;
}

GlaWriter scene(const std::string& name, const std::vector<std::string>& dependencies, const std::string& tmpl,
                const std::vector<GlaWriter>& states, const std::string& renderer = "") {
    GlaWriter body;
    // The body holds the template name, one "Speed" property of 2.5, the renderer class text
    // (empty means none) and the state count.
    body.str(tmpl).u16(1).propFloat("Speed", 2.5f).str(renderer).u16((uint32_t)states.size());
    for (const GlaWriter& s : states)
        body.append(s);
    // sceneRecord adds the scene name and the names of the scenes it depends on.
    return glatest::sceneRecord(name, dependencies, body);
}

GlaWriter twoTemplates() {
    GlaWriter t;
    // "Unit" declares "Armour" of type 1 and "Kind" of type 8, followed by two names that the
    // reader keeps as one enumeration; "Menu" declares nothing.
    t.str("Unit").u16(2).u8(1).str("Armour").u8(8).str("Kind").u32(2).str("a").str("b");
    t.str("Menu").u16(0);
    return t;
}

GlaWriter sampleFile(uint32_t version = 16) {
    // The 2 passed here matches the two templates written by twoTemplates.
    return glatest::glaFile(version, twoTemplates(), 2,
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
    // Three templates come back: an unnamed one at index 0, then the two from the file.
    ASSERT_EQ(set->getTemplates().size(), 3u);
    EXPECT_EQ(set->getTemplates()[0]->name, zString());
    EXPECT_EQ(set->getTemplates()[1]->declarations.at(u"Kind"), 8u);
    ASSERT_EQ(set->getEnumerations().size(), 1u);
    EXPECT_EQ(set->getEnumerations()[0]->names.size(), 2u);
    ASSERT_EQ(set->getScenes().size(), 3u);
    cGlaScene* base = set->getScenes()[0].get();
    cGlaScene* tank = set->getScenes()[1].get();
    // Base names its template "unit", and it still finds "Unit", so template lookup ignores case.
    EXPECT_EQ(base->glaTemplate, set->getTemplates()[1].get());
    // Tank's empty template name maps to the unnamed template at index 0.
    EXPECT_EQ(tank->glaTemplate, set->getTemplates()[0].get());
    // Property lookup ignores case: "speed" finds the "Speed" property.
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
    // Inner's name track key has been resolved to the Base scene object.
    EXPECT_EQ(inner->scene.valueAt(0), base);
    EXPECT_EQ(inner->getFullName(), zString(u"Tank.Move.Inner"));
    // Element lookup is exact: "inner" does not find "Inner".
    EXPECT_EQ(move->findSceneElement(u"inner"), nullptr);
    EXPECT_TRUE(move->isAnimated());
    // Stop has one frame and no elements, and it is not animated.
    EXPECT_FALSE(tank->getStates()[1]->isAnimated());
    // A scene that shows itself answers without recursing forever.
    EXPECT_FALSE(set->getScenes()[2]->isAnimated());
    // Pins hashName's output for a known input, since template nameHash values are compared
    // against it.
    EXPECT_EQ(hashName(u"abc"), 0xA6B4DA20u);

    set->setScale(2.0f, false);
    EXPECT_EQ(move->bounds.maxX, 200.0f);
    // Size (10, 20) becomes (20, 40), as bounds and positions do.
    EXPECT_EQ(move->size, zVec2f(20, 40));
    EXPECT_EQ(inner->position.valueAt(0), zVec2f(6, 8));
    // Asking again for 2 leaves 200, not 400, so the scale is absolute and does not compound.
    set->setScale(2.0f, false);
    EXPECT_EQ(move->bounds.maxX, 200.0f);
    // Returning to 1 brings back the file's own values.
    set->setScale(1.0f, false);
    EXPECT_EQ(move->bounds.maxX, 100.0f);
    EXPECT_EQ(inner->position.valueAt(0), zVec2f(3, 4));
}

TEST_F(GlaSetReaderTest, PartialLoadsTakeTheRequestedScenesAndTheirDirectDependencies) {
    writeFile(sampleFile());
    // Loop needs Tank, so two scenes load, in file order, but Tank's own dependency Base does not.
    SetPtr loop(loadGlaSetScenes(scenePath(), u"Loop"));
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPartial());
    ASSERT_EQ(loop->getScenes().size(), 2u);
    EXPECT_EQ(loop->getScenes()[0]->getName(), zString(u"Tank"));
    // Tank's own dependency was not followed: its key stays none.
    EXPECT_EQ(loop->getScenes()[0]->getStates()[0]->findSceneElement(u"Inner")->scene.valueAt(0), nullptr);
    // Base has no dependencies, so only Base itself loads.
    SetPtr base(loadGlaSetScenes(scenePath(), u"Base"));
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isPartial());
    EXPECT_EQ(base->getScenes().size(), 1u);
    // The dependent scene brings its dependency, in file order, resolved.
    SetPtr tank(loadGlaSetScenes(scenePath(), u"Tank"));
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->getScenes().size(), 2u);
    EXPECT_EQ(tank->getScenes()[0]->getName(), zString(u"Base"));
    EXPECT_EQ(tank->getScenes()[1]->getStates()[0]->findSceneElement(u"Inner")->scene.valueAt(0),
              tank->getScenes()[0].get());
    // Requested names compare exactly.
    SetPtr none(loadGlaSetScenes(scenePath(), u"tank"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getScenes().empty());
    // An empty request list loads every scene, and the set is not partial.
    SetPtr list(loadGlaSetSceneList(scenePath(), {}));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isPartial());
    EXPECT_EQ(list->getScenes().size(), 3u);

    std::vector<zString> names;
    listGlaSceneNames(scenePath(), names);
    // Names come back in file order.
    EXPECT_EQ(names, (std::vector<zString>{u"Base", u"Tank", u"Loop"}));
    std::vector<zString> menus;
    // Only Loop uses "Menu"; Base uses "unit" and Tank uses no template.
    listGlaScenesByTemplate(scenePath(), u"Menu", menus);
    EXPECT_EQ(menus, (std::vector<zString>{u"Loop"}));
    EXPECT_EQ(loadGlaSet(path("res/none.cgla")), nullptr);
}

TEST_F(GlaSetReaderTest, HighResolutionLoadsDoubleTheFileOnlyWithBothOptions) {
    writeFile(sampleFile());
    // Only when both options are on is the file doubled: scale 2 gives bounds up to (200, 100),
    // while minX stays 0 because 0 times 2 is 0.
    const struct {
        bool useX2;
        bool scaleSets;
        float scale;
    } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        host->loader.setResolutionOptions(c.useX2, c.scaleSets);
        SetPtr set(loadGlaSet(scenePath()));
        ASSERT_NE(set, nullptr);
        const zAABB2f& bounds = set->getScenes()[0]->getStates()[0]->bounds;
        EXPECT_EQ(bounds.minX, 0.0f);
        EXPECT_EQ(bounds.maxX, 100.0f * c.scale) << c.useX2 << c.scaleSets;
        EXPECT_EQ(bounds.maxY, 50.0f * c.scale) << c.useX2 << c.scaleSets;
        EXPECT_EQ(set->getScale(), c.scale);
    }
}

TEST_F(GlaSetReaderTest, TruncatedAndMutatedFilesFailCleanly) {
    const GlaWriter file = sampleFile();
    // Every strict prefix of the file, from zero bytes up to one byte short, must be refused.
    for (size_t cut = 0; cut < file.bytes.size(); ++cut) {
        GlaWriter part;
        part.bytes.assign(file.bytes.begin(), file.bytes.begin() + (std::ptrdiff_t)cut);
        writeFile(part);
        SetPtr set(loadGlaSet(scenePath()));
        EXPECT_EQ(set, nullptr) << "cut at " << cut;
    }
    // A fixed seed makes the 300 mutation rounds the same on every run.
    uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        GlaWriter mutated = file;
        for (int flips = 0; flips < 4; ++flips) {
            // A linear congruential step; bits above 8 pick the byte and bits 16 to 23 give the
            // XOR mask, which can be 0 and leave that byte unchanged.
            seed = seed * 1103515245u + 12345u;
            mutated.bytes[(seed >> 8) % mutated.bytes.size()] ^= (uint8_t)(seed >> 16);
        }
        writeFile(mutated);
        SetPtr set(loadGlaSet(scenePath()));
        (void)set;
    }
    // Nothing of the failed reads is left to resolve into the next one.
    writeFile(file);
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getScenes()[1]->getStates()[0]->findSceneElement(u"Inner")->scene.valueAt(0),
              set->getScenes()[0].get());
}

namespace {

// An old scene body (before the named states): size, frame rate and colour
// from version 3 on, bounds from version 12 on; 7 frames, template "Unit",
// one scene property, no elements.
GlaWriter oldScene(uint32_t version) {
    // Bytes are written in the order of the old layout: size, rate and colour come before the
    // template name, and bounds come after the frame count.
    GlaWriter body;
    if (version >= 3)
        body.vec(10, 20).f32(24.0f).colour(zRGBA(1, 2, 3, 4));
    body.str("Unit").u16(7);
    if (version >= 12)
        body.vec(5, 6).vec(100, 50);
    // One scene property and no elements.
    body.u16(1).propInt("Armour", 3).u16(0);
    return glatest::sceneRecord("Old", {}, body);
}

// A class whose instances are counted: naming it in a file must create none.
int g_countedCreated = 0;
class cGlaTestCountedObject : public zObject {
    Z_DECLARE_CLASS(cGlaTestCountedObject)
public:
    // Counts instances, so the renderer class test can check that none was made.
    cGlaTestCountedObject() { ++g_countedCreated; }
};
// Registered under its own name, so the file names a real class and the test shows it is still
// only kept as text.
Z_DEFINE_CLASS(cGlaTestCountedObject, zObject)
Z_REGISTER_CLASS(cGlaTestCountedObject, nullptr);

} // namespace

TEST_F(GlaSetReaderTest, OldSceneBodiesGiveOneUnnamedStateWithTheDefaultsTheVersionLacks) {
    const struct {
        uint32_t version;
        bool hasValues;
        bool hasBounds;
    } cases[] = {{2, false, false}, {3, true, false}, {11, true, false}, {12, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        writeFile(glatest::glaFile(c.version, twoTemplates(), 2, {oldScene(c.version)}));
        SetPtr set(loadGlaSet(scenePath()));
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->getScenes().size(), 1u);
        const cGlaScene& old = *set->getScenes()[0];
        EXPECT_EQ(old.glaTemplate, set->getTemplates()[1].get());
        EXPECT_EQ(old.getIntProp(u"Armour"), 3);
        ASSERT_EQ(old.getStates().size(), 1u);
        const cGlaSceneState& state = *old.getStates()[0];
        EXPECT_EQ(state.getName(), zString());
        // The old template name goes to the scene, and the single unnamed state gets no template.
        EXPECT_EQ(state.glaTemplate, nullptr);
        EXPECT_EQ(state.frameCount, 7);
        EXPECT_EQ(state.size, c.hasValues ? zVec2f(10, 20) : zVec2f(0, 0));
        // Without stored values the defaults are size (0, 0), rate 30 and colour (0, 0, 0, 255);
        // without bounds, all four are 0.
        EXPECT_EQ(state.frameRate, c.hasValues ? 24.0f : 30.0f);
        EXPECT_EQ(state.colour, c.hasValues ? zRGBA(1, 2, 3, 4) : zRGBA(0, 0, 0, 255));
        EXPECT_EQ(state.bounds.minX, c.hasBounds ? 5.0f : 0.0f);
        EXPECT_EQ(state.bounds.minY, c.hasBounds ? 6.0f : 0.0f);
        EXPECT_EQ(state.bounds.maxX, c.hasBounds ? 100.0f : 0.0f);
        EXPECT_EQ(state.bounds.maxY, c.hasBounds ? 50.0f : 0.0f);

        // The listing finds the template name behind the old state values.
        std::vector<zString> names;
        listGlaScenesByTemplate(scenePath(), u"Unit", names);
        EXPECT_EQ(names, std::vector<zString>{u"Old"});
        // Template names in listings ignore case; this second call, into a list already holding
        // "Old", still expects one entry.
        listGlaScenesByTemplate(scenePath(), u"unit", names);
        EXPECT_EQ(names, std::vector<zString>{u"Old"});
    }
}

TEST_F(GlaSetReaderTest, StatePropertiesAreReadAndDroppedWhileWhatTheyLoadStaysInTheAssetSet) {
    writePattern("res/pic.png", 4, 4);
    GlaWriter lit;
    // Lit's rate is 30, unlike the 24 set by state, so a misread second state would show up.
    lit.str("Lit").vec(0, 0).f32(30.0f).colour(zRGBA(0, 0, 0, 255)).u16(1).vec(0, 0).vec(0, 0).str("");
    // A reference property to pic.png and an int property; both belong to the state and are
    // dropped.
    lit.u16(2).propRef("Skin", 11, "pic.png").propInt("Dropped", 1).u16(0);
    writeFile(glatest::glaFile(16, twoTemplates(), 2, {scene("Lamp", {}, "", {lit, state("After", 1, "")})}));
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    const cGlaScene& lamp = *set->getScenes()[0];
    // The states after the dropped properties are read in place.
    ASSERT_EQ(lamp.getStates().size(), 2u);
    EXPECT_EQ(lamp.getStates()[1]->getName(), zString(u"After"));
    // A rate of 24 shows that After was read from the right offset, after Lit's properties were
    // skipped.
    EXPECT_EQ(lamp.getStates()[1]->frameRate, 24.0f);
    // Only the scene's own property is kept.
    ASSERT_EQ(lamp.props.getProps().size(), 1u);
    EXPECT_EQ(lamp.findProp(u"Skin"), nullptr);
    EXPECT_EQ(lamp.findProp(u"Dropped"), nullptr);
    // The texture that the dropped reference loaded remains in the current asset set.
    EXPECT_NE(assets->findAsset(path("res/pic.png"), zTexture::getStaticClass()), nullptr);
}

TEST_F(GlaSetReaderTest, TheRendererClassIsKeptAsTextWhenNotEmptyAndCreatesNothing) {
    g_countedCreated = 0;
    writeFile(glatest::glaFile(16, twoTemplates(), 2,
                               {scene("Custom", {}, "", {state("A", 1, "")}, "cGlaTestCountedObject"),
                                scene("Plain", {}, "", {state("B", 1, "")})}));
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    const zString* rendererClass = set->getScenes()[0]->getRendererClass();
    ASSERT_NE(rendererClass, nullptr);
    EXPECT_EQ(*rendererClass, zString(u"cGlaTestCountedObject"));
    EXPECT_EQ(set->getScenes()[1]->getRendererClass(), nullptr);
    EXPECT_EQ(g_countedCreated, 0);

    // Before version 16 the field is absent: the state count follows the properties.
    GlaWriter body;
    // A version 15 body: empty template name, no properties, then straight to the state count.
    body.str("").u16(0).u16(1).append(state("C", 1, ""));
    writeFile(glatest::glaFile(15, twoTemplates(), 2, {glatest::sceneRecord("Old", {}, body)}));
    SetPtr older(loadGlaSet(scenePath()));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->getScenes()[0]->getRendererClass(), nullptr);
    ASSERT_EQ(older->getScenes()[0]->getStates().size(), 1u);
    EXPECT_EQ(older->getScenes()[0]->getStates()[0]->getName(), zString(u"C"));
}

TEST_F(GlaSetReaderTest, TemplatesKeepTheLastTypeOfARepeatedDeclarationAndUnknownNamesGiveNone) {
    GlaWriter templates;
    // "Dup" declares "Hp" as type 1, then "Hp" again as type 2, then "hp" as type 2.
    templates.str("Dup").u16(3).u8(1).str("Hp").u8(2).str("Hp").u8(2).str("hp");
    GlaWriter named;
    // The template name "dUP" differs from "Dup" only in case.
    named.str("Named").vec(0, 0).f32(30.0f).colour(zRGBA(0, 0, 0, 255)).u16(1).vec(0, 0).vec(0, 0).str("dUP");
    named.u16(0).u16(0);
    GlaWriter unnamed;
    unnamed.str("Unnamed").vec(0, 0).f32(30.0f).colour(zRGBA(0, 0, 0, 255)).u16(1).vec(0, 0).vec(0, 0).str("");
    unnamed.u16(0).u16(0);
    // The scene's template "Nothing" matches no template.
    writeFile(glatest::glaFile(16, templates, 1, {scene("Lost", {}, "Nothing", {named, unnamed})}));
    SetPtr set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->getTemplates().size(), 2u);
    const cGlaTemplate& dup = *set->getTemplates()[1];
    // Names are exact keys: "hp" is a declaration of its own.
    EXPECT_EQ(dup.declarations, (std::map<zString, uint32_t>{{u"Hp", 2}, {u"hp", 2}}));
    // nameHash is the hash of the name as declared.
    EXPECT_EQ(dup.nameHash, hashName(u"Dup"));
    const cGlaScene& lost = *set->getScenes()[0];
    EXPECT_EQ(lost.glaTemplate, nullptr);
    // Looking up by an empty template name does not return the scene whose template was not found.
    EXPECT_EQ(set->findSceneByTemplate(u""), nullptr);
    // The state finds "Dup" in spite of the case difference, and the empty name gives the unnamed
    // template.
    EXPECT_EQ(lost.getStates()[0]->glaTemplate, &dup);
    EXPECT_EQ(lost.getStates()[1]->glaTemplate, set->getTemplates()[0].get());
}

TEST_F(GlaSetReaderTest, TheLoaderCachesASetAndAnswersItToEverySetThatAsks) {
    // Registers the set kind with the host loader, which lets assets->get<cGlaSet> load ".cgla"
    // files.
    registerGlaSetAssetKind(host->loader);
    writeFile(sampleFile());
    cGlaSet* first = assets->get<cGlaSet>(scenePath());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getScenes().size(), 3u);
    // Remembers the count so that the second manager's reference can be measured against it.
    const int32_t counts = first->getRefCount();
    // The second answer comes from the cache, not the file.
    std::remove(folder.file("res/scene.cgla").c_str());
    zAssetManager second;
    // The file has been deleted, so only the cache can give this same pointer.
    EXPECT_EQ(second.get<cGlaSet>(scenePath()), first);
    EXPECT_EQ(first->getRefCount(), counts + 1);
    // Releasing the second manager drops exactly the one reference it took.
    second.releaseAll();
    EXPECT_EQ(first->getRefCount(), counts);
    EXPECT_EQ(second.get<cGlaSet>(path("res/none.cgla")), nullptr);
}

TEST_F(GlaSetReaderTest, SceneListingsRefuseNewerAndDamagedFilesAndLeaveTheNamesAlone) {
    const std::vector<zString> kept = {u"kept"};
    std::vector<zString> names = kept;
    // Version 17 is newer than the listings accept.
    writeFile(sampleFile(17));
    listGlaSceneNames(scenePath(), names);
    EXPECT_EQ(names, kept);
    listGlaScenesByTemplate(scenePath(), u"Menu", names);
    EXPECT_EQ(names, kept);
    // A newer file is still read whole by the reader.
    SetPtr newer(loadGlaSet(scenePath()));
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->getScenes().size(), 3u);

    GlaWriter truncated = sampleFile();
    // Cutting off the last 3 bytes leaves the final record short.
    truncated.bytes.resize(truncated.bytes.size() - 3);
    GlaWriter wrapping = sampleFile();
    // A template block size that wraps the position round to the file's start.
    for (size_t i = 0; i < 4; ++i)
        wrapping.bytes[4 + i] = (uint8_t)((0u - 8u) >> (8 * i));
    for (const GlaWriter* damaged : {&truncated, &wrapping}) {
        writeFile(*damaged);
        names = kept;
        listGlaSceneNames(scenePath(), names);
        EXPECT_EQ(names, kept);
        listGlaScenesByTemplate(scenePath(), u"unit", names);
        EXPECT_EQ(names, kept);
        SetPtr partial(loadGlaSetScenes(scenePath(), u"Tank"));
        // A partial load of damaged bytes gives no set at all, rather than an empty one.
        EXPECT_EQ(partial, nullptr);
    }
    names.clear();
    // A missing file leaves an empty list empty.
    listGlaSceneNames(path("res/none.cgla"), names);
    EXPECT_TRUE(names.empty());

    writeFile(sampleFile(16));
    names = kept;
    listGlaScenesByTemplate(scenePath(), u"Menu", names);
    // A good listing appends after what the list already holds.
    EXPECT_EQ(names, (std::vector<zString>{u"kept", u"Loop"}));
}
