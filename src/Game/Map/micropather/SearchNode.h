#pragma once
// The solver's record of one graph state. Nodes live in pooled blocks and are
// reused across solves: the frame stamp tells a node of an earlier solve from
// a fresh one, and its neighbour list stays cached until the solver resets.

#include <cfloat>
#include <cstdint>

namespace micropather {

struct SearchNode {
    uint32_t state;
    float costFromStart; // g
    float estToGoal;     // h
    float totalCost;     // f = g + h, or FLT_MAX when either is unknown
    SearchNode* parent;
    int32_t frame;
    int32_t numAdjacent; // -1 while unknown
    int32_t cacheIndex;  // start of the cached neighbour list, -1 when not cached
    SearchNode* next;    // open list
    SearchNode* prev;
    bool inOpen;
    bool inClosed;

    // Fresh for a solve; the neighbour list is kept.
    void init(int32_t solveFrame, uint32_t nodeState, float g, float h) {
        state = nodeState;
        frame = solveFrame;
        parent = nullptr;
        inOpen = false;
        inClosed = false;
        setCosts(g, h);
    }

    void setCosts(float g, float h) {
        costFromStart = g;
        estToGoal = h;
        totalCost = (g == FLT_MAX || h == FLT_MAX) ? FLT_MAX : g + h;
    }
};

} // namespace micropather
