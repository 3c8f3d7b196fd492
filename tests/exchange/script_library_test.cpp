/*
 * Tests the bounds on the work that a Lua script can do inside library functions and long text
 * operations. The first test runs the same expressions in a plain Lua state and in a bounded one
 * and expects equal results, errors included. The others run whole scripts through Script: work
 * that is too large has to fail with a message, and a stop asked through ScriptBindings has to
 * take effect even while few instructions are being executed. The last test sees to it that texts
 * compare in the same order under any locale.
 */
#include "exchange/script_library.h"

#include "exchange/script.h"
#include "support/firm/firm.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <clocale>
#include <cstring>

#include <lua.hpp>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

using namespace exchange;

/// A state with the libraries that a script sees, Lua's own or bounded.
class LuaState {
public:
    // Without limits the state keeps Lua's own functions and serves as the measure for the other
    // one.
    explicit LuaState(const ScriptWorkLimits* limits) : m_lua(luaL_newstate())
    {
        for (const auto& [name, open] : {std::pair<const char*, lua_CFunction>{"_G", luaopen_base},
                                         {LUA_TABLIBNAME, luaopen_table},
                                         {LUA_STRLIBNAME, luaopen_string},
                                         {LUA_MATHLIBNAME, luaopen_math},
                                         {LUA_UTF8LIBNAME, luaopen_utf8}}) {
            // The 1 also makes the library a global under its name. The call leaves the library on
            // the stack, hence the pop after it.
            luaL_requiref(m_lua, name, open, 1);
            lua_pop(m_lua, 1);
        }
        // Done last, when the libraries that it bounds are in place.
        if (limits)
            boundLibraryWork(m_lua, *limits);
    }
    ~LuaState() { lua_close(m_lua); }
    // The destructor closes the state, so a copy would close it a second time.
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    /// What the expression gives, each value with its type, or its error.
    std::string results(const std::string& expression)
    {
        // Throws away what the previous expression left, because everything on the stack after the
        // call is taken as a result.
        lua_settop(m_lua, 0);
        if (luaL_loadstring(m_lua, ("return " + expression).c_str()) != LUA_OK)
            return "does not compile: " + std::string(lua_tostring(m_lua, -1));
        // LUA_MULTRET keeps all the results, so a function that returns one value too many or too
        // few shows up as a difference.
        if (lua_pcall(m_lua, 0, LUA_MULTRET, 0) != LUA_OK)
            return "error: " + std::string(luaL_tolstring(m_lua, -1, nullptr));
        std::string text;
        // The count is taken before the loop because luaL_tolstring pushes a text on each turn;
        // the pop keeps the indexes valid.
        for (int at = 1, count = lua_gettop(m_lua); at <= count; ++at) {
            // The type is written out so that the number 3 and the text "3" differ. For
            // string.find('hello', 'l+') the result is "number 3;number 4;".
            text += luaL_typename(m_lua, at);
            text += ' ';
            text += luaL_tolstring(m_lua, at, nullptr);
            lua_pop(m_lua, 1);
            text += ';';
        }
        return text;
    }

private:
    lua_State* m_lua;
};

