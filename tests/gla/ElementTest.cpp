/*
 * Reads element records through readGlaElements and checks what each kind becomes. read() frames
 * the records as a list behind a u16 count and reads it at a given file version. It resolves
 * references against the set only after a successful read, and it succeeds only when every byte
 * was taken. All reads land in the same state "Idle" of scene "Tank", so a second read's elements
 * follow the first read's in index. The record builders write each field only from the version
 * that has it.
 */
#include "gla/support/GlaAssetFixture.h"
#include "support/LogCapture.h"

#include "gla/cGlaSet.h"
#include "render/zTexture.h"

using glatest::GlaWriter;

namespace {

// Record kind bytes; the reader picks the layout of the rest of the record from this first byte.
constexpr uint8_t kElementKindSprite = 1;
constexpr uint8_t kKindSpriteNoTransform = 2;
constexpr uint8_t kKindSpriteStatic = 3;
constexpr uint8_t kKindRectangle = 5;
constexpr uint8_t kKindGameObj = 6;
constexpr uint8_t kKindPoly = 7;
constexpr uint8_t kKindSpriteExtra = 9;
constexpr uint8_t kKindEvent = 12;
constexpr uint8_t kKindZone = 15;
constexpr uint8_t kKindPolyTextured = 17;
constexpr uint8_t kKindParticleEmiter = 21;

// Elements read into the state "Idle" of scene "Tank" of a set with one
// template "Unit".
class GlaElementTest : public glatest::GlaAssetFixture {
protected:
    void SetUp() override {
        GlaAssetFixture::SetUp();
        set.addTemplate(std::unique_ptr<cGlaTemplate>(new cGlaTemplate()));
        std::unique_ptr<cGlaTemplate> unit(new cGlaTemplate());
        unit->name = u"Unit";
        set.addTemplate(std::move(unit));
        std::unique_ptr<cGlaScene> owned(new cGlaScene());
        owned->setName(u"Tank");
        scene = set.addScene(std::move(owned));
        std::unique_ptr<cGlaSceneState> idle(new cGlaSceneState());
        idle->setName(u"Idle");
        state = scene->addState(std::move(idle));
    }

    // Reads an element list of the given records; true when all was read.
    bool read(int32_t version, const std::vector<GlaWriter>& records) {
        GlaWriter list;
        list.u16((uint32_t)records.size());
        for (const GlaWriter& record : records)
            list.append(record);
        auto bytes = bytesOf(list, version);
        const bool ok = readGlaElements(bytes->reader, set, *state);
        // References are resolved only after a whole successful read, so a name may refer to an
        // element later in the list.
        if (ok)
            bytes->reader.resolveReferences(set);
        // allRead fails the read when bytes are left over, so a record that takes too few bytes is
        // caught as well as one that runs short.
        return ok && bytes->allRead();
    }
    template <typename T>
    T* element(size_t index) const {
        return dynamic_cast<T*>(state->getAllElements().at(index));
    }

    cGlaSet set;
    cGlaScene* scene = nullptr;
    cGlaSceneState* state = nullptr;
};

// Record of kind 1, 2 or 9 with a position key and, where the kind has them,
// a rotation of 30 and scale and pivot keys.
GlaWriter spriteRecord(uint8_t kind, int32_t version, const std::string& name, const std::string& sprite = "") {
    GlaWriter w;
    w.u8(kind).str(name);
    // From version 5: blend mode 2 and a second word 77, then a layer track keyed 3.
    if (version >= 5)
        w.u32(2).u32(77);
    w.boolTrack({{0, true}});
    if (version >= 5)
        w.floatTrack({{0, 3.0f}});
    w.vecTrack({{0, zVec2f(10, 20)}});
    // Kind 2 carries no rotation, scale or pivot; the others get rotation 30, scale (2, 2) and
    // pivot (4, 6).
    if (kind != kKindSpriteNoTransform)
        w.floatTrack({{0, 30.0f}}).vecTrack({{0, zVec2f(2, 2)}}).vecTrack({{0, zVec2f(4, 6)}});
    w.colourTrack({{0, zRGBA(1, 2, 3, 4)}});
    w.nameTrack(sprite.empty() ? std::vector<std::pair<int32_t, std::string>>{} : std::vector<std::pair<int32_t, std::string>>{{0, sprite}});
    // Kind 9 adds two vector tracks after the name, the first keyed (1, 1), the second empty.
    if (kind == kKindSpriteExtra)
        w.vecTrack({{0, zVec2f(1, 1)}}).vecTrack({});
    // From version 14 the record ends with a layer index, 5 here.
    if (version >= 14)
        w.u32(5);
    return w;
}

GlaWriter rectangleRecord(int32_t version, const std::string& name) {
    GlaWriter w;
    // Position (10, 20) and, two tracks on, a size of (4, 6); the other tracks are empty.
    w.u8(kKindRectangle).str(name).boolTrack({}).floatTrack({}).vecTrack({{0, zVec2f(10, 20)}});
    w.floatTrack({}).vecTrack({{0, zVec2f(4, 6)}});
    if (version >= 14)
        w.u32(9);
    return w;
}

} // namespace

