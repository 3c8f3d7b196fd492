/*
 * Writes a Workbook to a file and reads it back twice, once for the values and once for the looks:
 * font, fill, number format, joined cells, column widths, margins and orientation. Most tests go
 * through readBack(), which returns both lists with one entry a sheet. The looks are compared as
 * short descriptions by cell address, such as "Tahoma 7, format @" for A2. The last test writes no
 * file and checks which calls throw a FileError.
 */
#include "platform/files/workbook.h"
#include "support/data/workbook_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orbelin {
namespace {

class WorkbookLooks : public ::testing::Test {
protected:
    /// Written and read back: the values, then the looks.
    std::pair<std::vector<std::vector<QStringList>>, std::vector<test::SheetLooks>> readBack(const Workbook& book)
    {
        const QString path = folder.filePath("book.xls");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(book.bytes()) > 0);
        // Closing writes out what QFile still buffers. The two readers open the file by its path
        // and could otherwise find it incomplete.
        file.close();
        return {test::readWorkbook(path), test::readWorkbookLooks(path)};
    }

    QTemporaryDir folder;
};

TEST_F(WorkbookLooks, FontsFillsFormatsJoinedCellsAndOrientationComeBack)
{
    Workbook book;
    book.setFont("Tahoma", 7);
    book.startSheet();
    book.setOrientation(Workbook::Orientation::Landscape);
    // The order is first row, first column, last row, last column, counted from zero, so this is
    // C1:E1.
    book.merge(0, 2, 0, 4);
    // The look without a value. The first joined cell gets the title as well, the other two are
    // added with the look alone and must still come back with their fill.
    const Workbook::Cell blue{.bold = true, .fill = 0x0080FF, .centred = true};
    Workbook::Cell title = blue;
    title.value = "T I T E L";
    book.addRow({{}, {}, title, blue, blue, {.value = "los", .fill = 0xFF80C0}});
    // A format that is given comes back as it is, while two decimals without a format come back as
    // #,##0.00.
    book.addRow({{.value = "001", .format = "@"},
                 {.value = "Kabels", .format = "@"},
                 {.value = 1234567.5_d, .format = "###,###,##0.00", .fill = 0x0080FF},
                 {.value = 2, .decimals = 2, .alignRight = true},
                 {.value = QString(), .fill = 0xFFFF80}});
    // The font set before the first sheet holds for this one too, but the joined cells and the
    // orientation belong to their own sheet.
    book.startSheet();
    book.setOrientation(Workbook::Orientation::Portrait);
    book.addRow({{.value = "plain"}});

    const auto [values, looks] = readBack(book);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0][0], (QStringList{"", "", "T I T E L", "", "", "los"}));
    // The values come with six significant digits, so 1234567.5 reads as 1.23457e+06, and the
    // filled but empty last cell gives no entry.
    EXPECT_EQ(values[0][1], (QStringList{"001", "Kabels", "1.23457e+06", "2"}));
    ASSERT_EQ(looks.size(), 2);
    EXPECT_EQ(looks[0].orientation, "landscape");
    EXPECT_EQ(looks[1].orientation, "portrait");
    EXPECT_EQ(looks[0].merged, QStringList{"C1:E1"});
    EXPECT_TRUE(looks[1].merged.isEmpty());
    // The whole map is compared, so a cell too many fails as well: A1 and B1, with neither value
    // nor fill, must be missing from it.
    const std::map<QString, QString> expected{
        {"C1", "Tahoma 7, bold, centred, fill #0080FF"},
        {"D1", "Tahoma 7, bold, centred, fill #0080FF"},
        {"E1", "Tahoma 7, bold, centred, fill #0080FF"},
        {"F1", "Tahoma 7, fill #FF80C0"},
        {"A2", "Tahoma 7, format @"},
        {"B2", "Tahoma 7, format @"},
        {"C2", "Tahoma 7, fill #0080FF, format ###,###,##0.00"},
        {"D2", "Tahoma 7, right, format #,##0.00"},
        {"E2", "Tahoma 7, fill #FFFF80"},
    };
    EXPECT_EQ(looks[0].cells, expected) << "an empty cell is written only for its fill";
    EXPECT_EQ(looks[1].cells.at("A1"), "Tahoma 7");
}

