/*
 * Runs A* over a Graph with pooled nodes that are reused across solves. Each solve raises the
 * frame, so a node from an earlier solve is re-initialised only when lookup or the neighbour cache
 * reaches it again. lookup maps a state to its node through a linear-probing table, and the
 * table's generation marks which slots are live. collectNeighbours asks the graph once per node
 * and caches the edges. The open list is a sorted ring around the sentinel m_open. reset keeps the
 * first block, shrinks the table and starts a new generation instead of clearing slots.
 */
#include "Game/Map/micropather/PathSolver.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cstring>

namespace micropather {

namespace {

// Fibonacci hashing: the top bits of the product spread neighbouring states.
constexpr uint32_t kHashMultiplier = 2654435769u;
constexpr int32_t kMinSlotShift = 3;
constexpr int32_t kMaxSlotShift = 31;

} // namespace

PathSolver::PathSolver(Graph* graph, uint32_t allocate) : m_graph(graph), m_allocate(std::max(allocate, 1u)) {
    m_initialSlotShift = kMinSlotShift;
    // Picks the smallest power of two, at least 8, that reaches twice a block: allocate 100 gives
    // shift 8, so 256 slots.
    while (m_initialSlotShift < kMaxSlotShift && ((uint64_t)1 << m_initialSlotShift) < (uint64_t)m_allocate * 2)
        ++m_initialSlotShift;
    m_slotShift = m_initialSlotShift;
    m_slots.assign((size_t)1 << m_slotShift, HashSlot{nullptr, 0, 0});
    // Capped so that the count fits the int32 cache indices.
    m_cacheCapacity = (int32_t)std::min<uint64_t>((uint64_t)m_allocate * CACHE_ENTRIES_PER_NODE, INT32_MAX);
    m_neighbourCache.resize((size_t)m_cacheCapacity);
    clearOpen();
    addBlock();
}

PathSolver::~PathSolver() = default;

void PathSolver::addBlock() {
    // Left uninitialised: each node is cleared as it is handed out.
    m_blocks.emplace_back(new SearchNode[m_allocate]);
    m_usedInLastBlock = 0;
    m_nAvailable += (int32_t)m_allocate;
}

void PathSolver::nextGeneration() {
    if (++m_generation != 0)
        return;
    for (HashSlot& slot : m_slots)
        slot.generation = 0;
    m_generation = 1;
}

void PathSolver::reset() {
    m_blocks.resize(1);
    m_usedInLastBlock = 0;
    m_nAvailable = (int32_t)m_allocate;
    m_nAllocated = 0;
    // Shrinking keeps the first slots; the new generation empties them.
    m_slotShift = m_initialSlotShift;
    m_slots.resize((size_t)1 << m_slotShift);
    nextGeneration();
    m_slotsUsed = 0;
    m_cacheSize = 0;
    clearOpen();
    m_frame = 0;
}

SearchNode* PathSolver::takeFreeNode() {
    // A new block is added only when the last is full. Earlier blocks never move, so the node
    // pointers held in slots and in the cache stay valid.
    if (m_usedInLastBlock == m_allocate)
        addBlock();
    SearchNode* node = &m_blocks.back()[m_usedInLastBlock++];
    ++m_nAllocated;
    --m_nAvailable;
    std::memset(static_cast<void*>(node), 0, sizeof(SearchNode));
    // -1 marks neighbours not yet fetched and not cached. collectNeighbours tests for 0 and for >=
    // 0.
    node->numAdjacent = -1;
    node->cacheIndex = -1;
    return node;
}

PathSolver::HashSlot& PathSolver::findSlot(uint32_t state) {
    const size_t mask = m_slots.size() - 1;
    // The top m_slotShift bits of the 32-bit product pick the first slot to try: a shift of 8 uses
    // bits 24 to 31.
    size_t index = (size_t)((state * kHashMultiplier) >> (32 - m_slotShift));
    // Probing stops at the state's slot or at the first slot not of this generation, which is
    // where the state belongs.
    while (m_slots[index].generation == m_generation && m_slots[index].state != state)
        index = (index + 1) & mask;
    return m_slots[index];
}

void PathSolver::growHashTable() {
    // A table twice the size is swapped in, and the live slots of the old one are put back under
    // the new shift. Their node pointers are unchanged.
    std::vector<HashSlot> old((size_t)1 << (m_slotShift + 1), HashSlot{nullptr, 0, 0});
    old.swap(m_slots);
    ++m_slotShift;
    for (const HashSlot& slot : old)
        if (slot.generation == m_generation)
            findSlot(slot.state) = slot;
}

SearchNode* PathSolver::lookup(uint32_t state, float g, float h) {
    HashSlot* slot = &findSlot(state);
    if (slot->generation == m_generation) {
        SearchNode* node = slot->node;
        // A live slot may hold a node from an earlier solve. It is re-initialised in place with
        // the given costs, and the same node and slot are kept.
        if (node->frame != m_frame)
            node->init(m_frame, state, g, h);
        return node;
    }
    // Grows before inserting when one more slot would pass three quarters: 256 slots grow at the
    // 193rd. The slot is found again because the indices have changed.
    if ((int64_t)(m_slotsUsed + 1) * 4 > (int64_t)m_slots.size() * 3 && m_slotShift < kMaxSlotShift) {
        growHashTable();
        slot = &findSlot(state);
    }
    SearchNode* node = takeFreeNode();
    node->init(m_frame, state, g, h);
    *slot = HashSlot{node, state, m_generation};
    ++m_slotsUsed;
    return node;
}

void PathSolver::collectNeighbours(SearchNode* node) {
    m_nodeCosts.clear();
    // A node already known to have no edges skips the graph.
    if (node->numAdjacent == 0)
        return;
    if (node->cacheIndex >= 0) {
        for (int32_t i = 0; i < node->numAdjacent; ++i) {
            NodeCost entry = m_neighbourCache[(size_t)(node->cacheIndex + i)];
            // Cached neighbours may belong to an earlier frame. They are re-initialised for this
            // one with FLT_MAX costs, as a fresh lookup would make them.
            if (entry.node->frame != m_frame)
                entry.node->init(m_frame, entry.node->state, FLT_MAX, FLT_MAX);
            m_nodeCosts.push_back(entry);
        }
        return;
    }
    m_stateCosts.clear();
    m_graph->adjacentCost(node->state, &m_stateCosts);
    // Stored before the cache check, so a node with no edges never asks the graph again.
    node->numAdjacent = (int32_t)m_stateCosts.size();
    if (m_stateCosts.empty())
        return;
    for (const StateCost& edge : m_stateCosts)
        m_nodeCosts.push_back(NodeCost{lookup(edge.state, FLT_MAX, FLT_MAX), edge.cost});
    // A full cache leaves the list to be fetched from the graph again next time.
    const int32_t count = (int32_t)m_nodeCosts.size();
    if ((int64_t)m_cacheSize + count <= m_cacheCapacity) {
        std::copy(m_nodeCosts.begin(), m_nodeCosts.end(), m_neighbourCache.begin() + m_cacheSize);
        node->cacheIndex = m_cacheSize;
        m_cacheSize += count;
    }
}

int PathSolver::solve(uint32_t start, uint32_t end, std::vector<uint32_t>* path, float* cost) {
    *cost = 0.0f;
    if (start == end)
        return START_END_SAME;

    // A new frame makes every node from earlier solves stale until it is reached again.
    ++m_frame;
    clearOpen();
    SearchNode* startNode = lookup(start, 0.0f, m_graph->leastCostEstimate(start, end));
    pushOpen(startNode);
    m_stateCosts.clear();
    m_nodeCosts.clear();
    m_expansions = 0;

    while (!openEmpty()) {
        if (++m_expansions >= MAX_EXPANSIONS)
            break;
        SearchNode* node = popOpen();
        if (node->state == end) {
            buildPath(node, start, path);
            *cost = node->costFromStart;
            return SOLVED;
        }
        node->inClosed = true;
        collectNeighbours(node);
        for (const NodeCost& edge : m_nodeCosts) {
            // An edge costing FLT_MAX cannot be taken.
            if (edge.cost == FLT_MAX)
                continue;
            SearchNode* child = edge.node;
            const float newCost = node->costFromStart + edge.cost;
            // A cheaper route to a node already seen gives it a new parent. A closed node is
            // updated in place but does not go back on the open list.
            if (child->inOpen || child->inClosed) {
                if (newCost < child->costFromStart) {
                    child->parent = node;
                    child->setCosts(newCost, m_graph->leastCostEstimate(child->state, end));
                    if (child->inOpen)
                        updateOpen(child);
                }
            } else {
                child->parent = node;
                child->setCosts(newCost, m_graph->leastCostEstimate(child->state, end));
                pushOpen(child);
            }
        }
    }
    return NO_SOLUTION;
}

void PathSolver::buildPath(const SearchNode* goal, uint32_t start, std::vector<uint32_t>* path) const {
    size_t count = 0;
    for (const SearchNode* node = goal; node; node = node->parent)
        ++count;
    // Start and end differ, so a chain of at most two nodes is a single step.
    if (count <= 2) {
        path->assign({start, goal->state});
        return;
    }
    path->resize(count);
    (*path)[0] = start;
    size_t index = count - 1;
    // Fills from the back. Index 0 is set to start instead of being read from the chain.
    for (const SearchNode* node = goal; index > 0; node = node->parent)
        (*path)[index--] = node->state;
}

void PathSolver::clearOpen() {
    // The sentinel points to itself while the list is empty.
    m_open.next = m_open.prev = &m_open;
    m_open.totalCost = FLT_MAX;
}

void PathSolver::unlink(SearchNode* node) {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->next = node->prev = nullptr;
}

void PathSolver::insertBefore(SearchNode* where, SearchNode* node) {
    node->next = where;
    node->prev = where->prev;
    where->prev->next = node;
    where->prev = node;
}

void PathSolver::pushOpen(SearchNode* node) {
    assert(!node->inOpen);
    // Behind every node of equal cost.
    SearchNode* where = m_open.next;
    // Passing nodes of equal cost makes ties pop first in, first out.
    while (where != &m_open && where->totalCost <= node->totalCost)
        where = where->next;
    insertBefore(where, node);
    node->inOpen = true;
}

SearchNode* PathSolver::popOpen() {
    SearchNode* node = m_open.next;
    assert(node != &m_open);
    unlink(node);
    node->inOpen = false;
    return node;
}

void PathSolver::updateOpen(SearchNode* node) {
    assert(node->inOpen);
    // Its cost fell: restart from the front, then step over every cheaper
    // node, so that it lands before the nodes of equal cost.
    if (node->prev->totalCost > node->totalCost) {
        unlink(node);
        insertBefore(m_open.next, node);
    }
    // Moves forward past strictly cheaper nodes only, so the node stays ahead of those of equal
    // cost.
    while (node->next != &m_open && node->next->totalCost < node->totalCost) {
        SearchNode* after = node->next->next;
        unlink(node);
        insertBefore(after, node);
    }
}

} // namespace micropather
