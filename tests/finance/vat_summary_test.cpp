/*
 * Checks the amounts that documentTotals computes for a printed document: the VAT summary, the
 * separate charges of a line, and where the print differs from the lines page. Each test runs a
 * table of cases built from header, currency and line figures, without storing any document.
 * Results are turned into text with fixed decimals, so a failed case shows the whole row. Firm
 * settings in ctx.ms also steer the outcome and are set before the calculation.
 */
#include "core/amounts.h"
#include "core/global_settings.h"
#include "finance/document_totals.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

/// The VAT summary of invoices as the model firm prints them: "3" is 21 %, "1" is 6 %, the default code is "3".
class VatSummaryTest : public FirmTest {
protected:
    // With a quantity of 1 the price is also the amount of the line. Only the first of the three
    // levies can be filled.
    static LineFigures line(const QString& code, Decimal price, Decimal levy = 0)
    {
        return {.quantity = 1, .price = price, .vatCode = code, .levies = {levy, 0, 0}};
    }

    /// Each row as "code|goods|base|VAT|rate text|cash discount|postage", then the totals row as
    /// "goods|base|VAT|cash discount|to pay|global discount".
    static QStringList shown(const VatSummary& summary)
    {
        // The order of the rows is kept, because the tests also check in which order the codes
        // open them.
        QStringList rows;
        for (const VatRow& row : summary.rows)
            rows << QStringList{row.code,
                                row.goods.toString(2),
                                row.base.toString(2),
                                row.vat.toString(2),
                                row.rateText.trimmed(),
                                row.cashDiscount.toString(2),
                                row.postage.toString(2)}
                        .join('|');
        const VatTotals& total = summary.total;
        rows << QStringList{total.goods.value().toString(2),   total.base.value().toString(2),
                            total.vat.value().toString(2),     total.cashDiscount.value().toString(2),
                            summary.toPay.value().toString(2), summary.TotKort.value().toString(2)}
                    .join('|');
        return rows;
    }
};

