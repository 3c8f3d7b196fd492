#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/forms/register_forms.h"
#include "statistics/forms/sales_statistics_print.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace f_fhpx;

class SalesStatisticsPrint : public FormTest {
protected:
    SalesStatisticsPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.ms.ms_eersteweek = QDate(2025, 12, 29);
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Bakker").set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels"));
        sold(QDate(2026, 1, 12), "F", 4);
        sold(QDate(2026, 2, 3), "K", 1); // the credit note lowers February
        sold(QDate(2026, 5, 20), "F", 2);
    }

    void sold(QDate date, const QString& kind, const Decimal& quantity)
    {
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, kind)
                          .set(fh_dat, date)
                          .set(fh_klt, "000001")
                          .set(fh_gro, "KAB")
                          .set(fh_art, "G100")
                          .set(fh_oms, "Kabel 3G1,5")
                          .set(fh_aan, quantity)
                          .set(fh_ehc, "M")
                          .set(fh_bedbf, 12.5_d));
    }

    /// Runs the chosen list into a file, as the user's "Ok" does.
    PrintedFile runInto(int list, const QString& name, const QString& type = "PDF")
    {
        dialog().chooseList(list, true);
        return printToFile(ui, dialog(), folder.path(), name, type);
    }

    KivPrtStat& dialog() const { return ui.form<KivPrtStat>(); }

    QTemporaryDir folder;
};

TEST_F(SalesStatisticsPrint, OpensOnTheLastYearAndTheCurrentWeek)
{
    ui.open("prtstat2");
    EXPECT_EQ(dialog().caption(), "Afdrukken verkoopsstatistiek");
    EXPECT_EQ(dialog().sel_dat, QDate(2025, 6, 15));
    EXPECT_EQ(dialog().sel_week, 25); // 15 June 2026 lies in the 25th week from 29 December
    EXPECT_EQ(dialog().sel_type, 1);
}

TEST_F(SalesStatisticsPrint, StaysOpenAndEachListKeepsToItsOwnSelection)
{
    QStringList notices;
    QObject::connect(ui.host().statusBar(), &QStatusBar::messageChanged, [&](const QString& text) {
        if (!text.isEmpty())
            notices << text;
    });
    ui.open("prtstat2");
    dialog().sel_klt = "000001";
    dialog().sel_agent = "AG1";
    dialog().sel_week = 21;
    EXPECT_EQ(runInto(4, "weeks").told, "Bestand aangemaakt : " + folder.filePath("weeks.pdf"));
    EXPECT_EQ(dialog().lastRun().end, printing::RunEnd::Done);
    EXPECT_EQ(dialog().settings().rapport, "StatArtK");
    EXPECT_EQ(ui.activeName(), "prtstat2") << "the dialog stays for the next statistic";
    EXPECT_EQ(dialog().sel_dat, QDate(2026, 5, 24)) << "a week list moves the date to the end of its week";
    EXPECT_EQ(dialog().sel_klt, "000001");
    EXPECT_EQ(notices, QStringList{"Even geduld. Bezig met opbouw rapport ... "}) << "while it reads, and no more";
    EXPECT_EQ(ui.host().statusBar()->currentMessage(), QString());

    dialog().sel_dat = QDate(2026, 1, 1);
    dialog().sel_type = 2;
    EXPECT_TRUE(runInto(1, "months").written());
    EXPECT_EQ(dialog().settings().rapport, "statart");
    EXPECT_TRUE(dialog().sel_aant);
    EXPECT_EQ(dialog().sel_klt, "") << "the article lists know no customer";
    EXPECT_EQ(dialog().sel_agent, "");
}

TEST_F(SalesStatisticsPrint, PrintsTheMonthsInWhichACreditNoteLowersItsOwn)
{
    ui.open("prtstat2");
    dialog().sel_dat = QDate(2025, 8, 1); // ten months back: January is the sixth column
    const PrintedFile printed = runInto(1, "months", "HTML");
    ASSERT_TRUE(printed.written());
    // Each text of the page with the place of its left edge, which is that of its column.
    std::vector<std::pair<QString, QString>> texts;
    static const QRegularExpression cell(R"(<div style="left:([0-9.]+)mm[^>]*>([^<]+)</div>)");
    for (const QRegularExpressionMatch& match : cell.globalMatch(printed.text))
        texts.emplace_back(match.captured(1), match.captured(2));
    const auto row = std::ranges::find(texts, QString("KABG100"), &std::pair<QString, QString>::second);
    ASSERT_NE(row, texts.end());
    const auto headingAt = [&](const QString& left) {
        return std::ranges::find(texts, left, &std::pair<QString, QString>::first)->second;
    };
    // Four at 12.50 in January, one credited in February, two in May; nothing in the other months.
    const std::vector<std::pair<QString, QString>> figures(row + 1, row + 5);
    ASSERT_EQ(figures.size(), 4);
    EXPECT_EQ(std::pair(headingAt(figures[0].first), figures[0].second),
              std::pair(QString("jan 26"), QString("50,00")));
    EXPECT_EQ(std::pair(headingAt(figures[1].first), figures[1].second),
              std::pair(QString("feb 26"), QString("-12,50")));
    EXPECT_EQ(std::pair(headingAt(figures[2].first), figures[2].second),
              std::pair(QString("mei 26"), QString("25,00")));
    EXPECT_EQ(std::pair(headingAt(figures[3].first), figures[3].second),
              std::pair(QString("Totaal"), QString("62,50")));
}

TEST_F(SalesStatisticsPrint, NothingSoldIsNothingToPrint)
{
    ui.open("prtstat2");
    dialog().sel_dat = QDate(2020, 1, 1);
    EXPECT_EQ(runInto(3, "empty").told, "Niets af te drukken");
    EXPECT_FALSE(QFile::exists(folder.filePath("empty.pdf")));
    EXPECT_EQ(ui.activeName(), "prtstat2");
}

TEST(SalesStatisticsSource, HeadsTheColumnsWithTheMonthsOrTheWeeks)
{
    const SalesStatistics months{.reference = QDate(2026, 3, 15)};
    const printing::PrintSource monthList = statisticsSource(months, {.sel_dat = QDate(2026, 3, 15)});
    EXPECT_EQ(monthList.data.values.value("kop1").text(), "mrt 26");
    EXPECT_EQ(monthList.data.values.value("kop12").text(), "feb 27");

    const SalesStatistics weeks{.reference = QDate(2026, 5, 17)};
    const printing::PrintSource weekList = statisticsSource(weeks, {.period = StatisticsPeriod::Weeks, .sel_week = 20});
    EXPECT_EQ(weekList.data.values.value("kop1").text(), "Wk 9");
    EXPECT_EQ(weekList.data.values.value("kop12").text(), "Wk 20");
    EXPECT_TRUE(weekList.data.values.value("bweek").logical());
}

} // namespace
} // namespace orbelin::test
