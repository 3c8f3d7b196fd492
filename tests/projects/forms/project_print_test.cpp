/*
 * Prints the project lists to PDF and reads their text back to check headings, amounts and the
 * alignment of columns. The fixture stores one project with a module, one registration of hours
 * and one invoice line, small enough to work out each figure by hand. A test opens the dialog for
 * a project number, then chooses a list, which may also set the start of the period, and prints it
 * into a temporary folder. One dialog serves all the lists in turn, so the order of printing
 * matters for the dates that are checked.
 */
#include "platform/db/database.h"
#include "projects/forms/project_print.h"
#include "projects/forms/register_forms.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class ProjectPrints : public EmptyFirmTest {
protected:
    ProjectPrints()
    {
        registerProjectForms(ui.forms());
        ctx.db.insert(db::Row(f_pnpx::table).set(f_pnpx::pn_code, "JAN").set(f_pnpx::pn_naam, "Janssens"));
        ctx.db.insert(db::Row(rubrieken::table).set(rubrieken::ru_code, "MON").set(rubrieken::ru_oms, "Montage"));
        using namespace f_pjhpx;
        // The project's own date, 1 March, is what the dialog proposes as the start of the period.
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(ph_nr, "00000001")
                          .set(ph_oms, "Verlichting magazijn")
                          .set(ph_dat, QDate(2026, 3, 1))
                          .set(ph_stat, "L")
                          .set(ph_coordinator, "JAN"));
        ctx.db.insert(db::Row(pjrub::table)
                          .set(pjrub::pr_pj, "00000001")
                          .set(pjrub::pr_det, "000020")
                          .set(pjrub::pr_oms, "Montage verlichting")
                          .set(pjrub::pr_rubriek_code, "MON"));
        using namespace f_rgpx;
        // 7:30 is 7.5 hours: at the rate of 42 the work is worth 315.00, and at the cost of 30 it
        // costs 225.00.
        ctx.db.insert(db::Row(f_rgpx::table)
                          .set(rg_wkn, "JAN")
                          .set(rg_pj, "00000001")
                          .set(rg_mod, "000020")
                          .set(rg_dat, QDate(2026, 6, 3))
                          .set(rg_bw, "08:00")
                          .set(rg_ew, "15:30")
                          .set(rg_werktijd, "07:30")
                          .set(rg_vkp, 42)
                          .set(rg_kp, 30));
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(f_hfpx::hf_doc, "F")
                          .set(f_hfpx::hf_nr, "00000001")
                          .set(f_hfpx::hf_pj, "00000001")
                          .set(f_hfpx::hf_dat, QDate(2026, 6, 10)));
        using namespace f_dfpx;
        // Two at 50 less 10 percent gives the invoiced amount of 90.00.
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, "F")
                          .set(df_nr, "00000001")
                          .set(df_det, "000020")
                          .set(df_grc, "900")
                          .set(df_aant, 2)
                          .set(df_vkp, 50)
                          .set(df_kort, 10));
    }

    ProjectPrint& dialog() { return ui.form<ProjectPrint>(); }

    /// Where each amount ends, in characters, on the first line of the page's text whose start matches `line`.
    static QList<qsizetype> amountEnds(const PrintedFile& printed, const QString& line)
    {
        const QRegularExpression start(line);
        for (const QString& text : printed.text.split('\n')) {
            if (!start.match(text).hasMatch())
                continue;
            // Ends are compared and not starts, because amounts of different length in one
            // right-aligned column share only their last position.
            QList<qsizetype> ends;
            for (const QRegularExpressionMatch& amount : QRegularExpression(R"(\d+,\d\d)").globalMatch(text))
                ends << amount.capturedEnd();
            return ends;
        }
        // No line matched; the callers assert on the list before they index it, so this shows up
        // as a failure with the printed text.
        return {};
    }

    /// The invoiced amount below the totals stands under their performed value, not between two columns.
    static void expectInvoicedUnderPerformed(const PrintedFile& printed)
    {
        // At least two spaces must follow the word, so a line where Totaal is only the start of a
        // longer heading is passed over. The first amount on the total line is the performed
        // value.
        const QList<qsizetype> totals = amountEnds(printed, R"(^Totaal\s{2,})");
        const QList<qsizetype> invoiced = amountEnds(printed, "Gefactureerd diensten");
        // A fatal assertion returns from the function it stands in, which therefore has to be
        // void. The test that called it goes on.
        ASSERT_FALSE(totals.isEmpty()) << printed.text.toStdString();
        ASSERT_EQ(invoiced.size(), 1) << printed.text.toStdString();
        EXPECT_EQ(invoiced[0], totals[0]) << printed.text.toStdString();
    }

    // Chooses the list before printing, since that choice also sets the dates the print will use.
    // The name keeps the output of each list apart within the folder.
    PrintedFile print(int list, const QString& name)
    {
        dialog().chooseList(list, true);
        return printToFile(ui, dialog(), folder.path(), name, "PDF");
    }

    FormDriver ui{ctx};
    QTemporaryDir folder;
};