TEST_F(VatSummaryTest, RowsOpenByCodeAndTakeTheDiscountsPostageAndVatOfTheirCode)
{
    struct Case {
        const char* what;
        // Goes into ms_btwber. With 900 of goods and 2 % cash discount, true gives a base of 882
        // and false leaves it at 900; the discount is 18 in both.
        bool cashOffTheBase;
        HeaderFigures header;
        std::vector<LineFigures> lines;
        // One text for each expected VAT row, in order, and the totals row last.
        QStringList rows;
    };
    // In the second case 1000 less 10 % is 900, and less 2 % is 882. VAT on that is 185.22, and
    // the 18 is added back: 882 + 185.22 + 18 = 1085.22. VAT is rounded for each row before it is
    // added up: under fiscal representation two levies of 0.50 give 0.11 each, so the total is
    // 42.22 and not 42.21. Postage comes after the discounts: 90 - 1.80 + 10 = 98.20.
    const Case cases[] = {
        {"a global discount comes off every row, and the VAT off what is left",
         false,
         {.globalDiscount = 10},
         {line("3", 600), line("3", 400)},
         {"3|900.00|900.00|189.00|21.00 %|0.00|0.00", "900.00|900.00|189.00|0.00|1089.00|100.00"}},
        {"the cash discount lowers the base, and is due again unless paid in cash",
         true,
         {.globalDiscount = 10, .cashDiscount = 2},
         {line("3", 1000)},
         {"3|900.00|882.00|185.22|21.00 %|18.00|0.00", "900.00|882.00|185.22|18.00|1085.22|100.00"}},
        {"or leaves the base as it is",
         false,
         {.globalDiscount = 10, .cashDiscount = 2},
         {line("3", 1000)},
         {"3|900.00|900.00|189.00|21.00 %|18.00|0.00", "900.00|900.00|189.00|18.00|1089.00|100.00"}},
        {"a code opens its row with its first amount, in that position",
         false,
         {},
         {line("1", 0), line("3", 100), line("1", 50)},
         {"3|100.00|100.00|21.00|21.00 %|0.00|0.00", "1|50.00|50.00|3.00|6.00 %|0.00|0.00",
          "150.00|150.00|24.00|0.00|174.00|0.00"}},
        {"a \"B\" row opens without an amount, and earns no cash discount",
         true,
         {.cashDiscount = 2},
         {line("B", 0), line("3", 100)},
         {"B|0.00|0.00|0.00|0.00 %|0.00|0.00", "3|100.00|98.00|20.58|21.00 %|2.00|0.00",
          "100.00|98.00|20.58|2.00|120.58|0.00"}},
        {"under fiscal representation each amount of another code opens a \"B\" row at the fiscal rate",
         true,
         {.fiscalRepresentation = true, .fiscalRate = 21, .cashDiscount = 2},
         {line("B", 100, 0.50_d), line("B", 100, 0.50_d)},
         {"B|200.00|200.00|42.00|21.00 %|0.00|0.00", "B|0.50|0.50|0.11|21.00 %|0.00|0.00",
          "B|0.50|0.50|0.11|21.00 %|0.00|0.00", "201.00|201.00|42.22|0.00|243.22|0.00"}},
        {"a blank code and a letter code carry no VAT",
         false,
         {},
         {line("", 100), line("E", 100)},
         {"|100.00|100.00|0.00||0.00|0.00", "E|100.00|100.00|0.00|IC Levering|0.00|0.00",
          "200.00|200.00|0.00|0.00|200.00|0.00"}},
        {"postage raises the base of its code's row, not its goods, and gets no discount",
         true,
         {.globalDiscount = 10, .cashDiscount = 2, .chargesTransport = true, .storedPostage = 10},
         {line("3", 100)},
         {"3|90.00|98.20|20.62|21.00 %|1.80|10.00", "90.00|98.20|20.62|1.80|120.62|10.00"}},
        {"postage of a code without a row opens one of its own",
         false,
         {.customerKind = "U", .chargesTransport = true, .storedPostage = 10},
         {line("3", 100)},
         {"3|100.00|100.00|21.00|21.00 %|0.00|0.00", "E|10.00|10.00|0.00|IC Levering|0.00|10.00",
          "110.00|110.00|21.00|0.00|131.00|0.00"}},
    };
    for (const Case& c : cases) {
        // Must come before documentTotals, and is set for every case so that none inherits the
        // choice of the one before.
        ctx.ms.ms_btwber = c.cashOffTheBase;
        const SalesFigures figures{.header = c.header, .lines = c.lines};
        EXPECT_EQ(shown(documentTotals(ctx, figures).tFakBTW), c.rows) << c.what;
    }
}

TEST_F(VatSummaryTest, ALineCarriesItsLeviesAndItsProgrammingUnderCodesOfTheirOwn)
{
    // Describes one line and the charges it must fall apart into, each written as "kind|VAT
    // code|quantity|price|total".
    struct Case {
        const char* what;
        HeaderFigures header;
        LineFigures line;
        QStringList charges;
    };
    // The line has VAT code "1" while its levies and programming are expected under "3", so a
    // charge that merely copied the line's code would show up.
    const auto levied = [](Decimal quantity, std::array<Decimal, 3> levies, Decimal units = 0) {
        return LineFigures{.quantity = quantity,
                           .price = 10,
                           .vatCode = "1",
                           .levies = levies,
                           .programmingUnits = units,
                           .programmingTariff = 12.50_d};
    };
    // 5 x 0.1234 = 0.617 is charged as 0.62, though the price keeps its four decimals. Programming
    // multiplies the units by the quantity: 3 x 2 = 6 at 12.50 is 75. With quantity 0 the charge
    // still shows 0, but its total is that of one piece. A zero levy gives no charge, so the third
    // follows the first directly. With VAT status "N" the levy takes that code and programming
    // takes "B", while the line keeps "1".
    const Case cases[] = {
        {"a levy per unit, in cents", {}, levied(5, {0.1234_d, 0, 0}), {"L|1|5|10|50.00", "V|3|5|0.1234|0.62"}},
        {"the first and third levy, in their order",
         {},
         levied(2, {0.50_d, 0, 0.30_d}),
         {"L|1|2|10|20.00", "V|3|2|0.5|1.00", "V|3|2|0.3|0.60"}},
        {"programming: units by quantity at the tariff", {}, levied(3, {}, 2), {"L|1|3|10|30.00", "P|3|6|12.5|75.00"}},
        {"abroad the levies take the VAT status and programming is a service",
         {.vatStatus = "N"},
         levied(3, {0.50_d, 0, 0}, 2),
         {"L|1|3|10|30.00", "V|N|3|0.5|1.50", "P|B|6|12.5|75.00"}},
        {"a quantity of 0 is charged once, and carries no levies",
         {},
         levied(0, {0.50_d, 0, 0}, 2),
         {"L|1|0|10|10.00", "P|3|0|12.5|12.50"}},
        {"a document without programming", {.noProgramming = true}, levied(3, {}, 2), {"L|1|3|10|30.00"}},
    };
    for (const Case& c : cases) {
        const SalesFigures figures{.header = c.header, .lines = {c.line}};
        const DocumentTotals totals = documentTotals(ctx, figures);
        QStringList charges;
        // Each case has a single line, so its charges are all in the first entry: the line itself,
        // then levies, then programming.
        for (const Charge& charge : totals.lines.front()) {
            const char* kind = charge.kind == Charge::Kind::Line ? "L" : charge.kind == Charge::Kind::Levy ? "V" : "P";
            charges << QStringList{kind, charge.vatCode, charge.quantity.toString(), charge.price.toString(),
                                   charge.total.toString(2)}
                           .join('|');
        }
        EXPECT_EQ(charges, c.charges) << c.what;
    }
}

