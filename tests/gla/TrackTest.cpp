/*
 * Tests the keyframe tracks and their readers: how valueAt interpolates, extrapolates, holds or
 * steps between keys for each value type, what empty tracks give, and how cGlaReader fills tracks
 * from RecordBytes of a given version. The reader tests also cover how reads fail when a count
 * runs past the data, and how scene tracks leave references pending.
 */
#include "gla/support/GlaReadSupport.h"
#include "support/LogCapture.h"

#include "gla/cGlaTrack.h"

#include <gtest/gtest.h>

using glatest::GlaWriter;
using glatest::RecordBytes;

namespace {

// Adds the keys in the order given.
cGlaTrackFloat floatTrack(const std::vector<std::pair<int32_t, float>>& keys) {
    cGlaTrackFloat track;
    for (const auto& key : keys)
        track.addKey(key.first, key.second);
    return track;
}

} // namespace

TEST(GlaTrack, FloatTracksInterpolateExtrapolateBackwardsAndHoldTheLastKey) {
    const cGlaTrackFloat track = floatTrack({{0, 0.0f}, {10, 100.0f}});
    const struct {
        int32_t frame;
        float expected;
    } cases[] = {{0, 0.0f}, {5, 50.0f}, {10, 100.0f}, {20, 100.0f}, {-5, -50.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(track.valueAt(c.frame), c.expected) << "frame " << c.frame;
    // The fraction moves the frame to 5.5, which gives 55.
    EXPECT_FLOAT_EQ(track.valueAt(5, 0.5f), 55.0f);
    // Two keys on one frame leave no segment to divide by.
    const cGlaTrackFloat doubled = floatTrack({{4, 1.0f}, {4, 2.0f}});
    // Before the shared frame the first key is used, and after it the second.
    EXPECT_FLOAT_EQ(doubled.valueAt(0), 1.0f);
    EXPECT_FLOAT_EQ(doubled.valueAt(9), 2.0f);
}

// Key frames come from files as any 32-bit values: spans and offsets wider
// than the 32-bit range still interpolate.
TEST(GlaTrack, KeysAsFarApartAsTheFrameRangeAllowsInterpolate) {
    // The span is 2^32 - 1 frames, so frame 0 lies about halfway between the keys.
    const cGlaTrackFloat track = floatTrack({{INT32_MIN, 0.0f}, {INT32_MAX, 100.0f}});
    EXPECT_NEAR(track.valueAt(0), 50.0f, 0.01f);
    EXPECT_NEAR(track.valueAt(INT32_MIN + 1), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(track.valueAt(INT32_MAX), 100.0f);
    // The last frame there is stands for its own successor.
    EXPECT_FLOAT_EQ(track.valueAt(INT32_MAX, 0.5f), 100.0f);
    // Keys added last-frame-first still give the second key's value at INT32_MIN.
    const cGlaTrackFloat backwards = floatTrack({{INT32_MAX, 1.0f}, {INT32_MIN, 2.0f}});
    EXPECT_FLOAT_EQ(backwards.valueAt(INT32_MIN), 2.0f);
}

TEST(GlaTrack, EmptyTracksGiveZeroOpaqueWhiteFalseAndNone) {
    EXPECT_EQ(cGlaTrackFloat().valueAt(3), 0.0f);
    EXPECT_EQ(cGlaTrackVec2f().valueAt(3), zVec2f(0, 0));
    EXPECT_EQ(cGlaTrackRGBA().valueAt(3), zRGBA(255, 255, 255, 255));
    EXPECT_FALSE(cGlaTrackBool().valueAt(3));
    EXPECT_EQ(cGlaTrackSprite().valueAt(3), nullptr);
}

TEST(GlaTrack, StepTracksHoldTheEarlierKeyAndIgnoreTheFraction) {
    cGlaTrackBool track;
    track.addKey(0, true);
    track.addKey(4, false);
    // Frames before the first key take the first key's value.
    for (int32_t frame = -2; frame <= 3; ++frame)
        EXPECT_TRUE(track.valueAt(frame)) << frame;
    for (int32_t frame = 4; frame <= 8; ++frame)
        EXPECT_FALSE(track.valueAt(frame, 0.9f)) << frame;

    cGlaTrackVec2f single;
    single.addKey(7, zVec2f(3, 4));
    // A single key is returned for every frame, before or after it.
    EXPECT_EQ(single.valueAt(-100), zVec2f(3, 4));
    EXPECT_EQ(single.valueAt(100, 0.5f), zVec2f(3, 4));

    cGlaTrackRGBA colour;
    colour.addKey(0, zRGBA(0, 0, 0, 255));
    colour.addKey(2, zRGBA(255, 255, 255, 255));
    // Halfway between 0 and 255 is 127.5, and the expected channel is 127.
    EXPECT_EQ(colour.valueAt(1), zRGBA(127, 127, 127, 255));
}

TEST(GlaTrack, RecordsReadAnglesNegatedUniformScalesAndBothVectorLayouts) {
    GlaWriter bytes;
    bytes.floatTrack({{0, 90.0f}, {3, -45.0f}});
    // A uniform-scale record: a count of 2, then frame and value pairs (0, 2) and (5, 4).
    bytes.u16(2).u32(0).f32(2.0f).u32(5).f32(4.0f);
    RecordBytes record(bytes, 16);
    cGlaTrackFloat angles;
    readAngleTrack(record.reader, angles);
    ASSERT_EQ(angles.getKeys().size(), 2u);
    // Angle values are negated: 90 becomes -90 and -45 becomes 45.
    EXPECT_EQ(angles.getKeys()[0].value, -90.0f);
    EXPECT_EQ(angles.getKeys()[1].value, 45.0f);
    EXPECT_EQ(angles.getKeys()[1].frame, 3);
    cGlaTrackVec2f uniform;
    readUniformScaleTrack(record.reader, uniform);
    ASSERT_EQ(uniform.getKeys().size(), 2u);
    EXPECT_EQ(uniform.getKeys()[1].value, zVec2f(4, 4));
    EXPECT_TRUE(record.reader.isOk());
    // Both records were consumed exactly, with no bytes left over.
    EXPECT_TRUE(record.allRead());

    // Version 1: the x list, then the y list, which gives the keys.
    GlaWriter split;
    split.floatTrack({{0, 1.0f}}).floatTrack({{2, 5.0f}, {6, 7.0f}});
    RecordBytes v1(split, 1);
    cGlaTrackVec2f vector;
    readVec2fTrack(v1.reader, vector);
    ASSERT_EQ(vector.getKeys().size(), 2u);
    EXPECT_EQ(vector.getKeys()[0].frame, 2);
    EXPECT_EQ(vector.getKeys()[0].value, zVec2f(1, 5));
    EXPECT_EQ(vector.getKeys()[1].frame, 6);
    // The second key's x is 0 even though the x list's only key is 1, so x is not sampled at the y
    // key's frame.
    EXPECT_EQ(vector.getKeys()[1].value, zVec2f(0, 7));
    EXPECT_TRUE(v1.allRead());

    GlaWriter whole;
    whole.vecTrack({{1, zVec2f(2, 3)}});
    RecordBytes v2(whole, 2);
    // The same track is read again; it ends with one key, so the earlier two are gone.
    readVec2fTrack(v2.reader, vector);
    ASSERT_EQ(vector.getKeys().size(), 1u);
    EXPECT_EQ(vector.getKeys()[0].value, zVec2f(2, 3));
}

TEST(GlaTrack, ACountLargerThanTheDataFailsTheReadWithoutKeys) {
    testsupport::LogCapture log;
    GlaWriter bytes;
    // The count claims 60000 keys, but the data holds only one.
    bytes.u16(60000).u32(0).f32(1.0f);
    RecordBytes record(bytes, 16);
    cGlaTrackFloat track;
    readFloatTrack(record.reader, track);
    EXPECT_TRUE(track.isEmpty());
    EXPECT_FALSE(record.reader.isOk());
    // The single log line names the path given to RecordBytes.
    EXPECT_EQ(log.countStartingWith("GLA [res/scene.cgla] not read"), 1);
    // Later reads give nothing and log nothing more.
    readFloatTrack(record.reader, track);
    EXPECT_TRUE(track.isEmpty());
    // Once the reader has failed, later reads leave the track empty and add no log lines.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(GlaTrack, SceneTrackKeysWaitAsPendingReferences) {
    GlaWriter bytes;
    bytes.nameTrack({{0, "Intro"}, {4, "Loop"}});
    RecordBytes record(bytes, 16);
    cGlaTrackScene track;
    readSceneTrack(record.reader, track);
    ASSERT_EQ(record.reader.pendingSceneRefs.size(), 2u);
    EXPECT_EQ(record.reader.pendingSceneRefs[1].name, zString(u"Loop"));
    // Each pending reference points at its key's value, which is filled in when the names are
    // resolved.
    EXPECT_EQ(record.reader.pendingSceneRefs[1].slot, &track.getKeys()[1].value);
    // Until then, the key's value is null.
    EXPECT_EQ(track.valueAt(4), nullptr);
}