// No expected values are written down here: whatever the linked Lua answers is right. The
// malformed patterns and wrong arguments belong to it as well, as the bounded functions must give
// the same error texts. The default limits have to be wide enough for each of these cases.
TEST(ScriptLibraryTest, TheBoundedFunctionsGiveWhatLuasOwnGive)
{
    const ScriptWorkLimits limits;
    LuaState own(nullptr);
    LuaState bounded(&limits);
    const char* const cases[] = {
        // search: plain, anchored, from a place, with captures, empty
        "string.find('hello world', 'o w')",
        "string.find('hello', 'l+')",
        "string.find('a.b', '.', 1, true)",
        "string.find('abc', 'b', -1)",
        "string.find('abc', '', 10)",
        "string.find('abc', '', 4)",
        "string.find('abc', '^b')",
        "string.find('abc', '^a')",
        "string.find('abc', 'c$')",
        "string.find('a$c', '$c')",
        "string.find('abc', '(b)(c)')",
        "string.find('ab\\0cd', '%z?c')",
        "string.find('ab\\0cd', '\\0c', 1, true)",
        "('x'):find('x', -10)",
        // classes, sets, repetitions
        "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
        "string.match('2024-01-05', '(%d+)-(%d+)-(%d+)')",
        "string.match('  trim  ', '^%s*(.-)%s*$')",
        "string.match('hello', '()ll()')",
        "string.match('THE (quick) fox', '%((%a+)%)')",
        "string.match('f(a(b)c)d', '%b()')",
        "string.match('THE quick', '%f[%a]%a+', 4)",
        "string.match('abcabc', '(abc)%1')",
        "string.match('x=1, y=2', '[%a_][%w_]*')",
        "string.match('a]b', '[]]')",
        "string.match('a-b', '[a%-]+')",
        "string.match('a^b', '[^%a]')",
        "string.match('abcd', '[b-c]+')",
        "string.match('hello', '.-l')",
        "string.match('hello', '.*l')",
        "string.match('aaa', 'a?a?a?a')",
        "string.match('aaab', 'a+b')",
        "string.match('b', 'a*b')",
        "string.match('Ab1 ;', '%u%l%d%s%p')",
        "string.match('\\t\\1x', '%c+')",
        "string.match('abc', '%A*')",
        "string.match('  x', '%S')",
        "string.match('ff0g', '%x+')",
        "string.match('hello', 'l', 4)",
        "string.match('hello', 'xyz')",
        "string.match('a(b', '%b(')",
        "string.match('[[x]]', '%[(%b[])%]')",
        "string.match('ab', '(a)(b)%2%1')",
        "string.match('abba', '(a)(b)%2%1')",
        "string.match('THE', '%f[%l]')",
        "string.match('end', 'd%f[%z]')",
        // malformed patterns
        "string.match('x', '[%')",
        "string.match('x', '(x')",
        "string.match('x', 'x)')",
        "string.match('x', '%1')",
        "string.match('x', '%')",
        "string.match('x', '%b')",
        "string.match('x', '%fx')",
        "string.match('x', '[a')",
        "string.match('x', '(()')",
        "string.match(string.rep('a', 40), string.rep('(a)', 33))",
        "string.match('a', string.rep('a?', 300))",
        // iteration
        "(function() local t = {} for k, v in string.gmatch('a=1, b=2, c=3', '(%w+)=(%w+)') do t[#t+1] = k .. v "
        "end return table.concat(t, ',') end)()",
        "(function() local n = 0 for w in ('abc'):gmatch('') do n = n + 1 end return n end)()",
        "(function() local t = {} for w in ('abcabc'):gmatch('b', 3) do t[#t+1] = w end return #t end)()",
        "(function() local t = {} for a, b in ('hello world'):gmatch('()%a+()') do t[#t+1] = a .. '-' .. b "
        "end return table.concat(t, ' ') end)()",
        "(function() local t = {} for w in ('^a^a'):gmatch('^a') do t[#t+1] = w end return #t end)()",
        // substitution
        "string.gsub('hello world', 'o', '0')",
        "string.gsub('hello', '', '-')",
        "string.gsub('hello world', '(%w+)', '<%1>')",
        "string.gsub('abc', '%w', '%0%0')",
        "string.gsub('abc', 'b', '%%')",
        "string.gsub('abc', 'b', '%2')",
        "string.gsub('abc', 'b', '%x')",
        "string.gsub('abc', 'b', 'x%')",
        "string.gsub('hello world', '%w+', {hello = 'HI'})",
        "string.gsub('hello world', '%w+', function(w) return w:upper() end)",
        "string.gsub('abc', 'b', function() return false end)",
        "string.gsub('abc', 'b', function() return {} end)",
        "string.gsub('abc', '^a', 'x')",
        "string.gsub('aaa', 'a', 'b', 2)",
        "string.gsub('abc', '()', '%1')",
        "string.gsub('abc', 'b', 5)",
        "string.gsub('abc', '.', {a = 1, b = true})",
        "string.gsub('abc', 'x*', '-')",
        "string.gsub('abc', 'b', nil)",
        "string.gsub('a b', '(%w)', '%1%1', 0)",
        "string.gsub('', '', 'x')",
        "string.gsub('one two', '(%w+) (%w+)', '%2 %1')",
        // texts and tables
        "table.unpack({1, 2, 3})",
        "table.unpack({1, 2, 3}, 2)",
        "table.unpack({1, 2, 3}, -1, 1)",
        "select('#', table.unpack({}, 1, 3))",
        "table.unpack(setmetatable({}, {__len = function() return 2 end, __index = function(_, i) return i * 10 end}))",
        "utf8.len('h\xc3\xa9!')",
        "utf8.len('\xff')",
        "utf8.offset('h\xc3\xa9!', 3)",
        "utf8.codepoint('h\xc3\xa9!', 1, -1)",
        "tonumber('0x1F'), tonumber('12', 3), tonumber(' 7 '), tonumber('x')",
        "string.byte('abc', 1, -1)",
        "string.unpack('zB', 'ab\0\5')",
        "string.rep('ab', 3, ',')",
        "string.rep('x', 0)",
        "string.rep('', 5)",
        "string.rep('a', -1)",
        "string.rep('a', 1, 'b')",
        "table.concat({1, 2, 3}, '-')",
        "table.concat({1, 2, 3}, ', ', 2, 3)",
        "table.concat({}, 'x')",
        "table.concat({1, {}})",
        "table.concat({1, 2}, nil, 2)",
        "table.concat({'a'}, 'x', 3, 1)",
        "table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')",
        "table.concat(table.move({1, 2, 3}, 2, 3, 1, {}), ',')",
        "(function() local t = {1, 2, 3} table.insert(t, 'x') table.insert(t, 1, 'y') table.insert(t, 3, 'z') "
        "return table.concat(t, ',') end)()",
        "table.insert({1}, 5, 'x')",
        "table.insert({1}, 1, 2, 3)",
        "(function() local t = {1, 2, 3, 4} local a = table.remove(t) local b = table.remove(t, 1) "
        "return a, b, table.concat(t, ',') end)()",
        "table.remove({}, 0)",
        "table.remove({}, 5)",
        "table.remove({1, 2}, 3)",
        "(function() local t = {5, 3, 9, 1, 7, 3, 8} table.sort(t) return table.concat(t, ',') end)()",
        "(function() local t = {'pear', 'apple', 'fig'} table.sort(t, function(a, b) return a > b end) "
        "return table.concat(t, ',') end)()",
        "(pcall(table.sort, {3, 1, 'a'}))",
        "table.sort({3, 1}, 5)",
        "(function() local t = {} for i = 1, 500 do t[i] = (i * 7919) % 1009 end table.sort(t) "
        "for i = 2, 500 do if t[i - 1] > t[i] then return false end end return t[1], t[500] end)()",
    };
    // Both states live through the whole list, so an expression that changed a global or a library
    // table would affect the ones after it.
    for (const char* expression : cases)
        EXPECT_EQ(bounded.results(expression), own.results(expression)) << expression;
}

