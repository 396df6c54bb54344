#pragma once
// Dynamic bounding-volume tree of axis-aligned boxes. Leaves (proxies) hold
// their owner's exact box, an owner pointer and an enlarged box: the exact
// one grown by a margin and by the last move's displacement, as in Box2D's
// dynamic tree, so that a proxy moving inside its enlarged box touches no
// node. The tree is built on the enlarged boxes (internal nodes hold the
// union of their children's); queries answer by the exact boxes. Nodes live
// in one growing array addressed by index, so indices stay valid when the
// array grows (addresses do not). Owners keep a proxy's index plus one, 0
// meaning none.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"

#include <cstdint>
#include <vector>

struct zAABBTreeNode {
    // A leaf's enlarged box, or the union of an internal node's children.
    zAABB2f aabb;
    // A leaf's exact box.
    zAABB2f box;
    void* userData;
    // While the node is free this is the index of the next free node.
    int32_t parent;
    int32_t child1;
    int32_t child2;
    // 0 for a leaf, -1 for a free node.
    int32_t height;

    bool isLeaf() const { return child1 == zAABBTreeNode::kNone; }
    int32_t& next() { return parent; }

    static constexpr int32_t kNone = -1;
};

class zAABBTree {
public:
    static constexpr int32_t kInitialCapacity = 16;
    // World units an enlarged box reaches beyond the exact one on every side.
    static constexpr float kDefaultMargin = 0.5f;
    // An enlarged box also reaches this many times the last move ahead.
    static constexpr float kDisplacementFactor = 4.0f;

    explicit zAABBTree(float margin = kDefaultMargin);
    ~zAABBTree();
    zAABBTree(const zAABBTree&) = delete;
    zAABBTree& operator=(const zAABBTree&) = delete;

    int32_t createProxy(const zAABB2f& box, void* userData);
    void destroyProxy(int32_t index);
    // False (and nothing changes) when the exact box contains the new one;
    // else the new box becomes the exact box, and the leaf moves in the tree
    // only when its enlarged box does not contain the new one (or has grown
    // far larger than it needs to be).
    bool moveProxy(int32_t index, const zAABB2f& box);
    // The same for an owner that knows its last move (the displacement the
    // enlarged box reaches ahead by); the new box becomes the exact box.
    bool moveProxy(int32_t index, const zAABB2f& box, const zVec2f& displacement);
    // Whether the box lies inside (or on the edge of) the outer one.
    static bool contains(const zAABB2f& outer, const zAABB2f& inner) {
        return inner.minX >= outer.minX && inner.minY >= outer.minY && inner.maxX <= outer.maxX &&
               inner.maxY <= outer.maxY;
    }

    // Appends the index of every leaf whose exact box overlaps the box
    // (touching counts).
    void query(const zAABB2f& box, std::vector<int32_t>& output) const;
    // The same by the enlarged boxes: a superset, for owners that keep the
    // exact boxes themselves and move their leaves only when they leave the
    // enlarged box.
    void queryEnlarged(const zAABB2f& box, std::vector<int32_t>& output) const;
    // Appends the index of every leaf whose exact box the segment from -> to crosses
    // or touches, in the same order as query.
    void rayCast(const zVec2f& from, const zVec2f& to, std::vector<int32_t>& output) const;

    void* getUserData(int32_t index) const { return m_nodes[index].userData; }
    // The exact box of a leaf.
    const zAABB2f& getBox(int32_t index) const { return m_nodes[index].box; }
    const zAABB2f& getEnlargedBox(int32_t index) const { return m_nodes[index].aabb; }
    float getMargin() const { return m_margin; }
    const zAABBTreeNode* getNodes() const { return m_nodes; }
    int32_t getRoot() const { return m_root; }
    int32_t getNodeCount() const { return m_nodeCount; }
    int32_t getNodeCapacity() const { return m_nodeCapacity; }

private:
    int32_t allocateNode();
    void freeNode(int32_t index);
    // Chains nodes [first, m_nodeCapacity) into the free list.
    void chainFreeNodes(int32_t first);
    void insertLeaf(int32_t leaf);
    void removeLeaf(int32_t leaf);
    // Balances and refits every node from index up to the root.
    void refitUpwards(int32_t index);
    int32_t balance(int32_t index);
    int32_t rotateUp(int32_t indexA, int32_t indexUp, int32_t zAABBTreeNode::*slot);
    // Puts replacement where old was in old's parent (or at the root).
    void replaceChild(int32_t parent, int32_t old, int32_t replacement);
    // The leaves whose enlarged box overlaps, and whose exact box too unless
    // only the enlarged one is asked for.
    template <typename Overlaps>
    void collectLeaves(const Overlaps& overlaps, bool exact, std::vector<int32_t>& output) const;
    zAABB2f enlarged(const zAABB2f& box, const zVec2f& displacement) const;

    int32_t m_root = zAABBTreeNode::kNone;
    zAABBTreeNode* m_nodes = nullptr;
    int32_t m_nodeCount = 0;
    int32_t m_nodeCapacity = kInitialCapacity;
    int32_t m_freeList = 0;
    float m_margin;
};
