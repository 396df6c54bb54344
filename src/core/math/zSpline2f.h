#pragma once
// Smooth 2D path through a list of points, open or closed, made of cubic
// Hermite segments and parametrised by arc length: t in 0..1 stands for that
// fraction of the total length.

#include "core/math/zVec2f.h"

#include <vector>

struct zSplineNode {
    zVec2f position;
    zVec2f tangent;
    // Straight-line distance to the next node (0 for the last node of an open path).
    float length = 0;
};

class zSpline2f {
public:
    zSpline2f() = default;
    zSpline2f(const std::vector<zVec2f>& points, bool closed);

    // Appends one node per point; call build afterwards.
    void setPoints(const std::vector<zVec2f>& points);
    void addPoint(const zVec2f& point);
    // Computes the lengths, the total length and the tangents.
    void build(bool closed);

    bool isClosed() const { return m_closed; }
    int getNodeCount() const { return (int)m_nodes.size(); }
    bool hasNodes() const { return !m_nodes.empty(); }
    const zSplineNode& getNode(int index) const { return m_nodes[index]; }
    float getTotalLength() const { return m_totalLength; }
    std::vector<zVec2f> getPoints() const;

    // An open path extrapolates along its end tangents for t outside 0..1; a
    // closed path wraps past its last node.
    zVec2f getPoint(float t) const;
    // Unit normal (d.y, -d.x) of the direction d at t, clamped to 0..1.
    zVec2f getNormal(float t) const;
    void getPointAndNormal(float t, zVec2f& point, zVec2f& normal) const;
    // Parameter of the point nearest p, by at most ten rounds of ternary search.
    float findParameterNear(const zVec2f& p, float tolerance) const;

    // Index of the node whose segment holds t x total length; -1 when empty.
    int getSegmentAt(float t) const;
    // (Sum of the lengths of nodes 0 to count - 1) / total length.
    float getLengthFraction(int count) const;

private:
    // Where an arc length falls: the segment from node i to node j at u, or
    // on node i alone.
    struct Location {
        int i = 0;
        int j = 0;
        float u = 0;
        bool onNode = false;
    };

    void searchSegment(float s, int& c, float& acc) const;
    Location locate(float t) const;
    zVec2f hermitePoint(const Location& at) const;
    zVec2f extrapolate(int node, float distance) const;
    zVec2f scaledTangent(int node, const Location& at) const;
    zVec2f nodeNormal(int node) const;
    zVec2f interiorTangent(int prev, int i, int next) const;

    std::vector<zSplineNode> m_nodes;
    float m_totalLength = 0;
    bool m_closed = false;
};
