#pragma once
// 2D float vector. The screen's y axis points down; "up" is (0, -1).

#include "core/math/zVec2i.h"

class zVec2f {
public:
    float x = 0;
    float y = 0;

    zVec2f() = default;
    zVec2f(float x_, float y_) : x(x_), y(y_) {}
    explicit zVec2f(const zVec2i& p) : x((float)p.x), y((float)p.y) {}

    void set(float x_, float y_) { x = x_; y = y_; }
    void setZero() { x = 0; y = 0; }

    zVec2f operator+(const zVec2f& o) const { return zVec2f(x + o.x, y + o.y); }
    zVec2f operator-(const zVec2f& o) const { return zVec2f(x - o.x, y - o.y); }
    zVec2f operator-() const { return zVec2f(-x, -y); }
    zVec2f operator*(float s) const { return zVec2f(x * s, y * s); }
    zVec2f operator/(float s) const { return zVec2f(x / s, y / s); }
    zVec2f& operator+=(const zVec2f& o) { x += o.x; y += o.y; return *this; }
    zVec2f& operator-=(const zVec2f& o) { x -= o.x; y -= o.y; return *this; }
    zVec2f& operator*=(float s) { x *= s; y *= s; return *this; }
    zVec2f& operator/=(float s) { x /= s; y /= s; return *this; }
    // Component-wise.
    zVec2f& operator*=(const zVec2f& o) { x *= o.x; y *= o.y; return *this; }

    bool operator==(const zVec2f& o) const { return x == o.x && y == o.y; }
    bool operator!=(const zVec2f& o) const { return !(*this == o); }

    float dot(const zVec2f& o) const { return x * o.x + y * o.y; }
    float cross(const zVec2f& o) const { return x * o.y - y * o.x; }
    float lengthSq() const { return x * x + y * y; }
    float length() const;

    // A zero vector gives non-finite components.
    void normalise();
    zVec2f normalised() const;
    // Normalises and returns true when the length is not zero; else leaves it.
    bool normaliseSafe();

    void rotate(float angle);
    void rotated(float angle, zVec2f& out) const;
    // Rotation by an angle given as its cosine and sine.
    zVec2f rotatedCosSin(float c, float s) const { return zVec2f(x * c - y * s, y * c + x * s); }

    // (y, -x): to the left of the direction with y pointing down.
    zVec2f perpendicular() const { return zVec2f(y, -x); }

    // Clockwise from up (0, -1), in [0, 2pi); 0 for the zero vector.
    float angle() const;

    // Each component truncated toward zero.
    zVec2i toIntPoint() const;
};

inline zVec2f operator*(float s, const zVec2f& v) { return v * s; }

static_assert(sizeof(zVec2f) == 2 * sizeof(float), "zVec2f is two packed floats");
