#include "exchange/forms/register_forms.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/f_arpx.h"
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
    TestFirm other(firm, "B.DOS");
    const QString import = QDir(other.dossier().folder()).filePath("Import");
    QDir().mkpath(import);
    writeFile(QDir(import).filePath("klanten.txt"), "5;VIJF;Vijf\r\n");

    ui.open("command");
    ui.fill("cboCommand", "DoForm('setdossier', 'NOSUCH.DOS')<Enter>");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("NOSUCH.DOS"));
    ui.fill("cboCommand", "DoForm('setdossier', 'B.DOS')<Enter>");
    ui.fill("cboCommand", "appl.import()<Enter>");
    EXPECT_FALSE(ctx.db.exists(klpx::tag::code, {QString("000005")}));
    test::TestUser there(other, "ANN");
    EXPECT_EQ(there.ctx.db.lookup(klpx::tag::code, {QString("000005")}, klpx::kl_nam), "Vijf");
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

    ui.open("convers_100");
    ui.click("ok");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("maar één keer"));
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("A100")}, f_arpx::ar_akp),
              Decimal::parse(QString("2.5")).value());
}

} // namespace
} // namespace orbelin::test
