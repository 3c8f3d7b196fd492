/*
 * Drives the credit dialogs as a user would and checks what they leave behind in the customer
 * records, on printed pages or in a file. The fixture books three documents on customer 000001 and
 * none on 000002, so that the second shows who must be left out or left alone. A test opens a form
 * by its name, runs it and reads the outcome back through stored() or printed(), which also keeps
 * the last message in m_told.
 */
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/system/process.h"
#include "printing/forms/print_dialog.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "setup/model_dossier.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace klpx;

/// Two customers on the model firm, one owing 700.00 in the accounting.
class CreditForms : public FormTest {
protected:
    CreditForms()
    {
        registerFinanceForms(ui.forms());
        ctx.ms.ms_lbj = "2026";
        // kl_nbtw becomes ten digits made from the code: 000001 repeated, cut to nine and put
        // after a 0 gives 0000001000.
        for (const auto& [code, name] : {std::pair{"000001", "ELEKTRO PEETERS"}, std::pair{"000002", "ALU DE SMET"}})
            ctx.db.insert(db::Row(klpx::table)
                              .set(kl_cod, code)
                              .set(kl_nam, name)
                              .set(kl_bvw, model::thirtyDays)
                              .set(kl_eeg, "BE")
                              .set(kl_nbtw, "0" + QString(code).repeated(2).left(9)));
        using namespace hipx;
        // 500.00 + 1,200.00 - 1,000.00 leaves the 700.00 owed. The two invoices are past their due
        // date and the credit note is not, so the overdue amount is 1,700.00, more than the
        // balance itself.
        int booking = 0;
        for (const auto& [amount, due] : {std::pair{Decimal(500), QDate(2026, 6, 5)},
                                          {Decimal(1200), QDate(2026, 3, 1)},
                                          {Decimal(-1000), QDate(2026, 7, 1)}}) {
            ++booking;
            ctx.db.insert(db::Row(hipx::table)
                              .set(hi_bkj, 2026)
                              .set(hi_afk, model::invoiceJournal)
                              .set(hi_bnr, booking)
                              .set(hi_stn, booking)
                              .set(hi_cde, "K")
                              .set(hi_drk, "000001")
                              .set(hi_dok, amount < 0 ? "K" : "F")
                              .set(hi_dat, due.addDays(-30))
                              .set(hi_vvd, due)
                              .set(hi_mnt, model::euro)
                              .set(hi_bbf, amount)
                              .set(hi_bvm, amount));
        }
    }

    // Reads the customer from the database on each call, so that a check sees what a form has just
    // written and not an earlier copy.
    Decimal stored(const QString& code, const db::NumberField& field)
    {
        return ctx.db.find(klpx::tag::code, {code}).value()[field];
    }

    /// Runs the open list dialog into a PDF file and gives the text of its pages.
    QString printed(int list, const QString& name)
    {
        // The caller must have opened the dialog. The list is chosen first, because printToFile()
        // then runs the dialog as it stands.
        auto& dialog = ui.form<KivMultiPrint>();
        ui.run([&] { dialog.chooseList(list, true); });
        const PrintedFile printed = printToFile(ui, dialog, m_folder.path(), name, "PDF");
        // A run that tells nothing leaves the earlier message in place.
        if (!printed.told.isEmpty())
            m_told = printed.told;
        return printed.text;
    }

    // The folder goes with its files when the fixture is destroyed, so no test finds the output of
    // another.
    QTemporaryDir m_folder;
    QString m_told;
};

