/*
 * Draws the physics debug view. The sink's Box2D callbacks turn each colour and vector into the
 * canvas's types and forward to the canvas. zPhysicsSystem2::drawDebug asks for the fixtures
 * overlapping the view and draws each one in its body's colour. It then labels the fixture with
 * its collision group, using the sink's last colour, and draws every joint that has an anchor in
 * view. That shared last colour is why each label has to follow its own fixture's drawing.
 */
#include "world2D/zPhysicsDebugDraw.h"

#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsSystem2.h"

#include <box2d/box2d.h>

namespace {

// Channels in 0..1 are multiplied by this and truncated, so 0.9 becomes 229.5 and then 229, and
// kAlpha 0.75 becomes 191.
constexpr float kChannelScale = 255.0f;
// Group labels are drawn at 1/16 of the font's size.
constexpr float kGroupTextScale = 1.0f / 16.0f;

const b2Color kInactiveColour(0.5f, 0.5f, 0.3f);
const b2Color kStaticColour(0.5f, 0.9f, 0.5f);
const b2Color kKinematicColour(0.5f, 0.5f, 0.9f);
const b2Color kAsleepColour(0.6f, 0.6f, 0.6f);
const b2Color kAwakeColour(0.9f, 0.7f, 0.7f);

zVec2f fromB2(const b2Vec2& v) {
    return zVec2f(v.x, v.y);
}

uint8_t toChannel(float value) {
    return (uint8_t)(value * kChannelScale);
}

// A disabled body gets the inactive colour whatever its type. Only bodies that are neither static
// nor kinematic are coloured by whether they are awake.
const b2Color& colourOf(const b2Body* body) {
    if (!body->IsEnabled())
        return kInactiveColour;
    switch (body->GetType()) {
    case b2_staticBody:
        return kStaticColour;
    case b2_kinematicBody:
        return kKinematicColour;
    default:
        return body->IsAwake() ? kAwakeColour : kAsleepColour;
    }
}

// Box2D keeps its own shape drawing private; this repeats it for one fixture.
void drawShape(b2Draw& draw, const b2Fixture* fixture, const b2Transform& transform, const b2Color& colour) {
    // Shapes are drawn in world space by applying the body transform to each local point. A
    // circle's axis is the body's local x axis turned by the transform's rotation.
    switch (fixture->GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        const b2Vec2 centre = b2Mul(transform, circle->m_p);
        const b2Vec2 axis = b2Mul(transform.q, b2Vec2(1.0f, 0.0f));
        draw.DrawSolidCircle(centre, circle->m_radius, axis, colour);
        break;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        draw.DrawSegment(b2Mul(transform, edge->m_vertex1), b2Mul(transform, edge->m_vertex2), colour);
        break;
    }
    case b2Shape::e_chain: {
        const auto* chain = static_cast<const b2ChainShape*>(fixture->GetShape());
        // A chain of n vertices gives n-1 segments, each between consecutive vertices.
        for (int32 i = 1; i < chain->m_count; ++i)
            draw.DrawSegment(b2Mul(transform, chain->m_vertices[i - 1]), b2Mul(transform, chain->m_vertices[i]),
                             colour);
        break;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Sized to Box2D's polygon vertex limit, which a polygon's m_count stays within.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int32 i = 0; i < polygon->m_count; ++i)
            vertices[i] = b2Mul(transform, polygon->m_vertices[i]);
        draw.DrawSolidPolygon(vertices, polygon->m_count, colour);
        break;
    }
    // Any other shape type draws nothing.
    default:
        break;
    }
}

// The bounds are inclusive, so an anchor lying exactly on the view's edge counts as inside.
bool containsPoint(const zAABB2f& box, const b2Vec2& p) {
    return p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY;
}

} // namespace

// ---- Sink ------------------------------------------------------------------

zRGBA zPhysicsDebugDraw::toRGBA(const b2Color& colour) {
    return zRGBA(toChannel(colour.r), toChannel(colour.g), toChannel(colour.b), toChannel(kAlpha));
}

// Records the converted colour so that drawDebug can give a fixture's label the same colour.
zRGBA zPhysicsDebugDraw::use(const b2Color& colour) {
    m_lastColour = toRGBA(colour);
    return m_lastColour;
}

void zPhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    const zRGBA colour = use(color);
    // Four vertices give three lines.
    for (int32 i = 1; i < vertexCount; ++i)
        m_canvas.drawLine(fromB2(vertices[i - 1]), fromB2(vertices[i]), colour);
}

void zPhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    std::vector<zVec2f> points;
    points.reserve((size_t)vertexCount);
    for (int32 i = 0; i < vertexCount; ++i)
        points.push_back(fromB2(vertices[i]));
    m_canvas.fillPolygon(points, use(color));
}

void zPhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    m_canvas.drawCircle(fromB2(center), radius, use(color));
}

void zPhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                        const b2Color& color) {
    const zVec2f centre = fromB2(center);
    m_canvas.fillCircle(centre, radius, use(color));
    // The axis colour rotates the channels, so awake (0.9, 0.7, 0.7) becomes (0.7, 0.9, 0.7).
    // Because it is used last, a circle fixture's label takes this colour.
    const b2Color axisColour(color.b, color.r, color.g);
    m_canvas.drawLine(centre, centre + fromB2(axis) * radius, use(axisColour));
}

void zPhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    m_canvas.drawLine(fromB2(p1), fromB2(p2), use(color));
}

void zPhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    m_canvas.drawPoint(fromB2(p), size, use(color));
}

// ---- The physics system's view ---------------------------------------------

void zPhysicsSystem2::drawDebug(zPhysicsDebugCanvas& canvas, const zAABB2f& view) const {
    zPhysicsDebugDraw sink(canvas);
    std::vector<b2Fixture*> fixtures;
    // Each fixture comes back once, chains included. A non-finite or inverted view gives an empty
    // list.
    queryFixtures(view, fixtures);
    for (b2Fixture* fixture : fixtures) {
        const b2Body* body = fixture->GetBody();
        drawShape(sink, fixture, body->GetTransform(), colourOf(body));
        // A fixture without a zCollisionFixture2 is drawn but gets no label.
        const auto* shape = reinterpret_cast<const zCollisionFixture2*>(fixture->GetUserData().pointer);
        if (!shape)
            continue;
        // The label sits at the body's origin, so several fixtures on one body put their labels at
        // the same point.
        canvas.drawText(fromB2(body->GetPosition()), kGroupTextScale,
                        formatString(u"%u", (unsigned)shape->getGroup()), sink.getLastColour());
    }
    // Joints come from the world's whole joint list. A joint whose two anchors both lie outside
    // the view is skipped, even if it crosses the view.
    for (const b2Joint* joint = m_world->GetJointList(); joint; joint = joint->GetNext())
        if (containsPoint(view, joint->GetAnchorA()) || containsPoint(view, joint->GetAnchorB()))
            joint->Draw(&sink);
}
