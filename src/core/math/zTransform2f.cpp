/*
 * The composed position is b.matrix x a.position + b.position, and both parts are computed before
 * out is written.
 */
#include "core/math/zTransform2f.h"

void zTransform2f::compose(const zTransform2f& a, const zTransform2f& b, zTransform2f& out) {
    zMatrix2f matrix = b.matrix;
    matrix.multiply(a.matrix);
    zVec2f position = b.matrix.transform(a.position) + b.position;
    out = zTransform2f(position, matrix);
}
