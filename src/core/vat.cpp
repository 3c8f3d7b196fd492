/*
 * Works out VAT rates, net amounts and the figures of a document's VAT summary. The rates come
 * from the captions of the code list in the context, through vatRate. DocumentTot picks the rows
 * of one document and feeds either one or all of them to SummaryFigures, which derives the net and
 * gross figures from its sums.
 */
#include "core/vat.h"

#include "core/global_settings.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "schema/btwcodes.h"

namespace orbelin {

namespace {

struct SummaryFigures {
    Decimal base;
    Decimal discount;
    Decimal vat;

    void add(const Context& ctx, const VatSummaryRow& row)
    {
        base += row.base;
        discount += row.discount;
        // VAT is rounded per row, so a total equals the sum of the printed rows. Two rows of 102
        // at 21% give 21 each and 42 together, where 21% of 204 would round to 43.
        vat += ((row.base - row.discount) * vatRate(ctx, row.code) / 100).rounded();
    }

    /// Base, discount, net, VAT and gross, counted from 0.
    Decimal figure(int index) const
    {
        // There is no range check here: the caller must keep the index from 0 to 4.
        return std::array{base, discount, base - discount, vat, base - discount + vat}[index];
    }
};

} // namespace

Decimal vatRate(const Context& ctx, const QString& code)
{
    return xVAL(ctx.ms.tbtw.captionOf(code));
}

Decimal ExclBTW(const Context& ctx, const Decimal& amount, const QString& code)
{
    if (code.trimmed().isEmpty())
        return amount;
    // vatRate gives 0 both for an unknown code and for a code without VAT, so the list itself has
    // to be asked.
    if (!ctx.ms.tbtw.find(code))
        return 0;
    // At 21%, 121 becomes 12100 / 121 = 100.
    return (amount * 100 / (100 + vatRate(ctx, code))).rounded(2);
}

QString Conversie_Btw_code(const Context& ctx, const QString& code)
{
    static const QHash<QString, QString> accountingCodes = {
        {"1", "6"},   {"2", "12"}, {"3", "21"}, {"M", "M"}, {"E", "ICL"}, {"B", "ICD"}, {"T", "ICT"},
        {"C", "ICM"}, {"N", "E"},  {"Z", "0"},  {"G", "G"}, {"V", "0"},   {"L", "L"},
    };
    const QString letter = code.left(1);
    if (letter >= "4" && letter <= "9")
        return vatRate(ctx, letter).toString();
    // A letter that is not in the list, or an empty code, gives an empty text.
    return accountingCodes.value(letter);
}

QString KiesBtw(Context& ctx, const QString& language, const QString& code)
{
    using namespace btwcodes;
    const db::Row texts = ctx.db.findOrBlank(tag::code, {code});
    // No Spanish or Italian text is passed, so those languages get the Dutch one.
    return Kt(language, texts[btw_omsn], texts[btw_omsf], texts[btw_omse], texts[btw_omsd]);
}

Value DocumentTot(const Context& ctx, std::span<const VatSummaryRow> tfakbtw, const QString& document, int function,
                  int row)
{
    std::vector<VatSummaryRow> rows;
    std::ranges::copy_if(tfakbtw, std::back_inserter(rows),
                         [&](const auto& each) { return each.document == document; });

    SummaryFigures figures;
    if (function >= 11 && function <= 15) {
        for (const VatSummaryRow& each : rows)
            figures.add(ctx, each);
        return figures.figure(function - 11);
    }

    // Rows count from 1 within the document, and a lower number is taken as 1. A row past the last
    // gives 0.
    const size_t index = std::max(row, 1) - 1;
    if (function < 1 || function > 5 || index >= rows.size())
        return 0;
    const VatSummaryRow& chosen = rows[index];
    // A code without a percentage shows as the code itself.
    if (function == 1)
        return vatRate(ctx, chosen.code) > 0 ? ctx.ms.tbtw.captionOf(chosen.code) : chosen.code;
    figures.add(ctx, chosen);
    // Functions 2 to 5 become 0 to 3, so one row has no gross figure.
    return figures.figure(function - 2);
}

} // namespace orbelin