TEST_F(GlaElementTest, SpriteKindsReadTheirVersionedFieldsAndTheirRotationSign) {
    // Version 4 has neither the two words nor the layer track, so blend mode reads 0 and the layer
    // stays empty.
    ASSERT_TRUE(read(4, {spriteRecord(kKindSpriteNoTransform, 4, "Flat")}));
    auto* flat = element<cGlaElementSprite>(0);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->kindNumber, 2);
    EXPECT_EQ(flat->blendMode, 0u);
    EXPECT_TRUE(flat->layer.isEmpty());
    EXPECT_TRUE(flat->rotation.isEmpty());
    EXPECT_TRUE(flat->scaleTrack.isEmpty());
    EXPECT_TRUE(flat->pivot.isEmpty());
    EXPECT_EQ(flat->colour.valueAt(0), zRGBA(1, 2, 3, 4));
    EXPECT_EQ(state->getDrawables().size(), 1u);

    // This read appends to the same state, so its two elements are at 1 and 2.
    ASSERT_TRUE(read(14, {spriteRecord(kElementKindSprite, 14, "Turned"), spriteRecord(kKindSpriteExtra, 14, "Kept")}));
    auto* turned = element<cGlaElementSprite>(1);
    auto* kept = element<cGlaElementSprite>(2);
    ASSERT_TRUE(turned && kept);
    // Kind 1 stores the rotation negated, 30 becoming -30, while kind 9 keeps 30 and reads as kind
    // 1 with extra tracks.
    EXPECT_EQ(turned->rotation.valueAt(0), -30.0f);
    EXPECT_EQ(turned->blendMode, 2u);
    EXPECT_EQ(turned->spriteWord, 77u);
    EXPECT_EQ(turned->layer.valueAt(0), 3.0f);
    EXPECT_EQ(turned->layerIndex, 5);
    EXPECT_FALSE(turned->hasExtraTracks);
    EXPECT_EQ(kept->rotation.valueAt(0), 30.0f);
    EXPECT_EQ(kept->kindNumber, 1);
    EXPECT_TRUE(kept->hasExtraTracks);
    EXPECT_EQ(kept->extraTrack1.valueAt(0), zVec2f(1, 1));
}

TEST_F(GlaElementTest, AStaticSpriteHasOneKeyAtFrameZeroInEachTrack) {
    writePattern("res/tank.png", 8, 8);
    GlaWriter w;
    // A static sprite carries single values, not tracks: two words, layer 2, position (5, 6),
    // rotation 45, scale, pivot, colour, image name and layer index 4.
    w.u8(kKindSpriteStatic).str("Still").u32(1).u32(0).f32(2.0f);
    w.vec(5, 6).f32(45.0f).vec(1, 2).vec(3, 4).colour(zRGBA(9, 8, 7, 6)).str("tank.png").u32(4);
    ASSERT_TRUE(read(14, {w}));
    auto* still = element<cGlaElementSprite>(0);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->kindNumber, 3);
    for (size_t keys : {still->position.getKeys().size(), still->rotation.getKeys().size(),
                        still->scaleTrack.getKeys().size(), still->pivot.getKeys().size(),
                        still->colour.getKeys().size(), still->sprite.getKeys().size(),
                        still->visibility.getKeys().size(), still->layer.getKeys().size()})
        EXPECT_EQ(keys, 1u);
    EXPECT_EQ(still->rotation.getKeys()[0].frame, 0);
    // Each value becomes one key at frame 0, and the rotation is negated as for kind 1.
    EXPECT_EQ(still->rotation.valueAt(0), -45.0f);
    EXPECT_EQ(still->layer.valueAt(0), 2.0f);
    // A single key holds at every frame, so frame 9 still reads (5, 6).
    EXPECT_EQ(still->position.valueAt(9), zVec2f(5, 6));
    EXPECT_TRUE(still->isVisibleAt(0));
    ASSERT_NE(still->getSprite(), nullptr);
    EXPECT_EQ(still->getSprite()->getAssetName(), path("res/tank.png"));
    EXPECT_EQ(still->layerIndex, 4);
}

