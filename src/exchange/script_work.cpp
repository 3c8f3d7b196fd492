/*
 * Counts down the steps of one library call and raises a Lua error when they run out or the run is
 * stopped; it also turns Lua string positions into counts from 1.
 */
#include "exchange/script_work.h"

namespace orbelin::exchange::scriptwork {

Work workOf(lua_State* lua, const char* what, std::int64_t steps)
{
    return {lua, static_cast<const ScriptWorkLimits*>(lua_touserdata(lua, lua_upvalueindex(1))), what, steps};
}

void step(Work& work)
{
    charge(work, 1);
}

void charge(Work& work, std::int64_t steps)
{
    work.left -= steps;
    work.untilAsked -= steps;
    // Spending exactly the last step is allowed; `luaL_error` does not return.
    if (work.left < 0)
        luaL_error(work.lua, "%s vraagt te veel stappen", work.what);
    if (work.untilAsked <= 0) {
        work.untilAsked = stepsBetweenQuestions;
        if (work.limits->stopped && work.limits->stopped())
            luaL_error(work.lua, "het script werd gestopt");
    }
}

/// A position as Lua's string functions take it: negative from the end, 0 as 1.
std::size_t startOf(lua_Integer position, std::size_t length)
{
    if (position > 0)
        return std::size_t(position);
    // With length 5, -2 becomes 4 below, while -6 lies before the text and becomes 1.
    if (position == 0 || position < -lua_Integer(length))
        return 1;
    return std::size_t(lua_Integer(length) + position + 1);
}

} // namespace orbelin::exchange::scriptwork
