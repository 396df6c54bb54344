// Box2D's angle counts whole turns; the object's angle is its float
// remainder of a turn, brought into (-pi, pi]. The quick path must give the
// remainder's exact bits for every angle.

#include "world2D/zPhysicsValues.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurn = 2.0f * kPi;

// The definition: the float remainder of a turn, half a turn back moved up.
float remainderOfTurn(float angle) {
    if (angle > -kPi && angle <= kPi)
        return angle;
    const float wrapped = std::remainder(angle, kTurn);
    return wrapped <= -kPi ? wrapped + kTurn : wrapped;
}

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The float that many steps up (or down) from the value.
float ulpsAway(float value, int ulps) {
    const float toward = ulps > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    for (int i = 0; i < std::abs(ulps); ++i)
        value = std::nextafter(value, toward);
    return value;
}

void expectSameBits(float angle) {
    const float expected = remainderOfTurn(angle);
    const float wrapped = wrappedB2Angle(angle);
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(wrapped)) << angle;
    else
        EXPECT_EQ(bitsOf(wrapped), bitsOf(expected)) << std::hexfloat << angle << " gave " << wrapped << " not "
                                                     << expected;
}

TEST(PhysicsValues, TheBodyAngleWrapsToTheExactRemainderOfATurn) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {0.0f, -0.0f, kPi, -kPi, std::nextafter(kPi, inf), std::nextafter(-kPi, -inf),
                           // Half turns beyond the first: the remainder's ties.
                           3.0f * kPi, -3.0f * kPi, 5.0f * kPi, -5.0f * kPi, 1001.0f * kPi,
                           std::nextafter(3.0f * kPi, inf), std::nextafter(3.0f * kPi, 0.0f),
                           // Whole turns and their neighbours.
                           kTurn, -kTurn, std::nextafter(kTurn, inf), std::nextafter(kTurn, 0.0f), 7.0f * kTurn,
                           // Around the end of the quick path and far beyond.
                           999999.9f, 1.0e6f, -1.0e6f, 1.0e7f, 3.0e38f, -3.0e38f, inf, -inf,
                           std::numeric_limits<float>::quiet_NaN()};
    for (float angle : cases)
        expectSameBits(angle);
}

TEST(PhysicsValues, EveryAngleOfASpinningBodyWrapsToTheExactRemainderOfATurn) {
    std::mt19937 random(17u);
    for (float reach : {10.0f, 1.0e3f, 1.2e6f}) {
        std::uniform_real_distribution<float> angles(-reach, reach);
        for (int i = 0; i < 200000; ++i)
            expectSameBits(angles(random));
    }
    // Odd half turns and their float neighbours, where a rounded count of
    // turns could be one off.
    constexpr int kNeighbours = 3;
    for (int halfTurns = 1; halfTurns < 20000; halfTurns += 2)
        for (float sign : {1.0f, -1.0f})
            for (int ulps = -kNeighbours; ulps <= kNeighbours; ++ulps)
                expectSameBits(ulpsAway(sign * (float)halfTurns * kPi, ulps));
}

} // namespace
