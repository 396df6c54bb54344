/*
 * Checks script number arguments against the range their kind allows and logs the first refusal.
 * Also turns Lua numbers into floats, sending values past the float range to an infinity instead
 * of an out-of-range conversion.
 */
#include "scripting/zScriptNumbers.h"

#include "core/zLog.h"

#include <lua.hpp>

#include <cmath>

namespace {

// This one bound serves both the range check and the clamp in scriptFloatAt.
constexpr double kHighestFloat = std::numeric_limits<float>::max();

// Why the value does not suit the kind; null when it does.
const char* unfitReason(double value, const zScriptNumberKind& kind) {
    // The order sets the reason given: an infinity is refused as not finite, and 1e39 of kind
    // FINITE as beyond the float range, before the kind's own bounds are tried.
    if (!std::isfinite(value))
        return "is no finite number";
    if (std::fabs(value) > kHighestFloat)
        return "is beyond the float range";
    if (value < kind.lowest)
        return kind.belowReason;
    if (value > kind.highest)
        return kind.aboveReason;
    return nullptr;
}

} // namespace

bool scriptNumbersFit(lua_State* state, const char* function, std::initializer_list<zScriptNumberRule> rules) {
    for (const zScriptNumberRule& rule : rules) {
        if (!lua_isnumber(state, rule.index))
            continue;
        const double value = lua_tonumber(state, rule.index);
        if (const char* reason = unfitReason(value, rule.kind)) {
            logPrintfNarrow("Script: %s refused: argument %d (%g) %s", function, rule.index, value, reason);
            return false;
        }
    }
    return true;
}

// A value of 1e300 gives +infinity; a value within the range is rounded to the nearest float.
float scriptFloatAt(lua_State* state, int index) {
    const double value = lua_tonumber(state, index);
    if (value > kHighestFloat)
        return std::numeric_limits<float>::infinity();
    if (value < -kHighestFloat)
        return -std::numeric_limits<float>::infinity();
    return (float)value;
}
