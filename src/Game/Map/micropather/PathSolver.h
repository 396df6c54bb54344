#pragma once
// An A* solver over a Graph. Nodes are handed out in order from blocks of a
// fixed size that are freed only on reset; a state's node is found through an
// open-addressing hash table; the open list is a ring sorted by total cost.
// Each node's neighbour list is cached between solves until reset, so the
// graph must not change between resets. A reset costs what the solves since
// the last one used, not the size of the pool or the table: the first block
// is handed out again from its start and the table's slots are emptied by a
// new generation. A search gives up after a fixed number of expansions.

#include "Game/Map/micropather/Graph.h"
#include "Game/Map/micropather/SearchNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace micropather {

class PathSolver {
public:
    enum Result : int {
        SOLVED = 0,
        NO_SOLUTION = 1, // also when the expansion limit is reached
        START_END_SAME = 2,
    };
    // The search stops when its expansion counter reaches this, so at most
    // one less node is taken from the open list.
    static constexpr int32_t MAX_EXPANSIONS = 100;
    // Neighbour cache entries per node of a block.
    static constexpr uint32_t CACHE_ENTRIES_PER_NODE = 8;

    // The graph is not owned. allocate = nodes per block (at least 1).
    PathSolver(Graph* graph, uint32_t allocate);
    ~PathSolver();
    PathSolver(const PathSolver&) = delete;
    PathSolver& operator=(const PathSolver&) = delete;

    // SOLVED fills the path (start first, end last) and its cost; the other
    // results leave the path alone (cost 0 for START_END_SAME).
    int solve(uint32_t start, uint32_t end, std::vector<uint32_t>* path, float* cost);
    // Back to one block of free nodes, an empty hash set and cache, frame 0.
    void reset();

    int32_t getFrame() const { return m_frame; }
    int32_t getCacheSize() const { return m_cacheSize; }
    int32_t getCacheCapacity() const { return m_cacheCapacity; }
    int32_t getAllocatedCount() const { return m_nAllocated; }
    int32_t getAvailableCount() const { return m_nAvailable; }
    size_t getBlockCount() const { return m_blocks.size(); }
    uint32_t getBlockSize() const { return m_allocate; }
    size_t getHashCapacity() const { return m_slots.size(); }
    // The expansion counter of the last solve: the nodes taken from the open
    // list, or MAX_EXPANSIONS when the limit ended it.
    int32_t getExpansions() const { return m_expansions; }

private:
    struct NodeCost {
        SearchNode* node;
        float cost;
    };
    // Empty unless its generation is the table's.
    struct HashSlot {
        SearchNode* node;
        uint32_t state;
        uint32_t generation;
    };

    // The state's node for this solve, made or re-initialised with g and h.
    SearchNode* lookup(uint32_t state, float g, float h);
    SearchNode* takeFreeNode();
    // The slot of the state, or the empty slot where it belongs.
    HashSlot& findSlot(uint32_t state);
    // Doubles the table once it is three quarters full.
    void growHashTable();
    void addBlock();
    // Empties every slot at once; never leaves generation 0, the mark of
    // slots that were never used.
    void nextGeneration();
    // Fills m_nodeCosts with the node's neighbours.
    void collectNeighbours(SearchNode* node);
    void buildPath(const SearchNode* goal, uint32_t start, std::vector<uint32_t>* path) const;

    // The open list: a ring through m_open, ascending total cost.
    void clearOpen();
    bool openEmpty() const { return m_open.next == &m_open; }
    void pushOpen(SearchNode* node);
    SearchNode* popOpen();
    void updateOpen(SearchNode* node);
    static void unlink(SearchNode* node);
    static void insertBefore(SearchNode* where, SearchNode* node);

    Graph* m_graph;
    uint32_t m_allocate;
    // 2^shift slots, linear probing from a multiplicative hash; sized at
    // first for twice a block of nodes, grown with the pool, back on reset.
    std::vector<HashSlot> m_slots;
    uint32_t m_generation = 1;
    int32_t m_slotShift = 0;
    int32_t m_initialSlotShift = 0;
    int32_t m_slotsUsed = 0;
    std::vector<std::unique_ptr<SearchNode[]>> m_blocks; // the first is kept for the solver's life
    uint32_t m_usedInLastBlock = 0;                      // nodes handed out from the last block
    std::vector<NodeCost> m_neighbourCache;
    int32_t m_cacheCapacity = 0;
    int32_t m_cacheSize = 0;
    SearchNode m_open{};
    int32_t m_nAllocated = 0;
    int32_t m_nAvailable = 0;
    std::vector<StateCost> m_stateCosts;
    std::vector<NodeCost> m_nodeCosts;
    int32_t m_expansions = 0;
    int32_t m_frame = 0;
};

} // namespace micropather
