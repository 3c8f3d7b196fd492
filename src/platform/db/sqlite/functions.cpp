// The SQL functions that SQLite lacks.

#include "platform/db/node.h"
#include "platform/db/sqlite/connection.h"
#include "platform/values/characters.h"
#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

#include <sqlite3.h>

namespace orbelin::db::sqlite {

namespace {

// The text is asked for before its length, because sqlite3_value_text may convert the value and
// sqlite3_value_bytes then counts the converted bytes. A NULL arrives as a null pointer and 0
// bytes.
QString textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return fromStoredUtf8(text, sqlite3_value_bytes(value));
}

void giveText(sqlite3_context* context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes, which go away with this call.
    sqlite3_result_text64(context, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void upperCase(sqlite3_context* context, int, sqlite3_value** arguments)
{
    giveText(context, capitals(textOf(arguments[0])));
}

void padRight(sqlite3_context* context, int, sqlite3_value** arguments)
{
    giveText(context, orbelin::padRight(textOf(arguments[0]), sqlite3_value_int(arguments[1])));
}

void wildcards(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_int(context, matchesWildcards(textOf(arguments[0]), textOf(arguments[1])));
}

void yearOf(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Expects the digits of a date: 20240315 gives 2024, and the empty date, stored as 0, gives 0.
    // The fourteen digits of a moment do not fit the int read here.
    sqlite3_result_int(context, sqlite3_value_int(arguments[0]) / 10'000);
}

void monthOf(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // 20240315 becomes 202403, whose last two digits give 3.
    sqlite3_result_int(context, sqlite3_value_int(arguments[0]) / 100 % 100);
}

void digits(sqlite3_context* context, int, sqlite3_value** arguments)
{
    giveText(context, significantDigitsOf(textOf(arguments[0])));
}

/// Half away from zero.
void divideRounded(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Integer arithmetic that passes 64 bits goes on in floating point, so a float here has
    // already lost digits.
    if (sqlite3_value_type(arguments[0]) == SQLITE_FLOAT || sqlite3_value_type(arguments[1]) == SQLITE_FLOAT)
        return sqlite3_result_error(context, overflowMessage, -1);
    const qint64 units = sqlite3_value_int64(arguments[0]);
    // A divisor of zero, below zero or NULL counts as 1.
    const qint64 divisor = std::max<qint64>(sqlite3_value_int64(arguments[1]), 1);
    // -7 by 2 leaves -1, and twice 1 reaches 2, so -3 becomes -4; 7 by 3 leaves 1, and twice 1
    // stays below 3, so 2 stands.
    const bool awayFromZero = 2 * std::abs(units % divisor) >= divisor;
    sqlite3_result_int64(context, units / divisor + (awayFromZero ? (units < 0 ? -1 : 1) : 0));
}

/// The first argument, unless it reaches the second.
void within(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const qint64 units = sqlite3_value_int64(arguments[0]);
    const qint64 limit = sqlite3_value_int64(arguments[1]);
    // The limit itself is refused on both sides: 1000 lets -999 to 999 through.
    if (sqlite3_value_type(arguments[0]) == SQLITE_FLOAT || units >= limit || units <= -limit)
        return sqlite3_result_error(context, overflowMessage, -1);
    sqlite3_result_int64(context, units);
}

} // namespace

void addFunctions(sqlite3* connection)
{
    // SQLite refuses a call with another number of arguments when it prepares the statement, so
    // the functions index theirs without checking the count.
    const auto add = [connection](const char* name, int arguments, auto function) {
        constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        sqlite3_create_function(connection, name, arguments, flags, nullptr, function, nullptr, nullptr);
    };
    add("uc", 1, upperCase);
    add("rpad", 2, padRight);
    add("matches_wildcards", 2, wildcards);
    add("significant_digits", 1, digits);
    add("year_of", 1, yearOf);
    add("month_of", 1, monthOf);
    add("divide_rounded", 2, divideRounded);
    add("within", 2, within);
}

} // namespace orbelin::db::sqlite
