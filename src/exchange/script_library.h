#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct lua_State;

// The functions of Lua's `string` and `table` libraries that do their work in C, where the instruction count that
// stops a script does not reach: the text they may build, the elements they may walk and the steps of a pattern
// are bounded, and long work asks the run's stop question as it goes.

namespace orbelin::exchange {

/// What one call of such a function may do.
struct ScriptWorkLimits {
    /// The longest text that `string.rep` may build.
    std::size_t longestText = std::size_t(64) << 20;
    /// The most elements that one table function may walk: more than the largest table that fits a script's memory.
    std::int64_t longestWalk = std::int64_t(1) << 22;
    /// The most steps that one search, match or substitution may take, over all the places that it tries.
    std::int64_t patternSteps = std::int64_t(100) << 20;
    /// Asked every so many steps: true when the run was told to stop, which fails the call at once.
    std::function<bool()> stopped;
    /// Told of the bytes that one call of Lua's own functions reads through in one stretch (a text measured or
    /// searched, the values unpacked), work that the count of instructions does not see: much of it brings the stop
    /// question forward to the script's next instruction.
    std::function<void(std::size_t)> worked;
};

/// Puts the bounded functions in place of Lua's own in the opened `string`, `table` and `utf8` libraries; `limits`
/// must outlive the state. The others there do work in proportion to a text or a number of values that the
/// script's memory already bounds; those that read a whole text without building one tell `worked` of it.
void boundLibraryWork(lua_State* lua, const ScriptWorkLimits& limits);

} // namespace orbelin::exchange
