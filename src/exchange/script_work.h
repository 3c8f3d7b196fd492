#pragma once

#include "exchange/script_library.h"

#include <lua.hpp>

// What the bounded library functions share: the steps of one call and the stop question on the way.

namespace orbelin::exchange::scriptwork {

/// How many steps pass between two stop questions: a few milliseconds of work.
constexpr std::int64_t stepsBetweenQuestions = 1 << 16;

/// The work of one call: its steps left and when the stop question comes next.
struct Work {
    lua_State* lua;
    const ScriptWorkLimits* limits;
    const char* what;
    std::int64_t left;
    std::int64_t untilAsked = stepsBetweenQuestions;
};

/// The work of a call of a function whose first up-value is the limits.
Work workOf(lua_State* lua, const char* what, std::int64_t steps);

/// One step more: fails the call when its steps ran out or the run was told to stop.
void step(Work& work);

/// `steps` steps at once, for work done in one stretch (a set walked through, a capture compared).
void charge(Work& work, std::int64_t steps);

/// A position as Lua's string functions take it: negative from the end, 0 as 1.
std::size_t startOf(lua_Integer position, std::size_t length);

/// `string.find`, `string.match`, `string.gmatch` and `string.gsub`, with Lua's patterns, in steps.
int boundedFind(lua_State* lua);
int boundedMatch(lua_State* lua);
int boundedGmatch(lua_State* lua);
int boundedGsub(lua_State* lua);

} // namespace orbelin::exchange::scriptwork
