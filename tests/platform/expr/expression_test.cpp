/*
 * Parses formulas from text, evaluates them against a fixed set of variables and compares the
 * values, or the messages and positions of the errors. Tables of cases cover operators, functions
 * and faults; further tests cover added functions, literals, placeholders and size limits. At the
 * end, random formulas check that evaluation gives a value or an error whose position lies in the
 * text.
 */
#include "platform/expr/expression.h"
#include "support/data/printers.h"

#include <gtest/gtest.h>

#include <random>

namespace orbelin::expr {
namespace {

// Supplies the names, the array and the clock that formulas read. The clock stands still, so
// results with dates and times can be written out as constants.
class Shop : public Variables {
public:
    // The value of Naam holds a placeholder and ends in a space, which shows whether inserted text
    // is expanded again or trimmed. The last day of January makes adding a month run into a
    // shorter one.
    Shop()
    {
        set("aantal", 12).set("Naam", "Maes [aantal] ").set("klpx.kl_cod", "000123").set(".datum", QDate(2026, 1, 31));
        set("appl.printer.lade", 2).set("$", "42");
    }

    // Rows above 10 don't exist. Widening before the multiplication keeps the product of two int
    // values within range. An index left out counts as 1: tafel[4] gives 4, so the case below adds
    // 2 + 36 + 4 = 42.
    std::optional<Value> cell(const QString& array, int row, int column) const override
    {
        return array == "tafel" && row <= 10 ? std::optional<Value>(qint64(row) * column) : std::nullopt;
    }
    QDateTime now() const override { return {QDate(2026, 6, 15), QTime(8, 30)}; }
};

TEST(Expression, GivesValues)
{
    // Some cases hang on one rule. In 12.AND. the dot belongs to the operator, not to the number.
    // AND binds tighter than OR, or .t. OR .f. AND .f. would be false. IIF and .and. skip what
    // they don't need, so neither 1 / 0 nor the unknown name fails. GOMONTH turns 31 January into
    // 28 February, and one day more is 1 March.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3 - 8 / 4 / 2 - -.5", 6.5_d},
        {"ROUND(AANTAL * 0.12125, 2) % 1", 0.46_d},
        {"appl.printer.lade + tafel[3, aantal] + tafel[4]", 42},
        {"NullLead($, 6) + 'l''eau'", "000042l'eau"},
        {"'4' $ $ .and. !('' $ $)", true},
        {"aantal=12.AND..NOT.klpx.kl_cod=='x'.or..f.", true},
        {".t. OR .f. AND .f.", true},
        {"NOT 1 = 2 AND 1 # 2", true},
        {"'ab ' = 'ab' and 'abc' <> 'ab' and 'ab' != ''", true},
        {"IIF(aantal > 0, 1, 1 / 0)", 1},
        {".f. and onbekend", false},
        {"GOMONTH(.datum, 1) + 1", QDate(2026, 3, 1)},
        {"DATE() - {^2026-06-01}", 14},
        {"{} + 1", QDate()},
        {"DATETIME() + 60 = {^2026-06-15 08:31:00} and DATETIME() > DATE()", true},
        {"DTOS(CTOD('1/2/47')) + TIME()", "1947020108:30:00"},
        {"SUBSTR(naam, 2, 3) + RIGHT('abc', 9) + LEFT('abc', -1) + PADL(7, 3, '0')", "aesabc007"},
        {"CHRTRAN(STRTRAN('a-b.c', '-', '..'), '.c', ',') + CHR(128)", "a,,b,€"},
        {"STR(aantal, 6, 2) + TRANSFORM(1234.5, '9,999.99')", " 12.001.234,50"},
        {"INLIST(MAX(1, 3, 2), 5, 3) and BT(1, 1, 2) and EMPTY(Keuze(3, 'a'))", true},
        // A letter beyond 16 bits is one character, as the database counts it.
        {"STR(LEN('a😀b'), 1) + STR(AT('b', 'a😀b'), 1) + RIGHT('a😀', 1) + SUBSTR('😀xy', 2, 1) + LEFT('😀x', 1)", "33😀x😀"},
        {"PADL('😀', 3, '.') + PADR('a😀b', 2) + PADC('😀', 3, '.')", "..😀a😀.😀."},
        {"LK('a?b', 'a😀b') and !LK('a??b', 'a😀b') and LK('*?', '😀')", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Expression(text).evaluate(Shop()), expected) << text;
}

TEST(Expression, SaysWhatIsWrongAndWhere)
{
    // Positions count from 1, and a text that stops too early is reported just past its end: "1 +"
    // has three characters, so 4. A wrong type or a division by zero points at the operator. The
    // last case is a valid formula, refused because holds() needs a condition.
    const std::pair<const char*, const char*> cases[] = {
        {"1 +", "Waarde verwacht (positie 4)"},
        {"(1 + 2", ") verwacht (positie 7)"},
        {"1 2", "Operator verwacht (positie 3)"},
        {"1 + 'abc", "Aanhalingsteken niet gesloten (positie 5)"},
        {"1; 2", "Onverwacht teken (positie 2)"},
        {"{^2026-02-30}", "Datum verwacht als {^2026-12-31} (positie 1)"},
        {"1 + RUN('x')", "Onbekende functie: run (positie 5)"},
        {"LEFT('x')", "Verkeerd aantal argumenten: left (positie 1)"},
        {"1 + klpx.weg", "Onbekende naam: klpx.weg (positie 5)"},
        {"tafel[11]", "Onbekend element van tafel (positie 1)"},
        {"aantal + naam", "Verkeerd gegevenstype (positie 8)"},
        {"aantal = naam", "Verkeerd gegevenstype (positie 8)"},
        {"2 * (1 / 0)", "Deling door nul (positie 8)"},
        {"DATE() + 3000000", "Datum buiten bereik (positie 8)"},
        {"REPLICATE(SPACE(99999), 99999)", "Tekst te lang (positie 1)"},
        {"aantal", "Voorwaarde verwacht (positie 1)"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Expression(text).holds(Shop());
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    }
}

TEST(Expression, KeepsItsOwnFunctionsAndListsItsNames)
{
    // Declared outside the block so that it is evaluated after the function table is gone; the
    // expression must keep what it calls.
    Expression twice;
    {
        Functions functions = Functions::builtIn();
        functions.add("Dubbel", 1, 1, [](const Call& call) { return call.number(0) * 2; });
        twice = Expression("dubbel(Aantal + aantal + DAY(.datum))", functions);
    }
    // (12 + 12 + 31) * 2 = 110. The names come in lower case and without repeats, in order of
    // appearance.
    EXPECT_EQ(twice.evaluate(Shop()), Value(110));
    EXPECT_EQ(twice.names(), QStringList({"aantal", ".datum"}));
    // The function was added to a copy, so the built-in table still doesn't know it.
    EXPECT_THROW(Expression("dubbel(1)"), Error);
}

TEST(Expression, ALiteralGivesItsValueBack)
{
    // The first text mixes both kinds of quotes with an operator, which must stay plain characters
    // inside the literal.
    for (const Value& value : {Value("\" or .t. or \"'"), Value(-1.5_d), Value(false), Value(QDate()),
                               Value(QDate(2026, 2, 1)), Value(QDateTime()), Value(Shop().now())})
        EXPECT_EQ(Expression(literal(value)).evaluate(Scope()), value);
}

TEST(Expression, FillsPlaceholdersOnce)
{
    // The brackets that come in with naam stay as they are. An unknown name and an empty
    // placeholder both give the marker, while a loose closing bracket and an unclosed opening one
    // remain.
    EXPECT_EQ(xEval("[naam]: [aantal / 8] op [.datum], [weg][] ] [open", Shop()),
              "Maes [aantal] : 1.5 op 31.01.2026, {VAR NOT FOUND}{VAR NOT FOUND} ] [open");
}

TEST(Expression, RefusesTextsBeyondItsLimits)
{
    // Chains count as well as nesting: 1+1+...+1 with 1400 plus signs is well formed and still
    // refused. A million openings must also end in an error instead of exhausting the stack.
    for (const char* opening : {"(", "-", "+", "!", "ABS(", "tafel[", "1+", ".t. or "}) {
        EXPECT_THROW(Expression(QString(opening).repeated(1400) + "1"), Error) << opening;
        EXPECT_THROW(Expression(QString(opening).repeated(1'000'000)), Error) << opening;
    }
    // The formula stays short, but its value grows tenfold per level: 10 letters would become 10
    // to the power 21 after 20 levels.
    QString growing = "'aaaaaaaaaa'";
    for (int level = 0; level < 20; ++level)
        growing = "STRTRAN(" + growing + ", 'a', 'aaaaaaaaaa')";
    EXPECT_THROW(Expression(growing).evaluate(Scope()), Error);
}

/// Makes well-formed texts from awkward values, and now and then damages them.
class RandomTexts {
public:
    QString next()
    {
        QString text = formula(3);
        // One text in four is damaged: up to two characters give way to a single one, mostly
        // ASCII, now and then any 16-bit unit, even half of a surrogate pair.
        if (below(4) == 0)
            text.replace(below(text.size()), below(3), QChar(static_cast<int>(below(below(9) == 0 ? 0x10000 : 0x80))));
        return text;
    }

private:
    // The bound must be above zero.
    qsizetype below(qsizetype bound) { return static_cast<qsizetype>(m_random() % static_cast<size_t>(bound)); }
    const QString& pick(const QStringList& choices) { return choices[below(choices.size())]; }

    QString formula(int depth)
    {
        // Depth 0 ends the recursion. At the top a bare value comes up in 2 of 50 draws, further
        // down in 2 of 3, which keeps the texts short.
        if (depth == 0 || below(depth == 3 ? 50 : 3) <= 1)
            return pick(m_values);
        if (below(4) == 0)
            return "(" + formula(depth - 1) + pick(m_operators) + formula(depth - 1) + ")";
        QStringList arguments;
        // One to three arguments, whatever the function takes, so wrong counts occur too.
        for (qsizetype count = 1 + below(3); count > 0; --count)
            arguments << formula(depth - 1);
        return pick(m_functions) + "(" + arguments.join(u',') + ")";
    }

    std::mt19937 m_random{2};
    const QStringList m_operators = QString("+ - * / % = <> < >= $ .and. .or.").split(u' ');
    const QStringList m_values =
        QString("0|1|-1|2.5|40|-2147483649|99999999999999|9999999999999999999999999999999999999|"
                "0.0000000000000000000000000001|''|' '|'a'|'é*?'|'1,5'|'@ZL 9,9.9'|'@R .X!'|'99999999999.1.1'|naam|$|"
                ".t.|{}|{:}|{^0001-01-01}|{^9999-12-31}|DATETIME()|tafel[-999999999,999999999]")
            .split(u'|');
    const QStringList m_functions =
        QString("IIF EMPTY BT INLIST MIN Keuze TRANSFORM ALLTRIM LEFT RIGHT SUBSTR PADL PADC SPACE REPLICATE AlignR "
                "NullLead ReverseOrder firstUpper STRTRAN CHRTRAN clearText StripText OnlyDigits LEN AT LK Bevat "
                "xGetWordNum CHR ASC INT FLOOR CEILING ROUND MOD STR xSTR xVAL xTransform Dec2Hex Hex2Dec DATE YEAR "
                "WEEK GOMONTH DTOC DTOS CTOD TTOC")
            .split(u' ');
};

TEST(Expression, AnyTextEndsInAValueOrAnError)
{
    const Shop shop;
    RandomTexts texts;
    int values = 0;
    for (int round = 0; round < 50'000; ++round) {
        const QString text = texts.next();
        try {
            Expression(text).evaluate(shop);
            ++values;
        } catch (const Error& error) {
            // Size + 1 is allowed for errors at the end of the text. Any other type of exception
            // escapes and fails the test.
            ASSERT_TRUE(error.position() >= 1 && error.position() <= text.size() + 1) << text.toStdString();
        }
    }
    // Without this floor, a parser that refused everything would pass. Bare values alone account
    // for about 2000 of the 50,000 rounds.
    EXPECT_GT(values, 2000) << "the texts must reach the functions";
}

} // namespace
} // namespace orbelin::expr
