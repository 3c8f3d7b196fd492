#include "exchange/script_library.h"

#include "exchange/script_work.h"

#include <lua.hpp>

#include <algorithm>
#include <limits>

// Errors leave these functions through Lua's own long jump, so nothing here owns a resource or has a destructor.

namespace orbelin::exchange {

using namespace scriptwork;

namespace {

/// `string.rep` within the longest text; a repetition of nothing is nothing, at once.
int boundedRep(lua_State* lua)
{
    std::size_t length = 0;
    std::size_t separatorLength = 0;
    luaL_checklstring(lua, 1, &length);
    const lua_Integer times = luaL_checkinteger(lua, 2);
    luaL_optlstring(lua, 3, "", &separatorLength);
    if (times <= 0 || length + separatorLength == 0) {
        lua_pushliteral(lua, "");
        return 1;
    }
    const Work work = workOf(lua, "string.rep", 0);
    const std::size_t each = length + separatorLength;
    if (each > work.limits->longestText || std::size_t(times) > work.limits->longestText / each)
        return luaL_error(lua, "string.rep: de tekst wordt te lang");
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

void checkWalk(const Work& work, lua_Integer first, lua_Integer last)
{
    if (last >= first && lua_Unsigned(last) - lua_Unsigned(first) >= lua_Unsigned(work.limits->longestWalk))
        luaL_error(work.lua, "%s: de reeks is te lang om te doorlopen", work.what);
}

/// A table argument that `lua_geti` and `lua_seti` can work on: a table, or a value whose metatable lets them.
void checkTableLike(lua_State* lua, int index)
{
    if (lua_type(lua, index) == LUA_TTABLE)
        return;
    bool usable = false;
    if (lua_getmetatable(lua, index)) {
        for (const char* event : {"__index", "__newindex", "__len"}) {
            lua_getfield(lua, -1, event);
            usable = usable || !lua_isnil(lua, -1);
            lua_pop(lua, 1);
        }
        lua_pop(lua, 1);
    }
    if (!usable)
        luaL_checktype(lua, index, LUA_TTABLE);
}

/// `table.concat` over at most the longest walk; the length is asked once.
int boundedConcat(lua_State* lua)
{
    Work work = workOf(lua, "table.concat", std::numeric_limits<std::int64_t>::max());
    checkTableLike(lua, 1);
    std::size_t separatorLength = 0;
    const char* separator = luaL_optlstring(lua, 2, "", &separatorLength);
    lua_Integer at = luaL_optinteger(lua, 3, 1);
    const lua_Integer last = lua_isnoneornil(lua, 4) ? luaL_len(lua, 1) : luaL_checkinteger(lua, 4);
    checkWalk(work, at, last);
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    for (; at <= last; ++at) {
        step(work);
        lua_geti(lua, 1, at);
        if (!lua_isstring(lua, -1))
            return luaL_error(lua, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(lua, -1), at);
        luaL_addvalue(&buffer);
        if (at == last)
            break;
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    luaL_pushresult(&buffer);
    return 1;
}

/// `table.move` over at most the longest walk.
int boundedMove(lua_State* lua)
{
    Work work = workOf(lua, "table.move", std::numeric_limits<std::int64_t>::max());
    const lua_Integer first = luaL_checkinteger(lua, 2);
    const lua_Integer last = luaL_checkinteger(lua, 3);
    const lua_Integer to = luaL_checkinteger(lua, 4);
    const int target = lua_isnoneornil(lua, 5) ? 1 : 5;
    checkTableLike(lua, 1);
    checkTableLike(lua, target);
    if (last >= first) {
        luaL_argcheck(lua, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer count = last - first;
        luaL_argcheck(lua, to <= LUA_MAXINTEGER - count, 4, "destination wrap around");
        checkWalk(work, first, last);
        const bool upwards = to > last || to <= first || (target != 1 && !lua_compare(lua, 1, target, LUA_OPEQ));
        for (lua_Integer i = 0; i <= count; ++i) {
            step(work);
            const lua_Integer offset = upwards ? i : count - i;
            lua_geti(lua, 1, first + offset);
            lua_seti(lua, target, to + offset);
        }
    }
    lua_pushvalue(lua, target);
    return 1;
}

/// The length of the table argument, asked once.
lua_Integer lengthOf(lua_State* lua)
{
    checkTableLike(lua, 1);
    return luaL_len(lua, 1);
}

int boundedInsert(lua_State* lua)
{
    Work work = workOf(lua, "table.insert", std::numeric_limits<std::int64_t>::max());
    const lua_Integer end = lua_Integer(lua_Unsigned(lengthOf(lua)) + 1u);
    lua_Integer at = end;
    switch (lua_gettop(lua)) {
    case 2:
        break;
    case 3:
        at = luaL_checkinteger(lua, 2);
        luaL_argcheck(lua, lua_Unsigned(at) - 1u < lua_Unsigned(end), 2, "position out of bounds");
        checkWalk(work, at, end);
        for (lua_Integer i = end; i > at; --i) {
            step(work);
            lua_geti(lua, 1, i - 1);
            lua_seti(lua, 1, i);
        }
        break;
    default:
        return luaL_error(lua, "wrong number of arguments to 'insert'");
    }
    lua_seti(lua, 1, at);
    return 0;
}

int boundedRemove(lua_State* lua)
{
    Work work = workOf(lua, "table.remove", std::numeric_limits<std::int64_t>::max());
    const lua_Integer size = lengthOf(lua);
    lua_Integer at = luaL_optinteger(lua, 2, size);
    if (at != size)
        luaL_argcheck(lua, lua_Unsigned(at) - 1u <= lua_Unsigned(size), 1, "position out of bounds");
    checkWalk(work, at, size);
    lua_geti(lua, 1, at);
    for (; at < size; ++at) {
        step(work);
        lua_geti(lua, 1, at + 1);
        lua_seti(lua, 1, at);
    }
    lua_pushnil(lua);
    lua_seti(lua, 1, at);
    return 1;
}

/// Whether element `a` sorts before element `b`, both on the stack, by the order function at 2 or by `<`.
bool before(lua_State* lua, int a, int b)
{
    if (lua_isnil(lua, 2))
        return lua_compare(lua, a, b, LUA_OPLT);
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, a - 1);
    lua_pushvalue(lua, b - 2);
    lua_call(lua, 2, 1);
    const bool result = lua_toboolean(lua, -1);
    lua_pop(lua, 1);
    return result;
}

/// Lets element `at` of a heap of `count` elements sink to its place.
void sink(Work& work, lua_Integer at, lua_Integer count)
{
    lua_State* lua = work.lua;
    for (;;) {
        step(work);
        lua_Integer child = 2 * at;
        if (child > count)
            return;
        lua_geti(lua, 1, child);
        if (child < count) {
            lua_geti(lua, 1, child + 1);
            if (before(lua, -2, -1)) {
                lua_remove(lua, -2);
                ++child;
            } else {
                lua_pop(lua, 1);
            }
        }
        lua_geti(lua, 1, at);
        if (!before(lua, -1, -2)) {
            lua_pop(lua, 2);
            return;
        }
        lua_seti(lua, 1, child);
        lua_seti(lua, 1, at);
        at = child;
    }
}

/// `table.sort` as a heap sort: no more than n log n comparisons whatever the order function does.
int boundedSort(lua_State* lua)
{
    Work work = workOf(lua, "table.sort", std::numeric_limits<std::int64_t>::max());
    const lua_Integer count = lengthOf(lua);
    if (count <= 1)
        return 0;
    checkWalk(work, 1, count);
    if (!lua_isnoneornil(lua, 2))
        luaL_checktype(lua, 2, LUA_TFUNCTION);
    lua_settop(lua, 2);
    for (lua_Integer at = count / 2; at >= 1; --at)
        sink(work, at, count);
    for (lua_Integer last = count; last > 1; --last) {
        lua_geti(lua, 1, 1);
        lua_geti(lua, 1, last);
        lua_seti(lua, 1, 1);
        lua_seti(lua, 1, last);
        sink(work, 1, last - 1);
    }
    return 0;
}

/// A function of Lua's own that reads its texts through without building anything: their length is told as work.
int textsCounted(lua_State* lua)
{
    const auto& limits = *static_cast<const ScriptWorkLimits*>(lua_touserdata(lua, lua_upvalueindex(1)));
    std::size_t read = 0;
    for (int at = 1, top = lua_gettop(lua); at <= top; ++at)
        if (lua_type(lua, at) == LUA_TSTRING)
            read += lua_rawlen(lua, at);
    if (limits.worked)
        limits.worked(read);
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

/// `table.unpack`, whose values are told as work: a value takes 16 bytes of the stack.
int unpackCounted(lua_State* lua)
{
    const auto& limits = *static_cast<const ScriptWorkLimits*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const lua_Integer first = luaL_optinteger(lua, 2, 1);
    if (lua_isnoneornil(lua, 3)) {
        // The length asked once, and given to Lua's own function as the end.
        const lua_Integer length = luaL_len(lua, 1);
        lua_settop(lua, 2);
        lua_pushinteger(lua, length);
    }
    const lua_Integer last = luaL_checkinteger(lua, 3);
    if (limits.worked && last >= first)
        limits.worked(std::size_t(std::min<lua_Unsigned>(lua_Unsigned(last) - lua_Unsigned(first), 1u << 24)) * 16);
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

/// Puts `function` in field `name` of the table on top, with the limits and Lua's own function as its up-values.
void replace(lua_State* lua, const ScriptWorkLimits& limits, const char* name, lua_CFunction function)
{
    lua_pushlightuserdata(lua, const_cast<ScriptWorkLimits*>(&limits));
    lua_getfield(lua, -2, name);
    lua_pushcclosure(lua, function, 2);
    lua_setfield(lua, -2, name);
}

} // namespace

void boundLibraryWork(lua_State* lua, const ScriptWorkLimits& limits)
{
    lua_getglobal(lua, LUA_STRLIBNAME);
    replace(lua, limits, "rep", boundedRep);
    replace(lua, limits, "find", boundedFind);
    replace(lua, limits, "match", boundedMatch);
    replace(lua, limits, "gmatch", boundedGmatch);
    replace(lua, limits, "gsub", boundedGsub);
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_TABLIBNAME);
    replace(lua, limits, "concat", boundedConcat);
    replace(lua, limits, "move", boundedMove);
    replace(lua, limits, "insert", boundedInsert);
    replace(lua, limits, "remove", boundedRemove);
    replace(lua, limits, "sort", boundedSort);
    replace(lua, limits, "unpack", unpackCounted);
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_STRLIBNAME);
    for (const char* name : {"byte", "unpack"})
        replace(lua, limits, name, textsCounted);
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_UTF8LIBNAME);
    for (const char* name : {"len", "offset", "codepoint"})
        replace(lua, limits, name, textsCounted);
    lua_pop(lua, 1);
    lua_pushglobaltable(lua);
    replace(lua, limits, "tonumber", textsCounted);
    lua_pop(lua, 1);
}

} // namespace orbelin::exchange
