/*
 * Builds the shared scene for both world modes and parses their arguments. planObjects draws x,
 * then y, for each object from a generator seeded with kSeed, so the same N always gives the same
 * plans in the same order. The two rectangles are centred squares; the deactivation square is four
 * units wider on each side.
 */
#include "WorldScene.h"

#include <random>

namespace worldscene {

std::vector<ObjectPlan> planObjects(int count) {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> place(0.0f, kWorldSize);
    std::vector<ObjectPlan> plans;
    plans.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        ObjectPlan plan;
        plan.position.x = place(random);
        plan.position.y = place(random);
        // Half area-activated, four in ten always active, one in ten never.
        const int kind = i % 10;
        plan.activation = kind < 5 ? Activation::Area : kind < 9 ? Activation::Always : Activation::Never;
        // Only objects with i % 10 == 0 move, in alternating directions: i=0 goes +3, i=10 goes -3
        // and i=20 goes +3 again.
        plan.velocity = i % kMovingShare != 0 ? 0.0f : (i % (2 * kMovingShare) == 0) ? kSpeed : -kSpeed;
        plans.push_back(plan);
    }
    return plans;
}

zAABB2f activationRect() {
    // (400 - 120) / 2 = 140, so the activation square spans 140..260.
    const float viewMin = (kWorldSize - kViewSize) * 0.5f;
    return zAABB2f(viewMin, viewMin, viewMin + kViewSize, viewMin + kViewSize);
}

zAABB2f deactivationRect() {
    zAABB2f rect = activationRect();
    return zAABB2f(rect.minX - kDeactivationMargin, rect.minY - kDeactivationMargin, rect.maxX + kDeactivationMargin,
                   rect.maxY + kDeactivationMargin);
}

bool parseCountAndSteps(const char* mode, const std::vector<const char*>& args, int& count, int& steps) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quarnel_bench %s N STEPS\n", mode);
        return false;
    }
    count = std::atoi(args[0]);
    steps = std::atoi(args[1]);
    if (count <= 0 || steps <= 0) {
        std::fprintf(stderr, "%s: N and STEPS must be positive\n", mode);
        return false;
    }
    return true;
}

} // namespace worldscene