class ScriptWorkTest : public test::EmptyFirmTest {};

TEST_F(ScriptWorkTest, WorkInTheLibrariesEndsAtOnceWhenStoppedOrBeyondItsBounds)
{
    struct Attack {
        const char* script;
        /// What the failure says; none for a call that now gives its result at once.
        const char* failure;
    };
    // There are three outcomes. Calls with a trivial result must simply finish, such as repeating
    // an empty text math.maxinteger times. Calls whose size is known beforehand are refused as "te
    // lang". Searches whose cost shows only along the way run out of steps, "stap": twenty times
    // "a-" before a "b" that never comes can be divided over 3000 letters in a huge number of
    // ways, and a set of 50,000 tried at 20,000 places takes a thousand million comparisons.
    const Attack attacks[] = {
        {"assert(string.rep('', math.maxinteger) == '')", nullptr},
        {"assert(string.rep('', math.maxinteger, '') == '')", nullptr},
        {"local s = string.rep('x', math.maxinteger)", "te lang"},
        {"local s = string.rep('x', 1 << 40, 'y')", "te lang"},
        {"table.move({}, 1, math.maxinteger - 1, 2)", "te lang"},
        {"table.move({}, -(1 << 40), 1 << 40, 1, {})", "te lang"},
        {"table.concat(setmetatable({}, {__index = table.concat}), '', 1, math.maxinteger)", "te lang"},
        {"table.insert(setmetatable({}, {__len = function() return math.maxinteger - 1 end}), 1, 'x')", "te lang"},
        {"table.remove(setmetatable({}, {__len = function() return math.maxinteger end}), 1)", "te lang"},
        {"table.sort(setmetatable({}, {__len = function() return 2^31 - 2 end, __index = tostring, "
         "__newindex = rawequal}))",
         "te lang"},
        {"assert(not string.find(string.rep('a', 1000000), string.rep('a', 500000) .. 'b', 1, true))", nullptr},
        {"string.find(string.rep('a', 3000), string.rep('a-', 20) .. 'b')", "stap"},
        {"string.match(string.rep('a', 3000), string.rep('a*', 20) .. 'b')", "stap"},
        {"string.gsub(string.rep('a', 3000), string.rep('a?', 20) .. string.rep('a', 20) .. 'b', '')", "stap"},
        {"for w in string.gmatch(string.rep('a', 3000), string.rep('a-', 20) .. 'b') do end", "stap"},
        // A long set is walked through at every place tried.
        {"string.find(string.rep('a', 20000), '[' .. string.rep('b', 50000) .. ']')", "stap"},
        {"string.gsub(string.rep('a', 20000), '%f[' .. string.rep('b', 50000) .. ']', '')", "stap"},
    };
    // Each script runs once without a stop function and once with one that says yes at the first
    // question. The bounds have to hold in both, as a script may run with nobody there to press
    // Escape.
    for (const bool attended : {false, true}) {
        for (const Attack& attack : attacks) {
            Script script(ctx, attack.script, "aanval.lua");
            ScriptBindings bindings;
            if (attended)
                bindings.stop = [] { return true; };
            try {
                script.run(bindings);
                // Reached only when the script ended normally, which is right only for the cases
                // without a failure text.
                EXPECT_EQ(attack.failure, nullptr) << attack.script;
            } catch (const ScriptError& error) {
                // Has to be an ASSERT: the lines below make a text of attack.failure, which a null
                // pointer does not allow.
                ASSERT_NE(attack.failure, nullptr) << attack.script << ": " << error.what();
                // The message starts with the name under which the script was made, so the user
                // can see which script failed.
                EXPECT_THAT(error.what(), testing::StartsWith("aanval.lua:")) << attack.script;
                // A search that Escape broke off says so; unattended, its steps ran out.
                if (attended && std::string_view(attack.failure) == "stap")
                    EXPECT_THAT(error.what(),
                                testing::AnyOf(testing::HasSubstr("gestopt"), testing::HasSubstr("stap")));
                else
                    EXPECT_THAT(error.what(), testing::HasSubstr(attack.failure)) << attack.script;
            }
        }
    }
}

