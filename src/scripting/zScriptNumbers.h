#pragma once
// The numbers that scripts pass to the engine's and the game's functions,
// checked before a function acts. A level's script may pass anything; a
// number that is not finite, lies beyond the float range or outside what its
// argument stands for refuses the whole call with one log line
// "Script: <function> refused: argument <n> (<value>) <reason>", and the
// function then does nothing.

#include <climits>
#include <initializer_list>
#include <limits>

struct lua_State;

// What a number argument stands for: the values a script may pass, and the
// words of the refusal for a value below or above them.
struct zScriptNumberKind {
    double lowest;
    double highest;
    const char* belowReason;
    const char* aboveReason;
};

// A day: no level lasts longer, and below it the frame steps that a timer
// adds up in a float are still counted.
constexpr double kLongestScriptSeconds = 24.0 * 60.0 * 60.0;
// Far beyond any world's edge, where world units still hold fractions.
constexpr double kFarthestScriptWorldUnits = 1.0e6;

namespace zScriptNumbers {
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// A delay, a duration or a time limit: 0 up to a day.
inline constexpr zScriptNumberKind SECONDS{0.0, kLongestScriptSeconds, "is a negative time", "is longer than a day"};
// A number of updates to wait: none up to what the wait can count down.
inline constexpr zScriptNumberKind UPDATES{0.0, (double)INT_MAX, "is a negative count",
                                           "is more updates than a wait counts"};
// A place in world units: within a million units of 0.
inline constexpr zScriptNumberKind WORLD_UNITS{-kFarthestScriptWorldUnits, kFarthestScriptWorldUnits,
                                               "lies more than a million units out",
                                               "lies more than a million units out"};
// An angle or a speed: any finite number.
inline constexpr zScriptNumberKind FINITE{-kUnbounded, kUnbounded, nullptr, nullptr};
// A rate, a volume or a pitch: not negative.
inline constexpr zScriptNumberKind NOT_NEGATIVE{0.0, kUnbounded, "is negative", nullptr};
} // namespace zScriptNumbers

// The argument at index (1 is the first) and what it stands for.
struct zScriptNumberRule {
    int index;
    const zScriptNumberKind& kind;
};

// True when every listed argument that is a number (numbers as text count)
// suits its kind; otherwise logs the refusal, naming the function and the
// first argument that does not, and answers false. Arguments that are no
// number are not checked: the functions read them as 0. Never raises.
bool scriptNumbersFit(lua_State* state, const char* function, std::initializer_list<zScriptNumberRule> rules);

// The number argument as a float, 0 when it is no number; past the float
// range an infinity of its sign, without leaving the defined conversions.
float scriptFloatAt(lua_State* state, int index);
