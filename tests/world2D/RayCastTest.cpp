/*
 * Exercises the physics layer's spatial queries on small worlds of static unit boxes ("posts")
 * along the x axis: nearest-hit ray casts with body, list and hierarchy exclusions and
 * collision-group filtering, rectangle queries for objects or fixtures, and whether a body's
 * shapes would be blocked in another pose. The RayCasts fixture owns a PhysicsWorld; addPost
 * places posts, makeCast binds a zPhysicsRayCast2 to that world, and query runs the list and
 * vector rectangle queries together so each check covers both. Degenerate and non-finite inputs
 * must find nothing, with LogCapture recording whether a line was logged.
 */
#include "world2D/support/PhysicsWorld.h"

#include "world2D/zPhysicsRayCast2.h"

#include "support/LogCapture.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace {

using physicstest::bodyOf;
using physicstest::ContactObject;
using physicstest::PhysicsWorld;

// Posts have centres on y = 0 and half extent 0.5, so a ray along the x axis from the origin meets
// a post centred at x = c on its face at c - 0.5.
class RayCasts : public ::testing::Test {
protected:
    // A static unit box centred on the x axis.
    ContactObject* addPost(float x, bool add = true) {
        // Names come from the running count, Post0, Post1 and so on, so each post is distinct.
        names.push_back("Post" + std::to_string(names.size()));
        // Passing add = false keeps the post out of the layer, so it can first be made a child of
        // another object, as the hierarchy test does.
        return world.addBox(names.back().c_str(), zVec2f(x, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC,
                            add);
    }
    zPhysicsRayCast2 makeCast() {
        zPhysicsRayCast2 cast;
        cast.physics = world.physics;
        return cast;
    }
    // Each post carries one box shape, so the first shape is the one a ray reports hitting.
    static zCollisionFixture2* shapeOf(zWorld2Obj* object) { return bodyOf(object)->getShapes()[0]; }
    // Runs both rectangle queries and checks they agree.
    std::vector<zWorld2Obj*> query(float minX, float minY, float maxX, float maxY) {
        // Both containers are filled for the same box and must hold the same objects in the same
        // order; the vector is returned for the test's own checks.
        std::list<zWorld2Obj*> list;
        std::vector<zWorld2Obj*> vector;
        world.physics->queryObjects(minX, minY, maxX, maxY, list);
        world.physics->queryObjectsVector(minX, minY, maxX, maxY, vector);
        EXPECT_EQ(std::vector<zWorld2Obj*>(list.begin(), list.end()), vector);
        return vector;
    }

    std::vector<std::string> names;
    PhysicsWorld world;
};

TEST_F(RayCasts, TheNearerOfTwoShapesIsReportedWhateverTheirOrder) {
    // Each order builds its own world, so which post was created first cannot decide the result.
    for (bool nearFirst : {true, false}) {
        PhysicsWorld fresh;
        ContactObject* nearPost = nullptr;
        ContactObject* farPost = nullptr;
        if (nearFirst) {
            nearPost = fresh.addBox("Near", zVec2f(3.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
            farPost = fresh.addBox("Far", zVec2f(6.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
        } else {
            farPost = fresh.addBox("Far", zVec2f(6.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
            nearPost = fresh.addBox("Near", zVec2f(3.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
        }
        zPhysicsRayCast2 cast;
        cast.physics = fresh.physics;
        ASSERT_TRUE(cast.castExcluding(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f))) << nearFirst;
        EXPECT_EQ(cast.hitShape, shapeOf(nearPost)) << nearFirst;
        // The near post at x = 3 has its left face at 2.5, and the normal points back toward the
        // ray's start.
        EXPECT_NEAR(cast.hitPoint.x, 2.5f, 1e-5f);
        EXPECT_NEAR(cast.hitPoint.y, 0.0f, 1e-5f);
        EXPECT_EQ(cast.hitNormal, zVec2f(-1.0f, 0.0f));
        // From the other side the other post is nearer.
        ASSERT_TRUE(cast.castExcluding(zVec2f(10.0f, 0.0f), zVec2f(0.0f, 0.0f)));
        EXPECT_EQ(cast.hitShape, shapeOf(farPost)) << nearFirst;
        // Cast from x = 10, the far post at 6 is met first, on its right face at 6.5.
        EXPECT_NEAR(cast.hitPoint.x, 6.5f, 1e-5f);
        EXPECT_EQ(cast.hitNormal, zVec2f(1.0f, 0.0f));
    }
}

TEST_F(RayCasts, AMissLeavesTheHitFieldsAsTheyWere) {
    addPost(3.0f);
    zPhysicsRayCast2 cast = makeCast();
    ASSERT_TRUE(cast.castExcluding(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f)));
    zCollisionFixture2* shape = cast.hitShape;
    // At y = 5 the ray passes above the post, which spans y -0.5 to 0.5.
    EXPECT_FALSE(cast.castExcluding(zVec2f(0.0f, 5.0f), zVec2f(10.0f, 5.0f)));
    EXPECT_EQ(cast.hitShape, shape);
    EXPECT_NEAR(cast.hitPoint.x, 2.5f, 1e-5f);
}

TEST_F(RayCasts, TheRaysGroupRowOfTheMatrixDecidesWhatItHits) {
    ContactObject* nearPost = addPost(3.0f);
    ContactObject* farPost = addPost(6.0f);
    // Only the far post joins group 1; the near one stays in group 0.
    bodyOf(farPost)->setGroup(1);
    // Row 1 (a ray of group 1) holds 0 for group 0.
    const uint8_t matrix[] = {1, 1,
                              0, 1};
    // Group 0 rays see both groups and stop at the near post; group 1 rays skip group 0 and reach
    // the far post at 6.
    world.physics->setCollisionMatrix(matrix, 2);
    struct Case {
        int32_t group;
        ContactObject* hit;
    };
    // Groups 2 and -1 lie outside the two-group matrix and hit nothing.
    const Case cases[] = {{0, nearPost}, {1, farPost}, {2, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        zPhysicsRayCast2 cast = makeCast();
        cast.group = c.group;
        const bool hit = cast.castExcluding(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f));
        EXPECT_EQ(hit, c.hit != nullptr) << c.group;
        EXPECT_EQ(cast.hitShape, c.hit ? shapeOf(c.hit) : nullptr) << c.group;
    }
}

TEST_F(RayCasts, ExcludedBodiesArePassedThrough) {
    ContactObject* first = addPost(2.0f);
    ContactObject* second = addPost(4.0f);
    ContactObject* third = addPost(6.0f);
    zPhysicsRayCast2 cast = makeCast();
    // Posts stand at 2, 4 and 6; with the first body excluded the ray stops at 4.
    cast.excludedBody = bodyOf(first);
    ASSERT_TRUE(cast.castExcluding(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f)));
    EXPECT_EQ(cast.hitShape, shapeOf(second));
    // The list adds to the excluded body.
    std::vector<zWeakRefT<zRigidBody2>> exclusions;
    exclusions.emplace_back(bodyOf(second));
    cast.exclusions = &exclusions;
    // The list adds the second post, so castExcludingList reaches the third at 6.
    ASSERT_TRUE(cast.castExcludingList(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f)));
    EXPECT_EQ(cast.hitShape, shapeOf(third));
    cast.exclusions = nullptr;
    // With no list only excludedBody applies, and the ray stops at the second post again.
    ASSERT_TRUE(cast.castExcludingList(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f)));
    EXPECT_EQ(cast.hitShape, shapeOf(second));
}

TEST_F(RayCasts, ExcludingAChildPassesThroughItsWholeHierarchy) {
    ContactObject* root = addPost(2.0f, false);
    ContactObject* child = addPost(4.0f, false);
    ContactObject* sibling = addPost(6.0f, false);
    ContactObject* grandchild = addPost(8.0f, false);
    ContactObject* stranger = addPost(10.0f);
    root->addChild(child, true);
    root->addChild(sibling, true);
    child->addChild(grandchild, true);
    world.layer.addObject(root);
    // The grandchild got a Box2D body when its root joined the layer, so passing through it below
    // comes from the exclusion and not from a missing shape.
    ASSERT_NE(bodyOf(grandchild)->getB2Body(), nullptr);
    zPhysicsRayCast2 cast = makeCast();
    cast.excludedObject = child;
    // Excluding the child skips the root at 2, the child at 4, the sibling at 6 and the grandchild
    // at 8, leaving the stranger at 10; the cast also replaces excludedObject with the root.
    ASSERT_TRUE(cast.castExcludingHierarchy(zVec2f(0.0f, 0.0f), zVec2f(20.0f, 0.0f)));
    EXPECT_EQ(cast.hitShape, shapeOf(stranger));
    EXPECT_EQ(cast.excludedObject, root);
    // Nothing excluded: the root is hit.
    cast.excludedObject = nullptr;
    ASSERT_TRUE(cast.castExcludingHierarchy(zVec2f(0.0f, 0.0f), zVec2f(20.0f, 0.0f)));
    EXPECT_EQ(cast.hitShape, shapeOf(root));
}

TEST_F(RayCasts, ARectangleQueryReturnsEachObjectOnce) {
    ContactObject* post = addPost(0.0f);
    // A second shape, a circle of radius 0.75, puts two of the post's fixtures in the box, yet the
    // object must appear once.
    bodyOf(post)->addShape(new zCollisionSphere2(0.75f));
    ContactObject* other = addPost(3.0f);
    addPost(20.0f);
    // The box reaches x = 4, taking in the posts at 0 and 3 but not the one at 20.
    std::vector<zWorld2Obj*> found = query(-1.0f, -1.0f, 4.0f, 1.0f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(std::count(found.begin(), found.end(), post), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), other), 1);
    // Appended to what the caller's container already holds.
    std::vector<zWorld2Obj*> appended(1, nullptr);
    // Only the post at 0 lies within x -1..1, so the vector becomes the placeholder followed by
    // that post.
    world.physics->queryObjectsVector(-1.0f, -1.0f, 1.0f, 1.0f, appended);
    EXPECT_EQ(appended, std::vector<zWorld2Obj*>({nullptr, post}));
}

TEST_F(RayCasts, ARectangleQueryNeverReturnsADeletedObject) {
    ContactObject* post = addPost(0.0f);
    ContactObject* other = addPost(0.5f);
    post->deleteObject();
    // The delete waits for the layer's job phase: the body still exists.
    ASSERT_NE(bodyOf(post)->getB2Body(), nullptr);
    // The other post, spanning x 0 to 1, overlaps the box too and is the only one reported.
    EXPECT_EQ(query(-1.0f, -1.0f, 1.0f, 1.0f), std::vector<zWorld2Obj*>({other}));
}

TEST_F(RayCasts, ARectangleQueryUsesTheEnlargedBroadPhaseBoxes) {
    ContactObject* post = addPost(0.0f);
    // Just outside the box's right edge, inside Box2D's margin.
    EXPECT_EQ(query(0.5f + b2_aabbExtension * 0.5f, -0.1f, 1.0f, 0.1f), std::vector<zWorld2Obj*>({post}));
    EXPECT_TRUE(query(0.5f + b2_aabbExtension * 2.0f, -0.1f, 2.0f, 0.1f).empty());
}

// Box2D asserts on a ray whose ends meet (an attacking plane above its
// target casts one) and on non-finite ends: such rays hit nothing, through
// every kind of cast, and only the non-finite ones are logged.
TEST_F(RayCasts, RaysWithoutLengthOrWithNonFiniteEndsHitNothing) {
    ContactObject* post = addPost(3.0f);
    const float inf = INFINITY;
    const float nan = NAN;
    struct Case {
        const char* name;
        zVec2f start;
        zVec2f end;
        bool logged;
    };
    // Squaring 1e-30 gives 1e-60, below the smallest float, so that ray's squared length is zero
    // even though its ends differ.
    const Case cases[] = {
        {"ends meet inside a shape", zVec2f(3.0f, 0.0f), zVec2f(3.0f, 0.0f), false},
        {"ends meet in the open", zVec2f(0.0f, 5.0f), zVec2f(0.0f, 5.0f), false},
        {"ends too close for a squared length", zVec2f(1e-30f, 0.0f), zVec2f(0.0f, 0.0f), false},
        {"not-a-number end", zVec2f(0.0f, 0.0f), zVec2f(nan, 0.0f), true},
        {"infinite start", zVec2f(-inf, 0.0f), zVec2f(10.0f, 0.0f), true},
    };
    using Cast = std::function<bool(zPhysicsRayCast2&, const zVec2f&, const zVec2f&)>;
    const Cast casts[] = {
        [](zPhysicsRayCast2& c, const zVec2f& a, const zVec2f& b) { return c.castExcluding(a, b); },
        [](zPhysicsRayCast2& c, const zVec2f& a, const zVec2f& b) { return c.castExcludingList(a, b); },
        [](zPhysicsRayCast2& c, const zVec2f& a, const zVec2f& b) { return c.castExcludingHierarchy(a, b); },
    };
    for (const Case& c : cases) {
        for (const Cast& cast : casts) {
            // A fresh capture for each cast lets every kind of cast be checked for its own log
            // line.
            testsupport::LogCapture log;
            zPhysicsRayCast2 ray = makeCast();
            EXPECT_FALSE(cast(ray, c.start, c.end)) << c.name;
            EXPECT_EQ(ray.hitShape, nullptr) << c.name;
            EXPECT_EQ(!log.lines.empty(), c.logged) << c.name;
        }
        testsupport::LogCapture log;
        // The body's own cast follows the same rule for each case.
        EXPECT_FALSE(bodyOf(post)->rayCast(c.start, c.end)) << c.name;
        EXPECT_EQ(!log.lines.empty(), c.logged) << c.name;
    }
    // The body's own cast with nothing, or no number, to search.
    testsupport::LogCapture log;
    // A maximum fraction of zero or below, or NaN, leaves nothing to search, and the result is
    // negative.
    for (float maxFraction : {0.0f, -1.0f, nan})
        EXPECT_LT(bodyOf(post)->rayCastFraction(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f), maxFraction), 0.0f)
            << maxFraction;
    // A sound ray still hits.
    zPhysicsRayCast2 ray = makeCast();
    // The same world still reports a hit for a finite ray with length, so the misses above come
    // from their inputs.
    EXPECT_TRUE(ray.castExcluding(zVec2f(0.0f, 0.0f), zVec2f(10.0f, 0.0f)));
}

// A box whose minimum exceeds its maximum (an empty box, a negative reach)
// finds nothing; one with a non-finite corner is refused with a log line; a
// box of no area on a shape finds it.
TEST_F(RayCasts, InvertedEmptyAndNonFiniteBoxesFindNothing) {
    addPost(3.0f);
    struct Case {
        const char* name;
        zAABB2f box;
        size_t found;
        bool logged;
    };
    // The point box at (3, 0) lies inside the post spanning 2.5 to 3.5, so it finds one object
    // though it has no area.
    const Case cases[] = {
        {"inverted across", zAABB2f(4.0f, -1.0f, 2.0f, 1.0f), 0, false},
        {"inverted along y", zAABB2f(2.0f, 1.0f, 4.0f, -1.0f), 0, false},
        {"the empty box", zAABB2f(), 0, false},
        {"not-a-number corner", zAABB2f(2.0f, -1.0f, NAN, 1.0f), 0, true},
        {"infinite corner", zAABB2f(-INFINITY, -1.0f, 4.0f, 1.0f), 0, true},
        {"a point on the post", zAABB2f(3.0f, 0.0f, 3.0f, 0.0f), 1, false},
    };
    // Each box goes through both the object query and the fixture query, and both must agree on
    // the count.
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(query(c.box.minX, c.box.minY, c.box.maxX, c.box.maxY).size(), c.found) << c.name;
        std::vector<b2Fixture*> fixtures;
        world.physics->queryFixtures(c.box, fixtures);
        EXPECT_EQ(fixtures.size(), c.found) << c.name;
        EXPECT_EQ(!log.lines.empty(), c.logged) << c.name;
    }
}

// Whether a unit box (dynamic, at the origin) would be blocked in another
// pose, by a unit post at x = 3 or a chain along x = 3: only by a shape it
// collides with, never by itself; within the clearance counts.
TEST_F(RayCasts, APoseIsBlockedByWhatItsShapesWouldTouchThere) {
    enum Obstacle { POST, SENSOR_POST, PASSED_POST, CHAIN };
    struct Case {
        const char* name;
        Obstacle obstacle;
        bool staticMover;
        zVec2f position;
        float angle;
        float clearance;
        bool blocked;
    };
    // A square looks the same turned a quarter turn, so the case using it differs from the
    // unturned one only by its clearance.
    const float quarterTurn = 0.5f * 3.1415927f;
    // The mover's half extent is 0.5. At x = 1.9 its right edge is 2.4, 0.1 short of the post's
    // face at 2.5; turned an eighth, its half diagonal of about 0.707 reaches about 2.607 and
    // overlaps. At 1.6 the gap is 0.4, inside a clearance of 0.5 but beyond 0.3; at 4 the gap to
    // the chain is 0.5, beyond 0.2.
    const Case cases[] = {
        {"where it stands", POST, false, zVec2f(0.0f, 0.0f), 0.0f, 0.0f, false},
        {"on the post", POST, false, zVec2f(3.0f, 0.5f), 0.0f, 0.0f, true},
        {"0.1 short of it", POST, false, zVec2f(1.9f, 0.0f), 0.0f, 0.0f, false},
        {"0.1 short of it, turned an eighth onto it", POST, false, zVec2f(1.9f, 0.0f), 0.5f * quarterTurn, 0.0f,
         true},
        {"0.4 short of it, within a clearance of 0.5", POST, false, zVec2f(1.6f, 0.0f), quarterTurn, 0.5f, true},
        {"0.4 short of it, beyond a clearance of 0.3", POST, false, zVec2f(1.6f, 0.0f), 0.0f, 0.3f, false},
        {"on a sensor", SENSOR_POST, false, zVec2f(3.0f, 0.0f), 0.0f, 0.0f, false},
        {"on a post of a group it passes", PASSED_POST, false, zVec2f(3.0f, 0.0f), 0.0f, 0.0f, false},
        {"on the post, itself static", POST, true, zVec2f(3.0f, 0.0f), 0.0f, 0.0f, false},
        {"across the chain", CHAIN, false, zVec2f(3.2f, 2.0f), 0.0f, 0.0f, true},
        {"beside the chain", CHAIN, false, zVec2f(4.0f, 2.0f), 0.0f, 0.2f, false},
    };
    constexpr int32_t kPassedGroup = 1;
    for (const Case& c : cases) {
        PhysicsWorld fresh;
        // Only group 1 against group 1 holds 0, so the mover's group 1 shape passes posts of group
        // 1 and meets those of group 0.
        const uint8_t matrix[] = {1, 1, 1, 0};
        fresh.physics->setCollisionMatrix(matrix, 2);
        ContactObject* mover = fresh.addBox(
            "Mover", zVec2f(0.0f, 0.0f), zVec2f(0.5f, 0.5f),
            c.staticMover ? zRigidBody2::BODY_STATIC : zRigidBody2::BODY_DYNAMIC);
        bodyOf(mover)->getShapes()[0]->setGroup(kPassedGroup);
        // The chain runs along x = 3 from y -5 to 5; a mover at x = 3.2 spans 2.7 to 3.7 and
        // crosses it.
        if (c.obstacle == CHAIN) {
            auto* wall = new ContactObject("Wall");
            auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
            body->addShape(new zCollisionChain2({zVec2f(3.0f, -5.0f), zVec2f(3.0f, 0.0f), zVec2f(3.0f, 5.0f)}));
            wall->addComponent(body);
            fresh.layer.addObject(wall);
        } else {
            ContactObject* post =
                fresh.addBox("Post", zVec2f(3.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
            zCollisionFixture2* shape = bodyOf(post)->getShapes()[0];
            // A sensor post, or a post in the mover's own group, leaves the mover unblocked even
            // at the post's centre.
            shape->setSensor(c.obstacle == SENSOR_POST);
            shape->setGroup(c.obstacle == PASSED_POST ? kPassedGroup : 0);
        }
        EXPECT_EQ(fresh.physics->isPoseBlocked(*bodyOf(mover), c.position, c.angle, c.clearance), c.blocked)
            << c.name;
    }
    // Numbers it cannot use are refused with a line.
    ContactObject* mover = world.addBox("Mover", zVec2f(3.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    addPost(3.0f);
    for (const zVec2f& position : {zVec2f(NAN, 0.0f), zVec2f(3.0f, INFINITY)}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(world.physics->isPoseBlocked(*bodyOf(mover), position, 0.0f, 0.0f));
        EXPECT_FALSE(log.lines.empty());
    }
    testsupport::LogCapture log;
    // A negative clearance is refused with a log line rather than answered.
    EXPECT_FALSE(world.physics->isPoseBlocked(*bodyOf(mover), zVec2f(3.0f, 0.0f), 0.0f, -1.0f));
    EXPECT_FALSE(log.lines.empty());
    // With clearance 0 the same pose is blocked, so the false results above come from the refusals
    // and not from a free pose.
    EXPECT_TRUE(world.physics->isPoseBlocked(*bodyOf(mover), zVec2f(3.0f, 0.0f), 0.0f, 0.0f));
}

} // namespace