TEST_F(ScriptWorkTest, EscapeStopsAFewInstructionsThatEachCopyALongText)
{
    // Each turn is a handful of instructions, far fewer than pass between two counts of them, and copies megabytes;
    // enough turns that a run lasts beyond the first moment at which the stop is asked.
    const char* const scripts[] = {
        "local s = string.rep('x', 4 << 20) for i = 1, 5000 do local u = s:upper() end",
        "local s = string.rep('x', 2 << 20) for i = 1, 5000 do local u = s .. s end",
        "for i = 1, 5000 do local u = string.rep('x', 4 << 20) end",
        // And so do those that read a long text through without building one, or unpack many values.
        "local s = string.rep('x', 4 << 20) for i = 1, 5000 do local n = utf8.len(s) end",
        "local s, y = string.rep('x', 4 << 20), string.rep('x', 1000) .. 'y' "
        "for i = 1, 5000 do local n = s:find(y, 1, true) end",
        "local s = string.rep('1', 4 << 20) for i = 1, 5000 do local n = tonumber(s) end",
        "local t = {} for i = 1, 5000 do local n = select('#', table.unpack(t, 1, 500000)) end",
    };
    for (const char* text : scripts) {
        Script script(ctx, text, "kopie.lua");
        // The stop function says yes from the first question on and counts how often it is asked.
        int asked = 0;
        ScriptBindings bindings;
        bindings.stop = [&asked] { return ++asked > 0; };
        try {
            script.run(bindings);
            // Without this a script that got through all its 5000 turns would pass unnoticed,
            // since the checks on the message stand in the catch.
            ADD_FAILURE() << text << " ran to its end";
        } catch (const ScriptError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("gestopt")) << text;
        }
        // Zero would mean that the script ended for another reason, and more than one that it went
        // on after the yes.
        EXPECT_EQ(asked, 1) << text;
    }
}

