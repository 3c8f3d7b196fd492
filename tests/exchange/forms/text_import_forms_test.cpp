/*
 * Opens the exchange dialogs by name, fills and clicks them as a user would, then checks the
 * database and the folders for what they left. The fixture registers the forms before a test body
 * runs, and each test prepares its rows or files first, because the dialogs work on what is
 * already stored. Answers are read from ui, stored values through ctx. Covered are a script that
 * switches dossier, a price conversion that may run once, and a copy of discounts from an old
 * table.
 */
#include "exchange/forms/register_forms.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"

#include <QDir>

namespace orbelin::test {
namespace {

class ProcedureFormTest : public FormTest {
protected:
    ProcedureFormTest()
    {
        registerExchangeForms(ui.forms());
        ctx.appl.kiv = true;
    }
};

TEST_F(ProcedureFormTest, TheCommandWindowImportsIntoTheDossierThatItSet)
{
    // B.DOS is a second dossier of the same firm, and the import file lies only in its folder.
    // Customer 000005 can therefore appear only if the import follows the dossier that the script
    // has set.
    TestFirm other(firm, "B.DOS");
    const QString import = QDir(other.dossier().folder()).filePath("Import");
    QDir().mkpath(import);
    writeFile(QDir(import).filePath("klanten.txt"), "5;VIJF;Vijf\r\n");

    ui.open("command");
    // A dossier that does not exist is answered with its name and changes nothing: the insert of
    // 000006 that follows still lands in the first dossier.
    ui.fill("cboCommand", "DoForm('setdossier', 'NOSUCH.DOS')<Enter>");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("NOSUCH.DOS"));
    ui.fill("cboCommand", "db.insert('klpx', {kl_cod = '000006', kl_nam = 'Hier'})<Enter>");
    ui.fill("cboCommand", "DoForm('setdossier', 'B.DOS')<Enter>");
    ui.fill("cboCommand", "appl.import()<Enter>");
    // What the script reads and writes with db.* is the other dossier's too.
    ui.fill("cboCommand", "db.insert('klpx', {kl_cod = '000007', kl_nam = 'Daar'})<Enter>");
    // The inner find must run in B.DOS as well: it turns the imported name Vijf into code 000005,
    // which the update then uses as its key.
    ui.fill("cboCommand", "db.update('klpx', {kl_cod = db.find('klpx', {kl_nam = 'Vijf'}).kl_cod}, "
                          "{kl_nam = 'VIJF'})<Enter>");
    EXPECT_FALSE(ctx.db.exists(klpx::tag::code, {QString("000005")}));
    EXPECT_FALSE(ctx.db.exists(klpx::tag::code, {QString("000007")}));
    // A second user opened on B.DOS looks from outside the command window, so the checks rest on
    // what was stored there.
    test::TestUser there(other, "ANN");
    EXPECT_EQ(there.ctx.db.lookup(klpx::tag::code, {QString("000005")}, klpx::kl_nam), "VIJF");
    EXPECT_EQ(there.ctx.db.lookup(klpx::tag::code, {QString("000007")}, klpx::kl_nam), "Daar");
    EXPECT_TRUE(ctx.db.exists(klpx::tag::code, {QString("000006")}));
    EXPECT_FALSE(there.ctx.db.exists(klpx::tag::code, {QString("000006")}));
    EXPECT_FALSE(QFile::exists(QDir(import).filePath("klanten.txt")));
}

TEST_F(ProcedureFormTest, PricesPer100BecomePerPieceWithOkAndOnlyOnce)
{
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "KAB")
                      .set(f_arpx::ar_cod, "A100")
                      .set(f_arpx::ar_nve, "100ST")
                      .set(f_arpx::ar_akp, Decimal(250)));
    ui.open("convers_100");
    ui.click("cancel");
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("A100")}, f_arpx::ar_nve), "100ST");

    ui.open("convers_100");
    ui.click("ok");
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("A100")}, f_arpx::ar_nve), "ST");
    EXPECT_TRUE(ctx.sysvar.convers_100_klaar);

    // The flag set by the first run stops this one. The price went from 250 per 100 to 2.5 per
    // piece; a second division would leave 0.025.
    ui.open("convers_100");
    ui.click("ok");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("maar één keer"));
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("A100")}, f_arpx::ar_akp),
              Decimal::parse(QString("2.5")).value());
}

TEST_F(ProcedureFormTest, TheOldDossiersDiscountsComeWithTheirBoxTicked)
{
    ctx.db.insert(
        db::Row(f_arpx::table).set(f_arpx::ar_grc, "KAB").set(f_arpx::ar_cod, "NET").set(f_arpx::ar_berek, Decimal(2)));
    ctx.db.insert(db::Row(f_larpx::table)
                      .set(f_larpx::lar_grc, "KAB")
                      .set(f_larpx::lar_cod, "NET")
                      .set(f_larpx::lar_det, "000020")
                      .set(f_larpx::lar_btp, Decimal(80)));
    const QString old = QDir(ctx.appl.tempdir).filePath("olddos");
    QDir().mkpath(old);
    {
        // The inner block ends the life of file and append before the form reads the table.
        TableFile file =
            TableFile::create(QDir(old).filePath("f_larpx.dbf"),
                              {{"LAR_GRC", 'C', 3}, {"LAR_COD", 'C', 25}, {"LAR_DET", 'C', 6}, {"LAR_KOR", 'N', 5, 2}},
                              QDate(1999, 1, 1));
        TableFile::Append append = file.append(QDate(1999, 1, 1));
        append.add(file.blank()
                       .set(u"lar_grc", "KAB")
                       .set(u"lar_cod", "NET")
                       .set(u"lar_det", "000020")
                       .set(u"lar_kor", Decimal(25)));
        append.commit();
    }
    const auto discount = [&] {
        return ctx.db.lookup(f_larpx::tag::larcod, {QString("KAB"), QString("NET")}, f_larpx::lar_kor);
    };

    // Without the box ticked, OK does nothing.
    ui.open("convart");
    EXPECT_EQ(ui.text("newdb"), QDir::toNativeSeparators(ctx.appl.progdir));
    ui.fill("olddir", old);
    ui.click("ok");
    EXPECT_EQ(discount(), Decimal());
    EXPECT_FALSE(ui.forms().isOpen("convart"));

    // A folder that is not there is told, and the form stays.
    ui.open("convart");
    ui.fill("olddir", old + "/nothing");
    ui.click("chkArtikels");
    ui.click("ok");
    EXPECT_FALSE(ui.answer().isEmpty());
    EXPECT_TRUE(ui.forms().isOpen("convart"));
    // Only the folder is typed again: the form stayed open, so its box is still ticked.
    ui.fill("olddir", old);
    ui.click("ok");
    EXPECT_EQ(discount(), Decimal(25));
    // The net price is worked out anew with the copied discount: 80 less 25 % is 60.
    EXPECT_EQ(ctx.db.lookup(f_larpx::tag::larcod, {QString("KAB"), QString("NET")}, f_larpx::lar_ntp), Decimal(60));
    EXPECT_FALSE(ui.forms().isOpen("convart"));
}

} // namespace
} // namespace orbelin::test
