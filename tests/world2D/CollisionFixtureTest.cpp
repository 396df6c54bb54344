/*
 * Tests how the 2D collision shapes become Box2D fixtures on rigid bodies inside PhysicsWorld
 * layers. A polygon is built either as one convex polygon or as triangles, and boxes, circles,
 * chains and lines also become fixtures. This happens when the body is created, or at once when a
 * shape is added to a body that already exists. Shapes that Box2D cannot take are refused with a
 * log line containing "skipped", which RecordingSink captures, and the body must stay finite when
 * stepped. fixtureCount walks Box2D's own fixture list, so each case checks what Box2D holds.
 */
#include "world2D/support/PhysicsWorld.h"

#include "core/math/zRandom.h"
#include "core/zLogSink.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using physicstest::ContactObject;
using physicstest::PhysicsWorld;
using Points = std::vector<zVec2f>;

// Counter-clockwise unit square, the winding the validity checks accept.
const Points kSquare = {zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(1.0f, 1.0f), zVec2f(0.0f, 1.0f)};

// Places count points evenly on a circle, counter-clockwise from angle 0, so each set is convex. A
// count of 9 gives 40-degree steps.
Points circlePoints(int count, float radius) {
    Points points;
    for (int i = 0; i < count; ++i) {
        const float angle = 6.28318530718f * (float)i / (float)count;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

// Collects the log lines written while it is installed.
class RecordingSink : public zLogSink {
public:
    // Installs itself as the log sink and clears the sink on destruction, so lines are collected
    // only while it is in scope.
    RecordingSink() { setLogSink(this); }
    ~RecordingSink() override { setLogSink(nullptr); }
    void log(const zString& text) override { lines += toNarrow(text) + "\n"; }
    void changeLogIndent(int) override {}
    int reportAssertion(const char*, const char*, int, const zString&) override { return 0; }
    std::string lines;
};

class CollisionShapes : public ::testing::Test {
protected:
    // A static body of the one shape, built in the layer.
    zRigidBody2* build(zCollisionFixture2* shape) {
        auto* object = new zWorld2Obj;
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        body->addShape(shape);
        object->addComponent(body);
        // Adding the object to the layer creates the Box2D body whose fixtures the callers
        // inspect.
        world.layer.addObject(object);
        return body;
    }
    static int fixtureCount(const zRigidBody2* body) {
        int count = 0;
        for (const b2Fixture* f = body->getB2Body()->GetFixtureList(); f; f = f->GetNext())
            ++count;
        return count;
    }
    PhysicsWorld world;
};

TEST_F(CollisionShapes, AConvexSquareIsOnePolygonWithTheFlagAndTwoTrianglesWithout) {
    auto* single = new zCollisionPoly2;
    single->setPoints(kSquare, true);
    EXPECT_TRUE(single->isSinglePolygon());
    EXPECT_TRUE(single->getTriangles().empty());
    zRigidBody2* one = build(single);
    ASSERT_EQ(fixtureCount(one), 1);
    // With the flag, the four corners stay one Box2D polygon of four vertices.
    EXPECT_EQ(static_cast<b2PolygonShape*>(one->getB2Body()->GetFixtureList()->GetShape())->m_count, 4);

    zRigidBody2* two = build(new zCollisionPoly2(kSquare));
    // Without the flag, the square is cut into two triangles with one fixture each.
    EXPECT_EQ(fixtureCount(two), 2);
    for (const b2Fixture* f = two->getB2Body()->GetFixtureList(); f; f = f->GetNext())
        EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 3);
}

TEST_F(CollisionShapes, NineConvexPointsWithTheFlagAreTriangulatedAndTheFlagCleared) {
    auto* shape = new zCollisionPoly2;
    shape->setPoints(circlePoints(9, 2.0f), true);
    EXPECT_FALSE(shape->isSinglePolygon());
    // Nine points are cut into 9 - 2 = 7 triangles of three indices each, while the eight-point
    // case below stays one polygon, so the flag holds for eight points but not for nine.
    EXPECT_EQ(shape->getTriangles().size(), 7u * 3u);
    EXPECT_EQ(fixtureCount(build(shape)), 7);

    zCollisionPoly2 eight;
    eight.setPoints(circlePoints(8, 2.0f), true);
    EXPECT_TRUE(eight.isSinglePolygon());
}

TEST_F(CollisionShapes, ValidityNeedsCounterClockwiseConvexPieces) {
    struct Case {
        const char* name;
        Points points;
        bool single;
        bool valid;
    };
    const Case cases[] = {
        {"square", kSquare, true, true},
        {"clockwise square", Points(kSquare.rbegin(), kSquare.rend()), true, false},
        {"collinear", {zVec2f(0, 0), zVec2f(1, 0), zVec2f(2, 0), zVec2f(1, 1)}, true, false},
        {"triangulated square", kSquare, false, true},
    };
    for (const Case& c : cases) {
        zCollisionPoly2 shape;
        shape.setPoints(c.points, c.single);
        EXPECT_EQ(shape.isValid(), c.valid) << c.name;
    }
    zCollisionPoly2 clockwiseTriangle;
    // Triangle 0, 3, 2 runs (0,0), (0,1), (1,1), which is clockwise, so the shape is invalid. The
    // indices 0, 2, 3 reverse it.
    clockwiseTriangle.setPointsAndTriangles(kSquare, {0, 1, 2, 0, 3, 2}, false);
    EXPECT_FALSE(clockwiseTriangle.isValid());
    clockwiseTriangle.setPointsAndTriangles(kSquare, {0, 1, 2, 0, 2, 3}, false);
    EXPECT_TRUE(clockwiseTriangle.isValid());
}

TEST_F(CollisionShapes, ABoxHasItsHalfExtentsAsLocalBoundsAndRandomPointsInside) {
    zCollisionBox2 box(zVec2f(2.0f, 1.0f));
    const zAABB2f bounds = box.getLocalBounds();
    EXPECT_EQ(bounds.minX, -2.0f);
    EXPECT_EQ(bounds.minY, -1.0f);
    EXPECT_EQ(bounds.maxX, 2.0f);
    EXPECT_EQ(bounds.maxY, 1.0f);
    for (int i = 0; i < 100; ++i) {
        const zVec2f p = box.getRandomPoint();
        EXPECT_TRUE(p.x >= -2.0f && p.x <= 2.0f && p.y >= -1.0f && p.y <= 1.0f) << p.x << "," << p.y;
    }
    zCollisionSphere2 sphere(1.5f);
    const zAABB2f sphereBounds = sphere.getLocalBounds();
    EXPECT_EQ(sphereBounds.minX, -1.5f);
    EXPECT_EQ(sphereBounds.maxY, 1.5f);
}

TEST_F(CollisionShapes, RandomPointsOfPolygonsWithFewerThanThreePointsGiveTheFirstPoint) {
    for (size_t count = 1; count < 3; ++count) {
        zCollisionPoly2 shape;
        // The points start at kSquare[1] = (1, 0), so one or two points with offset (10, 0) give
        // (11, 0).
        shape.setPointsAndTriangles(Points(kSquare.begin() + 1, kSquare.begin() + 1 + count), {}, true);
        shape.setOffset(zVec2f(10.0f, 0.0f));
        EXPECT_EQ(shape.getRandomPoint(), zVec2f(11.0f, 0.0f)) << count;
    }
    zCollisionPoly2 empty;
    // A shape with no points gives the zero vector.
    EXPECT_EQ(empty.getRandomPoint(), zVec2f());
}

TEST_F(CollisionShapes, DegeneratePolygonsChainsAndLinesAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        zCollisionFixture2* shape;
    };
    auto single = [](const Points& points) {
        auto* shape = new zCollisionPoly2;
        shape->setPointsAndTriangles(points, {}, true);
        return shape;
    };
    // Each case has no usable area or length: collinear or nearly coincident corners, a
    // zero-height box, a chain with a repeated vertex, or a line whose ends are the same point.
    const Case cases[] = {
        {"collinear polygon", single({zVec2f(0, 0), zVec2f(1, 0), zVec2f(2, 0)})},
        {"welded polygon", single({zVec2f(0, 0), zVec2f(0.001f, 0), zVec2f(0, 0.001f)})},
        {"tiny sliver", single({zVec2f(0, 0), zVec2f(1, 0), zVec2f(0.5f, 1e-7f)})},
        {"two points", single({zVec2f(0, 0), zVec2f(1, 0)})},
        {"flat box", new zCollisionBox2(zVec2f(1.0f, 0.0f))},
        {"repeated chain point", new zCollisionChain2({zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 0), zVec2f(2, 1)})},
        {"zero line", new zCollisionLine2(zVec2f(1, 1), zVec2f(1, 1))},
    };
    for (const Case& c : cases) {
        // A fresh sink for each case, so each case's log is checked on its own.
        RecordingSink sink;
        zRigidBody2* body = build(c.shape);
        EXPECT_EQ(body->getB2Body()->GetFixtureList(), nullptr) << c.name;
        EXPECT_NE(sink.lines.find("skipped"), std::string::npos) << c.name << ": " << sink.lines;
    }
    // Good ones of the same kinds are built.
    EXPECT_EQ(fixtureCount(build(new zCollisionChain2({zVec2f(0, 0), zVec2f(1, 0), zVec2f(2, 1)}))), 1);
    EXPECT_EQ(fixtureCount(build(new zCollisionLine2(zVec2f(0, 0), zVec2f(1, 1)))), 1);
}

