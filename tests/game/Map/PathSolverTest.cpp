// The A* solver over small hand-made graphs: results, paths and costs, the
// expansion limit, the open list's order among equal costs, the node pool,
// the neighbour cache and its reset.

#include "Game/Map/micropather/PathSolver.h"

#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using micropather::PathSolver;
using micropather::StateCost;

// Edges given by hand; the estimate is 0 (plain Dijkstra order) unless a
// table of estimates is set. Notes every state whose neighbours it gave.
class HandGraph : public micropather::Graph {
public:
    void edge(uint32_t from, uint32_t to, float cost) { edges[from].push_back(StateCost{to, cost}); }
    void twoWay(uint32_t a, uint32_t b, float cost) {
        edge(a, b, cost);
        edge(b, a, cost);
    }
    float leastCostEstimate(uint32_t a, uint32_t) override {
        auto it = estimates.find(a);
        return it == estimates.end() ? 0.0f : it->second;
    }
    void adjacentCost(uint32_t state, std::vector<StateCost>* adjacent) override {
        if (recording)
            asked.push_back(state);
        auto it = edges.find(state);
        if (it != edges.end())
            adjacent->insert(adjacent->end(), it->second.begin(), it->second.end());
    }
    void printStateInfo(uint32_t) override {}

    std::map<uint32_t, std::vector<StateCost>> edges;
    std::map<uint32_t, float> estimates;
    std::vector<uint32_t> asked;
    bool recording = true;
};

// A chain 0 - 1 - 2 - ... of unit steps.
void makeChain(HandGraph& graph, uint32_t length) {
    for (uint32_t i = 0; i + 1 < length; ++i)
        graph.twoWay(i, i + 1, 1.0f);
}

TEST(PathSolver, AnswersPathsAndCostsAndLeavesThePathAloneOtherwise) {
    HandGraph graph;
    graph.edge(1, 2, 1.5f);
    graph.edge(2, 3, 2.25f);
    graph.edge(1, 4, 10.0f);
    graph.edge(4, 3, 0.5f);
    graph.edge(5, 6, 1.0f); // 5 and 6 are not reachable from 1
    PathSolver solver(&graph, 4);

    struct Case {
        uint32_t start, end;
        int result;
        std::vector<uint32_t> path;
        float cost;
    } cases[] = {
        {1, 3, PathSolver::SOLVED, {1, 2, 3}, 3.75f}, // two steps: the cheaper of two routes
        {1, 2, PathSolver::SOLVED, {1, 2}, 1.5f},     // one step
        {2, 2, PathSolver::START_END_SAME, {99}, 0.0f},
        {1, 6, PathSolver::NO_SOLUTION, {99}, 0.0f},
        {3, 1, PathSolver::NO_SOLUTION, {99}, 0.0f},  // edges have a direction
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> path = {99};
        float cost = -1.0f;
        EXPECT_EQ(solver.solve(c.start, c.end, &path, &cost), c.result) << c.start << " to " << c.end;
        EXPECT_EQ(path, c.path) << c.start << " to " << c.end;
        if (c.result != PathSolver::NO_SOLUTION) {
            EXPECT_FLOAT_EQ(cost, c.cost) << c.start << " to " << c.end;
        }
    }
}

TEST(PathSolver, GivesUpWhenItsExpansionCounterReachesOneHundred) {
    HandGraph graph;
    makeChain(graph, 200);
    PathSolver solver(&graph, 16);
    // Reaching state n takes n + 1 nodes off the open list, the start included.
    struct Case {
        uint32_t goal;
        int result;
        int32_t expansions;
    } cases[] = {
        {98, PathSolver::SOLVED, 99},
        {99, PathSolver::NO_SOLUTION, PathSolver::MAX_EXPANSIONS},
        {150, PathSolver::NO_SOLUTION, PathSolver::MAX_EXPANSIONS},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> path;
        float cost = 0.0f;
        EXPECT_EQ(solver.solve(0, c.goal, &path, &cost), c.result) << c.goal;
        EXPECT_EQ(solver.getExpansions(), c.expansions) << c.goal;
        if (c.result == PathSolver::SOLVED) {
            EXPECT_EQ(path.size(), (size_t)c.goal + 1);
            EXPECT_FLOAT_EQ(cost, (float)c.goal);
        }
    }
    // An exhausted open list ends the search before the limit.
    HandGraph shortChain;
    makeChain(shortChain, 5);
    PathSolver small(&shortChain, 16);
    std::vector<uint32_t> path;
    float cost = 0.0f;
    EXPECT_EQ(small.solve(0, 77, &path, &cost), PathSolver::NO_SOLUTION);
    EXPECT_EQ(small.getExpansions(), 5);
}

