/*
 * Runs Lua pattern searches for find, match, gmatch and gsub under a budget of steps. Each entry
 * point takes its arguments from the Lua stack, sets up a Work with that budget and a Matcher over
 * subject and pattern, then calls restart and match at successive starts until one succeeds. match
 * walks the pattern item by item in a loop and recurses for captures, optional items and
 * repetitions, returning the end of the match or null. The captures stay in the Matcher after a
 * success, so results must be pushed from it before the next restart.
 */
#include "exchange/script_work.h"

#include <cctype>
#include <cstring>

// Lua's patterns, with Lua's meaning: classes, sets, the four repetitions, captures, back references, %b and %f.
// Every character tried is a step. Errors leave through Lua's own long jump, so nothing here has a destructor.

namespace orbelin::exchange::scriptwork {

namespace {

// Opening one capture more than this raises an error, so the fixed array in Matcher is never
// overrun.
constexpr int mostCaptures = 32;
// Both markers are negative, so neither can be mistaken for the length of a closed capture, which
// is zero or more.
constexpr std::ptrdiff_t unfinishedCapture = -1;
constexpr std::ptrdiff_t positionCapture = -2;
/// How deep the matcher may call itself (captures, optional items and repetitions each go one deeper).
constexpr int deepestMatch = 200;

// The state of one call. subject and the two ends stay fixed while match recurses; level,
// depthLeft and captures change and are undone when a branch fails.
struct Matcher {
    Work* work;
    const char* subject;
    const char* subjectEnd;
    // The pattern may hold zero bytes, so its end is this pointer and not the first zero. Reading
    // one character at it is still fine, because Lua ends its strings with a zero byte.
    const char* patternEnd;
    int level = 0;
    int depthLeft = deepestMatch;
    // Entries below level are in use, in the order of their opening parentheses. length is a count
    // of bytes or one of the two negative markers.
    struct {
        const char* start;
        std::ptrdiff_t length;
    } captures[mostCaptures];
};

lua_State* luaOf(Matcher& m)
{
    return m.work->lua;
}

// Must come before each new start: a successful match leaves level and the captures filled for
// pushCaptures, and the next attempt would otherwise add to them.
void restart(Matcher& m)
{
    m.level = 0;
    m.depthLeft = deepestMatch;
}

/// The end of the single item that starts at `p`.
const char* itemEnd(Matcher& m, const char* p)
{
    switch (*p++) {
    case '%':
        if (p == m.patternEnd)
            luaL_error(luaOf(m), "malformed pattern (ends with '%%')");
        return p + 1;
    case '[': {
        const char* set = p;
        if (*p == '^')
            ++p;
        do {
            // The first character of a set is itself, even ']'.
            if (p == m.patternEnd)
                luaL_error(luaOf(m), "malformed pattern (missing ']')");
            // An escaped character is skipped together with its '%', so "%]" does not close the
            // set. If p comes to rest on the pattern's end, the loop condition reads the closing
            // zero byte, goes round once more and raises the error above.
            if (*(p++) == '%' && p < m.patternEnd)
                ++p;
        } while (*p != ']');
        // A set is walked through at every place tried: its length counts, not one step.
        charge(*m.work, p - set);
        return p + 1;
    }
    default:
        return p;
    }
}

// c must be the value of an unsigned char, as the <cctype> functions require; the callers cast
// before they call. A capital class letter inverts the answer: with cl 'D', '7' gives false and
// 'x' gives true.
bool inClass(int c, int cl)
{
    bool in = false;
    switch (std::tolower(cl)) {
    case 'a':
        in = std::isalpha(c);
        break;
    case 'c':
        in = std::iscntrl(c);
        break;
    case 'd':
        in = std::isdigit(c);
        break;
    case 'g':
        in = std::isgraph(c);
        break;
    case 'l':
        in = std::islower(c);
        break;
    case 'p':
        in = std::ispunct(c);
        break;
    case 's':
        in = std::isspace(c);
        break;
    case 'u':
        in = std::isupper(c);
        break;
    case 'w':
        in = std::isalnum(c);
        break;
    case 'x':
        in = std::isxdigit(c);
        break;
    case 'z':
        in = c == 0;
        break;
    default:
        // Not a class letter, so the character stands for itself, as in "%.". This returns
        // directly because the inversion below is for classes alone.
        return cl == c;
    }
    return std::isupper(cl) ? !in : in;
}

/// Whether `c` is in the set from `p` ('[') to `last` (its ']').
bool inSet(int c, const char* p, const char* last)
{
    bool wanted = true;
    // p stays one before the first member, since the loop below advances before it looks.
    if (*(p + 1) == '^') {
        wanted = false;
        ++p;
    }
    while (++p < last) {
        if (*p == '%') {
            ++p;
            if (inClass(c, static_cast<unsigned char>(*p)))
                return wanted;
        } else if (*(p + 1) == '-' && p + 2 < last) {
            // A '-' makes a range when a character follows it before the closing bracket. In
            // "[a-c]" p moves on to 'c' and the bounds are 'a' and 'c'; in "[a-]" the test p + 2 <
            // last fails, so 'a' and '-' are each compared as themselves.
            p += 2;
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p))
                return wanted;
        } else if (static_cast<unsigned char>(*p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// Tests one character against one item, without its repetition mark. At the subject's end it is
// false for any item, which is what ends the loops in longest and shortest.
bool itemMatches(Matcher& m, const char* s, const char* p, const char* end)
{
    step(*m.work);
    if (s >= m.subjectEnd)
        return false;
    const int c = static_cast<unsigned char>(*s);
    switch (*p) {
    case '.':
        return true;
    case '%':
        return inClass(c, static_cast<unsigned char>(*(p + 1)));
    case '[':
        charge(*m.work, end - p);
        return inSet(c, p, end - 1);
    default:
        return static_cast<unsigned char>(*p) == c;
    }
}

const char* match(Matcher& m, const char* s, const char* p);

// p points at the two delimiters after "%b". For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0
// and the result is offset 7, just after the last ')'.
const char* balanced(Matcher& m, const char* s, const char* p)
{
    if (p >= m.patternEnd - 1)
        luaL_error(luaOf(m), "malformed pattern (missing arguments to '%%b')");
    if (s >= m.subjectEnd || *s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < m.subjectEnd) {
        step(*m.work);
        // The closing character is tested first, so that with equal delimiters, as in "%b||", the
        // second one closes instead of nesting deeper.
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Takes as many items as it can, then gives them back one at a time until the rest of the pattern
// matches. For ".*b" on "abcb" count reaches 4, the rest fails there, and at 3 it finds the last
// 'b'. A count of zero is tried too.
const char* longest(Matcher& m, const char* s, const char* p, const char* end)
{
    std::ptrdiff_t count = 0;
    while (itemMatches(m, s + count, p, end))
        ++count;
    for (; count >= 0; --count) {
        // end is the repetition mark itself, so the rest of the pattern begins one after it.
        if (const char* found = match(m, s + count, end + 1))
            return found;
    }
    return nullptr;
}

// The reverse of longest: the rest of the pattern is tried first, and one more item is taken only
// when that fails. For ".-b" on "abcb" the match ends at offset 2, after the first 'b'.
const char* shortest(Matcher& m, const char* s, const char* p, const char* end)
{
    for (;;) {
        if (const char* found = match(m, s, end + 1))
            return found;
        if (!itemMatches(m, s, p, end))
            return nullptr;
        ++s;
    }
}

const char* openCapture(Matcher& m, const char* s, const char* p, std::ptrdiff_t kind)
{
    if (m.level >= mostCaptures)
        luaL_error(luaOf(m), "too many captures");
    // The marker must be in place before match goes on, since closeCapture looks for it to find
    // which capture a ')' belongs to.
    m.captures[m.level] = {s, kind};
    ++m.level;
    const char* found = match(m, s, p);
    // A failed branch gives its slot back, so that another way through the pattern numbers its
    // captures from the same level.
    if (!found)
        --m.level;
    return found;
}

const char* closeCapture(Matcher& m, const char* s, const char* p)
{
    // The innermost capture still open is the one to close. Position captures carry their own
    // marker and are passed over.
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != unfinishedCapture)
        --open;
    if (open < 0)
        luaL_error(luaOf(m), "invalid pattern capture");
    m.captures[open].length = s - m.captures[open].start;
    const char* found = match(m, s, p);
    // Open it again, because a caller may retry with another length. For "(a*)ab" on "aab" the
    // capture first closes with 2 characters, the rest fails, and it then closes with 1.
    if (!found)
        m.captures[open].length = unfinishedCapture;
    return found;
}

const char* sameAsCapture(Matcher& m, const char* s, int digit)
{
    // "%1" is index 0. "%0" gives -1 and is refused here, though a replacement text may use it.
    const int index = digit - '1';
    if (index < 0 || index >= m.level || m.captures[index].length == unfinishedCapture)
        luaL_error(luaOf(m), "invalid capture index %%%d", index + 1);
    const std::size_t length = std::size_t(m.captures[index].length);
    // The extra one makes a reference to an empty capture cost a step as well.
    charge(*m.work, std::int64_t(length) + 1);
    if (std::size_t(m.subjectEnd - s) >= length && std::memcmp(m.captures[index].start, s, length) == 0)
        return s + length;
    return nullptr;
}

// Returns the end of the match of the pattern from p at s, or null. Plain items advance in the
// loop without recursion; a branch that hands the rest of the pattern to another call breaks out,
// as that call has already matched to the end.
const char* match(Matcher& m, const char* s, const char* p)
{
    // The count is given back at the single return below, so it measures nesting and not the
    // number of calls. The 201st call inside one another raises the error.
    if (m.depthLeft-- == 0)
        luaL_error(luaOf(m), "pattern too complex");
    while (s && p != m.patternEnd) {
        step(*m.work);
        if (*p == '(') {
            s = *(p + 1) == ')' ? openCapture(m, s, p + 2, positionCapture)
                                : openCapture(m, s, p + 1, unfinishedCapture);
            break;
        }
        if (*p == ')') {
            s = closeCapture(m, s, p + 1);
            break;
        }
        // Elsewhere in the pattern '$' is an ordinary character and falls through to the single
        // item below.
        if (*p == '$' && p + 1 == m.patternEnd) {
            s = s == m.subjectEnd ? s : nullptr;
            break;
        }
        if (*p == '%' && *(p + 1) == 'b') {
            s = balanced(m, s, p + 2);
            p += 4;
            continue;
        }
        if (*p == '%' && *(p + 1) == 'f') {
            p += 2;
            if (*p != '[')
                luaL_error(luaOf(m), "missing '[' after '%%f' in pattern");
            const char* end = itemEnd(m, p);
            // The set is walked up to twice, once for each side of the frontier.
            charge(*m.work, 2 * (end - p));
            // Both edges of the subject count as a zero byte, so "%f[%a]" can match at the very
            // start and "%f[%A]" at the very end.
            const int before = s == m.subject ? 0 : static_cast<unsigned char>(*(s - 1));
            const int at = s < m.subjectEnd ? static_cast<unsigned char>(*s) : 0;
            if (inSet(before, p, end - 1) || !inSet(at, p, end - 1))
                s = nullptr;
            p = end;
            continue;
        }
        if (*p == '%' && std::isdigit(static_cast<unsigned char>(*(p + 1)))) {
            s = sameAsCapture(m, s, static_cast<unsigned char>(*(p + 1)));
            p += 2;
            continue;
        }
        const char* end = itemEnd(m, p);
        const char repeat = end < m.patternEnd ? *end : '\0';
        if (!itemMatches(m, s, p, end)) {
            // These marks allow zero occurrences, so the item and its mark are skipped and s stays
            // where it is.
            if (repeat == '*' || repeat == '?' || repeat == '-') {
                p = end + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (repeat == '?') {
            // Taking the item is tried first. For "a?ab" on "ab" the rest fails after the 'a' is
            // taken, so the loop goes on from the same s without it.
            if (const char* found = match(m, s + 1, end + 1)) {
                s = found;
                break;
            }
            p = end + 1;
            continue;
        }
        if (repeat == '+') {
            // The first occurrence has just been matched, so longest starts after it and may then
            // find zero more.
            s = longest(m, s + 1, p, end);
            break;
        }
        if (repeat == '*') {
            s = longest(m, s, p, end);
            break;
        }
        if (repeat == '-') {
            s = shortest(m, s, p, end);
            break;
        }
        ++s;
        p = end;
    }
    ++m.depthLeft;
    return s;
}

/// Pushes capture `index`, or the whole match from `s` to `e` for capture 1 of a pattern without captures.
void pushCapture(Matcher& m, int index, const char* s, const char* e)
{
    if (index >= m.level) {
        if (index != 0)
            luaL_error(luaOf(m), "invalid capture index %%%d", index + 1);
        lua_pushlstring(luaOf(m), s, std::size_t(e - s));
        return;
    }
    const std::ptrdiff_t length = m.captures[index].length;
    // A pattern such as "(a" matches without complaint, since match merely reaches the pattern's
    // end; the missing ')' is noticed here, when the capture is wanted.
    if (length == unfinishedCapture)
        luaL_error(luaOf(m), "unfinished capture");
    if (length == positionCapture)
        lua_pushinteger(luaOf(m), lua_Integer(m.captures[index].start - m.subject) + 1);
    else
        lua_pushlstring(luaOf(m), m.captures[index].start, std::size_t(length));
}

/// Pushes every capture, or the whole match when there are none and `s` is given; returns how many.
int pushCaptures(Matcher& m, const char* s, const char* e)
{
    const int count = m.level == 0 && s ? 1 : m.level;
    // A pattern may have 32 captures, more than the 20 free slots that Lua promises a C function.
    luaL_checkstack(luaOf(m), count, "too many captures");
    for (int i = 0; i < count; ++i)
        pushCapture(m, i, s, e);
    return count;
}

bool hasSpecials(const char* p, std::size_t length)
{
    // strchr also finds the zero that ends its list, so a zero byte in the pattern has to be ruled
    // out separately.
    for (std::size_t i = 0; i < length; ++i)
        if (std::strchr("^$*+?.([%-", p[i]) && p[i] != '\0')
            return true;
    return false;
}

// The Matcher keeps a pointer to work, so work must outlive it. A leading '^' has to be stripped
// by the caller, because match would take it as a literal.
Matcher matcherFor(Work& work, const char* subject, std::size_t subjectLength, const char* pattern,
                   std::size_t patternLength)
{
    Matcher m{};
    m.work = &work;
    m.subject = subject;
    m.subjectEnd = subject + subjectLength;
    m.patternEnd = pattern + patternLength;
    return m;
}

} // namespace

static int findOrMatch(lua_State* lua, bool find)
{
    std::size_t length = 0;
    std::size_t patternLength = 0;
    const char* s = luaL_checklstring(lua, 1, &length);
    const char* p = luaL_checklstring(lua, 2, &patternLength);
    // from counts from zero. A value equal to length is allowed: an empty pattern or "$" can still
    // match at the end.
    const std::size_t from = startOf(luaL_optinteger(lua, 3, 1), length) - 1;
    if (from > length) {
        luaL_pushfail(lua);
        return 1;
    }
    if (find && (lua_toboolean(lua, 4) || !hasSpecials(p, patternLength))) {
        // A plain search, in time proportional to the texts.
        if (const auto* limits = static_cast<const ScriptWorkLimits*>(lua_touserdata(lua, lua_upvalueindex(1)));
            limits->worked)
            limits->worked(length - from);
        const void* found = memmem(s + from, length - from, p, patternLength);
        if (!found) {
            luaL_pushfail(lua);
            return 1;
        }
        const lua_Integer at = lua_Integer(static_cast<const char*>(found) - s);
        lua_pushinteger(lua, at + 1);
        lua_pushinteger(lua, at + lua_Integer(patternLength));
        return 2;
    }
    Work work = workOf(lua, find ? "string.find" : "string.match", 0);
    // One budget covers all the starts tried below.
    work.left = work.limits->patternSteps;
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --patternLength;
    }
    Matcher m = matcherFor(work, s, length, p, patternLength);
    const char* start = s + from;
    do {
        restart(m);
        if (const char* end = match(m, start, p)) {
            if (!find)
                return pushCaptures(m, start, end);
            lua_pushinteger(lua, lua_Integer(start - s) + 1);
            // The end is exclusive and counted from zero, which equals Lua's inclusive position
            // counted from one. For "l+" in "hello" the match spans 2 to 4, and 3 and 4 are
            // pushed.
            lua_pushinteger(lua, lua_Integer(end - s));
            // The null start keeps a pattern without captures from also returning the whole match.
            return pushCaptures(m, nullptr, nullptr) + 2;
        }
    } while (start++ < m.subjectEnd && !anchored);
    luaL_pushfail(lua);
    return 1;
}

int boundedFind(lua_State* lua)
{
    return findOrMatch(lua, true);
}

int boundedMatch(lua_State* lua)
{
    return findOrMatch(lua, false);
}

/// Where an iterator of `string.gmatch` goes on: its next start and the end of its last match (-1 for none).
namespace {
struct MatchPlace {
    std::size_t next;
    std::ptrdiff_t lastEnd;
};
} // namespace

// The iterator that boundedGmatch returns. Its upvalues are the limits, the subject, the pattern
// and the place; each call has a fresh budget. A leading '^' is not an anchor here and matches a
// literal '^'.
static int nextMatch(lua_State* lua)
{
    std::size_t length = 0;
    std::size_t patternLength = 0;
    const char* s = lua_tolstring(lua, lua_upvalueindex(2), &length);
    const char* p = lua_tolstring(lua, lua_upvalueindex(3), &patternLength);
    auto* place = static_cast<MatchPlace*>(lua_touserdata(lua, lua_upvalueindex(4)));
    Work work = workOf(lua, "string.gmatch", 0);
    work.left = work.limits->patternSteps;
    Matcher m = matcherFor(work, s, length, p, patternLength);
    for (const char* start = s + place->next; start <= m.subjectEnd; ++start) {
        restart(m);
        const char* end = match(m, start, p);
        // An empty match right where the last one ended is passed over. Without this, "%w*" on
        // "abc" would yield "abc" and then an empty text at offset 3.
        if (end && end - s != place->lastEnd) {
            place->next = std::size_t(end - s);
            place->lastEnd = end - s;
            return pushCaptures(m, start, end);
        }
    }
    // One past the last valid start, so later calls skip the loop and return nothing again.
    place->next = length + 1;
    return 0;
}

int boundedGmatch(lua_State* lua)
{
    std::size_t length = 0;
    luaL_checklstring(lua, 1, &length);
    luaL_checkstring(lua, 2);
    std::size_t from = startOf(luaL_optinteger(lua, 3, 1), length) - 1;
    if (from > length)
        from = length + 1;
    // The order of the stack becomes the order of the upvalues: after the insert it is limits,
    // subject, pattern, place, as nextMatch reads them. Holding the two texts there also keeps
    // them from being collected.
    lua_settop(lua, 2);
    auto* place = static_cast<MatchPlace*>(lua_newuserdatauv(lua, sizeof(MatchPlace), 0));
    *place = {from, -1};
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_pushcclosure(lua, nextMatch, 4);
    return 1;
}

/// The replacement text with its %0 to %9 filled in.
static void addReplacement(Matcher& m, luaL_Buffer& buffer, const char* s, const char* e)
{
    lua_State* lua = luaOf(m);
    std::size_t length = 0;
    const char* text = lua_tolstring(lua, 3, &length);
    const char* end = text + length;
    for (const char* at = text; at < end; ++at) {
        step(*m.work);
        if (*at != '%') {
            luaL_addchar(&buffer, *at);
            continue;
        }
        ++at;
        if (at < end && *at == '%') {
            luaL_addchar(&buffer, '%');
        } else if (at < end && std::isdigit(static_cast<unsigned char>(*at))) {
            if (*at == '0') {
                luaL_addlstring(&buffer, s, std::size_t(e - s));
            } else {
                // For a pattern without captures "%1" is the whole match, while "%2" raises an
                // error.
                pushCapture(m, *at - '1', s, e);
                // A position capture is an integer, so it is made a text first; the original below
                // it is removed, leaving one value for the buffer to take.
                luaL_tolstring(lua, -1, nullptr);
                lua_remove(lua, -2);
                luaL_addvalue(&buffer);
            }
        } else {
            luaL_error(lua, "invalid use of '%c' in replacement string", '%');
        }
    }
}

// type is that of argument 3 as read before the first replacement: lua_tolstring in addReplacement
// turns a number there into a string in place. Whatever is pushed here must be popped again, as
// the buffer may keep its own value on the stack.
static void addValue(Matcher& m, luaL_Buffer& buffer, const char* s, const char* e, int type)
{
    lua_State* lua = luaOf(m);
    if (type == LUA_TFUNCTION) {
        lua_pushvalue(lua, 3);
        const int count = pushCaptures(m, s, e);
        lua_call(lua, count, 1);
    } else if (type == LUA_TTABLE) {
        pushCapture(m, 0, s, e);
        lua_gettable(lua, 3);
    } else {
        addReplacement(m, buffer, s, e);
        return;
    }
    if (!lua_toboolean(lua, -1)) {
        // false or nil keeps what matched
        lua_pop(lua, 1);
        luaL_addlstring(&buffer, s, std::size_t(e - s));
    } else if (!lua_isstring(lua, -1)) {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    } else {
        luaL_addvalue(&buffer);
    }
}

int boundedGsub(lua_State* lua)
{
    std::size_t length = 0;
    std::size_t patternLength = 0;
    const char* s = luaL_checklstring(lua, 1, &length);
    const char* p = luaL_checklstring(lua, 2, &patternLength);
    const int type = lua_type(lua, 3);
    // By default no limit in effect: matches that count have different ends, and a subject of n
    // bytes has n + 1 of them. An empty pattern on "abc" makes 4 replacements.
    const lua_Integer most = luaL_optinteger(lua, 4, lua_Integer(length) + 1);
    luaL_argexpected(lua, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                     "string/function/table");
    Work work = workOf(lua, "string.gsub", 0);
    work.left = work.limits->patternSteps;
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --patternLength;
    }
    Matcher m = matcherFor(work, s, length, p, patternLength);
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    const char* at = s;
    // Null equals no real end, so an empty match at the very start counts.
    const char* lastEnd = nullptr;
    lua_Integer count = 0;
    while (count < most) {
        restart(m);
        const char* end = match(m, at, p);
        if (end && end != lastEnd) {
            ++count;
            addValue(m, buffer, at, end, type);
            // The next attempt starts at the end of this match. After an empty match at stays put,
            // the same match comes back with end equal to lastEnd, and the branch below copies one
            // character and moves on, so the loop always advances.
            at = lastEnd = end;
        } else if (at < m.subjectEnd) {
            luaL_addchar(&buffer, *at++);
        } else {
            break;
        }
        if (anchored)
            break;
    }
    // Copies what was not looked at, when the limit was reached or the pattern was anchored.
    luaL_addlstring(&buffer, at, std::size_t(m.subjectEnd - at));
    luaL_pushresult(&buffer);
    lua_pushinteger(lua, count);
    return 2;
}

} // namespace orbelin::exchange::scriptwork
