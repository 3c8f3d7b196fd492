/*
 * Checks turnover, open balance, prices on delivery notes and hourly costs against rows that the
 * tests insert themselves. Journal lines go in through one helper for a fixed customer, and the
 * figures are then read back through the shared ctx. The last test asks for them by name from an
 * expression instead of calling them.
 */
#include "parties/party_facts.h"

#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/keyed_rows.h"
#include "parties/party_figures.h"
#include "platform/expr/expression.h"
#include "schema/cheque.h"
#include "schema/f_fhhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_uspx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/pepx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class PartyFactsTest : public FirmTest {
protected:
    /// Books an amount on the customer's account, in the sales journal.
    void book(int bookYear, const QString& kind, Decimal amount, QDate date, bool settled = false)
    {
        using namespace hipx;
        db::Row line = rowWithKey(tag::hi_i3, {bookYear, "K", customer});
        line.set(hi_typ, "V").set(hi_dok, kind).set(hi_dat, date).set(hi_vvd, date).set(hi_aaz, settled ? "1" : "");
        ctx.db.insert(line.set(hi_bbf, amount).set(hi_zcf, amount));
    }

    const QString customer = "000042";
};

} // namespace

TEST_F(PartyFactsTest, TurnoverConvertsOnlyYearsKnownToBeInFrancs)
{
    // Only 2001 has a row saying that it is not in euro, so its 4034 francs, at 40.3399 to the
    // euro, become 100. The date and not the book year decides what counts for 2002: 100 + 50 - 20
    // = 130.
    ctx.db.insert(rowWithKey(pepx::tag::code, {2001, 1}).set(pepx::pe_euro, false));
    book(2001, "F", 4034, {2002, 1, 1});
    book(2002, "F", 50, {2002, 6, 1});
    book(2002, "K", -20, {2002, 12, 31});
    book(2003, "F", 999, {2003, 1, 1});
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2002), 130);
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2002, "K"), -20);
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2010), 0);

    using namespace f_fhhpx;
    // Here the K amount is stored positive and subtracted, 100 - 30.5, whereas the K line in the
    // journal above is already negative.
    db::Row document = rowWithKey(tag::klant, {customer, QDate(2002, 5, 1)}).set(fhh_afdeling, "F");
    ctx.db.insert(document.duplicate().set(fhh_doc, "F").set(fhh_totex, 100));
    ctx.db.insert(document.duplicate().set(fhh_doc, "K").set(fhh_totex, 30.5_d));
    EXPECT_EQ(Omzet_Per_Klant_velmor(ctx, customer, 2002), 69.5_d);
}

TEST_F(PartyFactsTest, OpenBalanceCountsGraceAndCheques)
{
    ctx.ms.ms_lbj = "2026";
    book(2026, "F", 1100, {2026, 6, 5});
    book(2026, "K", -100, {2026, 7, 1});
    book(2026, "F", 777, {2026, 1, 5}, true);
    // The clock stands at 15 June 2026. 5 June plus 10 days is that day itself and not yet
    // overdue, which leaves the -100; with 9 days the 1100 is late.
    EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer, {.daysOfGrace = 10}).overdueAmount, -100);
    EXPECT_TRUE(Openstaand_Bedrag(ctx, "K", customer, {.daysOfGrace = 9}).overdue);

    // The cheques add up over the rounds: 1000 - 959 leaves 41, and 1 more leaves 40, which is
    // reported as nothing open.
    for (const auto& [received, open] : {std::pair{959, 41}, {1, 0}}) {
        ctx.db.insert(rowWithKey(cheque::tag::klant, {customer}).set(cheque::ch_bedrag, received));
        EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer).amount, open);
    }
    EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer, {.withoutCheques = true}).amount, 1000);
}

TEST_F(PartyFactsTest, DeliveryNotePricesAndHourlyCosts)
{
    ctx.db.insert(rowWithKey(klpx::tag::code, {customer}).set(klpx::kl_vznpr, "G"));
    ctx.sysvar.levbon_copie2_prijzen = true;
    EXPECT_FALSE(Levbon_Print_Prijzen(ctx, customer, 1));
    EXPECT_TRUE(Levbon_Print_Prijzen(ctx, customer, 2));

    ctx.db.insert(rowWithKey(f_pnpx::tag::code, {"JAN"}).set(f_pnpx::pn_kwalif, "3"));
    ctx.db.insert(rowWithKey(f_uspx::tag::code, {"NACHT"}).set(f_uspx::us_kp, 40).set(f_uspx::us_kp3, 55));
    // The 3 in pn_kwalif picks us_kp3 over us_kp. The shortened code JA finds nobody and gives 0.
    EXPECT_EQ(PNKp(ctx, "JAN", "NACHT"), 55);
    EXPECT_EQ(PNKp(ctx, "JA", "NACHT"), 0);
}

TEST_F(PartyFactsTest, LayoutsAskThroughTheFunctionsThatThePartiesAdd)
{
    ctx.db.insert(rowWithKey(klpx::tag::code, {customer}).set(klpx::kl_vznpr, "G"));
    book(2026, "F", 250, {2026, 3, 1});
    const auto evaluate = [this](const QString& text) {
        return expr::Expression(text, libraryFunctions(ctx)).evaluate(ContextScope(ctx));
    };
    EXPECT_THROW(evaluate("Omzet_Per_Klant('000042', 2026)"), expr::Error) << "the core alone knows no customers";

    // evaluate fetches the library functions at each call, so the same text works once these are
    // added.
    addLibraryFunctions(ctx, addPartyFunctions);
    EXPECT_EQ(evaluate("Omzet_Per_Klant('000042', 2026)"), 250);
    EXPECT_EQ(evaluate("Levbon_Print_Prijzen('000042')"), false);
}

} // namespace orbelin::test