TEST_F(WorkbookLooks, ColumnsFitTheFiguresAsTheirFormatShowsThem)
{
    Workbook book;
    const QString amounts = "###,###,##0.00";
    book.addRow({{.value = "GROEP"}, {.value = "JAN"}, {.value = "FEB"}});
    book.addRow({{.value = "001", .format = "@"},
                 {.value = 30000, .format = amounts},
                 {.value = -1234567.5_d, .format = amounts}});
    // The map is copied out, because the pair that readBack() returns is gone after this
    // statement. The widths count in characters: 30000 has five, but needs nine as 30,000.00.
    const std::map<int, double> widths = readBack(book).second.at(0).widths;
    EXPECT_GE(widths.at(0), QString("GROEP").size());
    EXPECT_GE(widths.at(1), QString("30,000.00").size());
    EXPECT_GE(widths.at(2), QString("-1,234,567.50").size());
}

TEST_F(WorkbookLooks, AWorkbookWithoutLooksKeepsItsOwnDefaults)
{
    Workbook book;
    // No sheet was started, so the first row has to begin one by itself.
    book.addRow({{.value = "a", .bold = true}, {}});
    const auto [values, looks] = readBack(book);
    ASSERT_EQ(looks.size(), 1);
    EXPECT_EQ(looks[0].cells, (std::map<QString, QString>{{"A1", "Arial 10, bold"}}));
    EXPECT_EQ(looks[0].orientation, "");
}

TEST_F(WorkbookLooks, MarginsComeBackAlsoWithoutAnOrientation)
{
    Workbook book;
    // Left, right, top and bottom, all different, so that two that were swapped would show.
    book.setMargins(0.25, 0.5, 1, 2);
    book.addRow({{.value = "x"}});
    const auto [values, looks] = readBack(book);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].orientation, "");
    EXPECT_EQ(looks[0].margins, (std::map<QString, double>{{"left", 0.25}, {"right", 0.5}, {"top", 1}, {"bottom", 2}}));
}

TEST_F(WorkbookLooks, RefusesWhatASheetCannotHold)
{
    Workbook book;
    book.merge(0, 0, 1, 1);
    // In order: an area that shares cell (1, 1) with the one above, a single cell, a last row
    // before the first, a column beyond the last one, 255, and a negative row.
    for (const auto& [firstRow, firstColumn, lastRow, lastColumn] :
         std::vector<std::array<int, 4>>{{1, 1, 2, 2}, {0, 0, 0, 0}, {3, 3, 2, 3}, {0, 3, 0, 256}, {-1, 3, 0, 4}})
        EXPECT_THROW(book.merge(firstRow, firstColumn, lastRow, lastColumn), FileError)
            << firstRow << "," << firstColumn << " " << lastRow << "," << lastColumn;
    // Directly below the first area without touching its cells, so it is accepted, also after the
    // refusals.
    book.merge(2, 0, 2, 1);
    EXPECT_THROW(book.setFont("", 7), FileError);
    EXPECT_THROW(book.setFont("Tahoma", 0), FileError);
    // An empty name, one of 32 characters where a sheet name may have 31, and characters that
    // spreadsheets do not allow in it.
    for (const QString& name : {QString(), QString(32, 'x'), QString("a/b"), QString("[1]"), QString("a:b")})
        EXPECT_THROW(book.setSheetName(name), FileError) << name.toStdString();
    EXPECT_THROW(book.setMargins(0, -0.1, 0, 0), FileError);
    EXPECT_THROW(book.setMargins(0, 0, 100, 0), FileError);
    Workbook::Row colours;
    // Uses up all the colours a book can hold. A fill met before, such as 5 below, takes no new
    // place, so the book refuses just the next new colour.
    for (quint32 rgb = 0; rgb < Workbook::mostColours; ++rgb)
        colours.push_back({.value = "x", .fill = rgb});
    book.addRow(colours);
    book.addRow({{.value = "same", .fill = 5}});
    EXPECT_THROW(book.addRow({{.value = "one more", .fill = 0xABCDEF}}), FileError);
}

} // namespace
} // namespace orbelin
