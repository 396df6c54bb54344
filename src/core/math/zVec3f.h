/*
 * Float triple with arithmetic, exact equality, length and cross product, packed with no padding.
 */
#pragma once
// 3D float vector.

class zVec3f {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    zVec3f() = default;
    zVec3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    zVec3f operator+(const zVec3f& o) const { return zVec3f(x + o.x, y + o.y, z + o.z); }
    zVec3f operator-(const zVec3f& o) const { return zVec3f(x - o.x, y - o.y, z - o.z); }
    zVec3f operator-() const { return zVec3f(-x, -y, -z); }
    zVec3f operator*(float s) const { return zVec3f(x * s, y * s, z * s); }
    bool operator==(const zVec3f& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const zVec3f& o) const { return !(*this == o); }

    float lengthSq() const { return x * x + y * y + z * z; }
    float length() const;
    // Multiplies by 1 / length; a zero vector gives non-finite components.
    void normalise();
    // Uses the usual determinant rule: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and swapping the
    // operands negates the result.
    zVec3f cross(const zVec3f& o) const {
        return zVec3f(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
};

static_assert(sizeof(zVec3f) == 3 * sizeof(float), "zVec3f is three packed floats");
