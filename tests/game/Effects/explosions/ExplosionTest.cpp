// The explosion record: its defaults, its setters, its class record and the
// reference to the struck object that it gives up when it goes.

#include "Game/Effects/explosions/cExplosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

TEST(Explosion, StartsWithItsDefaultsAndTakesDamageRadiusAndDirection) {
    cExplosion explosion;
    // The defaults are inner radius 2 within outer radius 5, damage 10, no direction and no struck
    // object.
    EXPECT_EQ(explosion.innerRadius, 2.0f);
    EXPECT_EQ(explosion.outerRadius, 5.0f);
    EXPECT_EQ(explosion.damage, 10.0f);
    EXPECT_EQ(explosion.direction, zVec2f());
    EXPECT_EQ(explosion.struckObject.get(), nullptr);
    EXPECT_FALSE(explosion.directHits);
    EXPECT_FALSE(explosion.heavyBlast);
    EXPECT_FALSE(explosion.critical);

    explosion.setDamageAndRadius(20.0f, 6.0f);
    EXPECT_EQ(explosion.damage, 20.0f);
    // 3.6 is 0.6 of 6, the same ratio as 3 of 5 in the shared-damage tests, so the inner radius
    // follows the new outer one.
    EXPECT_FLOAT_EQ(explosion.innerRadius, 3.6f);
    EXPECT_EQ(explosion.outerRadius, 6.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // setDirection normalises (3, -4), of length 5, to (0.6, -0.8) and scales (0, 0.25) up to unit
    // length. It leaves a zero vector as zero, and a vector with a NaN part becomes zero too.
    struct Case {
        zVec2f given, expected;
    } cases[] = {
        {zVec2f(3.0f, -4.0f), zVec2f(0.6f, -0.8f)},
        {zVec2f(0.0f, 0.25f), zVec2f(0.0f, 1.0f)},
        {zVec2f(), zVec2f()},
        {zVec2f(nan, 1.0f), zVec2f()},
    };
    for (const Case& c : cases) {
        explosion.setDirection(c.given);
        EXPECT_NEAR(explosion.direction.x, c.expected.x, 1e-6f) << c.given.x << ", " << c.given.y;
        EXPECT_NEAR(explosion.direction.y, c.expected.y, 1e-6f) << c.given.x << ", " << c.given.y;
    }
}

TEST(Explosion, IsAGameObjectThatNothingMakesByNameAndLetsGoOfWhatItStruck) {
    zClass::registerAll();
    EXPECT_EQ(toNarrow(cExplosion::getStaticClass()->getName()), "cExplosion");
    EXPECT_EQ(cExplosion::getStaticClass()->getBase(), cVorlashObject::getStaticClass());
    EXPECT_EQ(zClass::findClass(u"cExplosion"), cExplosion::getStaticClass());
    // The class is registered and can be found by name, yet createByName returns null for it.
    EXPECT_EQ(zClass::createByName(u"cExplosion"), nullptr);

    cVorlashObject struck;
    {
        auto explosion = std::make_unique<cExplosion>();
        explosion->struckObject = &struck;
        // Holding the struck object adds one weak reference, and destroying the explosion at the
        // end of the scope gives it back.
        EXPECT_EQ(struck.getWeakRefCount(), 1);
    }
    EXPECT_EQ(struck.getWeakRefCount(), 0);
}

} // namespace
