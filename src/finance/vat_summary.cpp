/*
 * Gathers amounts as goods in rows by VAT code and works out the discounts, the VAT and the amount
 * to pay. close() takes the discounts off each row and calculates its VAT; addPostage() then
 * raises the base of one row and calculates the VAT again. Both end in addUp(), which rebuilds the
 * totals from the rows. close() must run once, after the last amount and before the postage: a
 * second run would take the discounts off again.
 */
#include "finance/vat_summary.h"

#include "core/global_settings.h"
#include "platform/values/number_text.h"

namespace orbelin {

namespace {

Decimal percentOf(const Decimal& amount, const Decimal& percentage, int decimals)
{
    return (amount * percentage * 0.01_d).rounded(decimals);
}

} // namespace

Decimal globalDiscountOn(const HeaderFigures& header, const Decimal& amount, int decimals)
{
    return header.globalDiscount > 0 ? percentOf(amount, header.globalDiscount, decimals) : 0;
}

Decimal cashDiscountOn(const HeaderFigures& header, const QString& code, const Decimal& amount, int decimals)
{
    return code == "B" || header.fiscalRepresentation ? 0 : percentOf(amount, header.cashDiscount, decimals);
}

VatSummaryBuilder::VatSummaryBuilder(const Context& ctx, const SalesFigures& document, int decimals,
                                     const QString& currency)
    : m_ms(ctx.ms), m_document(document), m_decimals(decimals), m_currency(currency)
{
    m_summary.TotKort = Amount(currency);
    addUp();
}

void VatSummaryBuilder::btw_verwerking(const Decimal& amount, const QString& code, bool fiscal)
{
    // The search is for the code as given, not for "B": two fiscal amounts under a code "2" that
    // has no row open two "B" rows. An amount that opens no row at all is 0, so leaving it out
    // loses nothing.
    if (VatRow* row = rowOf(code))
        row->goods += amount;
    else if (fiscal || code == "B")
        openRow("B", fixedNumber(m_document.header.fiscalRate, 5, 2) + " %").goods = amount;
    else if (opensRow(amount, code))
        openRow(code, m_ms.tbtw.captionOf(code)).goods = amount;
}

void VatSummaryBuilder::close()
{
    for (VatRow& row : m_summary.rows)
        closeRow(row);
    addUp();
}

void VatSummaryBuilder::addPostage(const Decimal& postage, const QString& code)
{
    if (postage.isZero())
        return;

    VatRow* carrier = rowOf(code);
    if (!carrier) {
        carrier = &openRow(code, m_ms.tbtw.captionOf(code));
        carrier->goods = postage;
    }
    carrier->base += postage;
    carrier->postage = postage;

    // The postage has raised a base, so the VAT from close() no longer fits it.
    for (VatRow& row : m_summary.rows)
        row.vat = vatOnBase(row);
    addUp();
}

VatRow* VatSummaryBuilder::rowOf(const QString& code)
{
    const auto found = std::ranges::find(m_summary.rows, code, &VatRow::code);
    return found == m_summary.rows.end() ? nullptr : &*found;
}

VatRow& VatSummaryBuilder::openRow(const QString& code, const QString& rateText)
{
    // The reference holds only until the next row is opened, as the vector may then move its rows.
    VatRow& row = m_summary.rows.emplace_back();
    row.code = code;
    row.rateText = rateText;
    row.rate = xVAL(rateText);
    return row;
}

bool VatSummaryBuilder::opensRow(const Decimal& amount, const QString& code) const
{
    using enum TotalsRules::OpensRow;
    const TotalsRules::OpensRow rule = m_document.rules.opensRow;
    return !amount.isZero() || rule == Always || (rule == WithCodeOrAmount && !code.isEmpty());
}

bool VatSummaryBuilder::pricesIncludeVat() const
{
    return m_document.rules.pricesMayIncludeVat && m_ms.ms_fakinc;
}

// Example for prices without VAT, under `ms_btwber`, with 10 % global discount, 2 % cash discount
// and 21 % VAT: goods of 200 become 180, the cash discount is 3.60, the base 176.40 and the VAT
// 37.04.
void VatSummaryBuilder::closeRow(VatRow& row)
{
    const bool spared = !m_document.rules.discountsEmpties && row.code == "L";
    const Decimal globalDiscount = spared ? Decimal() : globalDiscountOn(m_document.header, row.goods, m_decimals);
    m_summary.TotKort += Amount(globalDiscount, m_currency);
    row.goods -= globalDiscount;
    row.cashDiscount = cashDiscountOn(m_document.header, row.code, row.goods, m_decimals);
    row.base = m_ms.ms_btwber ? row.goods - row.cashDiscount : row.goods;

    if (pricesIncludeVat()) {
        row.base = (row.base * 100 / (100 + row.rate)).rounded(m_decimals);
        // By subtraction, so that rounding cannot part base and VAT from the goods: without a cash
        // discount, 121 at 21 % gives 100 and 21.
        row.vat = row.goods - row.base;
    } else {
        row.vat = vatOnBase(row);
    }
}

Decimal VatSummaryBuilder::vatOnBase(const VatRow& row) const
{
    return percentOf(row.base, row.rate, m_decimals);
}

void VatSummaryBuilder::addUp()
{
    const Amount zero(m_currency);
    VatTotals total{zero, zero, zero, zero};
    for (const VatRow& row : m_summary.rows) {
        total.goods += Amount(row.goods, m_currency);
        total.base += Amount(row.base, m_currency);
        total.vat += Amount(row.vat, m_currency);
        total.cashDiscount += Amount(row.cashDiscount, m_currency);
    }
    m_summary.total = total;
    m_summary.toPay = total.base + total.vat;
    // In the example of closeRow() this gives 176.40 + 37.04 + 3.60 = 217.04. Where close() took
    // the VAT out of the prices, it already made base and VAT add up to the goods.
    if (m_ms.ms_btwber && !pricesIncludeVat())
        m_summary.toPay += total.cashDiscount;
}

} // namespace orbelin
