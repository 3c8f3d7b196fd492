/*
 * Turns a small CSV file into real .xls files, reads their first sheet back and compares the rows,
 * types included, with typed values. The fixture writes the CSV into a temporary folder,
 * gnumeric() runs ssconvert over it and read() hands the bytes of the result to readFirstSheet.
 * The tests that need ssconvert are skipped where it is not installed. The last test makes its
 * workbook in memory, needs no other program, and also covers the refusals.
 */
#include "platform/files/whole_file.h"
#include "platform/files/workbook.h"
#include "platform/files/workbook_reader.h"
#include "support/data/outside_programs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orbelin {
namespace {

using Rows = std::vector<std::vector<Value>>;

/// Workbooks as the spreadsheet programs of the desktop write them, from a text file of values.
class WorkbookReading : public ::testing::Test {
protected:
    WorkbookReading()
    {
        // The rows hold what a reader can easily mix up: a comma within quotes, text beyond ASCII,
        // a negative fraction, dates, both truth values, and a last row where just the price is
        // filled in.
        writeFile(folder.filePath("prijzen.csv"),
                  "Code,Omschrijving,Prijs,Datum,Actief\n"
                  "000123,\"Kabel 3x2,5 \xe2\x80\x94 h\xc3\xa9t\",12.5,2026-03-02,TRUE\n"
                  "000124,\"Lamp; wit\",-0.25,1999-12-31,FALSE\n"
                  ",,1234567.891,,\n");
    }

    /// The sheet that Gnumeric writes in the format of that name.
    QString gnumeric(const QString& csv, const QString& format)
    {
        // The format is the name of the file, so two formats of one CSV do not overwrite each
        // other.
        const QString made = folder.filePath(format + ".xls");
        const test::ProgramRun run =
            test::runProgram("ssconvert", {"--export-type=Gnumeric_Excel:" + format, folder.filePath(csv), made});
        // An ASSERT cannot stand in a function that returns a value, so a failed conversion is
        // recorded with the program's own errors and the path is returned all the same.
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
        return made;
    }

    WorkbookSheet read(const QString& path) { return readFirstSheet(readFile(path)); }

    QTemporaryDir folder;
};

TEST_F(WorkbookReading, TheSpreadsheetProgramsSheetsReadBackWithTheirTypes)
{
    if (!test::installed("ssconvert"))
        GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
    // 000123 is expected as the number 123, because the zeros do not survive the way through the
    // CSV. Empty cells come back as empty texts, so that the last row has five values too.
    const Rows expected{
        {"Code", "Omschrijving", "Prijs", "Datum", "Actief"},
        {123, QString::fromUtf8("Kabel 3x2,5 \xe2\x80\x94 h\xc3\xa9t"), 12.5_d, QDate(2026, 3, 2), true},
        {124, "Lamp; wit", -0.25_d, QDate(1999, 12, 31), false},
        {"", "", 1234567.891_d, "", ""},
    };
    for (const QString format : {"excel_biff8", "excel_biff7"}) {
        const WorkbookSheet sheet = read(gnumeric("prijzen.csv", format));
        EXPECT_EQ(sheet.columns, 5) << format.toStdString();
        EXPECT_EQ(sheet.rows, expected) << format.toStdString();
        EXPECT_EQ(sheet.name, "prijzen.csv") << format.toStdString();
    }

    const std::optional<QString> office = test::officeConvert(folder.filePath("prijzen.csv"), "xls:MS Excel 97",
                                                              folder.filePath("office"), "CSV:44,34,76");
    ASSERT_TRUE(office);
    const WorkbookSheet sheet = read(*office);
    // The lines below index into the rows, so a shorter sheet has to stop the test here.
    ASSERT_EQ(sheet.rows.size(), 4U);
    EXPECT_EQ(sheet.rows[1][1], expected[1][1]);
    EXPECT_EQ(sheet.rows[1][2], expected[1][2]);
    EXPECT_EQ(sheet.rows[2][3], expected[2][3]) << "a date stays a date";
    EXPECT_EQ(sheet.rows[3][2], expected[3][2]);
}

TEST_F(WorkbookReading, AFormulaGivesTheResultThatTheFileKeepsForIt)
{
    if (!test::installed("ssconvert"))
        GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
    // Covers a result of each kind: A2 is 1 + 2 = 3, B2 joins two texts to abcd, A3 is a
    // comparison and gives true, and B3 builds on another formula, 3 * 1000000.
    writeFile(folder.filePath("formules.csv"), "1,2\n=A1+B1,\"=\"\"ab\"\"&\"\"cd\"\"\"\n=A1>0,=A2*1000000\n");
    EXPECT_EQ(read(gnumeric("formules.csv", "excel_biff8")).rows, (Rows{{1, 2}, {3, "abcd"}, {true, 3000000}}));
}

TEST_F(WorkbookReading, SharedTextsGoOnOverTheContinuationRecords)
{
    if (!test::installed("ssconvert"))
        GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
    // Enough texts, some wide and one very long, that the table of texts spans several records, and texts cross from
    // one record into the next, some in one byte a character and some in two.
    QString csv;
    QStringList texts;
    for (int i = 0; i < 600; ++i) {
        // The euro sign makes every third text a wide one, and the lengths go round from one to
        // seven repeats: text 8 is "artikel 8" twice, as 8 % 7 is 1.
        texts << (i % 3 == 0 ? QString("prijs %1 \u20ac").arg(i) : QString("artikel %1").arg(i)).repeated(1 + i % 7);
        csv += '"' + texts.back() + "\"\n";
    }
    // 5 * 3000 = 15000 characters are more than the 8224 bytes that one BIFF8 record can hold, so
    // this text has to be continued whatever comes before it.
    texts << QString("lang\u00e9").repeated(3000);
    csv += '"' + texts.back() + "\"\n";
    writeFile(folder.filePath("teksten.csv"), csv.toUtf8());
    const WorkbookSheet sheet = read(gnumeric("teksten.csv", "excel_biff8"));
    ASSERT_EQ(sheet.rows.size(), size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_EQ(sheet.rows[i][0], Value(texts[i])) << i;
}

TEST_F(WorkbookReading, OurOwnWorkbookReadsBackAndWhatIsNoWorkbookOrTooLargeIsRefused)
{
    Workbook book;
    book.startSheet();
    book.addRow({{.value = "Kabel"}, {.value = 12.5_d}, {.value = QDate(2026, 12, 30)}, {.value = true}});
    // Three empty cells before a value: the reader must fill the gap with empty texts to keep
    // false in the fourth column.
    book.addRow({{}, {}, {}, {.value = false}});
    const WorkbookSheet sheet = readFirstSheet(book.bytes());
    EXPECT_EQ(sheet.rows, (Rows{{"Kabel", 12.5_d, QDate(2026, 12, 30), true}, {"", "", "", false}}));

    EXPECT_THROW(readFirstSheet("Code;Omschrijving\r\n"), FileError);
    EXPECT_THROW(readFirstSheet(book.bytes().left(1000)), FileError);
    // Two rows of four make eight cells, one over the limit. Five of them hold a value, so the
    // empty ones count as well.
    EXPECT_THROW(readFirstSheet(book.bytes(), {.mostCells = 7}), FileError);
    EXPECT_THROW(readFirstSheet(book.bytes(), {.mostBytes = 100}), FileError);
    // "Kabel" takes five bytes, one more than allowed.
    EXPECT_THROW(readFirstSheet(book.bytes(), {.mostTextBytes = 4}), FileError);
}

} // namespace
} // namespace orbelin
