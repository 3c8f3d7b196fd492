#include "history_fixture.h"
#include "statistics/epo_workbook.h"
#include "support/data/workbook_reader.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class EpoWorkbookTest : public HistoryTest {
protected:
    /// The group's months of the chosen year, then those of the year before, then the totals and the EPO figures.
    static QString figuresOf(const EpoGroup& group)
    {
        QStringList texts{group.Groep};
        for (const auto* months : {&group.months1, &group.months2, &group.epo}) {
            QStringList figures;
            for (const Decimal& figure : *months)
                figures << figure.toString();
            texts << figures.join(' ');
        }
        return texts.join(" | ") + " | " + group.Tot1.toString() + " " + group.Tot2.toString();
    }

    std::pair<std::vector<std::vector<QStringList>>, std::vector<SheetLooks>> readBack(const Workbook& book)
    {
        const QString path = folder.filePath("epo.xls");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(book.bytes()) > 0);
        file.close();
        return {readWorkbook(path), readWorkbookLooks(path)};
    }

    QTemporaryDir folder;
};

TEST_F(EpoWorkbookTest, MonthsOfBothYearsAndTheAverageUpToEachMonthAgainstTheYearBefore)
{
    document("F", "1", "K1", QDate(2025, 6, 1), {{.gro = "001", .aan = 1200, .bedbf = 10}});
    document("F", "2", "K1", QDate(2026, 1, 31), {{.gro = "001", .aan = 150, .bedbf = 10}});
    document("F", "3", "K1", QDate(2026, 3, 1), {{.gro = "001", .aan = 160, .bedbf = 10}});
    document("K", "4", "K1", QDate(2026, 3, 2), {{.gro = "001", .aan = 1, .bedbf = 100}}); // a credit note lowers
    // Each sum is rounded as it is stored: 0.125 twice is 0.13, then 0.26.
    document("F", "5", "K1", QDate(2026, 2, 1),
             {{.gro = "KB", .aan = 0.5_d, .bedbf = 0.25_d}, {.gro = "KB", .aan = 0.5_d, .bedbf = 0.25_d}});
    document("F", "6", "K1", QDate(2026, 2, 1), {{.gro = "", .aan = 100}}); // without a group: nowhere
    // A year before of almost nothing: figures beyond the columns' widths stay as computed.
    document("F", "9", "K1", QDate(2025, 1, 1), {{.gro = "SM", .aan = 1, .bedbf = 0.01_d}});
    document("F", "10", "K1", QDate(2026, 1, 1), {{.gro = "SM", .aan = 1000, .bedbf = 1000}});
    document("F", "7", "K1", QDate(2024, 12, 31), {{.gro = "KB", .aan = 100}}); // before the year before
    document("F", "8", "K1", QDate(2027, 1, 1), {{.gro = "KB", .aan = 100}});

    const std::vector<EpoGroup> groups = epoGroups(ctx, 2026);
    ASSERT_EQ(groups.size(), 3);
    // 12,000.00 the year before against 1,500.00, 0.00 and 1,500.00: 1.50, 0.75, 1.00, and on with months of nothing.
    EXPECT_EQ(figuresOf(groups[0]), "001 | 1500 0 1500 0 0 0 0 0 0 0 0 0 | 0 0 0 0 0 12000 0 0 0 0 0 0 | "
                                    "1.5 0.75 1 0.75 0.6 0.5 0.43 0.38 0.33 0.3 0.27 0.25 | 3000 12000");
    EXPECT_EQ(figuresOf(groups[1]), "KB | 0 0.26 0 0 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 0 0 0 0 | "
                                    "0 0 0 0 0 0 0 0 0 0 0 0 | 0.26 0")
        << "no year before: every EPO figure 0";
    EXPECT_EQ(groups[2].epo[0], 1'200'000'000) << figuresOf(groups[2]).toStdString();
    EXPECT_EQ(groups[2].Tot1, 1'000'000);
    EXPECT_TRUE(epoGroups(ctx, 2030).empty());
}

TEST_F(EpoWorkbookTest, TheTotalsWorkbookShowsBothYearsInTheirColours)
{
    document("F", "1", "K1", QDate(2025, 6, 1), {{.gro = "001", .aan = 1200, .bedbf = 10}});
    document("F", "2", "K1", QDate(2026, 1, 31), {{.gro = "XYZ", .aan = 3}});
    group("001", "Kabels");
    const std::vector<EpoGroup> groups = epoGroups(ctx, 2026);
    const auto [values, looks] = readBack(epoTotalsWorkbook(groups, 2026));
    ASSERT_EQ(values.size(), 1);
    const std::vector<QStringList>& sheet = values[0];
    ASSERT_EQ(sheet.size(), 4);
    EXPECT_EQ(sheet[0].value(2), "M  A  A  N  D  T  O  T  A  L  E  N   2026");
    EXPECT_EQ(sheet[0].value(15), "M  A  A  N  D  T  O  T  A  L  E  N   2025");
    EXPECT_EQ(sheet[1].join(','), "GROEP,OMSCHRIJVING,JAN,FEB,MRT,APR,MEI,JUN,JUL,AUG,SEP,OKT,NOV,DEC,TOTAAL,"
                                  "JAN,FEB,MRT,APR,MEI,JUN,JUL,AUG,SEP,OKT,NOV,DEC,TOTAAL");
    EXPECT_EQ(sheet[2].mid(0, 3), (QStringList{"001", "Kabels", "0"}));
    EXPECT_EQ(sheet[2].value(20), "12000");
    EXPECT_EQ(sheet[2].value(27), "12000");
    EXPECT_EQ(sheet[3].mid(0, 3), (QStringList{"XYZ", "", "30"})) << "a group that is gone has no description";

    const SheetLooks& look = looks.at(0);
    EXPECT_EQ(look.orientation, "landscape");
    EXPECT_EQ(look.merged, (QStringList{"C1:O1", "P1:AB1"}));
    EXPECT_EQ(look.cells.at("C1"), "TAHOMA 7, bold, centred, fill #0080FF");
    EXPECT_EQ(look.cells.at("O1"), "TAHOMA 7, bold, centred, fill #0080FF");
    EXPECT_EQ(look.cells.at("AB1"), "TAHOMA 7, bold, centred, fill #FF80C0");
    EXPECT_EQ(look.cells.at("AB2"), "TAHOMA 7, bold");
    EXPECT_EQ(look.cells.at("A3"), "TAHOMA 7, format @");
    EXPECT_EQ(look.cells.at("O3"), "TAHOMA 7, fill #0080FF, format ###,###,##0.00");
    EXPECT_EQ(look.cells.at("P3"), "TAHOMA 7, fill #FF80C0, format ###,###,##0.00");
}

TEST_F(EpoWorkbookTest, TheEpoWorkbookShowsTheFiguresOfEachMonth)
{
    document("F", "1", "K1", QDate(2025, 6, 1), {{.gro = "001", .aan = 1200, .bedbf = 10}});
    document("F", "2", "K1", QDate(2026, 1, 31), {{.gro = "001", .aan = 150, .bedbf = 10}});
    group("001", "Kabels");
    const auto [values, looks] = readBack(epoFiguresWorkbook(epoGroups(ctx, 2026), 2026));
    const std::vector<QStringList>& sheet = values.at(0);
    ASSERT_EQ(sheet.size(), 3);
    EXPECT_EQ(sheet[0].value(2), "E  P  O    M  A  A  N  D   2026");
    EXPECT_EQ(sheet[1].join(','), "GROEP,OMSCHIJVING,JAN,FEB,MRT,APR,MEI,JUN,JUL,AUG,SEP,OKT,NOV,DEC");
    EXPECT_EQ(sheet[2].join(','), "001,Kabels,1.5,0.75,0.5,0.38,0.3,0.25,0.21,0.19,0.17,0.15,0.14,0.13");
    const SheetLooks& look = looks.at(0);
    EXPECT_EQ(look.orientation, "portrait");
    EXPECT_EQ(look.merged, QStringList{"C1:N1"});
    EXPECT_EQ(look.cells.at("N1"), "TAHOMA 7, bold, centred, fill #FFFF80");
    EXPECT_EQ(look.cells.at("B2"), "TAHOMA 7, bold");
    EXPECT_EQ(look.cells.at("N2"), "TAHOMA 7, bold, fill #FFFF80");
    EXPECT_EQ(look.cells.at("N3"), "TAHOMA 7, fill #FFFF80, format ###,###,##0.00");
    EXPECT_EQ(look.cells.count("O3"), 0);

    // A year without history: the titles and the headings alone.
    EXPECT_EQ(readBack(epoFiguresWorkbook({}, 2030)).first.at(0).size(), 2);
    EXPECT_EQ(readBack(epoTotalsWorkbook({}, 2030)).first.at(0).size(), 2);
}

} // namespace
} // namespace orbelin::test
