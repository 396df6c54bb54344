/*
 * Builds, composes and inverts 4x4 row-major matrices and fills them with orthographic, frustum,
 * perspective and look-at transforms. Inversion runs through the helpers: each cofactor is a
 * signed 3x3 minor, the determinant expands along row 0, and inverse transposes the cofactors and
 * scales them by one over the determinant. The static operations compute into a local and copy it
 * out at the end, so the output may alias an input. setLookAt composes onto the matrix's existing
 * contents instead of replacing them.
 */
#include "core/math/zMatrix4f.h"

#include <cmath>
#include <cstring>

namespace {

// Each 2x2 sub-determinant is rounded to single precision before use.
float det2(float a, float b, float c, float d) {
    // Both products are formed in double before the result is narrowed back to float.
    return (float)((double)a * d - (double)b * c);
}

// Determinant of the 3x3 minor without the given row and column.
float minorDeterminant(const zMatrix4f& matrix, int skipRow, int skipColumn) {
    float a[3][3];
    // r and c walk the full matrix, skipping the dropped row and column, while i and j fill the
    // compacted 3x3.
    for (int r = 0, i = 0; r < 4; r++) {
        if (r == skipRow)
            continue;
        for (int c = 0, j = 0; c < 4; c++) {
            if (c == skipColumn)
                continue;
            a[i][j++] = matrix.get(r, c);
        }
        i++;
    }
    return a[0][0] * det2(a[1][1], a[1][2], a[2][1], a[2][2]) -
           a[0][1] * det2(a[1][0], a[1][2], a[2][0], a[2][2]) +
           a[0][2] * det2(a[1][0], a[1][1], a[2][0], a[2][1]);
}

float cofactor(const zMatrix4f& matrix, int row, int column) {
    float minor = minorDeterminant(matrix, row, column);
    // Signs follow a checkerboard, so for example the cofactor at (0, 1) is the negated minor.
    return (row + column) % 2 == 0 ? minor : -minor;
}

} // namespace

zMatrix4f::zMatrix4f(const float row0[4], const float row1[4], const float row2[4],
                     const float row3[4]) {
    const float* rows[4] = {row0, row1, row2, row3};
    for (int r = 0; r < 4; r++)
        std::memcpy(&m[4 * r], rows[r], 4 * sizeof(float));
}

void zMatrix4f::setIdentity() {
    for (int i = 0; i < 16; i++)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

zMatrix4f zMatrix4f::makeTranslation(float x, float y, float z) {
    zMatrix4f t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

zMatrix4f zMatrix4f::fromRotation3(const zMatrix3f& rotation, const zVec3f* translation) {
    zMatrix4f out;
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++)
            out.m[4 * r + c] = rotation.m[3 * r + c];
        out.m[4 * r + 3] = 0;
    }
    // A null translation pointer gives a zero translation.
    zVec3f t = translation ? *translation : zVec3f();
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

void zMatrix4f::multiply(const zMatrix4f& a, const zMatrix4f& b, zMatrix4f& out) {
    // Sums go into a local, because writing into out directly would corrupt a or b when out is one
    // of them.
    zMatrix4f result;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            float sum = 0;
            for (int k = 0; k < 4; k++)
                sum += a.get(r, k) * b.get(k, c);
            result.m[4 * r + c] = sum;
        }
    }
    out = result;
}

float zMatrix4f::determinant(const zMatrix4f& matrix) {
    float det = 0;
    // This is a Laplace expansion along row 0.
    for (int c = 0; c < 4; c++)
        det += matrix.get(0, c) * cofactor(matrix, 0, c);
    return det;
}

void zMatrix4f::getCofactors(const zMatrix4f& matrix, zMatrix4f& out) {
    zMatrix4f result;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            result.m[4 * r + c] = cofactor(matrix, r, c);
    out = result;
}

void zMatrix4f::transpose(const zMatrix4f& matrix, zMatrix4f& out) {
    zMatrix4f result;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            result.m[4 * r + c] = matrix.get(c, r);
    out = result;
}