// Keeps the two calculations side by side, so that making them equal by accident fails a test.
TEST_F(VatSummaryTest, TheLinesPageAddsUpPlainLineAmountsWhereThePrintChargesOtherwise)
{
    struct Case {
        const char* what;
        HeaderFigures header;
        CurrencyFigures currency;
        Decimal quantity;
        Decimal price;
        Decimal discount;
        const char* onThePage;
        const char* printed;
    };
    // Fixes the decimals setting for the whole test, so the expected amounts don't depend on the
    // model firm's own value.
    ctx.ms.ms_prtdec = 2;
    // In the second case 3.333 less 10 % is 2.9997, rounded to 3.00, and times 3 that is 9.00. The
    // reduction of 10 % brings only the printed 30.00 down to 27.00. In a currency without cents
    // the print rounds 3.75 to 4.00.
    const Case cases[] = {
        {"both take the discount off the price", {}, {}, 3, 10, 10, "27.00", "27.00"},
        {"the net price is rounded before it is multiplied", {}, {}, 3, 3.333_d, 10, "9.00", "9.00"},
        {"a quantity of 0 adds nothing, where the print charges it once", {}, {}, 0, 10, 0, "0.00", "10.00"},
        {"the document's reduction is left to the print", {.reduction = 10}, {}, 3, 10, 0, "30.00", "27.00"},
        {"the page keeps cents in a currency without them", {}, {.MntRND = 0}, 3, 1.25_d, 0, "3.75", "4.00"},
    };
    for (const Case& c : cases) {
        const SalesFigures figures{.header = c.header,
                                   .currency = c.currency,
                                   .lines = {{.quantity = c.quantity, .price = c.price, .discount = c.discount}}};
        // This call receives neither the header nor the currency figures of the case, which is why
        // a reduction or a rounding to whole units can only show in the print.
        EXPECT_EQ(pageAmounts::lineAmount(ctx, c.quantity, c.price, c.discount, "").toString(2), c.onThePage) << c.what;
        // The first charge of the only line is the line itself, before any levy or programming.
        EXPECT_EQ(documentTotals(ctx, figures).lines.front().front().total.toString(2), c.printed) << c.what;
    }

    // 3 x 2.005 = 6.015, rounded to 6.02.
    EXPECT_EQ(pageAmounts::lineCost(ctx, 3, 2.005_d, ""), 6.02_d);
    // 0 is charged as one unit here, just as the print does with a quantity of 0.
    EXPECT_EQ(pageAmounts::programming(0, 12.50_d), 12.50_d);
    EXPECT_EQ(pageAmounts::programming(4, 12.50_d), 50);
    // The margin is a percentage of the second amount: (120 - 100) / 100 is 20 %, and (2 - 3) / 3
    // is -33.33 %. A second amount of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(marginPercent(120, 100), 20);
    EXPECT_EQ(marginPercent(100, 0), 0);
    EXPECT_EQ(marginPercent(2, 3), -33.33_d);
}

} // namespace
} // namespace orbelin::test
