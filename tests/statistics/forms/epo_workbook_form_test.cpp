/*
 * Exports the EPO statistics to a workbook and checks both the cells and the file that the
 * spreadsheet program is asked to open. No real program starts: openedAfter puts a script of its
 * own in front on the PATH, clicks the button and returns the path that the script received, which
 * the tests then read back as a workbook. The second test takes the temporary directory away to
 * see the failure told.
 */
#include "../history_fixture.h"
#include "core/appl.h"
#include "statistics/forms/epo_workbook_form.h"
#include "statistics/forms/register_forms.h"
#include "support/data/workbook_reader.h"
#include "support/forms/form_test.h"

#include <QDir>
#include <QScopeGuard>
#include <QStatusBar>
#include <QThread>

namespace orbelin::test {
namespace {

class EpoWorkbookForm : public FormTest {
protected:
    EpoWorkbookForm()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "001").set(f_grpx::gr_oms, "Kabels"));
        // At 10 a piece the year 2025 comes to 12,000, an average of 1,000 a month, and January
        // and March 2026 to 1,500 each. February is left empty on purpose of the figures below.
        for (const auto& [number, date, quantity] :
             {std::tuple{"1", QDate(2025, 5, 1), 1200}, {"2", QDate(2026, 1, 2), 150}, {"3", QDate(2026, 3, 2), 150}}) {
            ctx.db.insert(db::Row(f_fhhpx::table)
                              .set(f_fhhpx::fhh_doc, "F")
                              .set(f_fhhpx::fhh_nr, number)
                              .set(f_fhhpx::fhh_dat, date));
            ctx.db.insert(db::Row(f_fhpx::table)
                              .set(f_fhpx::fh_dok, "F")
                              .set(f_fhpx::fh_nrf, number)
                              .set(f_fhpx::fh_dat, date)
                              .set(f_fhpx::fh_gro, "001")
                              .set(f_fhpx::fh_aan, quantity)
                              .set(f_fhpx::fh_ehc, "ST")
                              .set(f_fhpx::fh_bedbf, 10));
        }
    }

    /// The desktop's opener notes the file it is given.
    QString openedAfter(const QString& button)
    {
        const QString note = QDir(ctx.appl.tempdir).filePath("opened.txt");
        // A note left by an earlier call would end the wait at once and give the old path.
        QFile::remove(note);
        QFile opener(QDir(ctx.appl.tempdir).filePath("xdg-open"));
        opener.open(QIODevice::WriteOnly);
        opener.write(QString("#!/bin/sh\necho \"$1\" > %1\n").arg(note).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Takes the old PATH before the next line changes it and puts it back however the function
        // is left.
        const auto restorePath = qScopeGuard([usual = qgetenv("PATH")] { qputenv("PATH", usual); });
        qputenv("PATH", ctx.appl.tempdir.toUtf8() + ":" + qgetenv("PATH"));
        ui.click(button);
        // The program runs on its own, so the note may come later: wait up to 100 x 20 ms = 2
        // seconds. The size is tested because the shell creates the file before echo fills it; a
        // missing file also has size 0. After a vain wait the result is an empty string.
        for (int wait = 0; wait < 100 && QFileInfo(note).size() == 0; ++wait)
            QThread::msleep(20);
        QFile opened(note);
        opened.open(QIODevice::ReadOnly);
        return QString::fromUtf8(opened.readAll()).trimmed();
    }
};

TEST_F(EpoWorkbookForm, OpensTheTotalsOrTheEpoFiguresInTheSpreadsheetProgramAndStaysOpen)
{
    ui.open("epo_excel");
    auto& form = ui.form<KivEpoExcel>();
    EXPECT_EQ(form.caption(), "EPO statistiek in excel");
    EXPECT_EQ(form.sel_jaar, 2026);
    EXPECT_EQ(form.sel_type_lijst, 1);

    QStringList shown;
    QObject::connect(ui.host().statusBar(), &QStatusBar::messageChanged, [&](const QString& text) {
        if (!text.isEmpty())
            shown << text;
    });
    const QString totals = openedAfter("OK");
    ASSERT_TRUE(totals.endsWith(".xls")) << totals.toStdString();
    EXPECT_EQ(shown, QStringList{"Opstarten excel"});
    EXPECT_EQ(ui.host().statusBar()->currentMessage(), QString());
    const std::vector<std::vector<QStringList>> totalSheets = readWorkbook(totals);
    ASSERT_EQ(totalSheets.size(), 1);
    // Code and name take columns 0 and 1 and the twelve months 2 to 13, which leaves 14 for the
    // total.
    EXPECT_EQ(totalSheets[0].at(1).value(14), "TOTAAL");
    EXPECT_EQ(totalSheets[0].at(2).mid(0, 5), (QStringList{"001", "Kabels", "1500", "0", "1500"}));
    EXPECT_EQ(ui.activeName(), "epo_excel");

    form.sel_type_lijst = 2;
    const QString figures = openedAfter("OK");
    EXPECT_NE(figures, totals);
    // Each month holds the average so far against last year's 1,000: 1,500 / 1 gives 1.5, 1,500 /
    // 2 gives 0.75 and 3,000 / 3 gives 1.
    EXPECT_EQ(readWorkbook(figures).at(0).at(2).mid(0, 5), (QStringList{"001", "Kabels", "1.5", "0.75", "1"}));
    EXPECT_EQ(readWorkbookLooks(figures).at(0).merged, QStringList{"C1:N1"});

    ui.click("CANCEL");
    EXPECT_FALSE(ui.forms().isOpen("epo_excel"));
}

TEST_F(EpoWorkbookForm, AWorkbookThatCannotBeWrittenIsToldAndNotOpened)
{
    ui.open("epo_excel");
    const QString usual = ctx.appl.tempdir;
    // Declared after the path it restores, so that path still exists when the guard runs, also if
    // the test stops early.
    const auto restore = qScopeGuard([&] { ctx.appl.tempdir = usual; });
    ctx.appl.tempdir = QDir(usual).filePath("gone/away");
    ui.click("OK");
    EXPECT_TRUE(ui.answer().startsWith("Het bestand " + ctx.appl.tempdir)) << "and no spreadsheet opens";
    EXPECT_EQ(ui.activeName(), "epo_excel");
}

} // namespace
} // namespace orbelin::test
