/*
 * Works through the fixed-asset form by keyboard, from a new number to a stored or deleted card,
 * and checks which fields the form fills in by itself. The fixture supplies the periods of 2026
 * and three ledger accounts, but leaves the book year of the depreciations to the tests, since one
 * of them needs it missing. The status of the record editor tells how far a card has come: Browse,
 * then KeyEntry for the number, then Edit for the fields, and Browse again after saving.
 */
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_form.h"
#include "finance/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/afpx.h"
#include "schema/bapx.h"
#include "schema/pepx.h"
#include "schema/rkpx.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

using namespace afpx;

class FixedAssetForm : public EmptyFirmTest {
protected:
    FixedAssetForm()
    {
        registerFinanceForms(ui.forms());
        ctx.appl.bevcre = false;
        for (int period = 1; period <= 12; ++period) {
            const QDate first(2026, period, 1);
            ctx.db.insert(db::Row(pepx::table)
                              .set(pepx::pe_bkj, 2026)
                              .set(pepx::pe_per, period)
                              .set(pepx::pe_bda, first)
                              .set(pepx::pe_eda, first.addMonths(1).addDays(-1)));
        }
        // This account alone names its depreciation and cost accounts; the other two are the
        // accounts that it refers to.
        account("220000", "INSTALLATIES", "220009", "630200");
        account("220009", "AFSCHRIJVINGEN INSTALLATIES");
        account("630200", "AFSCHRIJVINGEN");
    }

    void account(const QString& code, const QString& name, const QString& depreciation = {}, const QString& cost = {})
    {
        using namespace rkpx;
        ctx.db.insert(
            db::Row(rkpx::table).set(rk_cod, code).set(rk_oms, name).set(rk_rvc2, depreciation).set(rk_rvc3, cost));
    }
    // Looks the form up among the open ones, so a test must have opened it first.
    KivDataForm& dataForm() { return ui.form<KivDataForm>(); }
    RecordStatus status() { return dataForm().editor().status(); }

    FormDriver ui{ctx};
};

TEST_F(FixedAssetForm, ANewStraightLineCardShowsItsDepreciationAndBookValue)
{
    ui.open("afschr");
    // Without a book year no card can be started: the form tells so and stays in Browse.
    ui.type("<F5>");
    EXPECT_EQ(ui.answer(), "Gelieve het lopend boekjaar in te vullen in de systemminstellingen!");
    EXPECT_EQ(status(), RecordStatus::Browse);

    // The form is still open; the setting is read again at the next F5.
    ctx.ms.ms_afslbj = "2026";
    // The form proposes a number by itself, and Enter accepts it and moves on to the fields.
    ui.type("<F5>");
    EXPECT_EQ(ui.value("af_activa"), Value("000001"));
    ui.type("<Enter>");
    ASSERT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.value("af_bkj"), Value(2026));
    EXPECT_EQ(ui.value("af_munt"), Value("EUR"));
    EXPECT_EQ(ui.value("af_aantmnd"), Value(12));

    ui.fill("af_oms", "Heftruck");
    ui.fill("af_reknr", "220000");
    EXPECT_EQ(ui.value("af_afrek"), Value("220009")) << "the investment account gives the other two";
    EXPECT_EQ(ui.value("af_kostrek"), Value("630200"));
    ui.fill("af_methode", "L");
    ui.fill("af_aantjr", "5");
    EXPECT_EQ(ui.value("af_rente"), Value(20));
    EXPECT_FALSE(ui.isEditable("af_rente")) << "the years give the percentage";
    // The acquisition value is what sets the amounts going: 10,000.00 x 20 % = 2,000.00, and half
    // of that once the months are 6.
    ui.fill("af_aw", "10000");
    EXPECT_EQ(ui.value("af_afbaar"), Value(2000));
    EXPECT_EQ(ui.value("af_boekw"), Value(10000));
    EXPECT_EQ(ui.value("af_ineb"), Value(10000));
    ui.fill("af_aantmnd", "6");
    EXPECT_EQ(ui.value("af_afbaar"), Value(1000));
    ui.screenshot("fixed-asset-card");
    // PgDown saves the card; back in Browse, the row can be read from the database.
    ui.type("<PgDown>");
    ASSERT_EQ(status(), RecordStatus::Browse);

    // A card is found by its number and book year together. af_rw and af_intoe were never typed,
    // yet hold the acquisition value.
    const db::Row stored = *ctx.db.find(tag::code, {"000001", 2026});
    EXPECT_EQ(stored[af_oms], "Heftruck");
    EXPECT_EQ(stored[af_rw], 10000_d);
    EXPECT_EQ(stored[af_intoe], 10000_d);
    EXPECT_EQ(stored[af_afbaar], 1000_d);
    EXPECT_EQ(stored[af_asjaar], 2026_d);

    // The depreciation forms, the card's look-up and its print are no part of the program: their entries stay dimmed.
    ui.click("ACTIES");
    EXPECT_THAT(ui.menu(), testing::IsSupersetOf({"Wijzigen", "Toevoegen", "Schrappen"}));
    // The menu gives the entries that can be chosen, so a dimmed one is missing from it.
    for (const char* dimmed :
         {"Toevoegen afschrijving huidige fiche", "Doorboeken afschrijving", "Opzoeken", "Afdrukken"})
        EXPECT_THAT(ui.menu(), testing::Not(testing::Contains(dimmed)));
    ui.press("Escape");
}

