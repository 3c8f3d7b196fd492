#include "core/sysvar.h"
#include "printing/listed_amounts.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/mntpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class ListedAmounts : public EmptyFirmTest {
protected:
    const printing::ListedLineFields fields{.quantity = f_dfpx::df_aant,
                                            .price = f_dfpx::df_vkp,
                                            .discount = f_dfpx::df_kort,
                                            .currency = mntpx::mt_munt,
                                            .rate = f_hfpx::hf_omr,
                                            .kind = f_hfpx::hf_doc};

    /// Lines as a list of open invoices reads them: kind, quantity, price, discount, currency, rate.
    static report::Rows lines(const std::vector<report::Values>& rows)
    {
        return report::Rows(
            {f_hfpx::hf_doc, f_dfpx::df_aant, f_dfpx::df_vkp, f_dfpx::df_kort, mntpx::mt_munt, f_hfpx::hf_omr}, rows);
    }

    /// The list's total of the amounts in the standard currency, added up as amounts, and each line's own amount.
    std::pair<Amount, std::vector<Decimal>> listed(const report::Rows& rows) const
    {
        const report::Rows priced = printing::withListedAmounts(ctx, rows, fields);
        const size_t own = priced.columns().size() - 2;
        Amount total(ctx.sysvar.eurodos ? "EUR" : "BEF");
        std::vector<Decimal> owns;
        report::Values values;
        for (const report::Rows::Reader next = priced.read(); next(values);) {
            owns.push_back(values[own].number());
            total += Amount(values[own + 1].number(), total.currency());
        }
        return {total, owns};
    }
};

TEST_F(ListedAmounts, ALineIsWorthItsPriceLessDiscountAndCountsInTheStandardCurrencyAtItsDocumentsRate)
{
    const report::Rows rows = lines({
        {"F", 4, 25, 0, "USD", 1.25_d},   // 100 dollars at 1.25 for a euro: 80
        {"F", 3, 10.005_d, 10, "EUR", 1}, // 27.0135, to cents 27.01
        {"K", 1, 20, 0, "EUR", 1},        // a credit note counts against
        {"F", 2, 50, 0, "GBP", 0},        // no rate: taken as it stands
        {"F", 0, 0, 0, "", 0},            // a document without lines
    });
    ctx.sysvar.eurodos = true;
    const auto [total, owns] = listed(rows);
    EXPECT_EQ(owns, (std::vector<Decimal>{100, 27.01_d, -20, 100, 0}));
    EXPECT_EQ(total, Amount(80 + 27.01_d - 20 + 100, "EUR"));

    // A dossier in francs states francs for one unit of the document's currency: the rate multiplies.
    ctx.sysvar.eurodos = false;
    const auto [francs, same] = listed(lines({{"F", 4, 25, 0, "USD", 35}, {"F", 1, 40, 0, "BEF", 1}}));
    EXPECT_EQ(francs, Amount(3540, "BEF"));
    EXPECT_EQ(same, (std::vector<Decimal>{100, 40}));
}

TEST_F(ListedAmounts, ALineOfTheDocumentsOwnCurrencyIsNotAddedToTheListsTotalUnconverted)
{
    // What a list must not do: add a line's own amount to a total of another currency.
    const printing::ListedAmount dollars = printing::listedLineAmount(ctx, 4, 25, 0, false, "USD", 1.25_d);
    Amount total("EUR");
    EXPECT_THROW(total += dollars.own, CurrencyMismatch);
    total += dollars.standard;
    EXPECT_EQ(total, Amount(80, "EUR"));
}

} // namespace
} // namespace orbelin::test
