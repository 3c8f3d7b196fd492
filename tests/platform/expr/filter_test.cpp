#include "../db/shop.h"
#include "platform/expr/filter.h"
#include "platform/expr/row_scope.h"
#include "platform/values/characters.h"

#include <random>

namespace orbelin::test {
namespace {

using namespace Qt::StringLiterals;

class Filter : public ShopTest {
protected:
    Filter()
    {
        addItem("KAB", "1", " Câble 3G", 1.25_d);
        addItem("KAB", "2", "l'eau 100%", 10);
        db::Row lamp = addItem("LMP", "3", "lamp", -0.5_d);
        database.save(lamp.set(item::sold, QDate(2026, 6, 1)).set(item::active, false));
        variables.set("grens", 5).set("price", 99);
    }

    expr::Variables variables;
};

TEST_F(Filter, TheDatabasePicksTheRowsThatTheExpressionPicks)
{
    const std::pair<QString, const char*> cases[] = {
        {"", "123"},
        {".T.", "123"},
        {"grens > 9", ""},
        {"group = 'KAB ' .AND. .T. .AND. item.price < grens / 2", "1"},
        {"group = 'KA'", ""},
        {"LK('CÂ?LE*', UT(.name))", "1"},
        {"'%' $ name or '' $ name", "2"},
        {"name = " + expr::literal("x\" OR .T. OR \"'; --"), ""},
        {"NOT active", "3"},
        {"EMPTY(sold) and INLIST(code, '2', '3')", "2"},
        {"BT(sold, {^2026-01-01}, {^2026-01-01} + 200) and YEAR(sold) = 2026", "3"},
        {"ROUND(-price * 3, 1) = -3.8 or ABS(price) = .5", "13"},
        {"PADR(code, 2) + LEFT(TRIM(group), 1) == '2 K'", "2"},
        {"IIF(active, LEN(name), 0) > 9", "2"},
    };
    const db::Query all(item::table);
    for (const auto& [text, expected] : cases) {
        const expr::Expression condition(text);
        const db::Expr filter = expr::compileFilter(condition, item::table, variables);
        EXPECT_EQ(codesOf(database.rows(db::Query(all).where(filter))).join(""), expected) << text.toStdString();

        std::vector<db::Row> rows = database.rows(all);
        std::erase_if(rows, [&](const db::Row& row) { return !condition.holds(expr::RowScope(row, &variables)); });
        EXPECT_EQ(codesOf(rows).join(""), expected) << text.toStdString();
    }
}

TEST_F(Filter, RefusesWhatTheDatabaseCannotTest)
{
    for (const char* text : {"price", "price = 'x'", "colour = 1", "shelf.code = ''", "price / 2 > 1", "LK(name, code)",
                             "LEFT(name, -1) = ''", "firstUpper(name) = ''", "UPPER(price) = ''", "active and price"})
        EXPECT_THROW(expr::compileFilter(text, item::table), expr::Error) << text;
}

QString codePoints(const QString& text)
{
    QStringList units;
    for (const QChar unit : text)
        units << QString::number(unit.unicode(), 16);
    return units.join(' ');
}

TEST_F(Filter, HostileTextsPickTheSameRowsInTheDatabaseAsInMemory)
{
    // Texts that two engines could read in two ways: a byte order mark, halves of a pair of surrogates, a NUL, letters
    // beyond 16 bits, the wildcards of both the expressions and SQL, and the escapes of both.
    const QString hostile[] = {
        u"\uFEFF"_s,
        u"a\uFEFFb"_s,
        QString(QChar(0xD800)),
        "x" + QString(QChar(0xDC00)) + "y",
        u"a\0b"_s,
        QString(QChar(0)),
        u"\U0001D11Eab"_s,
        u"😀"_s,
        u"a😀b"_s,
        "%",
        "_",
        "?",
        "*",
        "a\\b",
        "\\",
        "#",
        "a%b",
        "a_b",
        "a?b",
        "a*b",
        "ab",
        "a b",
        u"\uFFFD"_s,
        u"\uE000"_s,
    };
    int number = 10;
    for (const QString& name : hostile)
        addItem("H", QString::number(number++), name);
    const std::vector<db::Row> rows = database.rows(db::Query(item::table));
    // Both engines store valid Unicode alike: a mark at the start stays, a lone surrogate is U+FFFD, a NUL a blank.
    const auto stored = [&](const char* code) {
        return std::ranges::find(rows, QString(code), [](const db::Row& row) { return row[item::code]; })
            ->value(item::name)
            .text();
    };
    EXPECT_EQ(stored("10"), u"\uFEFF"_s);
    EXPECT_EQ(stored("12"), u"\uFFFD"_s);
    EXPECT_EQ(stored("13"), u"x\uFFFDy"_s);
    EXPECT_EQ(stored("14"), "a b");

    const QString forms[] = {
        "name = v",
        "name == v",
        "name < v",
        "name >= v",
        "v $ name",
        "name $ v",
        "LK(v, name)",
        "LK('*' + v + '*', name)",
        "LK(v + '*', name)",
        "LEN(name) = LEN(v)",
        "LEFT(name, 1) = v",
        "SUBSTR(name, 2, 1) = v",
        "UPPER(name) = UPPER(v)",
        "PADR(name, 3) = v",
        "LEN(PADR(name, 3)) = 3 and LEFT(name, 2) == LEFT(v, 2)",
        "LEN(name) < 3",
    };
    int compared = 0;
    QStringList disagreements;
    for (const QString& form : forms) {
        const expr::Expression condition(form);
        for (const QString& value : hostile) {
            variables.set("v", value);
            QString inMemory;
            for (const db::Row& row : rows)
                inMemory += condition.holds(expr::RowScope(row, &variables)) ? row[item::code] + ' ' : "";
            db::Expr filter;
            try {
                filter = expr::compileFilter(condition, item::table, variables);
            } catch (const expr::Error&) {
                // The database would read such a text otherwise, so the condition is for testing row by row.
                if (!value.contains(QChar(0)) && !hasLoneSurrogate(value))
                    disagreements << form + " refused with v = " + codePoints(value);
                continue;
            }
            QString inDatabase;
            for (const db::Row& row : database.rows(db::Query(item::table).where(filter)))
                inDatabase += row[item::code] + ' ';
            QString compiledInMemory;
            for (const db::Row& row : rows)
                compiledInMemory += filter.holdsFor(row) ? row[item::code] + ' ' : "";
            ++compared;
            if (inDatabase != inMemory || compiledInMemory != inMemory)
                disagreements << QString("%1 with v = %2: %3| %4| %5")
                                     .arg(form, codePoints(value), inDatabase, compiledInMemory, inMemory);
        }
    }
    EXPECT_EQ(disagreements.size(), 0) << compared << " filters:\n" << disagreements.join('\n').toStdString();
}

/// Filters of every type that a filter may hold, from the fields and from awkward constants.
class RandomFilters {
public:
    QString logical(int depth)
    {
        switch (depth <= 0 ? below(2) : below(12)) {
        case 0:
            return pick({"active", ".T.", ".F."});
        case 1:
            return "EMPTY(" + pick({text(depth - 1), number(depth - 1), date()}) + ")";
        case 2:
            return text(depth - 1) + pick({" = ", " == ", " <> ", " < ", " >= ", " $ "}) + text(depth - 1);
        case 3:
            return number(depth - 1) + pick({" = ", " # ", " <= ", " > "}) + number(depth - 1);
        case 4:
            return date() + pick({" = ", " < ", " >= "}) + date();
        case 5:
            return pick({"BT(", "BETWEEN("}) + number(depth - 1) + ", " + number(0) + ", " + number(0) + ")";
        case 6:
            return "INLIST(" + text(depth - 1) + ", " + constantText() + ", " + constantText() + ")";
        case 7:
            return pick({"LK(", "LIKE("}) + pick({"'*'", "'?'", "'C*'", "'*É*'", "'l''*%'", "'?a*'", "''"}) + ", " +
                   text(depth - 1) + ")";
        case 8:
            return "NOT " + logical(depth - 1);
        case 9:
            return "(" + logical(depth - 1) + " AND " + logical(depth - 1) + ")";
        case 10:
            return "(" + logical(depth - 1) + " OR " + logical(depth - 1) + ")";
        default:
            return "IIF(" + logical(depth - 1) + ", " + logical(depth - 1) + ", " + logical(depth - 1) + ")";
        }
    }

private:
    QString text(int depth)
    {
        switch (depth <= 0 ? below(2) : below(9)) {
        case 0:
            return pick({"group", "code", "name", "item.name", ".name"});
        case 1:
            return constantText();
        case 2:
            return pick({"UPPER(", "UT(", "ALLTRIM(", "TRIM(", "RTRIM("}) + pick({"name", "group"}) + ")";
        case 3:
            return "LEFT(" + text(depth - 1) + ", " + count() + ")";
        case 4:
            return "SUBSTR(" + text(depth - 1) + ", " + QString::number(1 + below(4)) + ", " + count() + ")";
        case 5:
            return "PADR(" + text(depth - 1) + ", " + count() + ")";
        case 6:
            return "(" + text(depth - 1) + " + " + text(depth - 1) + ")";
        case 7:
            return "UPPER(" + text(depth - 1) + ")";
        default:
            return "IIF(" + logical(depth - 1) + ", " + text(depth - 1) + ", " + text(depth - 1) + ")";
        }
    }

