#pragma once
// Rectangle clipping used by the image copies.

#include "core/math/zRecti.h"

#include <algorithm>

// The overlap of two rectangles; its width or height may be 0 or negative (empty).
inline zRecti intersectRecti(const zRecti& a, const zRecti& b) {
    zRecti out;
    out.x = std::max(a.x, b.x);
    out.y = std::max(a.y, b.y);
    out.width = (int32_t)(std::min((int64_t)a.x + a.width, (int64_t)b.x + b.width) - out.x);
    out.height = (int32_t)(std::min((int64_t)a.y + a.height, (int64_t)b.y + b.height) - out.y);
    return out;
}

inline bool isEmptyRecti(const zRecti& r) { return r.width < 1 || r.height < 1; }
