/*
 * Tests the physics debug drawing by recording every call made on a zPhysicsDebugCanvas and
 * checking the order, kind, colour and geometry of the calls. The physics layer's drawDebug is
 * called with a view box, and the tests build boxes, a rotated circle, a chain and a line, and a
 * weld joint inside a PhysicsWorld. In view, each shape is drawn and then labelled with its group
 * number, and a joint adds three lines. The last test feeds Box2D-style calls straight into
 * zPhysicsDebugDraw to check how vertices and colours are converted.
 */
#include "world2D/support/PhysicsWorld.h"

#include "world2D/zJoint2.h"
#include "world2D/zPhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using physicstest::bodyOf;
using physicstest::ContactObject;
using physicstest::PhysicsWorld;

// Records every drawing call in order.
class RecordingCanvas : public zPhysicsDebugCanvas {
public:
    // Each item is tagged with the canvas method that made it, so kinds() can compare the whole
    // call sequence with one assertion.
    enum Kind { LINE, FILLED_POLYGON, CIRCLE, FILLED_CIRCLE, POINT, TEXT };
    // points holds both ends of a line, every vertex of a polygon, or one point otherwise; size is
    // the radius, point size or text scale depending on kind, and it is zero for lines and
    // polygons.
    struct Item {
        Kind kind;
        std::vector<zVec2f> points;
        float size;
        zRGBA colour;
        std::string text;
    };

    void drawLine(const zVec2f& from, const zVec2f& to, const zRGBA& colour) override {
        items.push_back({LINE, {from, to}, 0.0f, colour, ""});
    }
    void fillPolygon(const std::vector<zVec2f>& points, const zRGBA& colour) override {
        items.push_back({FILLED_POLYGON, points, 0.0f, colour, ""});
    }
    void drawCircle(const zVec2f& centre, float radius, const zRGBA& colour) override {
        items.push_back({CIRCLE, {centre}, radius, colour, ""});
    }
    void fillCircle(const zVec2f& centre, float radius, const zRGBA& colour) override {
        items.push_back({FILLED_CIRCLE, {centre}, radius, colour, ""});
    }
    void drawPoint(const zVec2f& point, float size, const zRGBA& colour) override {
        items.push_back({POINT, {point}, size, colour, ""});
    }
    void drawText(const zVec2f& centre, float scale, const zString& text, const zRGBA& colour) override {
        // The text is narrowed so that tests can compare labels against plain literals such as
        // "3".
        items.push_back({TEXT, {centre}, scale, colour, toNarrow(text)});
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const Item& item : items)
            out.push_back(item.kind);
        return out;
    }

    std::vector<Item> items;
};

// Every colour these tests expect from the drawing code carries this alpha, whatever alpha the
// source colour had.
constexpr uint8_t kAlpha = 191;
// The view spans -10 to 10 on both axes; the "Far" box at x 50 lies outside it and is skipped.
const zAABB2f kView(-10.0f, -10.0f, 10.0f, 10.0f);

class PhysicsDebugDrawing : public ::testing::Test {
protected:
    // The size is a half extent: a box at (2, 3) with (1, 0.5) spans x 1 to 3 and y 2.5 to 3.5.
    ContactObject* addBox(const char* name, zVec2f position, int32_t type) {
        return world.addBox(name, position, zVec2f(1.0f, 0.5f), type);
    }
    void draw() { world.physics->drawDebug(canvas, kView); }

    PhysicsWorld world;
    RecordingCanvas canvas;
};

