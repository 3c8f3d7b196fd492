/*
 * Checks that reading a workbook yields its first sheet as typed rows and leaves a table file with
 * the same contents in the temporary folder. The workbook is made from text by an outside program,
 * and the table is read back by a Python library, so neither end depends on the code under test.
 * Where one of these programs is not installed the test skips what needs it.
 */
#include "core/appl.h"
#include "core/workbook_import.h"
#include "platform/files/whole_file.h"
#include "support/data/outside_programs.h"
#include "support/firm/firm.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class WorkbookImportTest : public EmptyFirmTest {
protected:
    WorkbookImportTest()
    {
        // Names without a path are looked up in progdir and tables are written in tempdir, so both
        // point into a folder that is removed with the fixture.
        ctx.appl.progdir = folder.path();
        ctx.appl.tempdir = folder.filePath("tmp");
        QDir().mkpath(ctx.appl.tempdir);
    }

    QTemporaryDir folder;
};

TEST_F(WorkbookImportTest, TheFirstSheetOfAWorkbookBecomesATableNamedAfterItWhoseRowsAreRead)
{
    if (!installed("ssconvert"))
        GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
    // The quoted comma must not split the name, and the missing date in the last line must become
    // an empty QDate rather than shift the columns.
    writeFile(folder.filePath("prijzen.csv"), "\"Kabel 3x2,5\",12.5,2026-03-02,TRUE\n"
                                              "Lamp,-0.25,1999-12-31,FALSE\n"
                                              "Schakelaar,1234.567,,TRUE\n");
    const ProgramRun run =
        runProgram("ssconvert", {"--export-type=Gnumeric_Excel:excel_biff8", folder.filePath("prijzen.csv"),
                                 folder.filePath("Prijslijst 2027.xls")});
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();

    const auto rows = ExcelToArray(ctx, "Prijslijst 2027.xls");
    ASSERT_TRUE(rows);
    const std::vector<std::vector<Value>> expected{
        {"Kabel 3x2,5", 12.5_d, QDate(2026, 3, 2), true},
        {"Lamp", -0.25_d, QDate(1999, 12, 31), false},
        {"Schakelaar", 1234.567_d, QDate(), true},
    };
    EXPECT_EQ(*rows, expected);

    // The table, as another reader of table files sees it: a field per column, named after it, in its type.
    const QString table = workbookTablePath(ctx, "Prijslijst 2027.xls");
    EXPECT_EQ(table, folder.filePath("tmp/Prijslijst 2027.dbf"));
    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed: the table is not read by another reader";
    const QJsonArray read = pythonJson(R"(
import json, sys
from dbfread import DBF
table = DBF(sys.argv[1], encoding="cp1252")
print(json.dumps([[f.name + f.type for f in table.fields]] + [list(r.values()) for r in table], default=str))
)",
                                       {table})
                                .array();
    // One list of fields comes before the three rows. Each field is printed as its name and type
    // letter together, so BN is column B of type N.
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[0], (QJsonArray{"AC", "BN", "CD", "DL"}));
    EXPECT_EQ(read[1], (QJsonArray{"Kabel 3x2,5", 12.5, "2026-03-02", true}));
    EXPECT_EQ(read[3], (QJsonArray{"Schakelaar", 1234.567, QJsonValue(), true}));
}

TEST_F(WorkbookImportTest, NothingForAMissingWorkbookAndAMessageForOneThatIsNone)
{
    EXPECT_FALSE(ExcelToArray(ctx, "bestaat-niet.xls"));
    // A workbook that does not exist is passed over without a message, unlike the unreadable one
    // below.
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(workbookTablePath(ctx, "bestaat-niet.xls")));

    writeFile(folder.filePath("tekst.xls"), "Code;Omschrijving\r\n");
    EXPECT_FALSE(ExcelToArray(ctx, folder.filePath("tekst.xls")));
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Het bestand " + folder.filePath("tekst.xls") +
                                              " kan niet gelezen worden: Het bestand is geen rekenblad."});
}

} // namespace
} // namespace orbelin::test
