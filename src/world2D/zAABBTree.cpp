/*
 * Implements the dynamic box tree on a node array whose free slots form a singly linked list
 * threaded through parent. Inserting descends by a perimeter cost to pick a sibling and pairs it
 * with the leaf under a new internal node. refitUpwards then walks to the root, balancing by
 * single rotations and recomputing heights and unions. Removing a leaf frees its parent and refits
 * from the grandparent. Queries walk an explicit stack, prune on enlarged boxes and, for query and
 * rayCast, filter leaves by their exact boxes.
 */
#include "world2D/zAABBTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kNone = zAABBTreeNode::kNone;
// Height given to nodes on the free list, distinct from a leaf's 0.
constexpr int32_t kFreeHeight = -1;

// Used as the insertion cost of a box. For example, a 2 by 3 box gives 10.
float perimeter(const zAABB2f& box) {
    return 2.0f * ((box.maxX - box.minX) + (box.maxY - box.minY));
}

zAABB2f unite(const zAABB2f& a, const zAABB2f& b) {
    zAABB2f box = a;
    box.merge(b);
    return box;
}

// Slab test of the segment from -> from + delta (t in [0, 1]) against the box.
bool segmentTouchesBox(const zVec2f& from, const zVec2f& delta, const zAABB2f& box) {
    // The segment's t range is clipped to the stretch between each axis's two planes. For example,
    // from (0,0) with delta (10,0) against x 4..6, t runs 0.4..0.6.
    float enter = 0.0f;
    float leave = 1.0f;
    const float origin[2] = {from.x, from.y};
    const float direction[2] = {delta.x, delta.y};
    const float low[2] = {box.minX, box.minY};
    const float high[2] = {box.maxX, box.maxY};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis never crosses its planes, so it can hit only if its
        // origin already lies between them, edges included.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        // A negative direction yields t1 > t2, and the swap makes t1 the entry plane.
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        // enter == leave still passes, so a segment grazing an edge or corner counts.
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace

zAABBTree::zAABBTree(float margin) : m_margin(margin) {
    m_nodes = static_cast<zAABBTreeNode*>(std::calloc((size_t)m_nodeCapacity, sizeof(zAABBTreeNode)));
    chainFreeNodes(0);
    m_freeList = 0;
}

zAABBTree::~zAABBTree() {
    std::free(m_nodes);
}

// Links each node to the next index and the last one to kNone. With capacity 16 and first 0, node
// 15 ends the list.
void zAABBTree::chainFreeNodes(int32_t first) {
    for (int32_t i = first; i < m_nodeCapacity; ++i) {
        m_nodes[i].next() = i + 1 < m_nodeCapacity ? i + 1 : kNone;
        m_nodes[i].height = kFreeHeight;
    }
}

int32_t zAABBTree::allocateNode() {
    if (m_freeList == kNone) {
        // Every node is in use here, so the used ones are exactly [0, m_nodeCount).
        zAABBTreeNode* old = m_nodes;
        // Doubling keeps every index, so indices stored in parents, children and owners stay
        // valid, but references into the old array dangle. Nodes 16..31 of a grown 32-node array
        // become the free list.
        m_nodeCapacity *= 2;
        m_nodes = static_cast<zAABBTreeNode*>(std::calloc((size_t)m_nodeCapacity, sizeof(zAABBTreeNode)));
        std::memcpy(m_nodes, old, (size_t)m_nodeCount * sizeof(zAABBTreeNode));
        std::free(old);
        chainFreeNodes(m_nodeCount);
        m_freeList = m_nodeCount;
    }
    const int32_t index = m_freeList;
    zAABBTreeNode& node = m_nodes[index];
    // next() aliases parent, so the link is read before parent is reset below.
    m_freeList = node.next();
    node.parent = kNone;
    node.child1 = kNone;
    node.child2 = kNone;
    node.height = 0;
    node.userData = nullptr;
    ++m_nodeCount;
    return index;
}

void zAABBTree::freeNode(int32_t index) {
    // Pushes onto the head of the free list. Fields other than the link and the height keep stale
    // values.
    m_nodes[index].next() = m_freeList;
    m_nodes[index].height = kFreeHeight;
    --m_nodeCount;
    m_freeList = index;
}

// Example: with margin 0.5, box x 0..1 and displacement x 0.25, ahead is 1.0, so fat x runs
// -0.5..2.5. Only the side the move points toward is pushed out.
zAABB2f zAABBTree::enlarged(const zAABB2f& box, const zVec2f& displacement) const {
    zAABB2f fat(box.minX - m_margin, box.minY - m_margin, box.maxX + m_margin, box.maxY + m_margin);
    const zVec2f ahead = displacement * kDisplacementFactor;
    (ahead.x < 0.0f ? fat.minX : fat.maxX) += ahead.x;
    (ahead.y < 0.0f ? fat.minY : fat.maxY) += ahead.y;
    return fat;
}

int32_t zAABBTree::createProxy(const zAABB2f& box, void* userData) {
    const int32_t index = allocateNode();
    m_nodes[index].box = box;
    // A new proxy has no known move, so its enlarged box is only the margin.
    m_nodes[index].aabb = enlarged(box, zVec2f());
    m_nodes[index].userData = userData;
    m_nodes[index].height = 0;
    insertLeaf(index);
    return index;
}

void zAABBTree::destroyProxy(int32_t index) {
    removeLeaf(index);
    // removeLeaf reads the leaf's parent, which freeNode then overwrites with the free-list link,
    // so this order is required.
    freeNode(index);
}

bool zAABBTree::moveProxy(int32_t index, const zAABB2f& box) {
    const zAABBTreeNode& leaf = m_nodes[index];
    // Returning here leaves the stored exact box as the old, larger one.
    if (contains(leaf.box, box))
        return false;
    // The move of the box's centre.
    const zVec2f displacement((box.minX + box.maxX - leaf.box.minX - leaf.box.maxX) * 0.5f,
                              (box.minY + box.maxY - leaf.box.minY - leaf.box.maxY) * 0.5f);
    return moveProxy(index, box, displacement);
}

bool zAABBTree::moveProxy(int32_t index, const zAABB2f& box, const zVec2f& displacement) {
    zAABBTreeNode& leaf = m_nodes[index];
    leaf.box = box;
    const zAABB2f fat = enlarged(box, displacement);
    if (contains(leaf.aabb, box)) {
        // Still inside: stay, unless the enlarged box is far larger than a
        // fresh one (a fast mover that has slowed down).
        const float slack = kDisplacementFactor * m_margin;
        // A fresh enlarged box grown by a further 4 margins on each side (2 units at the default
        // margin). A stored box sticking out even past this is rebuilt to a fresh size.
        const zAABB2f huge(fat.minX - slack, fat.minY - slack, fat.maxX + slack, fat.maxY + slack);
        if (contains(huge, leaf.aabb))
            return true;
    }
    // The index is kept through reinsertion, so owners need no update.
    removeLeaf(index);
    m_nodes[index].aabb = fat;
    insertLeaf(index);
    return true;
}

void zAABBTree::replaceChild(int32_t parent, int32_t old, int32_t replacement) {
    // A parent of kNone means old was the root.
    if (parent == kNone) {
        m_root = replacement;
        return;
    }
    if (m_nodes[parent].child1 == old)
        m_nodes[parent].child1 = replacement;
    else
        m_nodes[parent].child2 = replacement;
}

void zAABBTree::insertLeaf(int32_t leaf) {
    // An empty tree takes the leaf as its root without any internal node.
    if (m_root == kNone) {
        m_root = leaf;
        m_nodes[leaf].parent = kNone;
        return;
    }

    // Descend toward the sibling whose pairing with the leaf grows the total
    // perimeter least; "inheritance" is what every ancestor grows by anyway.
    const zAABB2f leafBox = m_nodes[leaf].aabb;
    int32_t index = m_root;
    while (!m_nodes[index].isLeaf()) {
        const zAABBTreeNode& node = m_nodes[index];
        // cost is that of making a new parent here: twice the union's perimeter. Descending adds
        // inheritance, the growth every ancestor pays. A leaf child needs a new node costing its
        // union with the leaf, while an internal child only grows, so its own perimeter is
        // subtracted.
        const float area = perimeter(node.aabb);
        const float combined = perimeter(unite(node.aabb, leafBox));
        const float cost = 2.0f * combined;
        const float inheritance = 2.0f * (combined - area);
        auto descendCost = [&](int32_t child) {
            const zAABBTreeNode& c = m_nodes[child];
            const float grown = perimeter(unite(leafBox, c.aabb));
            return c.isLeaf() ? grown + inheritance : grown - perimeter(c.aabb) + inheritance;
        };
        const float cost1 = descendCost(node.child1);
        const float cost2 = descendCost(node.child2);
        // Stop when pairing here beats both children. On equal child costs the descent takes
        // child2.
        if (cost < cost1 && cost < cost2)
            break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }

    const int32_t sibling = index;
    const int32_t oldParent = m_nodes[sibling].parent;
    // This is why leafBox is a copy and the sibling is read through m_nodes only after this call.
    const int32_t newParent = allocateNode(); // may move the array
    zAABBTreeNode& parent = m_nodes[newParent];
    parent.parent = oldParent;
    parent.userData = nullptr;
    parent.aabb = unite(leafBox, m_nodes[sibling].aabb);
    // A provisional height, recomputed by refitUpwards from the children.
    parent.height = m_nodes[sibling].height + 1;
    parent.child1 = sibling;
    parent.child2 = leaf;
    m_nodes[sibling].parent = newParent;
    m_nodes[leaf].parent = newParent;
    replaceChild(oldParent, sibling, newParent);

    // Starts from the new parent, so every ancestor's union takes in the leaf's enlarged box.
    refitUpwards(m_nodes[leaf].parent);
}

void zAABBTree::removeLeaf(int32_t leaf) {
    // A lone leaf at the root has no parent to free.
    if (leaf == m_root) {
        m_root = kNone;
        return;
    }
    const int32_t parent = m_nodes[leaf].parent;
    const int32_t grandParent = m_nodes[parent].parent;
    const int32_t sibling = m_nodes[parent].child1 == leaf ? m_nodes[parent].child2 : m_nodes[parent].child1;
    // The sibling takes the parent's place, and the now childless internal parent is freed.
    replaceChild(grandParent, parent, sibling);
    m_nodes[sibling].parent = grandParent;
    freeNode(parent);
    // A kNone grandparent means the sibling is now the root and nothing above needs refitting.
    if (grandParent != kNone)
        refitUpwards(grandParent);
}

void zAABBTree::refitUpwards(int32_t index) {
    while (index != kNone) {
        // balance may return another node, the one rotated up, whose box and height are then
        // refreshed and whose parent is followed.
        index = balance(index);
        zAABBTreeNode& node = m_nodes[index];
        const zAABBTreeNode& child1 = m_nodes[node.child1];
        const zAABBTreeNode& child2 = m_nodes[node.child2];
        node.height = 1 + std::max(child1.height, child2.height);
        node.aabb = unite(child1.aabb, child2.aabb);
        index = node.parent;
    }
}

// A single rotation: when one child is more than one level taller than the
// other, that child moves up into A's place, A becomes its first child and
// takes over the shorter of its grandchildren; the taller grandchild stays.
int32_t zAABBTree::balance(int32_t indexA) {
    const zAABBTreeNode& a = m_nodes[indexA];
    // Only a node at least two levels high can have children differing by more than one.
    if (a.isLeaf() || a.height < 2)
        return indexA;

    const int32_t indexB = a.child1;
    const int32_t indexC = a.child2;
    // Example: child1 height 1 and child2 height 3 give difference 2, so child2 rotates up.
    const int32_t difference = m_nodes[indexC].height - m_nodes[indexB].height;
    if (difference > 1)
        return rotateUp(indexA, indexC, &zAABBTreeNode::child2);
    if (difference < -1)
        return rotateUp(indexA, indexB, &zAABBTreeNode::child1);
    return indexA;
}

// Lifts A's child held in `slot` above A; that slot of A takes the child's
// shorter child, and A's other child stays where it is.
int32_t zAABBTree::rotateUp(int32_t indexA, int32_t indexUp, int32_t zAABBTreeNode::*slot) {
    // Nothing here allocates, so these references stay valid throughout.
    zAABBTreeNode* nodes = m_nodes;
    zAABBTreeNode& a = nodes[indexA];
    zAABBTreeNode& up = nodes[indexUp];
    // A's child that is not lifted and stays under A.
    const zAABBTreeNode& kept = nodes[slot == &zAABBTreeNode::child1 ? a.child2 : a.child1];
    // With equal heights firstTaller is false, so child2 counts as the taller.
    const bool firstTaller = nodes[up.child1].height > nodes[up.child2].height;
    const int32_t indexTaller = firstTaller ? up.child1 : up.child2;
    const int32_t indexShorter = firstTaller ? up.child2 : up.child1;
    zAABBTreeNode& taller = nodes[indexTaller];
    zAABBTreeNode& shorter = nodes[indexShorter];

    up.child1 = indexA;
    up.child2 = indexTaller;
    up.parent = a.parent;
    a.parent = indexUp;
    // Runs after up.parent takes A's old parent, so up lands where A was, or at the root.
    replaceChild(up.parent, indexA, indexUp);
    a.*slot = indexShorter;
    shorter.parent = indexA;

    // A is refit first because up's box and height come from A's new ones.
    a.aabb = unite(kept.aabb, shorter.aabb);
    up.aabb = unite(a.aabb, taller.aabb);
    a.height = 1 + std::max(kept.height, shorter.height);
    up.height = 1 + std::max(a.height, taller.height);
    return indexUp;
}

template <typename Overlaps>
void zAABBTree::collectLeaves(const Overlaps& overlaps, bool exact, std::vector<int32_t>& output) const {
    std::vector<int32_t> stack;
    // An empty tree pushes kNone, which the loop skips.
    stack.push_back(m_root);
    while (!stack.empty()) {
        const int32_t index = stack.back();
        stack.pop_back();
        if (index == kNone)
            continue;
        const zAABBTreeNode& node = m_nodes[index];
        // Any subtree whose combined box misses the test is skipped whole, since no leaf below can
        // pass.
        if (!overlaps(node.aabb))
            continue;
        if (node.isLeaf()) {
            // A leaf's enlarged box can overlap while its exact box does not, so exact queries
            // test again.
            if (!exact || overlaps(node.box))
                output.push_back(index);
        } else {
            // child2 is popped first, so among results the second subtree of a node comes before
            // the first.
            stack.push_back(node.child1);
            stack.push_back(node.child2);
        }
    }
}

void zAABBTree::query(const zAABB2f& box, std::vector<int32_t>& output) const {
    collectLeaves([&box](const zAABB2f& nodeBox) { return nodeBox.intersects(box); }, true, output);
}

void zAABBTree::queryEnlarged(const zAABB2f& box, std::vector<int32_t>& output) const {
    collectLeaves([&box](const zAABB2f& nodeBox) { return nodeBox.intersects(box); }, false, output);
}

void zAABBTree::rayCast(const zVec2f& from, const zVec2f& to, std::vector<int32_t>& output) const {
    const zVec2f delta = to - from;
    // Passing delta rather than to makes t run 0..1 along the segment. When from equals to, this
    // reduces to a point-in-box test.
    collectLeaves([&](const zAABB2f& nodeBox) { return segmentTouchesBox(from, delta, nodeBox); }, true, output);
}