TEST_F(GlaElementTest, TheLayerIndexEndsRecordsFromVersion14On) {
    ASSERT_TRUE(read(14, {rectangleRecord(14, "Box")}));
    EXPECT_EQ(element<cGlaElementRectangle>(0)->layerIndex, 9);
    ASSERT_TRUE(read(13, {rectangleRecord(13, "Box13")}));
    auto* box = element<cGlaElementRectangle>(1);
    // Version 13 has no layer index, which stays 0.
    EXPECT_EQ(box->layerIndex, 0);
    // The rectangle is centred on the position: 10 ± 4 / 2 gives x 8 to 12, and 20 ± 6 / 2 gives y
    // 17 to 23.
    const zAABB2f rect = box->getRect(0);
    EXPECT_EQ(rect.minX, 8.0f);
    EXPECT_EQ(rect.minY, 17.0f);
    EXPECT_EQ(rect.maxX, 12.0f);
    EXPECT_EQ(rect.maxY, 23.0f);
    EXPECT_EQ(state->getOthers().size(), 2u);
}

TEST_F(GlaElementTest, OldGameObjectsGetAUnitScaleAndTheirTemplate) {
    GlaWriter w;
    // Version 2 layout: the visibility, position and rotation tracks come before the name, and
    // there is no scale track.
    w.u8(kKindGameObj).boolTrack({}).vecTrack({{0, zVec2f(1, 1)}}).floatTrack({});
    // Template name "unit" and property name "Armour" are matched without regard to case, as the
    // checks against "Unit" and "armour" show.
    w.str("Truck").str("unit").u16(1).propInt("Armour", 3);
    ASSERT_TRUE(read(2, {w}));
    auto* truck = element<cGlaElementGameObj>(0);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->getName(), zString(u"Truck"));
    ASSERT_EQ(truck->scaleTrack.getKeys().size(), 1u);
    EXPECT_EQ(truck->scaleTrack.getKeys()[0].frame, 0);
    EXPECT_EQ(truck->scaleTrack.valueAt(0), zVec2f(1, 1));
    EXPECT_EQ(truck->glaTemplate, set.findTemplate(u"Unit"));
    EXPECT_EQ(truck->getIntProp(u"armour"), 3);
}

TEST_F(GlaElementTest, ScalingMultipliesPositionsAndPivotsAndSizesOnlyWhenAsked) {
    ASSERT_TRUE(read(16, {spriteRecord(kElementKindSprite, 16, "S")}));
    auto* sprite = element<cGlaElementSprite>(0);
    // With false, positions and pivots are halved, (10, 20) to (5, 10) and (4, 6) to (2, 3), while
    // the scale track stays (2, 2).
    sprite->scale(0.5f, false);
    EXPECT_EQ(sprite->position.valueAt(0), zVec2f(5, 10));
    EXPECT_EQ(sprite->pivot.valueAt(0), zVec2f(2, 3));
    EXPECT_EQ(sprite->scaleTrack.valueAt(0), zVec2f(2, 2));
    // With true the scale track is halved as well, while the rotation stays -30.
    sprite->scale(0.5f, true);
    EXPECT_EQ(sprite->scaleTrack.valueAt(0), zVec2f(1, 1));
    EXPECT_EQ(sprite->rotation.valueAt(0), -30.0f);
}

