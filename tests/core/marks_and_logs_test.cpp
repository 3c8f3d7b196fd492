#include "core/archive_log.h"
#include "core/article_facts.h"
#include "core/keyed_rows.h"
#include "core/packaging.h"
#include "core/party_facts.h"
#include "core/party_figures.h"
#include "core/print_marks.h"
#include "core/workstation.h"
#include "platform/files/whole_file.h"
#include "schema/archief_log.h"
#include "schema/bobijn.h"
#include "schema/cheque.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_lgklpx.h"
#include "schema/f_lglvpx.h"
#include "schema/f_lgpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_uspx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/pepx.h"
#include "schema/permis.h"
#include "schema/prijsafrondingen.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class TradeFactsTest : public FirmTest {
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

TEST_F(TradeFactsTest, TurnoverConvertsOnlyYearsKnownToBeInFrancs)
{
    ctx.db.insert(rowWithKey(pepx::tag::code, {2001, 1}).set(pepx::pe_euro, false));
    book(2001, "F", 4034, {2002, 1, 1});
    book(2002, "F", 50, {2002, 6, 1});
    book(2002, "K", -20, {2002, 12, 31});
    book(2003, "F", 999, {2003, 1, 1});
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2002), 130);
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2002, "K"), -20);
    EXPECT_EQ(Omzet_Per_Klant(ctx, customer, 2010), 0);

    using namespace f_fhhpx;
    db::Row document = rowWithKey(tag::klant, {customer, QDate(2002, 5, 1)}).set(fhh_afdeling, "F");
    ctx.db.insert(document.duplicate().set(fhh_doc, "F").set(fhh_totex, 100));
    ctx.db.insert(document.duplicate().set(fhh_doc, "K").set(fhh_totex, 30.5_d));
    EXPECT_EQ(Omzet_Per_Klant_velmor(ctx, customer, 2002), 69.5_d);
}

TEST_F(TradeFactsTest, OpenBalanceCountsGraceAndCheques)
{
    ctx.ms.ms_lbj = "2026";
    book(2026, "F", 1100, {2026, 6, 5});
    book(2026, "K", -100, {2026, 7, 1});
    book(2026, "F", 777, {2026, 1, 5}, true);
    EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer, {.daysOfGrace = 10}).overdueAmount, -100);
    EXPECT_TRUE(Openstaand_Bedrag(ctx, "K", customer, {.daysOfGrace = 9}).overdue);

    for (const auto& [received, open] : {std::pair{959, 41}, {1, 0}}) {
        ctx.db.insert(rowWithKey(cheque::tag::klant, {customer}).set(cheque::ch_bedrag, received));
        EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer).amount, open);
    }
    EXPECT_EQ(Openstaand_Bedrag(ctx, "K", customer, {.withoutCheques = true}).amount, 1000);
}

TEST_F(TradeFactsTest, PackagingBalancesVanishAtZero)
{
    ctx.db.insert(rowWithKey(f_lgpx::tag::code, {"HASPEL"}));
    UpdLGLV(ctx, "HASPEL", "000007", 10, "L");
    UpdLG(ctx, "HASPEL", customer, 3, "DL");
    EXPECT_EQ(ctx.db.lookup(f_lgklpx::tag::code, {"HASPEL", customer}, f_lgklpx::lk_aantal), 3);
    UpdLG(ctx, "HASPEL", customer, -3);

    EXPECT_FALSE(ctx.db.exists(f_lgklpx::tag::code, {"HASPEL"}));
    EXPECT_EQ(ctx.db.lookup(f_lgpx::tag::code, {"HASPEL"}, f_lgpx::lg_voorraad), 7);
    EXPECT_EQ(ctx.db.lookup(f_lglvpx::tag::code, {"HASPEL"}, f_lglvpx::lglv_datum), firm.clock.today());
}

TEST_F(TradeFactsTest, ArticlesAreFoundByGroupAndCode)
{
    ctx.db.insert(rowWithKey(f_arpx::tag::arcod, {"LI", "SPOT"}).set(f_arpx::ar_omn, " Spot"));
    EXPECT_EQ(getArtikel_Oms(ctx, "LI SPOT"), "Spot");
    for (const char* reel : {"1", "2"}) {
        ctx.db.insert(
            rowWithKey(bobijn::tag::artikel, {"LI", "SPOT"}).set(bobijn::bob_nr, reel).set(bobijn::bob_lengte, 12.5_d));
    }
    EXPECT_EQ(TotLengte(ctx, "LI SPOT"), 25);
    EXPECT_EQ(TotLengte(ctx, "LI SP"), 0);

    ctx.db.insert(rowWithKey(f_ehpx::tag::ehcode, {"900"}).set(f_ehpx::eh_omn, "HASPEL").set(f_ehpx::eh_omf, "TOURET"));
    EXPECT_EQ(TaalEH(ctx, "F", "HASP") + TaalEH(ctx, "E", "HASP") + TaalEH(ctx, "F", ""), "TOURETHASP");
}

