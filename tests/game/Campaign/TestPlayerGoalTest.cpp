// The test player's choice of where to drive, on small sets of what a
// level offers: intel safe to fetch before an open exit, exits before
// pickups before the secondary objectives'
// targets before intel farther off before the primaries' targets before
// zones, and a target only a bomb hurts left for a bomb pickup while the
// bar holds no bomb.

#include "support/player/GoalChoice.h"

#include "Game/Base/objects/cVorlashObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testplayer::chooseGoal;
using testplayer::Goal;
using testplayer::GoalOptions;
using testplayer::GoalTarget;
using Kind = Goal::Kind;

const zVec2f kHere(0.0f, 0.0f);

struct GoalCase {
    const char* what;
    GoalOptions options;
    Kind kind;
    zVec2f at;
    // Index into the case's targets of the one fought at the goal, or -1.
    int32_t fought;
};

TEST(TestPlayerGoal, ComesFromTheFirstKindOnOfferAndIsItsNearest) {
    cVorlashObject near, far;
    const zVec2f a(3.0f, 0.0f), b(9.0f, 0.0f), c(0.0f, 5.0f), d(-20.0f, 0.0f);
    const auto target = [&](const zVec2f& at, bool optional, bool gunProof, const cVorlashObject* object) {
        return GoalTarget{at, optional, gunProof, object};
    };
    const GoalCase cases[] = {
        {"nothing: the tank stays", {}, Kind::STAY, kHere, -1},
        {"an open exit before a nearer pickup and target",
         {{b}, {a}, {target(a, false, false, &near)}, false, false, {}, {c}, {}},
         Kind::EXIT,
         b,
         -1},
        {"the nearest intel before an open exit",
         {{b}, {a}, {target(a, false, false, &near)}, false, false, {}, {c}, {d, c}},
         Kind::INTEL,
         c,
         -1},
        {"the nearest pickup before the targets",
         {{}, {b, a}, {target(c, false, false, &near)}, false, false, {}, {}, {}},
         Kind::PICKUP,
         a,
         -1},
        {"a pickup close by before intel farther off",
         {{}, {a}, {target(c, false, false, &near)}, false, false, {}, {}, {d}},
         Kind::PICKUP,
         a,
         -1},
        {"the nearest intel farther off before the primary targets and the zones",
         {{}, {}, {target(a, false, false, &near)}, false, false, {}, {c}, {d, b}},
         Kind::INTEL,
         b,
         -1},
        {"a secondary target before intel",
         {{}, {}, {target(d, true, false, &far)}, false, false, {}, {}, {b}},
         Kind::TARGET,
         d,
         0},
        {"the nearest primary target",
         {{}, {}, {target(b, false, false, &far), target(a, false, false, &near)}, false, false, {}, {c}, {}},
         Kind::TARGET,
         a,
         1},
        {"a secondary target before a nearer primary one",
         {{}, {}, {target(a, false, false, &near), target(b, true, false, &far)}, false, false, {}, {}, {}},
         Kind::TARGET,
         b,
         1},
        {"a gun-proof target sends the tank for a bomb pickup",
         {{}, {}, {target(a, false, true, &near)}, false, true, c, {}, {}},
         Kind::BOMB_PICKUP,
         c,
         -1},
        {"a gun-proof target with a bomb in hand is fought",
         {{}, {}, {target(a, false, true, &near)}, true, true, c, {}, {}},
         Kind::TARGET,
         a,
         0},
        {"a gun-proof target with no bomb anywhere is left for the next",
         {{}, {}, {target(a, false, true, &near), target(d, false, false, &far)}, false, false, {}, {}, {}},
         Kind::TARGET,
         d,
         1},
        {"with nothing else, the nearest zone not crossed",
         {{}, {}, {target(a, false, true, &near)}, false, false, {}, {b, c}, {}},
         Kind::ZONE,
         c,
         -1},
    };
    for (const GoalCase& test : cases) {
        SCOPED_TRACE(test.what);
        const Goal goal = chooseGoal(kHere, test.options);
        EXPECT_EQ(goal.kind, test.kind);
        EXPECT_FLOAT_EQ(goal.at.x, test.at.x);
        EXPECT_FLOAT_EQ(goal.at.y, test.at.y);
        const cVorlashObject* fought = test.fought >= 0 ? test.options.targets[(size_t)test.fought].object : nullptr;
        EXPECT_EQ(goal.fight, fought);
    }
}

} // namespace
