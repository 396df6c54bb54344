/*
 * Tests how a property list is read from bytes and how the typed lookups on scenes, states and
 * elements resolve. The fixture makes a set that owns one scene, "Tank", with one state, "Idle".
 * props.read takes the state that element references resolve against, plus a reader over the
 * record bytes. Lookups ignore case, take the first property whose name matches, and return a
 * default when the class does not fit or the name is absent.
 */
#include "gla/support/GlaReadSupport.h"

#include "gla/cGlaSet.h"

#include <gtest/gtest.h>

using glatest::GlaWriter;
using glatest::RecordBytes;

namespace {

// One set with a scene "Tank" whose state "Idle" will hold the elements.
class GlaPropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The set takes ownership of the scene, and the scene takes ownership of the state. The
        // fixture keeps only raw pointers to them.
        std::unique_ptr<cGlaScene> owned(new cGlaScene());
        owned->setName(u"Tank");
        scene = set.addScene(std::move(owned));
        std::unique_ptr<cGlaSceneState> idle(new cGlaSceneState());
        idle->setName(u"Idle");
        state = scene->addState(std::move(idle));
    }

    cGlaSet set;
    cGlaScene* scene = nullptr;
    cGlaSceneState* state = nullptr;
};

} // namespace

TEST_F(GlaPropTest, EveryTypeCodeReadsItsValueAndUnknownCodesOnlyTheirHeader) {
    GlaWriter bytes;
    // "Kind" is written by hand with type code 8 and the value 2. "Odd" has type code 9 and no
    // payload, so only its header is read and the reader stays in step for "Tint".
    bytes.u16(9)
        .propInt("Count", -3)
        .propFloat("Speed", 2.5f)
        .propRef("Target", 3, "Gun")
        .propRef("Next", 4, "Tank")
        .propString("Text", "Hello")
        .propBool("Static", true)
        .str("Kind").u8(8).u32(2)
        .str("Odd").u8(9)
        .propColour("Tint", zRGBA(1, 2, 3, 4));
    RecordBytes record(bytes, 16);
    scene->props.read(state, record.reader);
    EXPECT_TRUE(record.reader.isOk());
    // allRead confirms that every byte was consumed, including the unknown record, which has only
    // a header.
    EXPECT_TRUE(record.allRead());
    // The type 9 record adds nothing.
    EXPECT_EQ(scene->props.getProps().size(), 8u);
    // The names are looked up in a different case from the one they were written in.
    EXPECT_EQ(scene->getIntProp(u"count"), -3);
    EXPECT_EQ(scene->getFloatProp(u"SPEED"), 2.5f);
    EXPECT_EQ(scene->getStringProp(u"text"), zString(u"Hello"));
    EXPECT_TRUE(scene->getBoolProp(u"static"));
    EXPECT_EQ(scene->getEnumProp(u"Kind"), 2u);
    EXPECT_EQ(scene->getColourProp(u"Tint"), zRGBA(1, 2, 3, 4));
    EXPECT_EQ(scene->findProp(u"odd"), nullptr);
    auto* next = dynamic_cast<cGlaPropRefScene*>(scene->findProp(u"Next"));
    ASSERT_NE(next, nullptr);
    // A type 4 reference names a scene in the set, so "Tank" resolves to the fixture's own scene.
    EXPECT_EQ(next->getScene(), scene);
    EXPECT_TRUE(scene->hasSceneRefProp());
}

TEST_F(GlaPropTest, LookupsTakeTheFirstNameMatchWhateverItsClassAndDefaultOtherwise) {
    GlaWriter bytes;
    bytes.u16(3).propFloat("Speed", 2.5f).propInt("speed", 3).propInt("Armour", 7);
    RecordBytes record(bytes, 16);
    scene->props.read(nullptr, record.reader);
    EXPECT_EQ(scene->getFloatProp(u"SPEED"), 2.5f);
    // "Speed" comes first and is a float, so the int lookup for "speed" matches it, finds the
    // wrong class and returns 0.
    EXPECT_EQ(scene->getIntProp(u"speed"), 0);
    EXPECT_FALSE(scene->getBoolProp(u"Armour"));
    // A missing colour defaults to opaque white.
    EXPECT_EQ(scene->getColourProp(u"Absent"), zRGBA(255, 255, 255, 255));
    EXPECT_EQ(scene->getStringProp(u"Absent"), zString());
    EXPECT_FALSE(scene->hasSceneRefProp());
    // A state keeps no properties.
    EXPECT_FALSE(state->getBoolProp(u"FireOnPress"));
    EXPECT_EQ(state->getStringProp(u"Action"), zString());
}