// Level outlines drawn by hand: jagged, concave, with collinear runs and
// points almost on top of each other. None may stop the program.
TEST_F(CollisionShapes, LevelLikeConcaveOutlinesBuildWithoutAborting) {
    // Fixed seed, so the 200 outlines are the same on every run.
    std::mt19937 generator(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int built = 0;
    RecordingSink sink;
    {
        for (int outline = 0; outline < 200; ++outline) {
            Points corners;
            // Between 6 and 25 corners at radii from 2 to 8 give star-like outlines that are
            // usually concave.
            const int cornerCount = 6 + (int)(unit(generator) * 20.0f);
            for (int i = 0; i < cornerCount; ++i) {
                const float angle = 6.28318530718f * (float)i / (float)cornerCount;
                const float radius = 2.0f + 6.0f * unit(generator);
                corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
            }
            Points points;
            for (size_t i = 0; i < corners.size(); ++i) {
                const zVec2f& corner = corners[i];
                const zVec2f& next = corners[(i + 1) % corners.size()];
                points.push_back(corner);
                // About 30% of corners get a near-duplicate within 1e-3, another 30% get three
                // collinear points at quarter steps, and the rest get nothing.
                const float kind = unit(generator);
                if (kind < 0.3f) // a near-duplicate
                    points.push_back(corner + zVec2f(unit(generator) * 1e-3f, unit(generator) * 1e-3f));
                else if (kind < 0.6f) // a collinear run toward the next corner
                    for (float t : {0.25f, 0.5f, 0.75f})
                        points.push_back(corner + (next - corner) * t);
            }
            // Ground is static; each outline gets a world of its own.
            PhysicsWorld local;
            zRigidBody2* body = local.addBox("Ground", zVec2f(), zVec2f(1.0f, 1.0f), zRigidBody2::BODY_STATIC)->getBody();
            // Drops the box the helper made, so the body holds only the outline's pieces.
            body->removeAllShapes();
            body->addShape(new zCollisionPoly2(points));
            built += fixtureCount(body);
            // Adding a second body and stepping runs the built fixtures through a simulation step,
            // not just through construction.
            local.addRestingBox();
            local.step();
        }
    }
    // At least one outline must produce fixtures, so the test cannot pass by skipping everything.
    EXPECT_GT(built, 0);
}

TEST_F(CollisionShapes, ScalingMirrorsPolygonsAndKeepsTheirWinding) {
    zCollisionPoly2 shape;
    shape.setPoints(kSquare, true);
    shape.setOffset(zVec2f(1.0f, 2.0f));
    // The offset (1, 2) scaled by (-2, 1) becomes (-2, 2). Mirroring in x reverses the winding, so
    // the points come back in reverse order to stay counter-clockwise: the last corner (0, 1) maps
    // to itself and comes first.
    shape.scale(zVec2f(-2.0f, 1.0f));
    EXPECT_EQ(shape.getOffset(), zVec2f(-2.0f, 2.0f));
    EXPECT_TRUE(shape.isValid());
    EXPECT_EQ(shape.getPoints().front(), zVec2f(0.0f, 1.0f));
}

TEST_F(CollisionShapes, ShapesAddedToABuiltBodyAreBuiltAtOnceAndRemovedOnesDropTheirFixtures) {
    zRigidBody2* body = build(new zCollisionSphere2(1.0f));
    auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
    body->addShape(box);
    EXPECT_TRUE(box->isCreated());
    EXPECT_EQ(fixtureCount(body), 2);
    // Removing the shape destroys its fixture and detaches it from the body, leaving the caller to
    // delete it.
    body->removeShape(box);
    EXPECT_FALSE(box->isCreated());
    EXPECT_EQ(fixtureCount(body), 1);
    EXPECT_EQ(box->getBody(), nullptr);
    delete box;
    body->removeAllShapes();
    EXPECT_EQ(fixtureCount(body), 0);
    EXPECT_TRUE(body->getShapes().empty());
}

// Shapes that Box2D accepts point by point but cannot take whole: a small
// piece far from its body's origin (Box2D's float inertia about the centre
// comes out as nothing, and it aborts), a point at 1e29 (its sums overflow
// and the body turns NaN), a non-finite placement or material. Each is
// refused with a log line on a dynamic body; a static body has no inertia to
// lose, so only the first stands there.
TEST_F(CollisionShapes, ShapesBox2DCannotTakeWholeAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        std::function<zCollisionFixture2*()> make;
        bool refusedWhenStatic;
    };
    // Builds a polygon at an offset, as one polygon or as triangles depending on single.
    const auto far = [](const Points& points, bool single, const zVec2f& offset) {
        auto* shape = new zCollisionPoly2;
        shape->setPoints(points, single);
        shape->setOffset(offset);
        return shape;
    };
    const Points smallSquare = {zVec2f(-0.1f, -0.1f), zVec2f(0.1f, -0.1f), zVec2f(0.1f, 0.1f), zVec2f(-0.1f, 0.1f)};
    const Case cases[] = {
        {"small zone far from the origin", [&] { return far(smallSquare, true, zVec2f(1000.0f, 0.0f)); }, false},
        {"triangulated small zone far away", [&] { return far(smallSquare, false, zVec2f(0.0f, -3000.0f)); }, false},
        {"small circle far away", [] {
             auto* circle = new zCollisionSphere2(0.05f);
             circle->setOffset(zVec2f(2000.0f, 0.0f));
             return circle;
         }, false},
        {"point at 1e29", [&] { return far({zVec2f(0, 0), zVec2f(1e29f, 0), zVec2f(0, 1)}, true, zVec2f()); }, true},
        {"box placed at no number", [] {
             auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
             box->setOffset(zVec2f(NAN, 0.0f));
             return box;
         }, true},
        {"density of no number", [] {
             auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
             box->density = NAN;
             return box;
         }, true},
    };
    for (const Case& c : cases) {
        for (int32_t type : {zRigidBody2::BODY_DYNAMIC, zRigidBody2::BODY_STATIC}) {
            const bool dynamic = type == zRigidBody2::BODY_DYNAMIC;
            // A dynamic body refuses every case, and a static body only those marked.
            const bool refused = dynamic || c.refusedWhenStatic;
            // findFault is empty exactly when the shape can stand on that kind of body. The probe
            // is owned here, so make is called again for the shape given to the body.
            std::unique_ptr<zCollisionFixture2> probe(c.make());
            EXPECT_EQ(probe->findFault(dynamic).empty(), !refused) << c.name << " " << type;

            PhysicsWorld local;
            ContactObject* object = local.addBox("Unit", zVec2f(1.0f, 1.0f), zVec2f(0.5f, 0.5f), type);
            RecordingSink sink;
            object->getBody()->addShape(c.make());
            // The unit's own box, and the shape's pieces when it stands.
            EXPECT_EQ(fixtureCount(object->getBody()) > 1, !refused) << c.name << " " << type;
            // The log line appears exactly when the shape is refused.
            EXPECT_EQ(sink.lines.find("skipped") != std::string::npos, refused) << c.name << ": " << sink.lines;
            local.step(3);
            const b2Body* b2body = object->getBody()->getB2Body();
            // Three steps must leave the position and angle finite, whether the shape stood or
            // not.
            EXPECT_TRUE(b2body->GetPosition().IsValid() && std::isfinite(b2body->GetAngle())) << c.name;
        }
    }
}

// A static body turned dynamic has its shapes checked again first.
TEST_F(CollisionShapes, AStaticBodyTurnedDynamicDropsTheShapesItCannotTake) {
    ContactObject* object = world.addBox("Prop", zVec2f(), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
    zRigidBody2* body = object->getBody();
    auto* far = new zCollisionSphere2(0.05f);
    far->setOffset(zVec2f(2000.0f, 0.0f));
    body->addShape(far);
    // The static body keeps the far circle as well as its own box.
    ASSERT_EQ(fixtureCount(body), 2);
    RecordingSink sink;
    body->setBodyType(zRigidBody2::BODY_DYNAMIC);
    // Turning the body dynamic checks its shapes again and drops the circle, which leaves the box
    // and a positive inertia.
    EXPECT_EQ(fixtureCount(body), 1);
    EXPECT_NE(sink.lines.find("skipped"), std::string::npos);
    EXPECT_GT(body->getB2Body()->GetInertia(), 0.0f);
    world.step(3);
    EXPECT_TRUE(body->getB2Body()->GetPosition().IsValid());
}

} // namespace
