#pragma once
// The shapes of a rigid body: circle, box, polygon, chain and line, each with
// its material, collision group, sensor flag and placement in the body's
// coordinates. A shape lives as long as its body owns it; the Box2D fixtures
// built from it come and go with the body's Box2D body. Every fixture's user
// data is its shape; the shape leads to its body.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
class zPhysicsSystem2;
class zRigidBody2;

class zCollisionFixture : public zObject {
    Z_DECLARE_CLASS(zCollisionFixture)
public:
    zRigidBody2* getBody() const { return m_body; }

    // Free for the game's own marks.
    int32_t tag = 0;

protected:
    friend class zRigidBody2;
    zRigidBody2* m_body = nullptr;
};

class zCollisionFixture2 : public zCollisionFixture {
    Z_DECLARE_CLASS(zCollisionFixture2)
public:
    static constexpr float kDefaultFriction = 0.2f;
    static constexpr float kDefaultRestitution = 0.2f;
    static constexpr float kDefaultDensity = 1.0f;

    // Does not touch Box2D: the body destroys the fixtures first.
    ~zCollisionFixture2() override;

    // True builds the fixtures on the body's Box2D body (none without one);
    // false destroys them.
    void setCreated(bool created);
    bool isCreated() const { return m_created; }
    void setGroup(int32_t group);
    int32_t getGroup() const { return m_group; }
    void setRestitution(float restitution);
    float getRestitution() const { return m_restitution; }
    void setSensor(bool sensor);
    bool isSensor() const { return m_sensor; }
    // On a created shape the fixtures are rebuilt.
    void setOffset(const zVec2f& offset);
    const zVec2f& getOffset() const { return m_offset; }
    void setAngle(float angle);
    float getAngle() const { return m_angle; }
    const std::vector<b2Fixture*>& getFixtures() const { return m_fixtures; }
    // Whether the world point lies inside one of the shape's fixtures (none before they exist).
    bool testPoint(const zVec2f& point) const;
    // Why Box2D could not take the shape whole, or empty when it can: a
    // finite material, and every piece buildable, within kMaxB2Coordinate of
    // the body's origin and, on a body that is or may turn dynamic, with
    // inertia about its own centre that Box2D's float sums keep positive.
    // The fixtures are built after the same check; a refused piece is
    // logged and skipped.
    std::string findFault(bool dynamicBody) const;

    virtual void scale(const zVec2f& factor);
    // Around the shape's own origin, before offset and angle.
    virtual zAABB2f getLocalBounds() const = 0;
    // In body coordinates.
    virtual zVec2f getRandomPoint() const;

    // Taken when the fixtures are built.
    float friction = kDefaultFriction;
    float density = kDefaultDensity;

protected:
    zCollisionFixture2() = default;

    // Receives the Box2D shapes a kind is made of, or why a piece cannot be made.
    class PieceSink {
    public:
        virtual ~PieceSink() = default;
        virtual void take(const b2Shape& shape) = 0;
        virtual void refuse(const std::string& reason) = 0;
    };
    // Hands the sink each Box2D shape of the kind, in body coordinates.
    virtual void makePieces(PieceSink& sink) const = 0;
    // A point in shape coordinates, rotated by the angle and moved by the offset.
    zVec2f toBody(const zVec2f& point) const;

private:
    friend class zRigidBody2;

    class FixtureSink;
    class FaultSink;

    b2Body* getB2Body() const;
    zPhysicsSystem2* getPhysics() const;
    // Builds the kind's fixtures on the body's Box2D body, which exists.
    void createFixtures();
    // The kind's pieces after the material check.
    void makeCheckedPieces(PieceSink& sink) const;
    // One fixture of the shape's material, sensor flag and group record.
    void addFixture(const b2Shape& shape);
    // Why a piece could not join a body (empty when it can).
    std::string findPieceFault(const b2Shape& shape, bool dynamicBody) const;
    void buildFixtures();
    void destroyFixtures();
    // The fixtures went with the Box2D body.
    void forgetFixtures();
    void rebuildFixtures();

    bool m_created = false;
    int32_t m_group = 0;
    float m_restitution = kDefaultRestitution;
    zVec2f m_offset;
    float m_angle = 0.0f;
    bool m_sensor = false;
    std::vector<b2Fixture*> m_fixtures;
};

