#include "core/global_settings.h"
#include "core/sysvar.h"
#include "documents/document_line_inputs.h"
#include "support/firm/firm.h"

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

using enum DocumentKind;
using enum LineInput;

constexpr DocumentKind allKinds[] = {Quote, Order, DeliveryNote, Invoice, CreditNote, ReturnSlip};

/// The current line as a test sets it up.
enum class Line {
    None,        ///< the list holds no line
    Blank,       ///< a new line: no article, no quantity
    Article,     ///< an article, no quantity yet
    Quantity,    ///< an article with a quantity
    Special,     ///< an article with a special price of its own
    PriceTyped,  ///< a net price that is not the system's
    PriceSystem, ///< the net price that the system gave
};

const char* nameOf(Line line)
{
    constexpr const char* names[] = {"no line", "blank", "article", "quantity", "special", "typed", "system"};
    return names[size_t(line)];
}

class LineInputsTest : public EmptyFirmTest {
protected:
    /// The line of the kind in that state, over a blank header.
    LineInputState stateOf(DocumentKind kind, Line situation, LineInput input)
    {
        const DocumentLineFields& l = linesOf(kind);
        db::Row line(l.table);
        if (situation != Line::None && situation != Line::Blank)
            line.set(l.grc, "KAB").set(l.art, "XVB3G25");
        if (situation == Line::Quantity || situation == Line::Special)
            line.set(l.aant, 5);
        if (situation == Line::Special)
            l.speciaal.set(line, true);
        if (situation == Line::PriceTyped || situation == Line::PriceSystem) {
            // The system gave 18: 20 less 10 %, where 12.5 % was typed.
            line.set(l.vkp, 20).set(l.kort, situation == Line::PriceSystem ? 10 : Decimal::fromUnits(125, 1));
            l.systeem.set(line, 18);
        }
        return lineInputState(ctx, kind, header(kind), situation == Line::None ? nullptr : &line, input);
    }

    db::Row& header(DocumentKind kind)
    {
        if (!m_header || &m_header->table() != &headerOf(kind).table)
            m_header.emplace(headerOf(kind).table);
        return *m_header;
    }

private:
    std::optional<db::Row> m_header;
};

TEST_F(LineInputsTest, TheLineItselfOpensGroupArticleAndPrice)
{
    ctx.sysvar.minmarge = true;
    struct Case {
        LineInput input;
        Line line;
        bool editable;
    };
    // The group is the article's once there is one; the article stays once its quantity moved stock.
    const Case cases[] = {
        {Group, Line::None, true},        {Group, Line::Blank, true},
        {Group, Line::Article, false},    {Group, Line::Quantity, false},
        {Article, Line::None, false},     {Article, Line::Blank, true},
        {Article, Line::Article, true},   {Article, Line::Quantity, false},
        {Price, Line::None, true},        {Price, Line::Quantity, true},
        {Unit, Line::Quantity, false},    {Unit, Line::Blank, false},
        {NetPrice, Line::Article, false}, {ProgrammingUnits, Line::Quantity, false},
    };
    for (const DocumentKind kind : allKinds) {
        for (const Case& test : cases) {
            if (!hasLineInput(kind, test.input))
                continue;
            const bool editable = test.input == Unit ? kind == Quote || kind == ReturnSlip : test.editable;
            EXPECT_EQ(stateOf(kind, test.line, test.input).editable, editable)
                << cleanDocKind(kind).toStdString() << ' ' << int(test.input) << ' ' << nameOf(test.line);
        }
    }
    // A special price of its own closes the price of an order line to a user held to the margin, and only to him.
    EXPECT_FALSE(stateOf(Order, Line::Special, Price).editable);
    ctx.sysvar.minmarge = false;
    EXPECT_TRUE(stateOf(Order, Line::Special, Price).editable);
}

TEST_F(LineInputsTest, OnlyAnOrderMarksANetPriceThatIsNotTheSystems)
{
    for (const DocumentKind kind : allKinds) {
        for (const Line line : {Line::None, Line::Blank, Line::PriceTyped, Line::PriceSystem}) {
            const bool marked = kind == Order && line == Line::PriceTyped;
            EXPECT_EQ(stateOf(kind, line, Price).marked, marked)
                << cleanDocKind(kind).toStdString() << ' ' << nameOf(line);
        }
    }
    // The net price is compared as the selling prices are rounded: 17.50 is 18 without decimals.
    ctx.ms.ms_rndvkp = 0;
    EXPECT_FALSE(stateOf(Order, Line::PriceTyped, Price).marked);
}