TEST(PathSolver, EqualCostsKeepPushOrderAndALoweredNodeGoesBeforeItsEquals) {
    // Expansion order shows in the order the graph is asked for neighbours
    // (nothing is cached yet). The goal is unreachable, so all are expanded.
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, float>> fromStart; // edges out of state 1, in order
        std::vector<std::pair<uint32_t, float>> fromFirst; // edges out of the first state listed above
        std::vector<uint32_t> order;
    } cases[] = {
        // 2 and 3 tie: 2 was pushed first.
        {"tie", {{2, 2.0f}, {3, 2.0f}}, {}, {1, 2, 3}},
        {"tie, other push order", {{3, 2.0f}, {2, 2.0f}}, {}, {1, 3, 2}},
        // 5 falls from 4 to 3 through 2 and moves before 3 (cost 3); 4 (3.5) stays behind.
        {"lowered", {{2, 1.0f}, {3, 3.0f}, {4, 3.5f}, {5, 4.0f}}, {{5, 2.0f}}, {1, 2, 5, 3, 4}},
        // 5 falls to 3.5 from behind 6 (3.8): it goes past 3 but stays before 4, its equal.
        {"lowered to an equal", {{2, 1.0f}, {3, 3.0f}, {4, 3.5f}, {6, 3.8f}, {5, 4.0f}}, {{5, 2.5f}},
         {1, 2, 3, 5, 4, 6}},
        // Lowered to its predecessor's cost, it stays behind it.
        {"lowered beside an equal", {{2, 1.0f}, {3, 3.0f}, {4, 3.5f}, {5, 4.0f}}, {{5, 2.5f}}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        HandGraph graph;
        for (const auto& e : c.fromStart)
            graph.edge(1, e.first, e.second);
        for (const auto& e : c.fromFirst)
            graph.edge(c.fromStart.front().first, e.first, e.second);
        PathSolver solver(&graph, 8);
        std::vector<uint32_t> path;
        float cost = 0.0f;
        EXPECT_EQ(solver.solve(1, 1000, &path, &cost), PathSolver::NO_SOLUTION) << c.name;
        EXPECT_EQ(graph.asked, c.order) << c.name;
    }
}