// Type 3 references name elements of the state passed to read, type 4 references name scenes, and
// type 12 references name states. Each name is resolved whenever it is queried, ignoring case.
TEST_F(GlaPropTest, ElementReferencesResolveInTheirStateAtEveryQuery) {
    std::unique_ptr<cGlaElementPath> path(new cGlaElementPath());
    path->setName(u"Route");
    cGlaElement* route = state->addOther(std::move(path));
    std::unique_ptr<cGlaElementMarker> marker(new cGlaElementMarker());
    marker->setName(u"Spot");
    cGlaElement* spot = state->addOther(std::move(marker));

    GlaWriter bytes;
    bytes.u16(6)
        .propRef("Path", 3, "route")
        .propRef("Mark", 3, "SPOT")
        .propRef("Lost", 3, "Nothing")
        .propRef("Scene", 4, "tank")
        .propRef("Gone", 4, "Other")
        .propRef("State", 12, "idle");
    RecordBytes record(bytes, 16);
    spot->props.read(state, record.reader);
    EXPECT_EQ(spot->getElementProp(u"path"), route);
    EXPECT_EQ(spot->getPathProp(u"Path"), route);
    EXPECT_EQ(spot->getElementProp(u"Mark"), spot);
    // getPathProp answers only for a path element, so it returns null for the marker, even though
    // the name resolves.
    EXPECT_EQ(spot->getPathProp(u"Mark"), nullptr);
    EXPECT_EQ(spot->getElementNameProp(u"Mark"), zString(u"Spot"));
    EXPECT_EQ(spot->getElementProp(u"Lost"), nullptr);
    EXPECT_EQ(spot->getElementNameProp(u"Lost"), zString());
    EXPECT_EQ(spot->getSceneProp(u"Scene"), scene);
    EXPECT_EQ(spot->getSceneNameProp(u"Scene"), zString(u"Tank"));
    // A scene reference also yields a state, which here is the scene's only state, "Idle".
    EXPECT_EQ(spot->getSceneStateProp(u"Scene"), state);
    EXPECT_EQ(spot->getSceneProp(u"Gone"), nullptr);
    EXPECT_EQ(spot->getSceneNameProp(u"Gone"), zString());
    EXPECT_EQ(spot->getStateProp(u"State"), state);
    EXPECT_TRUE(spot->hasSceneRefProp());
    // A reference read without a state resolves to none.
    cGlaPropRefElement loose;
    loose.target = u"Route";
    EXPECT_EQ(loose.getElement(), nullptr);
}

TEST_F(GlaPropTest, EmptyTextureAndScriptNamesHoldNoneWithoutALoad) {
    GlaWriter bytes;
    // Both properties have empty names, so there is nothing to load and each value stays null.
    bytes.u16(2).str("Tex").u8(11).str("").str("Run").u8(13).str("");
    RecordBytes record(bytes, 16);
    scene->props.read(nullptr, record.reader);
    auto* texture = dynamic_cast<cGlaPropTexture*>(scene->findProp(u"Tex"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->value, nullptr);
    auto* script = dynamic_cast<cGlaPropRefScript*>(scene->findProp(u"Run"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->value, nullptr);
    EXPECT_TRUE(record.allRead());
}

TEST_F(GlaPropTest, ATruncatedPropertyListStopsAtTheEndOfTheData) {
    GlaWriter bytes;
    // The list claims 2 properties, but "B" has type 2 and only one byte of value, so reading
    // stops short and marks the reader as failed.
    bytes.u16(2).propInt("A", 1).str("B").u8(2).u8(0);
    RecordBytes record(bytes, 16);
    scene->props.read(nullptr, record.reader);
    EXPECT_FALSE(record.reader.isOk());
    // The property read before the data ran out is kept.
    EXPECT_EQ(scene->getIntProp(u"A"), 1);
}