TEST_F(TradeFactsTest, DeliveryNotePricesAndHourlyCosts)
{
    ctx.db.insert(rowWithKey(klpx::tag::code, {customer}).set(klpx::kl_vznpr, "G"));
    ctx.sysvar.levbon_copie2_prijzen = true;
    EXPECT_FALSE(Levbon_Print_Prijzen(ctx, customer, 1));
    EXPECT_TRUE(Levbon_Print_Prijzen(ctx, customer, 2));

    ctx.db.insert(rowWithKey(f_pnpx::tag::code, {"JAN"}).set(f_pnpx::pn_kwalif, "3"));
    ctx.db.insert(rowWithKey(f_uspx::tag::code, {"NACHT"}).set(f_uspx::us_kp, 40).set(f_uspx::us_kp3, 55));
    EXPECT_EQ(PNKp(ctx, "JAN", "NACHT"), 55);
    EXPECT_EQ(PNKp(ctx, "JA", "NACHT"), 0);
}

TEST_F(TradeFactsTest, RoundingTableFillsItself)
{
    EXPECT_EQ(prijsbepaling(ctx, 0.5_d), 0);
    EXPECT_EQ(ctx.db.count(db::Query(prijsafrondingen::table)), 100);
    EXPECT_EQ(prijsbepaling(ctx, 0.505_d), 0);
    EXPECT_EQ(prompt.texts(), QStringList{"Er is geen afronding gevonden voor deze prijs !"});
}

TEST_F(TradeFactsTest, CopiesAreMarkedFromTheSecondOn)
{
    QStringList marks;
    for (const bool reset : {false, false, false, true, false})
        marks.append(Copie(ctx, reset));
    EXPECT_EQ(marks, (QStringList{"", "COPIE", "COPIE", "", ""}));

    ModifyReport(ctx);
    EXPECT_TRUE(ctx.appl.modifyreport);
    ModifyReport(ctx);
    EXPECT_FALSE(ctx.appl.modifyreport);
    EXPECT_EQ(prompt.notices, (QStringList{"Modify Report ON", "Modify Report OFF"}));
    EXPECT_TRUE(prompt.messages.empty()) << "the switch does not wait for the user";

    // The menu, Ctrl+R and the quick menu all switch it here: without the right "DOC" it stays off.
    using namespace permis;
    ctx.db.insert(db::Row(permis::table).set(per_code, "DOC").set(per_user, ctx.appl.user).set(per_actief, false));
    ModifyReport(ctx);
    EXPECT_FALSE(ctx.appl.modifyreport);
    EXPECT_EQ(prompt.texts().size(), 1);
    ctx.appl.kiv = true;
    ModifyReport(ctx);
    EXPECT_TRUE(ctx.appl.modifyreport) << "support mode has every right";
}

TEST_F(TradeFactsTest, ArchiveLogs)
{
    using namespace archief_log;
    const QString id = Update_Archief_Log(ctx, {"VKF", "00000001", customer, {2026, 6, 1}});
    EXPECT_EQ(Update_Archief_Log(ctx, {"WEG", "00000002", customer, {}}, id), id);
    EXPECT_EQ(Update_Archief_Log(ctx, {"WEG", "00000003", customer, {}}, "_ANDER"), "_ANDER");
    const std::vector<db::Row> rows = ctx.db.rows(db::Query(table));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][al_relatie_soort] + rows[0][al_document_nr], "K00000002");

    const QString file = ctx.appl.tempdir + "/log/digitaalArchief.txt";
    ctx.sysvar.digitaal_archief_logging_directory = ctx.appl.tempdir + "\\log\\";
    digitaal_archief_log(ctx, " klaar ");
    EXPECT_EQ(QString(readFile(file)), "2026-06-15 - 10:30:00 - " + workstationId() + " - klaar\r\n");
    ctx.sysvar.digitaal_archief_logging_directory = file + "/dieper";
    digitaal_archief_log(ctx, "mislukt");
    EXPECT_EQ(prompt.texts(), QStringList{"Problemen tijdens het aanmaken van de log directory"});
}

} // namespace orbelin::test
