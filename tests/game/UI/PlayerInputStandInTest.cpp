// The keyboard drive of the player tank until the HUD's own input exists.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/UI/cPlayerInputStandIn.h"

#include <gtest/gtest.h>

namespace {

const float kPi = 3.14159265f;

// The cases show right winning over left when both are held, down winning over up, and up giving
// -1 in y. A diagonal such as left with up comes back as (-1, -1), not scaled to unit length.
TEST(PlayerInputStandIn, KeysGiveTheDriveVectorWithRightAndDownWinning) {
    const struct {
        bool left, right, up, down;
        zVec2f drive;
    } cases[] = {
        {false, false, false, false, zVec2f(0, 0)}, {false, true, false, false, zVec2f(1, 0)},
        {true, true, false, false, zVec2f(1, 0)},   {true, false, true, false, zVec2f(-1, -1)},
        {false, false, true, true, zVec2f(0, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cPlayerInputStandIn::driveVector(c.left, c.right, c.up, c.down), c.drive)
            << c.left << c.right << c.up << c.down;
}

class PlayerInputDrive : public unittest::PlayerTankFixture {};

TEST_F(PlayerInputDrive, ADriveVectorSetsHeadingAndFullThrottleAndNoneStops) {
    cPlayerTank* tank = addTank();
    // A rightward drive turns into a target angle of a quarter turn (pi / 2) at full throttle. A
    // zero drive then drops the throttle to 0 and leaves the last heading in place.
    cPlayerInputStandIn::applyDrive(*tank, zVec2f(1, 0));
    EXPECT_FLOAT_EQ(tank->targetAngle, kPi / 2);
    EXPECT_FLOAT_EQ(tank->throttle, 1.0f);
    cPlayerInputStandIn::applyDrive(*tank, zVec2f(0, 0));
    EXPECT_FLOAT_EQ(tank->targetAngle, kPi / 2) << "the heading stays";
    EXPECT_EQ(tank->throttle, 0.0f);
}

} // namespace
