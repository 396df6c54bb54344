/*
 * Tests the 2D AABB tree through its public calls and its raw node array: creation, growth of the
 * array, moves that stay inside or leave a leaf's enlarged box, exact and enlarged queries, ray
 * casts, balance and a long random churn. A leaf keeps an exact box, which getBox, query and
 * rayCast answer by, and an enlarged box in the node's aabb. The enlarged box is grown by the
 * tree's margin and reaches ahead along the last displacement. An internal node's aabb is the
 * union of its children's. checkInvariants walks the structure after operations, and snapshot
 * copies the node array so a test can tell whether a move touched the tree.
 */
#include "world2D/zAABBTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

zAABB2f box(float minX, float minY, float maxX, float maxY) {
    return zAABB2f(minX, minY, maxX, maxY);
}

// Exact float equality on all four bounds: tests store boxes and read them back unchanged, so no
// tolerance is used.
bool sameBox(const zAABB2f& a, const zAABB2f& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

// Walks the tree from the root and checks every structural invariant;
// answers the number of leaves reached.
int checkInvariants(const zAABBTree& tree) {
    const zAABBTreeNode* nodes = tree.getNodes();
    // An empty tree has root -1 and nothing to walk; callers then expect zero leaves.
    if (tree.getRoot() == -1)
        return 0;
    EXPECT_EQ(nodes[tree.getRoot()].parent, -1);
    int leaves = 0;
    int reached = 0;
    std::vector<int32_t> stack{tree.getRoot()};
    while (!stack.empty()) {
        const int32_t index = stack.back();
        stack.pop_back();
        ++reached;
        const zAABBTreeNode& node = nodes[index];
        // A node is a leaf when child1 is -1; then child2 must be -1 too and its height 0.
        if (node.child1 == -1) {
            EXPECT_EQ(node.child2, -1);
            EXPECT_EQ(node.height, 0);
            ++leaves;
            continue;
        }
        const zAABBTreeNode& c1 = nodes[node.child1];
        const zAABBTreeNode& c2 = nodes[node.child2];
        EXPECT_EQ(c1.parent, index);
        EXPECT_EQ(c2.parent, index);
        // Height is one more than the taller child, so a leaf's parent has height 1.
        EXPECT_EQ(node.height, 1 + std::max(c1.height, c2.height)) << "node " << index;
        zAABB2f united = c1.aabb;
        united.merge(c2.aabb);
        // An internal box must be exactly the union of its children's boxes, no larger.
        EXPECT_TRUE(sameBox(node.aabb, united)) << "node " << index;
        // Only leaves carry user data.
        EXPECT_EQ(node.userData, nullptr);
        stack.push_back(node.child1);
        stack.push_back(node.child2);
    }
    // Every allocated node must hang under the root; a node count above the number reached means
    // allocated nodes were left unlinked.
    EXPECT_EQ(reached, tree.getNodeCount());
    return leaves;
}

// Takes the vector by value and sorts the copy; answer order follows tree shape, so comparisons
// sort both sides.
std::vector<int32_t> sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(AABBTree, EmptyTreeAnswersNothing) {
    zAABBTree tree;
    std::vector<int32_t> found;
    // A huge box and a diagonal ray find nothing, yet the array already has room for 16 nodes with
    // none used.
    tree.query(box(-1e6f, -1e6f, 1e6f, 1e6f), found);
    tree.rayCast(zVec2f(-10, -10), zVec2f(10, 10), found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(tree.getRoot(), -1);
    EXPECT_EQ(tree.getNodeCount(), 0);
    EXPECT_EQ(tree.getNodeCapacity(), 16);
}

TEST(AABBTree, SingleProxyIsTheRootAndTouchingEdgesCount) {
    zAABBTree tree;
    int marker = 0;
    const int32_t proxy = tree.createProxy(box(0, 0, 1, 1), &marker);
    EXPECT_EQ(tree.getRoot(), proxy);
    EXPECT_EQ(tree.getUserData(proxy), &marker);
    std::vector<int32_t> found;
    // (1,1,2,2) only touches the proxy at its corner (1,1) and still counts: touching boxes
    // intersect.
    tree.query(box(1, 1, 2, 2), found);
    EXPECT_EQ(found, std::vector<int32_t>{proxy});
    found.clear();
    // A gap of 0.001 along x is enough to miss.
    tree.query(box(1.001f, 0, 2, 1), found);
    EXPECT_TRUE(found.empty());
}

TEST(AABBTree, NineProxiesGrowTheArrayAndKeepEarlierIndices) {
    zAABBTree tree;
    std::vector<int32_t> proxies;
    for (int i = 0; i < 8; ++i)
        proxies.push_back(tree.createProxy(box((float)i * 3, 0, (float)i * 3 + 1, 1), nullptr));
    // Eight leaves take 2 x 8 - 1 = 15 nodes, each leaf after the first adding itself and one
    // internal parent.
    EXPECT_EQ(tree.getNodeCount(), 15);
    EXPECT_EQ(tree.getNodeCapacity(), 16);
    // The ninth leaf needs two more nodes, 17 in all, so the 16-node array doubles to 32.
    proxies.push_back(tree.createProxy(box(30, 0, 31, 1), nullptr));
    EXPECT_EQ(tree.getNodeCapacity(), 32);
    EXPECT_EQ(tree.getNodeCount(), 17);
    EXPECT_EQ(proxies[8], 15); // the last free node of the first array; its parent is the 17th
    // Each box queried on its own returns only its own proxy, so indices and boxes survived the
    // reallocation.
    for (int i = 0; i < 9; ++i) {
        std::vector<int32_t> found;
        tree.query(tree.getBox(proxies[i]), found);
        EXPECT_EQ(found, std::vector<int32_t>{proxies[i]}) << i;
    }
    EXPECT_EQ(checkInvariants(tree), 9);
}

TEST(AABBTree, MoveInsideTheStoredBoxChangesNothing) {
    zAABBTree tree;
    const int32_t proxy = tree.createProxy(box(0, 0, 4, 4), nullptr);
    tree.createProxy(box(10, 10, 11, 11), nullptr);
    // A new box equal to or inside the stored exact box is ignored: moveProxy answers false and
    // getBox keeps (0,0,4,4), not (1,1,2,2).
    EXPECT_FALSE(tree.moveProxy(proxy, box(0, 0, 4, 4)));
    EXPECT_FALSE(tree.moveProxy(proxy, box(1, 1, 2, 2)));
    EXPECT_TRUE(sameBox(tree.getBox(proxy), box(0, 0, 4, 4)));
    std::vector<int32_t> found;
    tree.query(box(3.5f, 3.5f, 3.6f, 3.6f), found); // only the old stored box reaches here
    EXPECT_EQ(found, std::vector<int32_t>{proxy});
    // Reaching past x = 4 is a real move: true, and the exact box is replaced.
    EXPECT_TRUE(tree.moveProxy(proxy, box(1, 1, 5, 2)));
    EXPECT_TRUE(sameBox(tree.getBox(proxy), box(1, 1, 5, 2)));
}

// Every field of every node, to tell whether an operation touched the tree.
std::vector<zAABBTreeNode> snapshot(const zAABBTree& tree) {
    // Copies the whole capacity, free nodes included, so a write anywhere in the array shows up.
    return std::vector<zAABBTreeNode>(tree.getNodes(), tree.getNodes() + tree.getNodeCapacity());
}

// Leaves the exact box field out, so a move that only rewrites a leaf's exact box counts as
// touching no node.
bool sameNode(const zAABBTreeNode& a, const zAABBTreeNode& b) {
    return sameBox(a.aabb, b.aabb) && a.userData == b.userData && a.parent == b.parent && a.child1 == b.child1 &&
           a.child2 == b.child2 && a.height == b.height;
}

TEST(AABBTree, AMoveInsideTheEnlargedBoxTouchesNoNodeAndQueriesUseTheExactBox) {
    zAABBTree tree;
    const float margin = tree.getMargin();
    ASSERT_GT(margin, 0.0f);
    std::vector<int32_t> proxies;
    for (int i = 0; i < 6; ++i)
        proxies.push_back(tree.createProxy(box((float)i * 10, 0, (float)i * 10 + 2, 2), nullptr));
    const int32_t mover = proxies[2];
    const std::vector<zAABBTreeNode> before = snapshot(tree);

    // The new exact box 20+step..22+step stays within the enlarged box, which reaches a full
    // margin past x = 22.
    const float step = margin * 0.5f; // stays inside the enlarged box
    const zAABB2f moved = box(20 + step, 0, 22 + step, 2);
    // Still true: the exact box changed even though no field that sameNode compares did.
    EXPECT_TRUE(tree.moveProxy(mover, moved));
    EXPECT_TRUE(sameBox(tree.getBox(mover), moved));
    const std::vector<zAABBTreeNode> after = snapshot(tree);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(sameNode(before[i], after[i])) << "node " << i;
    EXPECT_EQ(checkInvariants(tree), 6);

    // Left behind: only the enlarged box still reaches there.
    std::vector<int32_t> found;
    // Ends at 20 + step/2, left of the new exact minX of 20 + step, so only the stale enlarged box
    // reaches it.
    tree.query(box(20 - margin * 0.5f, 0, 20 + step * 0.5f, 2), found);
    EXPECT_TRUE(found.empty());
    tree.rayCast(zVec2f(20 + step * 0.5f, -5), zVec2f(20 + step * 0.5f, 5), found);
    EXPECT_TRUE(found.empty());
    // Newly covered: found.
    tree.query(box(22 + step * 0.5f, 1, 22 + step * 0.75f, 1), found);
    // found was still empty; this query lies between 22 + step/2 and 22 + 3·step/4, past the old
    // exact box and inside the new one.
    EXPECT_EQ(found, std::vector<int32_t>{mover});

    // Out of the enlarged box: the leaf moves in the tree, its index stays.
    const zAABB2f far = box(55, 40, 57, 42);
    // (55,40) is far outside the enlarged box around x 20..22, so the leaf is reinserted under the
    // same index.
    EXPECT_TRUE(tree.moveProxy(mover, far));
    EXPECT_TRUE(sameBox(tree.getBox(mover), far));
    EXPECT_FALSE(sameBox(tree.getNodes()[mover].aabb, before[(size_t)mover].aabb));
    EXPECT_EQ(checkInvariants(tree), 6);
    found.clear();
    // A point box inside the new exact box still finds the mover.
    tree.query(box(56, 41, 56, 41), found);
    EXPECT_EQ(found, std::vector<int32_t>{mover});
}

// A mover's enlarged box reaches ahead along its last move, so a steady
// walk moves its leaf in the tree only now and then.
TEST(AABBTree, ASteadyWalkMovesItsLeafRarely) {
    zAABBTree tree;
    tree.createProxy(box(-50, -50, -49, -49), nullptr);
    const int32_t walker = tree.createProxy(box(0, 0, 1, 1), nullptr);
    // Each step moves a tenth of the margin, so 200 steps walk 20 margins in all.
    const float step = tree.getMargin() / 10.0f;
    int treeMoves = 0;
    const int steps = 200;
    for (int i = 1; i <= steps; ++i) {
        const std::vector<zAABBTreeNode> before = snapshot(tree);
        tree.moveProxy(walker, box((float)i * step, 0, (float)i * step + 1, 1));
        // A tree move is counted when the walker's node fields, exact box aside, differ from this
        // step's snapshot.
        if (!sameNode(before[(size_t)walker], tree.getNodes()[walker]))
            ++treeMoves;
    }
    EXPECT_GT(treeMoves, 0);
    // Fewer than steps / 10 = 20 node changes over the walk, but more than none: the walker does
    // leave its enlarged box.
    EXPECT_LT(treeMoves, steps / 10);
    EXPECT_EQ(checkInvariants(tree), 2);
}

// An owner that keeps the exact boxes itself asks by the enlarged boxes:
// the leaf whose exact box misses but whose enlarged box reaches the query
// is found, those far away are not.
TEST(AABBTree, QueryEnlargedAnswersByTheEnlargedBoxes) {
    zAABBTree tree;
    const float margin = tree.getMargin();
    const int32_t near = tree.createProxy(box(10, 0, 12, 2), nullptr);
    tree.createProxy(box(40, 0, 42, 2), nullptr);
    // Starts half a margin right of near's exact maxX of 12: it misses the exact box but lies
    // within the enlarged one.
    const zAABB2f beside = box(12 + margin * 0.5f, 0, 14, 2);
    std::vector<int32_t> exact, enlarged;
    tree.query(beside, exact);
    tree.queryEnlarged(beside, enlarged);
    EXPECT_TRUE(exact.empty());
    EXPECT_EQ(enlarged, std::vector<int32_t>{near});
}

// A move with the owner's own displacement reaches ahead by that
// displacement, not by the distance from the leaf's last exact box.
TEST(AABBTree, AMoveWithAGivenDisplacementReachesAheadByIt) {
    zAABBTree tree;
    const float margin = tree.getMargin();
    const int32_t leaf = tree.createProxy(box(0, 0, 1, 1), nullptr);
    // Ten margins carries the leaf far out of its enlarged box and forces a reinsertion, while the
    // displacement passed is only a quarter margin.
    const float jump = margin * 10.0f;
    const float step = margin * 0.25f;
    EXPECT_TRUE(tree.moveProxy(leaf, box(jump, 0, jump + 1, 1), zVec2f(step, 0)));
    const zAABB2f& fat = tree.getEnlargedBox(leaf);
    // The right side reaches past the exact box by the margin plus step times kDisplacementFactor,
    // not by the jump.
    EXPECT_FLOAT_EQ(fat.maxX, jump + 1 + margin + step * zAABBTree::kDisplacementFactor);
    // On the side away from the displacement only the margin is added.
    EXPECT_FLOAT_EQ(fat.minX, jump - margin);
    EXPECT_TRUE(sameBox(tree.getBox(leaf), box(jump, 0, jump + 1, 1)));
    EXPECT_EQ(checkInvariants(tree), 1);
}

TEST(AABBTree, RayCastFindsTheBoxesTheSegmentCrosses) {
    zAABBTree tree;
    const int32_t a = tree.createProxy(box(0, 0, 1, 1), nullptr);
    const int32_t b = tree.createProxy(box(4, 0, 5, 1), nullptr);
    const int32_t c = tree.createProxy(box(0, 4, 1, 5), nullptr);
    std::vector<int32_t> found;
    // Along y = 0.5 from x = -1 to 10 the segment passes through a (x 0..1) and b (x 4..5); c sits
    // at y 4..5.
    tree.rayCast(zVec2f(-1, 0.5f), zVec2f(10, 0.5f), found);
    EXPECT_EQ(sorted(found), sorted({a, b}));
    found.clear();
    tree.rayCast(zVec2f(-1, 0.5f), zVec2f(3, 0.5f), found); // stops short of b
    EXPECT_EQ(found, std::vector<int32_t>{a});
    found.clear();
    // Top to bottom along x = 0.5 it crosses c then a; sorting makes the order irrelevant.
    tree.rayCast(zVec2f(0.5f, 10), zVec2f(0.5f, -10), found); // vertical
    EXPECT_EQ(sorted(found), sorted({a, c}));
    found.clear();
    // From (2,2) to (3,3) the segment runs through the gap between all three boxes.
    tree.rayCast(zVec2f(2, 2), zVec2f(3, 3), found);
    EXPECT_TRUE(found.empty());
}

// Seeded random inserts, moves and removals against a brute-force model.
TEST(AABBTree, BoxesInsertedInOrderStayBalanced) {
    // In order along a line, an unbalanced tree would grow one level a box.
    const int count = 1024;
    // log2(1024) = 10; inserted in x order without rebalancing, the tree would be 1023 levels
    // tall.
    const int heightBound = 20; // about twice log2(count)
    zAABBTree tree;
    for (int i = 0; i < count; ++i)
        tree.createProxy(box((float)i, 0.0f, (float)i + 0.5f, 1.0f), nullptr);
    EXPECT_EQ(checkInvariants(tree), count);
    EXPECT_LE(tree.getNodes()[tree.getRoot()].height, heightBound);
}

TEST(AABBTree, RandomChurnKeepsInvariantsAndExactQueries) {
    // Fixed seed, so a failure repeats step for step.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> position(-100.0f, 100.0f);
    // Extents may be 0, so degenerate boxes are exercised too.
    std::uniform_real_distribution<float> extent(0.0f, 8.0f);
    auto randomBox = [&]() {
        const float x = position(random);
        const float y = position(random);
        return box(x, y, x + extent(random), y + extent(random));
    };

    zAABBTree tree;
    std::vector<int32_t> live;
    // The brute-force model keeps each live proxy's exact box by proxy index; each insert asserts
    // the index fits below 4096.
    std::vector<zAABB2f> boxes(4096);
    for (int step = 0; step < 3000; ++step) {
        // Values 0-4 insert, 5-7 move and 8-9 destroy; an empty tree always inserts.
        const int action = (int)(random() % 10);
        if (action < 5 || live.empty()) {
            const zAABB2f b = randomBox();
            const int32_t proxy = tree.createProxy(b, nullptr);
            ASSERT_LT(proxy, (int32_t)boxes.size());
            boxes[(size_t)proxy] = b;
            live.push_back(proxy);
        } else if (action < 8) {
            const int32_t proxy = live[random() % live.size()];
            const zAABB2f b = randomBox();
            // The model takes the new box only when the tree accepted the move, since an ignored
            // move keeps the stored box.
            if (tree.moveProxy(proxy, b))
                boxes[(size_t)proxy] = b;
        } else {
            const size_t at = random() % live.size();
            tree.destroyProxy(live[at]);
            live.erase(live.begin() + (long)at);
        }
        // Every 100 steps the structure and 20 random queries are checked against a scan of the
        // model.
        if (step % 100 == 99) {
            ASSERT_EQ(checkInvariants(tree), (int)live.size());
            for (int q = 0; q < 20; ++q) {
                const zAABB2f query = randomBox();
                std::vector<int32_t> expected;
                for (int32_t proxy : live)
                    if (boxes[(size_t)proxy].intersects(query))
                        expected.push_back(proxy);
                std::vector<int32_t> found;
                tree.query(query, found);
                ASSERT_EQ(sorted(found), sorted(expected)) << "step " << step;
            }
        }
    }
    // Destroying every live proxy must leave no root and no allocated nodes.
    for (int32_t proxy : live)
        tree.destroyProxy(proxy);
    EXPECT_EQ(tree.getRoot(), -1);
    EXPECT_EQ(tree.getNodeCount(), 0);
}

} // namespace
