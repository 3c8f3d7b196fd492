/*
 * Writes sheets to disk and mostly has other programs read them back, so that the result does not
 * rest on the writing code's own view of it. Small subclasses fill in the cells through
 * Excel_detail, and the second argument of excel_create chooses between a workbook and a CSV file.
 * The first tests compare the workbook's cells and looks and the CSV's exact lines. Later ones
 * give gnumeric and LibreOffice texts that resemble formulas, dates or amounts, and cover a
 * missing path, failures and column letters.
 */
#include "core/appl.h"
#include "finance/column_letters.h"
#include "office/excel_sheet.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "support/data/outside_programs.h"
#include "support/data/workbook_reader.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace orbelin::office {
namespace {

/// Two rows of articles under the titles "Code,,Naam".
class ArticleSheet : public KivExcel {
public:
    using KivExcel::KivExcel;

protected:
    // Rows and columns count from 1, and row 1 is left to the titles. The cells try the writer's
    // edges: decimals, a negative amount, and a text with both a semicolon and double quotes.
    void Excel_detail() override
    {
        const auto price = [](const char* text) { return Value(*Decimal::parse(QString(text))); };
        xlsheet->setCell(2, 1, Value("VOB3G25"));
        xlsheet->setCell(2, 2, price("1234.5"));
        xlsheet->setCell(2, 3, Value("Kabel; \"soepel\""));
        xlsheet->setCell(3, 1, Value("EXVB"));
        xlsheet->setCell(3, 2, price("-0.25"));
        xlsheet->setCell(3, 3, Value("Grondkabel"));
    }
};

/// The workbook as another program reads it: its sheets' names, each sheet's cells, and whether the first row's are
/// bold.
QJsonObject readWithXlrd(const QString& path)
{
    // A cell leads to its font in two steps, through its format record to the font list, which
    // xlrd fills only with formatting_info. Weight 700 and up is bold, and height is in twentieths
    // of a point, so 180 / 20 gives 9. Bold is read from the title row, the font from the first
    // article.
    const QString script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
first = book.sheet_by_index(0)
print(json.dumps({
    "names": book.sheet_names(),
    "cells": [[first.cell_value(r, c) for c in range(first.ncols)] for r in range(first.nrows)],
    "bold": [book.font_list[book.xf_list[first.cell_xf_index(0, c)].font_index].weight >= 700 for c in range(first.ncols)],
    "font": [book.font_list[book.xf_list[first.cell_xf_index(1, 0)].font_index].name,
             book.font_list[book.xf_list[first.cell_xf_index(1, 0)].font_index].height / 20],
}))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    python.waitForFinished(30000);
    // A function that returns a value cannot use ASSERT, so a failed script is reported here and
    // the test goes on. The caller then gets an empty object, and its comparisons fail too.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

class ExcelSheetTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.tempdir = dir.filePath("tmp");
        QDir().mkpath(ctx.appl.tempdir);
        sheet.kolom_titels = "Code,,Naam";
        sheet.kolom_breedtes = "10,5,30";
    }

    QTemporaryDir dir;
    ArticleSheet sheet{ctx};
};