TEST_F(GlaElementTest, AParticleEmitterTakesItsSecondVectorTrackAsScale) {
    writePattern("res/spark.png", 4, 4);
    GlaWriter w;
    // Two vector tracks follow the empty ones, (2, 2) then (0.5, 0.5); only the second becomes
    // scaleTrack.
    w.u8(kKindParticleEmiter).str("Smoke").boolTrack({}).floatTrack({}).vecTrack({}).floatTrack({});
    w.vecTrack({{0, zVec2f(2, 2)}}).vecTrack({{0, zVec2f(0.5f, 0.5f)}}).colourTrack({}).floatTrack({{0, 3.0f}});
    w.u32(2).str("spark.png").str("");
    w.u32(1).colour(zRGBA(1, 1, 1, 1)).colour(zRGBA(2, 2, 2, 2));
    // Six floats 0 to 5 fill f and, after a zero word, eleven floats 10 to 20 fill g, so f[1] is 1
    // and g[8] is 18.
    for (int i = 0; i < 6; ++i)
        w.f32((float)i);
    w.u32(0);
    for (int i = 0; i < 11; ++i)
        w.f32(10.0f + (float)i);
    w.u32(0);
    ASSERT_TRUE(read(16, {w}));
    auto* smoke = element<cGlaElementParticleEmiter>(0);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->scaleTrack.valueAt(0), zVec2f(0.5f, 0.5f));
    EXPECT_EQ(smoke->scaleTrack.getKeys().size(), 1u);
    EXPECT_EQ(smoke->sprites.size(), 1u);
    EXPECT_EQ(smoke->f[1], 1.0f);
    EXPECT_EQ(smoke->g[8], 18.0f);
    EXPECT_EQ(smoke->colourB, zRGBA(2, 2, 2, 2));
}

TEST_F(GlaElementTest, TexturedPolygonsFindTheirNormalMapOnlyWhenItExists) {
    writePattern("res/a.png", 4, 4);
    writePattern("res/a_nrml.png", 4, 4);
    writePattern("res/b.png", 4, 4);
    GlaWriter w;
    w.u8(kKindPolyTextured).str("Ground").u32(1).boolTrack({}).floatTrack({}).vecTrack({});
    w.colourTrack({}).nameTrack({{0, "a.png"}, {5, "b.png"}, {9, ""}}).vecTrack({}).vecTrack({}).floatTrack({});
    w.u16(3).vec(0, 0).vec(10, 0).vec(0, 10).u32(0);
    ASSERT_TRUE(read(16, {w}));
    auto* ground = element<cGlaElementPolyTextured>(0);
    ASSERT_NE(ground, nullptr);
    const auto& maps = ground->normalMap.getKeys();
    // One normal-map key per texture key: a.png finds a_nrml.png beside it, b.png has no such
    // file, and the nameless key has neither a texture nor a map.
    ASSERT_EQ(maps.size(), 3u);
    ASSERT_NE(maps[0].value, nullptr);
    EXPECT_EQ(maps[0].value->getAssetName(), path("res/a_nrml.png"));
    EXPECT_EQ(maps[1].frame, 5);
    EXPECT_EQ(maps[1].value, nullptr);
    EXPECT_EQ(maps[2].value, nullptr);
    EXPECT_EQ(ground->texture.valueAt(9), nullptr);
    EXPECT_EQ(ground->points.size(), 3u);
}

TEST_F(GlaElementTest, EventEntriesResolveToElementsLaterInTheSameState) {
    GlaWriter event;
    // Countdown 3, a word 4 and an entry count of 2, then each entry's element name and value:
    // "later" with 11, "nobody" with 12.
    event.u8(kKindEvent).str("Go").u32(3).u32(4).u32(2).str("later").u32(11).str("nobody").u32(12);
    GlaWriter poly;
    poly.u8(kKindPoly).str("Later").boolTrack({}).floatTrack({}).vecTrack({});
    poly.u16(6).vec(0, 0).vec(4, 0).vec(4, 4).vec(2, 1).vec(0, 4).vec(0, 2).u32(0);
    // The event comes first, so "later" resolves only because references are resolved after the
    // whole list; "nobody" names no element and stays null.
    ASSERT_TRUE(read(16, {event, poly}));
    auto* go = element<cGlaElementEvent>(0);
    auto* later = element<cGlaElementPoly>(1);
    ASSERT_TRUE(go && later);
    ASSERT_EQ(go->entries.size(), 2u);
    EXPECT_EQ(go->entries[0].element, later);
    EXPECT_EQ(go->entries[0].value, 11u);
    EXPECT_EQ(go->entries[1].element, nullptr);
    EXPECT_EQ(go->countdown, 3u);
    // The notched square is concave and still triangulated.
    EXPECT_FALSE(later->convex);
    EXPECT_EQ(later->triangles.size(), 3u * 4u);
}