// The tolerance absorbs float error from rotations and body transforms; what names the failing
// vertex.
void expectNearVertex(const zVec2f& actual, const zVec2f& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST_F(PhysicsDebugDrawing, ABoxIsFilledInItsBodysColourAndLabelledWithItsGroup) {
    struct Case {
        const char* name;
        int32_t type;
        bool asleep;
        zRGBA colour;
    };
    const Case cases[] = {
        {"static", zRigidBody2::BODY_STATIC, false, zRGBA(127, 229, 127, kAlpha)},
        {"kinematic", zRigidBody2::BODY_KINEMATIC, false, zRGBA(127, 127, 229, kAlpha)},
        {"dynamic, awake", zRigidBody2::BODY_DYNAMIC, false, zRGBA(229, 178, 178, kAlpha)},
        {"dynamic, asleep", zRigidBody2::BODY_DYNAMIC, true, zRGBA(153, 153, 153, kAlpha)},
    };
    // Each case builds its own world, so one case's group or sleeping body cannot affect the next.
    for (const Case& c : cases) {
        PhysicsWorld fresh;
        ContactObject* box = fresh.addBox("Box", zVec2f(2.0f, 3.0f), zVec2f(1.0f, 0.5f), c.type);
        bodyOf(box)->setGroup(3);
        // Putting the Box2D body to sleep directly is what selects the grey asleep colour in the
        // last case.
        if (c.asleep)
            bodyOf(box)->getB2Body()->SetAwake(false);
        RecordingCanvas recorded;
        fresh.physics->drawDebug(recorded, kView);
        ASSERT_EQ(recorded.kinds(), std::vector<RecordingCanvas::Kind>({RecordingCanvas::FILLED_POLYGON,
                                                                         RecordingCanvas::TEXT}))
            << c.name;
        const RecordingCanvas::Item& polygon = recorded.items[0];
        EXPECT_EQ(polygon.colour, c.colour) << c.name;
        ASSERT_EQ(polygon.points.size(), 4u);
        // Bounding the vertices checks the box's extent without depending on the order of its
        // vertices.
        zAABB2f bounds;
        for (const zVec2f& point : polygon.points)
            bounds.extend(point);
        EXPECT_FLOAT_EQ(bounds.minX, 1.0f);
        EXPECT_FLOAT_EQ(bounds.minY, 2.5f);
        EXPECT_FLOAT_EQ(bounds.maxX, 3.0f);
        EXPECT_FLOAT_EQ(bounds.maxY, 3.5f);
        const RecordingCanvas::Item& text = recorded.items[1];
        EXPECT_EQ(text.text, "3");
        expectNearVertex(text.points[0], zVec2f(2.0f, 3.0f), c.name);
        EXPECT_FLOAT_EQ(text.size, 1.0f / 16.0f);
        EXPECT_EQ(text.colour, c.colour) << c.name;
    }
}

TEST_F(PhysicsDebugDrawing, ACircleShowsItsAxisAndItsLabelTakesTheAxisColour) {
    auto* wheel = new ContactObject("Wheel");
    wheel->setTransform(zVec2f(1.0f, 1.0f), 1.5707963f);
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    auto* circle = new zCollisionSphere2(0.5f);
    circle->setOffset(zVec2f(1.0f, 0.0f));
    body->addShape(circle);
    wheel->addComponent(body);
    world.layer.addObject(wheel);
    draw();
    ASSERT_EQ(canvas.kinds(), std::vector<RecordingCanvas::Kind>({RecordingCanvas::FILLED_CIRCLE,
                                                                  RecordingCanvas::LINE, RecordingCanvas::TEXT}));
    const zRGBA awake(229, 178, 178, kAlpha);
    const zRGBA axis(178, 229, 178, kAlpha);
    // The offset turns with the body: a quarter turn puts it below the origin.
    expectNearVertex(canvas.items[0].points[0], zVec2f(1.0f, 2.0f), "centre");
    EXPECT_FLOAT_EQ(canvas.items[0].size, 0.5f);
    EXPECT_EQ(canvas.items[0].colour, awake);
    expectNearVertex(canvas.items[1].points[0], zVec2f(1.0f, 2.0f), "axis start");
    // The axis runs one radius along the body's turned x axis: (1, 2) plus (0, 0.5).
    expectNearVertex(canvas.items[1].points[1], zVec2f(1.0f, 2.5f), "axis end");
    EXPECT_EQ(canvas.items[1].colour, axis);
    EXPECT_EQ(canvas.items[2].colour, axis);
    // The label sits at the body's origin (1, 1), not at the offset circle's centre.
    expectNearVertex(canvas.items[2].points[0], zVec2f(1.0f, 1.0f), "label");
}

// A chain has a broad-phase box per segment; it is still drawn once.
TEST_F(PhysicsDebugDrawing, ChainsAndLinesAreDrawnAsSegmentsOnce) {
    auto* ground = new ContactObject("Ground");
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    // Three chain vertices make two segments, and the line adds a third; each of the two shapes
    // gets one label, giving five items.
    body->addShape(new zCollisionChain2({zVec2f(-3.0f, 0.0f), zVec2f(0.0f, 1.0f), zVec2f(3.0f, 0.0f)}));
    body->addShape(new zCollisionLine2(zVec2f(-1.0f, 4.0f), zVec2f(1.0f, 4.0f)));
    ground->addComponent(body);
    world.layer.addObject(ground);
    draw();
    int lines = 0;
    for (const RecordingCanvas::Item& item : canvas.items)
        lines += item.kind == RecordingCanvas::LINE ? 1 : 0;
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(canvas.items.size(), 5u); // two labels
}

TEST_F(PhysicsDebugDrawing, OnlyShapesInViewAreDrawn) {
    addBox("Near", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
    addBox("Far", zVec2f(50.0f, 0.0f), zRigidBody2::BODY_STATIC);
    draw();
    // Only Near's polygon and its label are drawn; item 1 is the label at the box's centre.
    ASSERT_EQ(canvas.items.size(), 2u);
    expectNearVertex(canvas.items[1].points[0], zVec2f(0.0f, 0.0f), "label");
}

TEST_F(PhysicsDebugDrawing, JointsInViewAreDrawn) {
    ContactObject* hull = addBox("Hull", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* part = addBox("Part", zVec2f(3.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    auto* weld = new zWeldJoint2;
    weld->setBodyA(bodyOf(hull));
    weld->setBodyB(bodyOf(part));
    // Anchor A on the hull at 0 and anchor B on the part at 3 both land at world (1.5, 0), so the
    // middle joint line has zero length.
    weld->setLocalAnchorA(zVec2f(1.5f, 0.0f));
    weld->setLocalAnchorB(zVec2f(-1.5f, 0.0f));
    world.layer.addObject(weld);
    draw();
    // Two shapes with labels, then the weld: body A to anchor A, anchor A to
    // anchor B, body B to anchor B.
    ASSERT_EQ(canvas.items.size(), 7u);
    const zRGBA jointColour(127, 204, 204, kAlpha);
    const zVec2f expected[3][2] = {{zVec2f(0.0f, 0.0f), zVec2f(1.5f, 0.0f)},
                                   {zVec2f(1.5f, 0.0f), zVec2f(1.5f, 0.0f)},
                                   {zVec2f(3.0f, 0.0f), zVec2f(1.5f, 0.0f)}};
    for (int i = 0; i < 3; ++i) {
        // Items 0 to 3 are the two boxes' polygons and labels, so the joint lines start at index
        // 4.
        const RecordingCanvas::Item& line = canvas.items[4 + (size_t)i];
        ASSERT_EQ(line.kind, RecordingCanvas::LINE);
        EXPECT_EQ(line.colour, jointColour);
        expectNearVertex(line.points[0], expected[i][0], "joint line start");
        expectNearVertex(line.points[1], expected[i][1], "joint line end");
    }
    // Out of view, the joint is not drawn.
    RecordingCanvas elsewhere;
    // This view contains neither body nor either anchor, so the joint is skipped as well as the
    // shapes.
    world.physics->drawDebug(elsewhere, zAABB2f(20.0f, 20.0f, 30.0f, 30.0f));
    EXPECT_TRUE(elsewhere.items.empty());
}

TEST(PhysicsDebugSink, OutlinesStayOpenAndColoursAreTruncated) {
    RecordingCanvas canvas;
    // The sink takes Box2D-style draw calls and forwards them to the recording canvas.
    zPhysicsDebugDraw sink(canvas);
    const b2Vec2 square[] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(1.0f, 1.0f), b2Vec2(0.0f, 1.0f)};
    sink.DrawPolygon(square, 4, b2Color(1.0f, 0.5f, 0.0f));
    // Four vertices produce a fill and then only three outline edges, with no edge closing back to
    // the first vertex; the fill is item 0 and the last edge ends at (0, 1).
    ASSERT_EQ(canvas.items.size(), 3u);
    expectNearVertex(canvas.items[2].points[1], zVec2f(0.0f, 1.0f), "last outline point");
    // Components are scaled by 255 and truncated: 0.5 gives 127.5, which becomes 127, not 128.
    EXPECT_EQ(canvas.items[0].colour, zRGBA(255, 127, 0, kAlpha));
    sink.DrawCircle(b2Vec2(2.0f, 2.0f), 3.0f, b2Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(canvas.items.back().kind, RecordingCanvas::CIRCLE);
    // 0.2, 0.4 and 0.6 scale to 51, 102 and 153.
    EXPECT_EQ(canvas.items.back().colour, zRGBA(51, 102, 153, kAlpha));
    sink.DrawPoint(b2Vec2(1.0f, 1.0f), 5.0f, b2Color(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(canvas.items.back().kind, RecordingCanvas::POINT);
    // getLastColour reports the colour of the most recent call, here the point's blue.
    EXPECT_EQ(sink.getLastColour(), zRGBA(0, 0, 255, kAlpha));
}

} // namespace
