#include "world2D/zPhysicsValues.h"

#include "core/zLog.h"

#include <cmath>

bool isFiniteValue(float value) {
    return std::isfinite(value);
}

bool isFiniteVector(const zVec2f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool acceptFinite(const char* call, std::initializer_list<float> values) {
    for (float value : values)
        if (!std::isfinite(value)) {
            logError("%s: non-finite value refused", call);
            return false;
        }
    return true;
}

bool acceptFiniteNonNegative(const char* call, std::initializer_list<float> values) {
    if (!acceptFinite(call, values))
        return false;
    for (float value : values)
        if (value < 0.0f) {
            logError("%s: negative value refused", call);
            return false;
        }
    return true;
}
