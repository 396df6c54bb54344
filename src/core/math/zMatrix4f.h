#pragma once
// 4x4 float matrix. Element (row r, column c) is m[4r + c]; vectors are rows
// multiplied on the left (v' = v x M), so a translation sits in m[12..14].
// OpenGL reads this memory order as a column-major matrix.

#include "core/math/zMatrix3f.h"
#include "core/math/zVec3f.h"

class zMatrix4f {
public:
    float m[16];

    zMatrix4f() { setIdentity(); }
    // Rows stored in order.
    zMatrix4f(const float row0[4], const float row1[4], const float row2[4], const float row3[4]);

    void setIdentity();
    float get(int row, int column) const { return m[4 * row + column]; }

    static zMatrix4f makeTranslation(float x, float y, float z);
    // Rotation part from a 3x3 matrix, translation or none.
    static zMatrix4f fromRotation3(const zMatrix3f& rotation, const zVec3f* translation = nullptr);

    // out = a x b. out may be a or b.
    static void multiply(const zMatrix4f& a, const zMatrix4f& b, zMatrix4f& out);
    static float determinant(const zMatrix4f& matrix);
    // Signed 3x3 minors, not divided.
    static void getCofactors(const zMatrix4f& matrix, zMatrix4f& out);
    // out may be the matrix itself.
    static void transpose(const zMatrix4f& matrix, zMatrix4f& out);
    // Adjugate times 1 / determinant; a singular matrix gives non-finite values.
    static void inverse(const zMatrix4f& matrix, zMatrix4f& out);

    void setOrtho(float left, float right, float bottom, float top, float nearZ, float farZ);
    void setFrustum(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Leaves the identity when far = near, sin(fov / 2) = 0 or aspect = 0.
    void setPerspective(float fovY, float aspect, float nearZ, float farZ);
    // this = R x this x T, with R the rotation that turns -z toward the
    // target and T the translation by +eye.
    void setLookAt(const zVec3f& eye, const zVec3f& target, const zVec3f& up);
};

void copyMatrix4(const zMatrix4f& from, zMatrix4f& to);
// Every element times the factor.
void scaleMatrix(zMatrix4f& matrix, float factor);
// Upper-left 3x3 applied to a column vector; no translation.
void transformDirection(const zMatrix4f& matrix, const zVec3f& v, zVec3f& out);
// The row vector (x, y, z, 1) times the matrix; w dropped.
void transformPoint(const zMatrix4f& matrix, const zVec3f& v, zVec3f& out);

static_assert(sizeof(zMatrix4f) == 16 * sizeof(float), "zMatrix4f is 16 packed floats");
