#pragma once
// 2D affine transform: maps a point v to matrix x v + position.

#include "core/math/zMatrix2f.h"

class zTransform2f {
public:
    zVec2f position;
    zMatrix2f matrix;

    zTransform2f() = default;
    zTransform2f(const zVec2f& position_, const zMatrix2f& matrix_)
        : position(position_), matrix(matrix_) {}

    zVec2f transform(const zVec2f& v) const { return matrix.transform(v) + position; }

    // out = b applied after a. out may be a or b.
    static void compose(const zTransform2f& a, const zTransform2f& b, zTransform2f& out);
    // Moves by (x, y) taken in the transform's own axes.
    void translate(float x, float y) { position += matrix.transform(zVec2f(x, y)); }
};

static_assert(sizeof(zTransform2f) == 6 * sizeof(float), "position then matrix, packed");