TEST(PathSolver, TheEstimateSteersTheSearchAndAClosedNodeIsNotReopened) {
    // Two routes to 4: through 2 (cost 2 + 1) and through 3 (1 + 1), then on
    // to 5. The estimate of 3 is too high, so 2 and 4 are expanded first.
    HandGraph graph;
    graph.edge(1, 2, 2.0f);
    graph.edge(1, 3, 1.0f);
    graph.edge(2, 4, 1.0f);
    graph.edge(3, 4, 1.0f);
    graph.edge(4, 5, 10.0f);
    graph.estimates = {{3, 5.0f}};
    PathSolver solver(&graph, 8);
    std::vector<uint32_t> path;
    float cost = 0.0f;
    EXPECT_EQ(solver.solve(1, 4, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(path, (std::vector<uint32_t>{1, 2, 4}));
    EXPECT_FLOAT_EQ(cost, 3.0f);

    // Going on to 5: 4 is closed when 3 finds the cheaper way to it. It takes
    // 3 as its parent but is not expanded again, so 5 keeps its cost of 13.
    graph.asked.clear();
    EXPECT_EQ(solver.solve(1, 5, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(path, (std::vector<uint32_t>{1, 3, 4, 5}));
    EXPECT_FLOAT_EQ(cost, 13.0f);
}

TEST(PathSolver, NeighbourListsStayCachedUntilResetAndThePoolGrowsByBlocks) {
    HandGraph graph;
    makeChain(graph, 40);
    PathSolver solver(&graph, 8);
    EXPECT_EQ(solver.getHashCapacity(), 16u);
    EXPECT_EQ(solver.getCacheCapacity(), 64);
    EXPECT_EQ(solver.getAvailableCount(), 8);
    EXPECT_EQ(solver.getBlockCount(), 1u);

    std::vector<uint32_t> path;
    float cost = 0.0f;
    ASSERT_EQ(solver.solve(0, 20, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(solver.getFrame(), 1);
    EXPECT_EQ(graph.asked.size(), 20u) << "states 0 to 19 expanded";
    EXPECT_EQ(solver.getAllocatedCount(), 21) << "states 0 to 20 reached";
    EXPECT_EQ(solver.getBlockCount(), 3u);
    EXPECT_EQ(solver.getAllocatedCount() + solver.getAvailableCount(), 24);
    EXPECT_EQ(solver.getHashCapacity(), 32u) << "grown with the pool: 21 nodes in 32 slots";
    // Each list of two entries fits, 0's of one too: 1 + 19 x 2 entries.
    EXPECT_EQ(solver.getCacheSize(), 39);

    // The same search again asks the graph for nothing, and finds the same.
    graph.asked.clear();
    ASSERT_EQ(solver.solve(0, 20, &path, &cost), PathSolver::SOLVED);
    EXPECT_TRUE(graph.asked.empty());
    EXPECT_EQ(path.size(), 21u);
    EXPECT_EQ(solver.getFrame(), 2);

    // A full cache: the lists past it are fetched again on every search.
    ASSERT_EQ(solver.solve(0, 36, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(solver.getCacheSize(), 63);
    graph.asked.clear();
    ASSERT_EQ(solver.solve(0, 36, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(graph.asked, (std::vector<uint32_t>{32, 33, 34, 35}));
    EXPECT_FLOAT_EQ(cost, 36.0f);

    solver.reset();
    EXPECT_EQ(solver.getFrame(), 0);
    EXPECT_EQ(solver.getCacheSize(), 0);
    EXPECT_EQ(solver.getBlockCount(), 1u);
    EXPECT_EQ(solver.getAllocatedCount(), 0);
    EXPECT_EQ(solver.getAvailableCount(), 8);
    EXPECT_EQ(solver.getHashCapacity(), 16u);
    graph.asked.clear();
    ASSERT_EQ(solver.solve(0, 3, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(solver.getFrame(), 1);
    EXPECT_EQ(graph.asked, (std::vector<uint32_t>{0, 1, 2})) << "asked again after the reset";
    EXPECT_EQ(path, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST(PathSolver, SearchesAllocateNothingOnceThePoolHasGrown) {
    HandGraph graph;
    // A ladder: two chains joined at every rung, so that searches branch.
    for (uint32_t i = 0; i < 60; ++i) {
        graph.twoWay(i, i + 100, 1.5f);
        if (i + 1 < 60) {
            graph.twoWay(i, i + 1, 1.0f);
            graph.twoWay(i + 100, i + 101, 1.0f);
        }
    }
    graph.recording = false;
    // Small blocks, and a cache too small for every list, so that some lists
    // are fetched from the graph on every search.
    PathSolver solver(&graph, 4);
    std::vector<uint32_t> path;
    path.reserve(256);
    float cost = 0.0f;
    const uint32_t goals[] = {30, 159, 45, 5000};
    {
        allocationpeak::Watch growing;
        for (uint32_t goal : goals)
            solver.solve(0, goal, &path, &cost);
        if (growing.isWatching()) {
            EXPECT_GT(growing.totalAllocated(), 0u) << "the first searches grow the pool";
        }
    }
    allocationpeak::Watch watch;
    for (int round = 0; round < 3; ++round)
        for (uint32_t goal : goals)
            solver.solve(0, goal, &path, &cost);
    EXPECT_EQ(watch.totalAllocated(), 0u);
}

TEST(PathSolver, ABlockSizeOfZeroStillMakesNodes) {
    HandGraph graph;
    makeChain(graph, 6);
    PathSolver solver(&graph, 0);
    EXPECT_EQ(solver.getBlockSize(), 1u);
    std::vector<uint32_t> path;
    float cost = 0.0f;
    EXPECT_EQ(solver.solve(0, 5, &path, &cost), PathSolver::SOLVED);
    EXPECT_EQ(path.size(), 6u);
}

} // namespace