TEST_F(ExcelSheetTest, TheWorkbookHoldsTheBoldTitlesAndTheRowsInVerdana)
{
    // These settings come back in another form below: orientation 2 as landscape, and a left
    // margin of 36 points as 36 / 72 = 0.5 inch.
    sheet.font_size = 9;
    sheet.page_orientation = 2;
    sheet.marge_left = 36;
    sheet.xlsheet_name = "Artikels";
    const QString path = dir.filePath("artikels.csv");
    // The path ends in csv and already holds a text. The false below decides the format, so a
    // workbook must replace that text despite the name.
    writeFile(path, "oud");
    sheet.excel_create(path, false);

    const QJsonObject read = readWithXlrd(path);
    EXPECT_EQ(read["names"].toArray(), (QJsonArray{"Artikels", "Blad2"}));
    EXPECT_EQ(read["cells"].toArray(),
              (QJsonArray{QJsonArray{"Code", "", "Naam"}, QJsonArray{"VOB3G25", 1234.5, "Kabel; \"soepel\""},
                          QJsonArray{"EXVB", -0.25, "Grondkabel"}}));
    EXPECT_EQ(read["bold"].toArray(), (QJsonArray{true, false, true})) << "the empty title is no cell of its own";
    EXPECT_EQ(read["font"].toArray(), (QJsonArray{"Verdana", 9}));

    // Widths are keyed from 0 while setCell counts from 1, so column 1 with width 10 is entry 0.
    // The margins that were not set come to 2 points each.
    const std::vector<test::SheetLooks> looks = test::readWorkbookLooks(path);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].orientation, "landscape");
    EXPECT_EQ(looks[0].widths, (std::map<int, double>{{0, 10}, {1, 5}, {2, 30}}));
    EXPECT_EQ(looks[0].margins,
              (std::map<QString, double>{{"left", 0.5}, {"right", 2 / 72.0}, {"top", 2 / 72.0}, {"bottom", 2 / 72.0}}));
}