    QString number(int depth)
    {
        switch (depth <= 0 ? below(2) : below(8)) {
        case 0:
            return pick({"price", "stock"});
        case 1:
            return pick({"0", "1", "-0.5", "1.25", "10", "2.345", "0.005", "-1.0050"});
        case 2:
            return "LEN(" + text(depth - 1) + ")";
        case 3:
            return "ABS(" + number(depth - 1) + ")";
        case 4:
            return "ROUND(" + number(depth - 1) + ", " + QString::number(below(3)) + ")";
        case 5:
            return pick({"YEAR(", "MONTH("}) + date() + ")";
        case 6:
            return "(" + number(depth - 1) + pick({" + ", " - ", " * "}) + number(depth - 1) + ")";
        default:
            return "-" + number(depth - 1);
        }
    }

    QString date() { return pick({"sold", "{^2026-06-01}", "{}", "{^2026-06-01} + 1"}); }
    QString count() { return QString::number(below(5)); }
    QString constantText() { return pick({"''", "' '", "'KAB'", "'ka'", "'Câble'", "'l''eau'", "'%'", "'_'", "'é'"}); }

    int below(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    QString pick(std::initializer_list<QString> choices) { return choices.begin()[below(std::ssize(choices))]; }

    std::mt19937 m_random{7};
};

TEST_F(Filter, AnyFilterPicksTheSameRowsInTheDatabaseAsInMemory)
{
    db::Row odd = addItem("", "4", "Ça_va 'x'", 1.005_d);
    database.save(odd.set(item::stock, -2.5_d).set(item::sold, QDate(2026, 6, 2)));
    addItem("KA", "5", "ka ", 0.125_d);
    const std::vector<db::Row> rows = database.rows(db::Query(item::table));

    RandomFilters filters;
    int compiled = 0;
    for (int round = 0; round < 3000; ++round) {
        const QString text = filters.logical(3);
        SCOPED_TRACE(text.toStdString());
        const expr::Expression condition(text);
        QString inMemory;
        try {
            for (const db::Row& row : rows)
                inMemory += condition.holds(expr::RowScope(row, &variables)) ? row[item::code] : "";
        } catch (const expr::Error&) {
            continue;
        } catch (const TypeMismatch&) {
            continue;
        }
        db::Expr filter;
        try {
            filter = expr::compileFilter(condition, item::table, variables);
        } catch (const expr::Error&) {
            continue;
        }
        ++compiled;
        ASSERT_EQ(codesOf(database.rows(db::Query(item::table).where(filter))).join(""), inMemory);
    }
    EXPECT_GT(compiled, 1500) << "most filters must reach the database";
}

} // namespace
} // namespace orbelin::test