TEST_F(ScriptWorkTest, EscapeStopsInstructionsThatCompareLongTexts)
{
    // Each turn compares two texts of 40 MB in one instruction of Lua's machine, which counts it as one: about two
    // thousand turns would pass before the count of instructions comes round, where the stop is asked.
    const char* const scripts[] = {
        "local a, b = string.rep('x', 40 << 20), string.rep('x', 40 << 20) "
        "for i = 1, 100000 do if a == b then out:write('.') end end",
        "local a, b = string.rep('x', 40 << 20), string.rep('x', 40 << 20) "
        "for i = 1, 100000 do if a <= b then out:write('.') end end",
        "local a, b = string.rep('x', 40 << 20), string.rep('x', 40 << 20) local t = {[a] = 1} "
        "for i = 1, 100000 do if t[b] then out:write('.') end end",
    };
    for (const char* text : scripts) {
        Script script(ctx, text, "vergelijk.lua", std::size_t(192) << 20);
        int turns = 0;
        // Stays -1 if the stop is never asked, which the check for 0 or more below then reports.
        int turnsWhenAsked = -1;
        ScriptBindings bindings;
        // Each dot that the script writes counts as one finished turn. That is how the test can
        // see how far the script got.
        bindings.write = [&turns](const QString&) { ++turns; };
        bindings.stop = [&] {
            turnsWhenAsked = turns;
            return true;
        };
        EXPECT_THROW(script.run(bindings), ScriptError) << text;
        // Asked a fraction of a second after the start, not only once the count came round.
        EXPECT_GE(turnsWhenAsked, 0) << text;
        // Well below the two thousand turns after which the count of instructions would have asked
        // by itself, so the question must have come by another way.
        EXPECT_LT(turnsWhenAsked, 700) << text;
        // The script may not write anything more once the stop has said yes.
        EXPECT_EQ(turns, turnsWhenAsked) << text << ": no turn after the stop";
    }
}

// Lua's own comparison of texts goes through strcoll and so follows the locale of the program.
// Scripts must not depend on that.
TEST_F(ScriptWorkTest, TextsCompareByCodePointWhateverTheLocale)
{
    // Under a Belgian locale "a" sorts before "B"; in the dossier's tables, as in a script, "B" comes first.
    QTemporaryDir locales;
    // Builds the locale in a temporary folder, so the test does not depend on which locales the
    // machine has installed.
    QProcess make;
    make.start("localedef", {"-i", "nl_BE", "-f", "UTF-8", locales.filePath("nl_BE.UTF-8")});
    // Exit code 1 means that localedef gave warnings but did write the locale, so only a higher
    // code counts as a failure. waitForFinished also returns false when the program could not be
    // started.
    if (!make.waitForFinished(120000) || make.exitCode() > 1)
        GTEST_SKIP() << "no localedef";
    const QByteArray before = qgetenv("LOCPATH");
    // The C library looks for locales in this folder, so it has to be set before the setlocale
    // below.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    // With a null pointer setlocale only asks for the present value. It is copied at once, as a
    // later call may overwrite the text it points to.
    const std::string formerOrder = std::setlocale(LC_COLLATE, nullptr);
    // Locale and environment belong to the whole process and would leak into the tests that
    // follow. The guard also runs when an ASSERT below leaves the test early, and, being declared
    // later, before the temporary folder is removed.
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_COLLATE, formerOrder.c_str());
        // A null array means that the variable was not set, which differs from set but empty; only
        // then is it taken away again.
        if (before.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", before);
    });
    ASSERT_NE(std::setlocale(LC_COLLATE, "nl_BE.UTF-8"), nullptr);
    // Checks the test itself: if the locale sorted by bytes, the script below would succeed
    // without proving anything.
    ASSERT_GT(std::strcoll("B", "a"), 0) << "the locale orders by language";

    // By code point "B" is 0x42, "Z" 0x5A, "a" 0x61 and the last letter 0xE9. In UTF-8 the order
    // of the bytes is the same as that of the code points. A failed assert in the script comes out
    // as an exception.
    Script script(ctx, "assert('B' < 'a' and 'Z' <= 'a' and not ('a' < 'B') and 'a' < '\\xc3\\xa9')", "volgorde.lua");
    EXPECT_NO_THROW(script.run({}));
    // The order has to hold without the script's run switching the collation of the whole program,
    // which other code may rely on.
    EXPECT_GT(std::strcoll("B", "a"), 0) << "the program's own locale is as it was";
}

} // namespace
} // namespace orbelin
