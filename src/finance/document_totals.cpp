/*
 * Turns the lines of a sales document into priced rows and adds these up to a total, a VAT summary
 * with postage and, on request, the same figures in a second currency. documentTotals first
 * collects the rows of each line in totals.lines; summarise and addSecondCurrency then read those
 * rows, so they can run only after the collecting is done. Amounts are rounded per row before they
 * are added, which keeps the sums equal to the printed rows. The functions in pageAmounts form a
 * separate path with their own rounding and do not use the rows.
 */
#include "finance/document_totals.h"

#include "core/amounts.h"
#include "core/global_settings.h"

namespace orbelin {

namespace {

constexpr int cents = 2;
constexpr int programmingQuantityDecimals = 2;
// The decimals kept in the intermediate steps of a conversion, before the price is rounded to its
// own setting.
constexpr int conversionDecimals = 4;

bool goesAbroad(const QString& vatStatus)
{
    return vatStatus == "E" || vatStatus == "N";
}

Decimal chargedQuantity(const SalesFigures& document, const Decimal& quantity)
{
    return document.rules.zeroCountsAsOne ? ZeroIsOne(quantity) : quantity;
}

/// The unit divides last, so that a price per 3 or per 12 loses nothing before the total is rounded.
Decimal totalAt(const Context& ctx, const Decimal& quantity, const Decimal& price, const QString& unit, int decimals)
{
    // With 7 pieces at 10.00 per 3, this takes 70 / 3 = 23.33; dividing and rounding first would
    // give 7 x 3.33 = 23.31.
    return PrEH(ctx, quantity * price, unit).rounded(decimals);
}

Charge programmingCharge(const SalesFigures& document, const Decimal& units, const Decimal& tariff, const QString& code)
{
    Charge charge{.kind = Charge::Kind::Programming, .vatCode = code, .price = tariff};
    // The rounded quantity is the one that is printed and also the one that is charged, so the row
    // can be recalculated from what it shows.
    charge.quantity = units.rounded(programmingQuantityDecimals);
    charge.total = (chargedQuantity(document, charge.quantity) * tariff).rounded(document.currency.MntRND);
    return charge;
}

Charge lineCharge(const Context& ctx, const SalesFigures& document, const LineFigures& line)
{
    // A line that is itself programming knows no discount, reduction or sales unit. It borrows the
    // programming calculation and takes back the kind Line, because addSecondCurrency tells the
    // document's own lines from their extras by that kind.
    if (line.isProgramming) {
        Charge charge = programmingCharge(document, line.quantity, line.price, line.vatCode);
        charge.kind = Charge::Kind::Line;
        charge.gross = charge.price;
        return charge;
    }

    // Both limits apply, so the smaller number of decimals decides: 1.23456 with 4 and 2 becomes
    // 1.2346 and then 1.23.
    const auto shown = [&](const Decimal& price) {
        return price.rounded(document.currency.priceDecimals).rounded(document.rules.mostPriceDecimals);
    };
    Charge charge{.vatCode = line.vatCode, .quantity = line.quantity};
    // The document's reduction works on what the line discount leaves, and rounding waits until
    // both are off: 100 less 10% is 90, less 5% is 85.50.
    charge.price = shown(MinPercent(MinPercent(line.price, line.discount), document.header.reduction));
    charge.gross = line.discount.isZero() ? charge.price : shown(MinPercent(line.price, document.header.reduction));
    // A line with nothing delivered and something on back order costs 0 now, even where the rules
    // charge a quantity 0 as one. A quantity 0 without back order still follows that rule.
    const bool whollyOnBackOrder = line.quantity.isZero() && !line.backOrder.isZero();
    const Decimal quantity = whollyOnBackOrder ? 0 : chargedQuantity(document, line.quantity);
    charge.total = totalAt(ctx, quantity, charge.price, line.unit, document.currency.MntRND);
    return charge;
}

/// Adds the levies of a line, which know no discount and no sales unit.
void bijdragen(const Context& ctx, const SalesFigures& document, const LineFigures& line, std::vector<Charge>& charges)
{
    // Without this rule a line with quantity 0 bears no levies; with it, ZeroIsOne below charges
    // them once while the row keeps showing 0.
    if (line.quantity.isZero() && !document.rules.leviesWithoutQuantity)
        return;

    const QString& vatStatus = document.header.vatStatus;
    const int decimals = document.rules.leviesInCents ? cents : document.currency.MntRND;
    // Levies of 0 are skipped but the others keep their own index, so `levy` still tells which one
    // a row stands for.
    for (int levy = 0; levy < std::ssize(line.levies); ++levy) {
        const Decimal& perUnit = line.levies[levy];
        if (perUnit.isZero())
            continue;
        charges.push_back({
            .kind = Charge::Kind::Levy,
            .levy = levy,
            .vatCode = goesAbroad(vatStatus) ? vatStatus : ctx.ms.ms_btw,
            .quantity = line.quantity,
            .price = perUnit,
            .total = (ZeroIsOne(line.quantity) * perUnit).rounded(decimals),
        });
    }
}

// The order of the rows matters: the line comes first, then its levies, then its programming. The
// programming units are per piece, so 3 units on a quantity of 10 make 30.
std::vector<Charge> chargesOf(const Context& ctx, const SalesFigures& document, const LineFigures& line)
{
    std::vector<Charge> charges{lineCharge(ctx, document, line)};
    bijdragen(ctx, document, line, charges);
    if (!line.programmingUnits.isZero() && !document.header.noProgramming) {
        charges.push_back(programmingCharge(document, line.programmingUnits * line.quantity, line.programmingTariff,
                                            programmingVatCode(ctx, document.header.vatStatus)));
    }
    return charges;
}

Decimal postageOf(const SalesFigures& document, const Decimal& vatBase)
{
    using enum TotalsRules::Postage;
    const HeaderFigures& header = document.header;
    const TotalsRules& rules = document.rules;
    if (rules.postage == None || !header.chargesTransport || (rules.postageNeedsLines && document.lines.empty()))
        return 0;
    // Under Stored the header's amount holds even when it is 0. Under StoredOrTariff a 0 means
    // that nothing was stored, and the tariff decides.
    if (rules.postage == Stored || (rules.postage == StoredOrTariff && !header.storedPostage.isZero()))
        return header.storedPostage;

    const std::optional<PostageTariff>& tariff = document.postageTariff;
    if (!tariff)
        return 0;
    // The order's total, when there is one, goes before the VAT base of this document. An amount
    // equal to the threshold already takes the second rate: with 250 as threshold, 249.99 pays
    // `below` and 250 pays `fromThreshold`.
    const Decimal& amount = header.orderTotal.isZero() ? vatBase : header.orderTotal;
    return amount < tariff->threshold ? tariff->below : tariff->fromThreshold;
}

// Under ByCustomerKind, kinds other than U and N drop through to the default code ms_btw, as do
// the rules not tested here.
QString postageVatCode(const Context& ctx, const SalesFigures& document)
{
    using enum TotalsRules::PostageVat;
    const HeaderFigures& header = document.header;
    if (document.rules.postageVat == VatStatus)
        return header.vatStatus;
    if (document.rules.postageVat == ByCustomerKind && header.customerKind == "U")
        return "E";
    if (document.rules.postageVat == ByCustomerKind && header.customerKind == "N")
        return "N";
    return ctx.ms.ms_btw;
}

void summarise(const Context& ctx, const SalesFigures& document, DocumentTotals& totals)
{
    VatSummaryBuilder builder(ctx, document, document.currency.MntRND, document.currency.abbreviation);
    for (const std::vector<Charge>& charges : totals.lines) {
        for (const Charge& charge : charges)
            builder.btw_verwerking(charge.total, charge.vatCode, document.header.fiscalRepresentation);
    }
    // The tariff may depend on the VAT base, which is read from the closed summary of the rows.
    // Postage is therefore worked out after closing, added next, and the summary is stored last so
    // that it includes the postage.
    builder.close();

    totals.Port = Amount(postageOf(document, builder.summary().total.base.value()), document.currency.abbreviation);
    totals.PortBtw = postageVatCode(ctx, document);
    builder.addPostage(totals.Port.value(), totals.PortBtw);
    totals.tFakBTW = builder.summary();
}

/// The unit price is converted, through the euro; the total follows from it.
Charge::InSecondCurrency inSecondCurrency(const Context& ctx, const SecondCurrency& rates, const Charge& charge,
                                          const QString& unit)
{
    // A price of 100 at 2 per euro is 50 euros; at 1.5 of the second currency per euro that makes
    // 75.
    const Decimal euros = (charge.price / rates.documentPerEuro).rounded(conversionDecimals);
    const Decimal price = (euros * rates.secondPerEuro).rounded(conversionDecimals).rounded(ctx.ms.ms_prtdec2);
    return {price, totalAt(ctx, ZeroIsOne(charge.quantity), price, unit, ctx.ms.ms_prtdechoofd2)};
}

void addSecondCurrency(const Context& ctx, const SalesFigures& document, DocumentTotals& totals)
{
    // The caller must have checked that a second currency is present; it is dereferenced without a
    // test here.
    const QString& currency = document.secondCurrency->abbreviation;
    VatSummaryBuilder builder(ctx, document, ctx.ms.ms_prtdechoofd2, currency);
    totals.linesTotal2 = Amount(currency);
    for (size_t index = 0; index < totals.lines.size(); ++index) {
        for (Charge& charge : totals.lines[index]) {
            if (charge.price.isZero())
                continue;
            const bool isLine = charge.kind == Charge::Kind::Line;
            // `index` pairs a group of rows with its document line, which holds because
            // documentTotals adds one group per line in the same order. Levies and programming are
            // priced per piece, hence no unit.
            const QString unit = isLine ? document.lines[index].unit : QString();
            charge.second = inSecondCurrency(ctx, *document.secondCurrency, charge, unit);
            totals.linesTotal2 += Amount(charge.second->total, currency);
            builder.btw_verwerking(charge.second->total, charge.vatCode,
                                   isLine && document.header.fiscalRepresentation);
        }
    }
    builder.close();
    totals.tFakBTW2 = builder.summary();
}

} // namespace

DocumentTotals documentTotals(const Context& ctx, const SalesFigures& document)
{
    const QString& currency = document.currency.abbreviation;
    DocumentTotals totals{.linesTotal = Amount(currency), .Port = Amount(currency)};
    for (const LineFigures& line : document.lines) {
        // emplace_back returns the group just stored, so the loop adds up the very rows that are
        // kept.
        for (const Charge& charge : totals.lines.emplace_back(chargesOf(ctx, document, line)))
            totals.linesTotal += Amount(charge.total, currency);
    }
    if (document.rules.vatSummary)
        summarise(ctx, document, totals);
    // The rule alone is not enough: without rates on the document, tFakBTW2 stays empty.
    if (document.rules.secondCurrency && document.secondCurrency)
        addSecondCurrency(ctx, document, totals);
    return totals;
}

QString programmingVatCode(const Context& ctx, const QString& vatStatus)
{
    // Programming abroad gets a code of its own, whereas bijdragen gives levies the VAT status
    // itself.
    return goesAbroad(vatStatus) ? "B" : ctx.ms.ms_btw;
}

namespace pageAmounts {

Decimal lineAmount(const Context& ctx, const Decimal& quantity, const Decimal& price, const Decimal& discount,
                   const QString& unit)
{
    // Rounding the net price first changes the result: 9.99 less 15% is 8.4915, with ms_prtdec at
    // 2 it is 8.49, and 10 pieces come to 84.90 instead of 84.915 before rounding.
    const Decimal net = MinPercent(price, discount).rounded(ctx.ms.ms_prtdec);
    return (quantity * PrEH(ctx, net, unit)).rounded(cents);
}

Decimal lineCost(const Context& ctx, const Decimal& quantity, const Decimal& averageCost, const QString& unit)
{
    // The average cost enters unrounded; the result alone is rounded to cents.
    return (quantity * PrEH(ctx, averageCost, unit)).rounded(cents);
}

Decimal programming(const Decimal& units, const Decimal& tariff)
{
    return (ZeroIsOne(units) * tariff).rounded(cents);
}

} // namespace pageAmounts

} // namespace orbelin
