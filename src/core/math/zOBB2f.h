#pragma once
// Oriented box: centre, two unit axes as the columns of a 2x2 matrix, half
// width along axis 0 and half height along axis 1.

#include "core/math/zMatrix2f.h"

class zOBB2f {
public:
    zVec2f centre;
    zMatrix2f axes;
    float halfWidth = 0;
    float halfHeight = 0;

    zOBB2f() = default;
    zOBB2f(const zVec2f& centre_, const zMatrix2f& axes_, float halfWidth_, float halfHeight_)
        : centre(centre_), axes(axes_), halfWidth(halfWidth_), halfHeight(halfHeight_) {}

    zVec2f getAxis0() const { return axes.getColumn0(); }
    zVec2f getAxis1() const { return axes.getColumn1(); }

    // A world point in the box's own frame, and back.
    zVec2f toLocal(const zVec2f& p) const {
        zVec2f d = p - centre;
        return zVec2f(d.dot(getAxis0()), d.dot(getAxis1()));
    }
    zVec2f toWorld(const zVec2f& local) const { return centre + axes.transform(local); }
};