TEST_F(GlaElementTest, OldZonesReadNeitherVisibilityNorLayerNorTemplate) {
    GlaWriter zone;
    // At version 4 a zone is its kind, name, one vector track and four points of a unit square,
    // then the words 6 and 0.
    zone.u8(kKindZone).str("Area").vecTrack({}).u16(4).vec(0, 0).vec(1, 0).vec(1, 1).vec(0, 1);
    zone.u32(6).u32(0);
    ASSERT_TRUE(read(4, {zone}));
    auto* area = element<cGlaElementZone>(0);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->visibility.isEmpty());
    EXPECT_TRUE(area->convex);
    EXPECT_EQ(area->zoneWord, 6u);
    EXPECT_EQ(area->glaTemplate, nullptr);
}

TEST_F(GlaElementTest, UnknownKindsConsumeOnlyTheirKindByte) {
    GlaWriter unknown;
    // Kind 30 matches no layout; only its byte is taken, and reading goes on with the next record.
    unknown.u8(30);
    ASSERT_TRUE(read(16, {spriteRecord(kElementKindSprite, 16, "A"), unknown, spriteRecord(kElementKindSprite, 16, "B")}));
    EXPECT_EQ(state->getAllElements().size(), 2u);
    EXPECT_EQ(state->findSprite(u"b"), element<cGlaElementSprite>(1));
}

TEST_F(GlaElementTest, AssetNamesThatLeaveTheResourceTreeAreRefusedWithALogLine) {
    writePattern("res/a.png", 4, 4);
    testsupport::LogCapture log;
    // A name that climbs out with .. or starts at the root gets no sprite and one log line, while
    // the read itself still succeeds.
    ASSERT_TRUE(read(16, {spriteRecord(kElementKindSprite, 16, "Up", "../a.png"),
                          spriteRecord(kElementKindSprite, 16, "Root", "/etc/a.png"),
                          spriteRecord(kElementKindSprite, 16, "Fine", "a.png")}));
    EXPECT_EQ(element<cGlaElementSprite>(0)->getSprite(), nullptr);
    EXPECT_EQ(element<cGlaElementSprite>(1)->getSprite(), nullptr);
    EXPECT_NE(element<cGlaElementSprite>(2)->getSprite(), nullptr);
    EXPECT_EQ(log.countStartingWith("GLA [" + toNarrow(scenePath()) + "]: asset name [../a.png] leaves"), 1);
    EXPECT_EQ(log.countStartingWith("GLA [" + toNarrow(scenePath()) + "]: asset name [/etc/a.png] leaves"), 1);
}

TEST_F(GlaElementTest, TruncatedRecordsFailAtEveryCutWithoutReadingPastTheData) {
    const GlaWriter full = spriteRecord(kKindSpriteExtra, 16, "Cut", "a.png");
    testsupport::LogCapture log;
    // Every prefix, from one byte up to one byte short of the full record, must fail.
    for (size_t cut = 1; cut < full.bytes.size(); ++cut) {
        GlaWriter list;
        list.u16(1);
        list.bytes.insert(list.bytes.end(), full.bytes.begin(), full.bytes.begin() + (std::ptrdiff_t)cut);
        auto bytes = bytesOf(list, 16);
        cGlaSceneState scratch;
        EXPECT_FALSE(readGlaElements(bytes->reader, set, scratch)) << "cut at " << cut;
        // References picked up by a partial read are dropped rather than resolved, since scratch
        // ends with this iteration.
        bytes->reader.dropReferences();
    }
    // A count larger than the data fails before anything is created.
    GlaWriter hostile;
    hostile.u16(30000).u8(1);
    auto bytes = bytesOf(hostile, 16);
    cGlaSceneState scratch;
    EXPECT_FALSE(readGlaElements(bytes->reader, set, scratch));
    EXPECT_TRUE(scratch.getAllElements().empty());
}