TEST_F(ProjectPrints, EachListPrintsItsGroupsAndThePostCalculationItsFigures)
{
    ui.open("project_print", {Value("00000001")});
    EXPECT_EQ(dialog().datum_van, QDate(2026, 3, 1));
    ui.screenshot("project-print");

    const PrintedFile perProject = print(1, "per-project");
    EXPECT_TRUE(perProject.plain().contains("Module 000020 Montage verlichting")) << perProject.plain().toStdString();
    EXPECT_TRUE(perProject.plain().contains("07:30"));
    EXPECT_TRUE(perProject.plain().contains("315,00"));
    EXPECT_TRUE(perProject.plain().contains("Gefactureerd diensten 90,00"));
    // The invoiced 90.00 less the cost of 225.00, not less the performed value of 315.00.
    EXPECT_TRUE(perProject.plain().contains("Winst tov aangerekend -135,00")) << "90.00 less 7:30 at 30.00";
    expectInvoicedUnderPerformed(perProject);

    EXPECT_EQ(dialog().datum_van, QDate(2026, 3, 1));
    // The first pair is written out to fix the element type; the braces after it are converted to
    // that type.
    for (const auto& [list, heading] : {std::pair{2, "Uitvoerder JAN Janssens"},
                                        {3, "Dienst MON Montage"},
                                        {4, "Coordinator JAN"},
                                        {5, "Project 00000001 Verlichting magazijn"}}) {
        const PrintedFile printed = print(list, QString("list-%1").arg(list));
        EXPECT_TRUE(printed.plain().contains(heading)) << list << printed.plain().toStdString();
        EXPECT_TRUE(printed.plain().contains("07:30")) << list;
        // The invoiced line is checked only where the project totals are printed, in lists 4 and 5
        // here and in list 1 above.
        if (list >= 4)
            expectInvoicedUnderPerformed(printed);
    }
    EXPECT_EQ(dialog().datum_van, QDate(2025, 6, 15)) << "lists 2 to 4 look back a year";
    // The fixture leaves this field unset, so the 90 was written to the project by the printing.
    EXPECT_EQ(ctx.db.lookup(f_pjhpx::tag::code, {"00000001"}, f_pjhpx::ph_bedrag_gefactureerd), 90);

    // The post-calculation starts at the first of the month. Hours of 3 June and an invoice of 10
    // June both fall inside it, so both pairs of figures come out the same.
    const PrintedFile period = print(6, "post-calculation");
    EXPECT_EQ(dialog().datum_van, QDate(2026, 6, 1));
    EXPECT_TRUE(period.plain().contains("00000001 Verlichting magazijn 315,00 90,00 315,00 90,00"))
        << period.plain().toStdString();

    // Emptied after the list was chosen, since choosing one can fill the dates again.
    dialog().datum_van = {};
    dialog().datum_tot = {};
    EXPECT_EQ(printToFile(ui, dialog(), folder.path(), "no-period").told, "Gelieve een periode in te geven");
}

TEST_F(ProjectPrints, WithoutAnExistingProjectOkDoesNothing)
{
    ui.open("project_print", {Value("00000009")});
    // Without a project there is no date to take over, and the period starts 30 days before 15
    // June.
    EXPECT_EQ(dialog().datum_van, QDate(2026, 5, 16));
    const PrintedFile printed = print(6, "nothing");
    // Neither a file nor a message: an unknown project number ends quietly.
    EXPECT_FALSE(printed.written());
    EXPECT_EQ(printed.told, "");
}

} // namespace
} // namespace orbelin::test