TEST_F(ExcelSheetTest, TheCsvTakesThePcsDecimalSign)
{
    const QString path = dir.filePath("artikels.csv");
    // The decimal sign also decides the separator: semicolons with a comma, commas with a point.
    // Otherwise 1234,5 would fall apart into two fields.
    sheet.decimalSign = ',';
    // Code is written as the formula ="Code", which is then quoted as a CSV field with its own
    // quotes doubled. The empty title stays an empty field.
    sheet.excel_create(path, true);
    // A text is a formula of itself; one with a double quote is plainly quoted.
    EXPECT_EQ(cp1252::readLines(path),
              (QStringList{R"("=""Code""";;"=""Naam""")", R"("=""VOB3G25""";1234,5;"Kabel; ""soepel""")",
                           R"("=""EXVB""";-0,25;"=""Grondkabel""")"}));
    EXPECT_TRUE(readFile(path).contains("\r\n"));

    sheet.decimalSign = '.';
    sheet.excel_create(path, true);
    EXPECT_EQ(cp1252::readLines(path),
              (QStringList{R"("=""Code""",,"=""Naam""")", R"("=""VOB3G25""",1234.5,"Kabel; ""soepel""")",
                           R"("=""EXVB""",-0.25,"=""Grondkabel""")"}));
}

/// Texts that a spreadsheet reading a CSV file would take for something else, beside a number that must stay one.
class TrickySheet : public KivExcel {
public:
    using KivExcel::KivExcel;

    /// Beside formulas, codes and phone numbers: what a spreadsheet set to Dutch (Belgium) reads as a negative
    /// amount, an amount in euros, a date or a truth value, and a text too long for one piece of a formula.
    static inline const QStringList texts{"=SUM(A1)",
                                          "0012",
                                          "-5",
                                          "+32 3 456 78 90",
                                          "@SUM(A1)",
                                          "3/4",
                                          "1e5",
                                          "Kabel; \"soepel\"",
                                          "=HYPERLINK(\"http://x\";\"y\")",
                                          "(12)",
                                          "€ 12",
                                          "12 €",
                                          "1 jan",
                                          "jan-26",
                                          "15 Jun 2026",
                                          "3 maart 2026",
                                          "WAAR",
                                          "ONWAAR",
                                          "TRUE",
                                          "1,5",
                                          "12\"",
                                          "Kabel " + QString(300, 'x') + " 1,5"};

protected:
    // Row 1 is free, as this sheet has no titles. Column n takes texts[n - 1], so the 22 texts
    // fill columns 1 to 22 and the number goes in 23; a text added to the list moves the number
    // along.
    void Excel_detail() override
    {
        for (int column = 1; column <= texts.size(); ++column)
            xlsheet->setCell(1, column, Value(texts[column - 1]));
        xlsheet->setCell(1, int(texts.size()) + 1, Value(*Decimal::parse(QString("1234.5"))));
    }
};

/// The first row of a workbook in the open format, as [type, text, formula or not] for each of its cells.
QJsonArray firstRow(const QString& path)
{
    // The open format is a zip with the cells in content.xml. A cell without a value type ends the
    // row, which cuts off the empty cells behind the last one. An empty cell among the texts would
    // cut it short too, and the count in expectTextsKept would then fail.
    const QString script = R"(
import json, sys, zipfile
import xml.etree.ElementTree as tree
names = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
         "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
         "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
root = tree.fromstring(zipfile.ZipFile(sys.argv[1]).read("content.xml"))
row = root.find(".//table:table-row", names)
cells = []
for cell in row.findall("table:table-cell", names):
    kind = cell.get("{%s}value-type" % names["office"])
    if kind is None:
        break
    text = "".join("".join(p.itertext()) for p in cell.findall("text:p", names))
    cells.append([kind, text, cell.get("{%s}formula" % names["table"]) is not None])
print(json.dumps(cells))
)";
    return test::pythonJson(script, {path}).array();
}

/// Every text comes back as that text, with at most an apostrophe in front where it began a formula, and a number
/// stays a number.
void expectTextsKept(const QJsonArray& cells, const char* reader)
{
    // One cell for each text and one for the number. This comes first because the loop reads by
    // position; ASSERT leaves this function but not the calling test.
    ASSERT_EQ(cells.size(), TrickySheet::texts.size() + 1) << reader;
    for (qsizetype column = 0; column < TrickySheet::texts.size(); ++column) {
        const QString& text = TrickySheet::texts[column];
        const QJsonArray cell = cells[column].toArray();
        EXPECT_EQ(cell[0].toString(), "string") << reader << ": " << text.toStdString();
        const QString shown = cell[1].toString();
        // For -5 both -5 and '-5 pass, while 0012 must come back exactly as 0012.
        const bool startsFormula = QStringView(u"=+-@").contains(text.front());
        EXPECT_TRUE(shown == text || (startsFormula && shown == "'" + text)) << reader << ": " << shown.toStdString();
        // The formula flag is checked for = and @ only. A text such as 0012 may well be flagged,
        // since the CSV holds it as the formula ="0012", whose outcome is the text itself.
        if (QStringView(u"=@").contains(text.front())) {
            EXPECT_FALSE(cell[2].toBool()) << reader << ": " << text.toStdString() << " became a formula";
        }
    }
    EXPECT_EQ(cells.last().toArray()[0].toString(), "float") << reader;
    // A program set to Dutch shows 1234,5, so the comma is made a point before comparing.
    EXPECT_EQ(cells.last().toArray()[1].toString().replace(',', '.'), "1234.5") << reader;
}

TEST_F(ExcelSheetTest, SpreadsheetsReadTheCsvsTextsAsTextAndRunNoFormulaOfThem)
{
    const bool gnumeric = test::installed("ssconvert");
    const bool office = test::installed("soffice");
    if (!gnumeric && !office)
        GTEST_SKIP() << "neither ssconvert (gnumeric) nor soffice (libreoffice-calc) is installed";
    TrickySheet tricky(ctx);
    const QString comma = dir.filePath("komma.csv");
    tricky.decimalSign = '.';
    tricky.excel_create(comma, true);
    if (gnumeric) {
        // Gnumeric reads the user's language from the desktop: once as it ships, once in Dutch (Belgium).
        const std::optional<QStringList> dutch = test::dutchBelgianDesktop(dir.path());
        if (!dutch)
            std::cout << "[ SKIPPED  ] gnumeric in Dutch: the locale nl_BE cannot be made (Debian: locales)\n";
        // The second entry is empty when the Dutch locale could not be made and is then passed
        // over, so the plain round still runs. Both rounds write the same gnumeric.ods, which is
        // read before the next one starts.
        for (const QStringList& desktop : {QStringList{"LC_ALL=C.UTF-8"}, dutch.value_or(QStringList())}) {
            if (desktop.isEmpty())
                continue;
            const QString read = dir.filePath("gnumeric.ods");
            // The importer and the code page are named outright, so ssconvert need not guess them;
            // CP1252 has to match the encoding the CSV is written in.
            const test::ProgramRun run = test::runProgram(
                "ssconvert", {"-I", "Gnumeric_stf:stf_csvtab", "--import-encoding=CP1252", comma, read}, 120000,
                desktop);
            ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
            expectTextsKept(firstRow(read), desktop.join(' ').toStdString().c_str());
        }
    } else {
        std::cout << "[ SKIPPED  ] reading the CSV with gnumeric: ssconvert is not installed\n";
    }
    if (!office) {
        std::cout << "[ SKIPPED  ] reading the CSV with libreoffice: soffice is not installed\n";
        return;
    }
    // LibreOffice reads both files, gnumeric only the one with commas. Each filter must name the
    // separator its file was written with, 44 for a comma and 59 for a semicolon, and a language
    // with the same decimal sign.
    const QString semicolon = dir.filePath("puntkomma.csv");
    tricky.decimalSign = ',';
    tricky.excel_create(semicolon, true);
    // Separator, quote, the code page and the first line; then the language, Dutch (Belgium), for the decimal sign.
    for (const auto& [file, filter] :
         {std::pair{comma, QString("CSV:44,34,1,1,,1033")}, std::pair{semicolon, QString("CSV:59,34,1,1,,2067")}}) {
        const std::optional<QString> read = test::officeConvert(file, "ods", dir.filePath("office"), filter);
        ASSERT_TRUE(read);
        expectTextsKept(firstRow(*read), "libreoffice");
    }
}

TEST_F(ExcelSheetTest, WithoutAPathTheSheetIsShownAndWithoutTitlesItHasNone)
{
    // A bare KivExcel has neither titles nor cells. Its open is replaced, so no program starts and
    // the path it would be given can be checked.
    KivExcel plain(ctx);
    QStringList shown;
    plain.open = [&](const QString& path) {
        shown << path;
        return OpenResult::Opened;
    };
    plain.excel_create();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(ctx.appl.tempdir)) << shown[0].toStdString();
    const std::vector<std::vector<QStringList>> sheets = test::readWorkbook(shown[0]);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[0].empty());

    plain.open = [](const QString&) { return OpenResult::Failed; };
    plain.excel_create();
    EXPECT_TRUE(prompt.lastText().startsWith("Probleem met het openen van Excel")) << prompt.lastText().toStdString();

    // Font size 0 makes the creation fail, and no file may then be left at the path.
    sheet.font_size = 0;
    sheet.excel_create(dir.filePath("fout.xls"));
    EXPECT_FALSE(QFile::exists(dir.filePath("fout.xls"))) << "no sheet, no file";
    EXPECT_FALSE(prompt.lastText().isEmpty());
}

TEST(ExcelColumnLetter, CountsInLettersAsASpreadsheetDoes)
{
    // The letters count without a zero: AA is 1 * 26 + 1 = 27, ZZ is 26 * 26 + 26 = 702, and AAA
    // follows at 703. Zero and negative columns give an empty text.
    for (const auto& [column, letters] :
         {std::pair{1, "A"}, std::pair{26, "Z"}, std::pair{27, "AA"}, std::pair{52, "AZ"}, std::pair{53, "BA"},
          std::pair{702, "ZZ"}, std::pair{703, "AAA"}, std::pair{0, ""}, std::pair{-5, ""}})
        EXPECT_EQ(ExcelColumnLetter(column), QString(letters)) << column;
}

} // namespace
} // namespace orbelin::office