class zCollisionSphere2 : public zCollisionFixture2 {
    Z_DECLARE_CLASS(zCollisionSphere2)
public:
    explicit zCollisionSphere2(float radius = 0.0f) : m_radius(radius) {}
    float getRadius() const { return m_radius; }
    zAABB2f getLocalBounds() const override;
    zVec2f getRandomPoint() const override;

protected:
    void makePieces(PieceSink& sink) const override;

private:
    float m_radius;
};

class zCollisionBox2 : public zCollisionFixture2 {
    Z_DECLARE_CLASS(zCollisionBox2)
public:
    explicit zCollisionBox2(const zVec2f& halfExtents = zVec2f()) : m_halfExtents(halfExtents) {}
    const zVec2f& getHalfExtents() const { return m_halfExtents; }
    zAABB2f getLocalBounds() const override;
    zVec2f getRandomPoint() const override;

protected:
    void makePieces(PieceSink& sink) const override;

private:
    zVec2f m_halfExtents;
};

// One Box2D polygon when the single-polygon flag is set and the points are
// few enough, else the triangles of its triangulation.
class zCollisionPoly2 : public zCollisionFixture2 {
    Z_DECLARE_CLASS(zCollisionPoly2)
public:
    static constexpr size_t kMaxSinglePolygonPoints = 8;

    zCollisionPoly2() = default;
    explicit zCollisionPoly2(const std::vector<zVec2f>& points) { setPoints(points, false); }

    // Triangulates unless the flag is set and there are at most
    // kMaxSinglePolygonPoints points; otherwise the flag ends cleared.
    void setPoints(const std::vector<zVec2f>& points, bool singlePolygon);
    void setPointsAndTriangles(const std::vector<zVec2f>& points, const std::vector<int32_t>& triangles,
                               bool singlePolygon);
    bool isValid() const;
    // Every edge, the last closing the list, has every other point strictly on its left.
    static bool isConvexCounterClockwise(const std::vector<zVec2f>& points);

    const std::vector<zVec2f>& getPoints() const { return m_points; }
    const std::vector<int32_t>& getTriangles() const { return m_triangles; }
    bool isSinglePolygon() const { return m_singlePolygon; }

    void scale(const zVec2f& factor) override;
    zAABB2f getLocalBounds() const override;
    zVec2f getRandomPoint() const override;

protected:
    void makePieces(PieceSink& sink) const override;

private:
    bool usesSinglePolygon() const { return m_singlePolygon && m_points.size() <= kMaxSinglePolygonPoints; }
    // Checked before Box2D sees it; a degenerate polygon is refused.
    void makePolygon(PieceSink& sink, const zVec2f* points, size_t count) const;

    std::vector<zVec2f> m_points;
    std::vector<int32_t> m_triangles;
    bool m_singlePolygon = false;
};

// An open chain through its points.
class zCollisionChain2 : public zCollisionFixture2 {
    Z_DECLARE_CLASS(zCollisionChain2)
public:
    zCollisionChain2() = default;
    explicit zCollisionChain2(const std::vector<zVec2f>& points) : m_points(points) {}
    void setPoints(const std::vector<zVec2f>& points) { m_points = points; }
    const std::vector<zVec2f>& getPoints() const { return m_points; }
    zAABB2f getLocalBounds() const override;

protected:
    void makePieces(PieceSink& sink) const override;

private:
    std::vector<zVec2f> m_points;
};

// One edge between its two points, taken as they are.
class zCollisionLine2 : public zCollisionFixture2 {
    Z_DECLARE_CLASS(zCollisionLine2)
public:
    zCollisionLine2() = default;
    zCollisionLine2(const zVec2f& start, const zVec2f& end) : m_start(start), m_end(end) {}
    const zVec2f& getStart() const { return m_start; }
    const zVec2f& getEnd() const { return m_end; }
    zAABB2f getLocalBounds() const override;
    zVec2f getRandomPoint() const override;

protected:
    void makePieces(PieceSink& sink) const override;

private:
    zVec2f m_start;
    zVec2f m_end;
};