TEST_F(FixedAssetForm, ATypedPercentageStaysWhenTheYearsAreLeft)
{
    ctx.ms.ms_afslbj = "2026";
    // With this setting the percentage can be typed, whereas it is otherwise locked and follows
    // the years.
    ctx.sysvar.afpercent = true;
    ui.open("afschr");
    ui.type("<F5><Enter>");
    ASSERT_EQ(status(), RecordStatus::Edit);
    ui.fill("af_methode", "L");
    ui.fill("af_aantjr", "5");
    EXPECT_EQ(ui.value("af_rente"), Value(20)) << "a card without a percentage gets the one of its years";
    ASSERT_TRUE(ui.isEditable("af_rente"));
    ui.fill("af_rente", "30");
    // 4 years would give 25 %, but the years fill in a percentage just when the card has none. The
    // typed 30 % stays, and 10,000.00 gives 3,000.00 instead of 2,500.00.
    ui.fill("af_aantjr", "4");
    EXPECT_EQ(ui.value("af_rente"), Value(30));
    ui.fill("af_aw", "10000");
    EXPECT_EQ(ui.value("af_afbaar"), Value(3000));
}

TEST_F(FixedAssetForm, RefuseATakenNumberAndACardWithoutAccountsOrPieces)
{
    ctx.ms.ms_afslbj = "2026";
    ctx.db.insert(db::Row(table).set(af_activa, "000005").set(af_bkj, 2026).set(af_oms, "BESTELWAGEN"));
    ui.open("afschr");
    // The typed 5 becomes 000005, which 2026 already has. The form stays at the number, so another
    // can be typed straight away.
    ui.type("<F5>5<Enter>");
    EXPECT_EQ(ui.answer(), "Nummer bestaat reeds");
    EXPECT_EQ(status(), RecordStatus::KeyEntry);

    ui.fill("af_activa", "6");
    ASSERT_EQ(status(), RecordStatus::Edit);
    // This account names no companions, so the other two fields stay empty and saving is refused.
    ui.fill("af_reknr", "220009");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Gelieve de rekeningnummers in te vullen!");
    ui.fill("af_afrek", "220009");
    ui.fill("af_kostrek", "630200");
    // With the accounts filled, the pieces are the one thing left to refuse. The card stays in
    // Edit and nothing reaches the database.
    ui.fill("af_stuks", "0");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Gelieve het aantal stuks in te geven!");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_FALSE(ctx.db.exists(tag::code, {"000006", 2026}));
}

TEST_F(FixedAssetForm, DeletingThisYearsCardKeepsTheLinesOfLastYearsCard)
{
    ctx.ms.ms_afslbj = "2026";
    ctx.db.insert(db::Row(table).set(af_activa, "000003").set(af_bkj, 2025).set(af_oms, "KRAAN"));
    ctx.db.insert(db::Row(table).set(af_activa, "000003").set(af_bkj, 2026).set(af_oms, "KRAAN"));
    for (int line = 0; line < 2; ++line)
        ctx.db.insert(db::Row(bapx::table).set(bapx::ba_activa, "000003"));

    ui.open("afschr");
    // Both years have this number. The key after it steps on to the next card, and the check on
    // af_bkj makes sure that the card of 2026 is the one deleted.
    ui.run([&] { dataForm().goTo("000003"); });
    ui.type("<Ctrl+Right>");
    ASSERT_EQ(ui.value("af_bkj"), Value(2026));
    // Deleting asks for confirmation, which is answered once the form waits for it.
    ui.run([&] { dataForm().nvDelete(); });
    ui.answer("Ja");
    EXPECT_FALSE(ctx.db.exists(tag::code, {"000003", 2026}));
    EXPECT_TRUE(ctx.db.exists(tag::code, {"000003", 2025}));
    // The lines have no year, so those of the remaining card of 2025 must still be there.
    EXPECT_EQ(ctx.db.count(db::Query(bapx::table)), 2);
}

} // namespace
} // namespace orbelin::test
