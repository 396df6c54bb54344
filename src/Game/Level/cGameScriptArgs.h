#pragma once
// The conventions every game script function shares. The calling object is
// the one the running script thread is registered for. Object arguments are
// the engine's checked light userdata: one that names no live object handed
// to scripts, or an object already deleted, counts as missing. Numbers are
// read as Lua numbers and narrowed to 32-bit floats; positions come in
// pixels and angles in degrees; flags are Lua truth; texts are Lua strings
// (or numbers, as their text) widened byte by byte.
//
// Readers that may raise a Lua error (none of them does unless the script
// machine runs out of memory) run before anything with a destructor is made
// in a function: Lua errors unwind with longjmp.

#include "core/zString.h"
#include "scripting/zScriptNumbers.h"

#include <cstddef>

class cObjective;
class zWorld2Obj;
struct lua_State;

// The object whose script is running, or none.
zWorld2Obj* scriptCaller(lua_State* state);
// The calling object when it is an objective, else none.
cObjective* scriptCallingObjective(lua_State* state);

int scriptArgCount(lua_State* state);
// The live object at the position, or none.
zWorld2Obj* scriptObjectArg(lua_State* state, int index);
bool scriptIsNumberArg(lua_State* state, int index);
// 0 when the argument is no number.
float scriptFloatArg(lua_State* state, int index);
// Pixels as world units.
float scriptWorldUnitsArg(lua_State* state, int index);
// Degrees as radians.
float scriptRadiansArg(lua_State* state, int index);
bool scriptTruthArg(lua_State* state, int index);
// The bytes of a string argument, or of a number's text (the number is
// turned into text in place, which may raise); null for anything else.
const char* scriptTextArg(lua_State* state, int index, size_t& length);

// Far beyond any level's edge, where world units still hold fractions.
constexpr double kFarthestScriptPixels = 1.0e6;

// What a number argument of a game function stands for, and so which values
// a script may pass (scriptNumbersFit checks them).
namespace ScriptNumber {
// A delay, a duration or a time limit: 0 up to a day.
inline constexpr const zScriptNumberKind& SECONDS = zScriptNumbers::SECONDS;
// The length of a move: up to a day; none or less is no time.
inline constexpr zScriptNumberKind MOVE_SECONDS{-zScriptNumbers::kUnbounded, kLongestScriptSeconds, nullptr,
                                                "is longer than a day"};
// Progress per second: not negative.
inline constexpr const zScriptNumberKind& RATE = zScriptNumbers::NOT_NEGATIVE;
// A place or an offset: within a million pixels of 0.
inline constexpr zScriptNumberKind PIXELS{-kFarthestScriptPixels, kFarthestScriptPixels,
                                          "lies more than a million pixels out",
                                          "lies more than a million pixels out"};
// An angle: any finite number.
inline constexpr const zScriptNumberKind& DEGREES = zScriptNumbers::FINITE;
// World units per second: any finite number.
inline constexpr const zScriptNumberKind& SPEED = zScriptNumbers::FINITE;
// A volume or a pitch: not negative.
inline constexpr const zScriptNumberKind& LEVEL = zScriptNumbers::NOT_NEGATIVE;
} // namespace ScriptNumber

// Byte by byte, as the engine widens narrow text.
zString widenScriptText(const char* bytes, size_t length);