TEST_F(LineInputsTest, SettingsAndHeaderShowTheCodesPurchaseAndMargin)
{
    struct Case {
        const char* situation;
        std::function<void(DocumentKind)> set;
        LineInput input;
        std::vector<DocumentKind> shownOn;
    };
    const std::vector<DocumentKind> withCodes{Order, DeliveryNote, Invoice, CreditNote, ReturnSlip};
    // A return slip shows no net price and has no margin.
    const std::vector<DocumentKind> notOnReturnSlips{Quote, Order, DeliveryNote, Invoice, CreditNote};
    const std::vector<DocumentKind>& withMargin = notOnReturnSlips;
    const auto none = [](DocumentKind) {};
    const Case cases[] = {
        {"plain", none, Vat, withCodes},
        {"plain", none, Account, withCodes},
        {"plain", none, Commission, {}},
        {"plain", none, ProgrammingUnits, {Order}},
        {"plain", none, Purchase, {}},
        {"plain", none, Margin, {}},
        {"plain", none, NetPrice, notOnReturnSlips},
        {"plain", none, DeliveryDay, {Order}},
        {"fixed account", [this](DocumentKind) { ctx.ms.ms_vastimp = true; }, Account, {}},
        {"commission", [this](DocumentKind) { ctx.ms.ms_kommissie = true; }, Commission, withCodes},
        {"purchase data", [this](DocumentKind) { ctx.sysvar.akgeg = true; }, Purchase, {Quote}},
        {"purchase data", [this](DocumentKind) { ctx.sysvar.akgeg = true; }, Margin, withMargin},
        // Under fiscal representation a return slip's lines have no VAT code of their own.
        {"fiscal",
         [this](DocumentKind kind) { headerOf(kind).fisk.set(header(kind), true); },
         Vat,
         {Order, DeliveryNote, Invoice, CreditNote}},
        {"no programming",
         [this](DocumentKind kind) { headerOf(kind).geenProgrammatie.set(header(kind), true); },
         ProgrammingUnits,
         {}},
    };
    for (const Case& test : cases) {
        for (const DocumentKind kind : allKinds) {
            ctx.ms.ms_vastimp = false;
            ctx.ms.ms_kommissie = false;
            ctx.sysvar.akgeg = false;
            header(kind).revert();
            test.set(kind);
            const LineInputState state = stateOf(kind, Line::Quantity, test.input);
            const bool shown = std::ranges::find(test.shownOn, kind) != test.shownOn.end();
            EXPECT_EQ(state.shown, shown) << test.situation << ' ' << cleanDocKind(kind).toStdString();
            // An account that is asked for must be given before the next line; nothing else is.
            EXPECT_EQ(state.required, shown && test.input == Account)
                << test.situation << ' ' << cleanDocKind(kind).toStdString();
            if (!hasLineInput(kind, test.input)) {
                EXPECT_FALSE(state.editable) << test.situation << ' ' << cleanDocKind(kind).toStdString();
            }
        }
    }
}

TEST_F(LineInputsTest, AnOrderShowsWhatIsOpenAndWhatWasOrdered)
{
    const auto titles = [](DocumentKind kind) {
        QStringList shown;
        for (const LineColumn& column : lineColumns(kind))
            shown << column.title;
        return shown;
    };
    EXPECT_EQ(titles(Order),
              QStringList({"Artikel", "Fabr. code", "Omschrijving", "Saldo", "Besteld", "Per", "Prijs", "Korting"}));
    EXPECT_EQ(titles(Quote),
              QStringList({"Artikel", "Fabr. code", "Omschrijving", "Aantal", "Per", "Prijs", "Korting"}));
    EXPECT_EQ(titles(Invoice), QStringList({"Artikel", "Omschrijving", "Aantal", "Per", "Prijs", "Korting"}));
    EXPECT_EQ(titles(ReturnSlip), QStringList({"Omschrijving", "Aantal", "Per", "Prijs", "Korting"}));

    const DocumentLineFields& l = linesOf(Order);
    db::Row line(l.table);
    line.set(l.aant, 3);
    l.gelev.set(line, 2);
    const std::vector<LineColumn> columns = lineColumns(Order);
    const LineColumn& ordered = columns[4];
    ASSERT_TRUE(ordered.computed);
    EXPECT_EQ(ordered.computed(ctx, line), Value(Decimal(5)));
    EXPECT_EQ(orderedQuantity(Order, line), 5);
    // Without an article there is no manufacturer's code to look up.
    EXPECT_EQ(columns[1].computed(ctx, line), Value(QString()));
}

} // namespace
} // namespace orbelin::test
