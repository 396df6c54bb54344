#include "core/math/zRandom.h"

#include <gtest/gtest.h>

namespace {

// Seeds whose next value is 32767 and 0.
const uint32_t kSeedBeforeMax = 0xF01BF641u;
const uint32_t kSeedBeforeZero = 0xA170F641u;

// The seed starts at 0; seeding with 0 restores that state for each test.
TEST(MathRandomTest, SequenceFromStartAndAfterSeeding) {
    seedRandom(0);
    for (int expected : {38, 7719, 21238, 2437, 8855})
        EXPECT_EQ(randomInt(), expected);
    seedRandom(1);
    for (int expected : {41, 18467, 6334})
        EXPECT_EQ(randomInt(), expected);
}

TEST(MathRandomTest, DerivedValuesTakeOneStepEach) {
    seedRandom(0);
    EXPECT_EQ(randomBelow(10), 38 % 10);
    EXPECT_FLOAT_EQ(randomUnit(), (float)(7719 / 32767.0));
    EXPECT_FLOAT_EQ(randomFloat(2), (float)(21238 / 32767.0) * 2);
    float r = randomRange(10, 0); // a > b stays between them
    EXPECT_FLOAT_EQ(r, 10 - 10 * (float)(2437 / 32767.0));
    EXPECT_TRUE(r >= 0 && r <= 10);
    EXPECT_EQ(randomBelow(0), 0); // draws 8855 all the same
    EXPECT_EQ(randomInt(), 11797);
}

TEST(MathRandomTest, UnitReachesBothEnds) {
    seedRandom(kSeedBeforeMax);
    EXPECT_EQ(randomUnit(), 1.0f);
    seedRandom(kSeedBeforeZero);
    EXPECT_EQ(randomUnit(), 0.0f);
}

TEST(MathRandomTest, RandomElement) {
    int a = 0, b = 0, c = 0;
    std::vector<int*> three = {&a, &b, &c};
    seedRandom(0);
    EXPECT_EQ(randomElement(three), &c); // 38 % 3 = 2
    std::vector<int*> none;
    EXPECT_EQ(randomElement(none), nullptr);
    EXPECT_EQ(randomInt(), 21238); // the empty pick still took a step
}

} // namespace