void zMatrix4f::inverse(const zMatrix4f& matrix, zMatrix4f& out) {
    zMatrix4f cofactors;
    getCofactors(matrix, cofactors);
    float det = determinant(matrix);
    transpose(cofactors, out);
    // The transposed cofactors form the adjugate, and the determinant is used without any check.
    scaleMatrix(out, 1.0f / det);
}

void zMatrix4f::setOrtho(float left, float right, float bottom, float top, float nearZ,
                         float farZ) {
    for (float& e : m)
        e = 0;
    // Maps left to -1 and right to 1. Example: left 0 and right 2 give m0 = 1 and m12 = -1. z is
    // negated so that points in front of a -z-facing view come out positive.
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1;
}

void zMatrix4f::setFrustum(float left, float right, float bottom, float top, float nearZ,
                           float farZ) {
    setIdentity();
    m[0] = 2 * nearZ / (right - left);
    m[5] = 2 * nearZ / (top - bottom);
    m[8] = (right + left) / (right - left);
    m[9] = (top + bottom) / (top - bottom);
    m[10] = -(farZ + nearZ) / (farZ - nearZ);
    // With row vectors, w' = x m3 + y m7 + z m11 + m15, so this copies -z into w for the
    // perspective divide.
    m[11] = -1;
    m[14] = -2 * farZ * nearZ / (farZ - nearZ);
    m[15] = 0;
}

void zMatrix4f::setPerspective(float fovY, float aspect, float nearZ, float farZ) {
    setIdentity();
    float half = fovY / 2;
    float s = std::sin(half);
    // Returns before any division that would be by zero.
    if (farZ == nearZ || s == 0 || aspect == 0)
        return;
    // c is cot(fov / 2). Example: a fov of 90 degrees gives c = 1.
    float c = std::cos(half) / s;
    m[0] = c / aspect;
    m[5] = c;
    m[10] = -(farZ + nearZ) / (farZ - nearZ);
    m[11] = -1;
    m[14] = -2 * nearZ * farZ / (farZ - nearZ);
    m[15] = 0;
}

void zMatrix4f::setLookAt(const zVec3f& eye, const zVec3f& target, const zVec3f& up) {
    zVec3f forward = target - eye;
    forward.normalise();
    // upright is recomputed from side and forward, so the three axes are orthogonal even when up
    // is not perpendicular to forward.
    zVec3f side = forward.cross(up);
    side.normalise();
    zVec3f upright = side.cross(forward);
    const float row0[4] = {side.x, side.y, side.z, 0};
    const float row1[4] = {upright.x, upright.y, upright.z, 0};
    const float row2[4] = {-forward.x, -forward.y, -forward.z, 0};
    const float row3[4] = {0, 0, 0, 1};
    zMatrix4f rotation(row0, row1, row2, row3);
    multiply(rotation, *this, *this);
    multiply(*this, makeTranslation(eye.x, eye.y, eye.z), *this);
}

void copyMatrix4(const zMatrix4f& from, zMatrix4f& to) { std::memcpy(to.m, from.m, sizeof(to.m)); }

void scaleMatrix(zMatrix4f& matrix, float factor) {
    for (float& e : matrix.m)
        e *= factor;
}

void transformDirection(const zMatrix4f& matrix, const zVec3f& v, zVec3f& out) {
    const float* m = matrix.m;
    // Rows are dotted with v here, while transformPoint uses v x M. For a rotation-only matrix
    // this applies the inverse of that rotation.
    zVec3f result(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                  m[8] * v.x + m[9] * v.y + m[10] * v.z);
    out = result;
}

void transformPoint(const zMatrix4f& matrix, const zVec3f& v, zVec3f& out) {
    const float* m = matrix.m;
    // Row 3, held in m[12..14], supplies the translation.
    zVec3f result(v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12],
                  v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
                  v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]);
    out = result;
}