TEST_F(CreditForms, RecomputesOneCustomerOrEveryCustomer)
{
    // A wrong balance on the customer without documents: it must survive the run for 000001 alone
    // and turn into 0 in the run for everyone.
    ctx.db.update(klpx::table, kl_cod == "000002", {db::assign(kl_totop, Decimal(99))});
    ui.open("updsal");
    // Leaving the field fills the typed 1 out to the six digits of the code.
    ui.type("1<Enter>");
    EXPECT_EQ(ui.value("klant"), Value("000001"));
    ui.screenshot("recompute-balances");
    ui.click("ok");
    EXPECT_TRUE(ui.box().isEmpty());
    EXPECT_EQ(stored("000001", kl_totop), 700);
    EXPECT_EQ(stored("000001", kl_totvv), 1700);
    EXPECT_EQ(stored("000002", kl_totop), 99);

    // Opened again with the customer left empty, which means all customers.
    ui.open("updsal");
    ui.click("ok");
    EXPECT_EQ(stored("000002", kl_totop), 0);
}

TEST_F(CreditForms, TheBlockingListBlocksThoseOverTheirLimitAndPrintsThem)
{
    ctx.sysvar.krediet = 0;
    // One customer owes 700.00 without a limit of its own, the other has a limit of 5,000.00 and
    // no debt, so the two lists must each show a different name.
    ctx.db.update(klpx::table, kl_cod == "000001", {db::assign(kl_totop, Decimal(700))});
    ctx.db.update(klpx::table, kl_cod == "000002", {db::assign(kl_limiet, Decimal(5000))});

    ui.open("prtkrlim");
    ui.screenshot("credit-limits-dialog");
    const QString limits = printed(1, "credit-limits");
    EXPECT_TRUE(limits.contains("ALU DE SMET")) << limits.toStdString();
    EXPECT_FALSE(limits.contains("ELEKTRO PEETERS"));

    ui.open("prtkrlim");
    // This list does more than print: it also sets kl_geblok on the customers that it finds.
    const QString blocked = printed(2, "blocked-customers");
    EXPECT_TRUE(blocked.contains("ELEKTRO PEETERS")) << blocked.toStdString();
    EXPECT_TRUE(blocked.contains("700,00"));
    EXPECT_FALSE(blocked.contains("ALU DE SMET"));
    EXPECT_TRUE(ctx.db.find(klpx::tag::code, {"000001"}).value()[kl_geblok]);

    // The customer is blocked by now and is not listed a second time, so the same list comes out
    // empty.
    ui.open("prtkrlim");
    EXPECT_TRUE(printed(2, "nobody-blocked").isEmpty());
    EXPECT_EQ(m_told, "Niets af te drukken");
}

TEST_F(CreditForms, TheAgeingBalancePrintsEachLineInItsColumn)
{
    ui.open("prtvervbvw");
    ui.screenshot("ageing-balance");
    // The documents appear with their own amounts. The credit note keeps its minus sign instead of
    // being set off against the invoices, and a customer without documents stays out.
    const QString pages = printed(1, "ageing-balance");
    EXPECT_TRUE(pages.contains("ELEKTRO PEETERS")) << pages.toStdString();
    EXPECT_TRUE(pages.contains("1.200,00")) << pages.toStdString();
    EXPECT_TRUE(pages.contains("-1.000,00"));
    EXPECT_FALSE(pages.contains("ALU DE SMET"));
}

TEST_F(CreditForms, TheDebtorFileIsWrittenIntoTheTypedFolderOrTheDialogStaysOpen)
{
    ui.open("infodeb");
    ui.fill("DirBestand", m_folder.filePath("missing"));
    ui.screenshot("debtor-file");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), QString("De map \"%1\" bestaat niet.").arg(m_folder.filePath("missing")));
    EXPECT_EQ(ui.activeName(), "infodeb");
    // The control was filled as DirBestand, but the name of the focused control comes back in
    // lower case.
    EXPECT_EQ(ui.focused(), "dirbestand");

    ui.fill("DirBestand", m_folder.path());
    ui.click("ok");
    EXPECT_TRUE(ui.box().isEmpty());
    EXPECT_NE(ui.activeName(), "infodeb");
    // The last record is closed by a line end too.
    const QByteArray file = readFile(m_folder.filePath("LEV_1.TXT"));
    EXPECT_TRUE(file.startsWith("0BE")) << file.toStdString();
    EXPECT_TRUE(file.endsWith("\r\n"));
}

} // namespace
} // namespace orbelin::test
