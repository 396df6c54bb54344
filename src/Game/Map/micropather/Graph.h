#pragma once
// The graph an A* solver searches: states are 32-bit values, edges carry
// float costs. The solver does not own the graph.

#include <cstdint>
#include <vector>

namespace micropather {

// One edge out of a state: the state it leads to and the cost of taking it.
struct StateCost {
    uint32_t state;
    float cost;
};

class Graph {
public:
    virtual ~Graph() = default;
    // A lower bound of the cost from a to b.
    virtual float leastCostEstimate(uint32_t a, uint32_t b) = 0;
    // Appends the edges out of the state; the list is not emptied first.
    virtual void adjacentCost(uint32_t state, std::vector<StateCost>* adjacent) = 0;
    // Debug output of one state.
    virtual void printStateInfo(uint32_t state) = 0;
};

} // namespace micropather
