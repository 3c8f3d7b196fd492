/*
 * Runs exports and imports of the customer table from definitions kept as rows in expimp, and
 * tries the scripts that can take part in them. A test stores a definition with defineExport or
 * defineImport, lets exportFile or importFile carry it out, and then compares the file, the table
 * and the returned result. Scripts have to pass through storeScript before a run accepts them,
 * which storeScriptFile does for the tests. The three customers from SetUp are the common starting
 * point, so counts and names in the tests refer to them. Smaller tests call the value formatting,
 * the script engine, the debug command and the field list reader directly.
 */
#include "exchange/debug_command.h"
#include "exchange/definition_editing.h"
#include "exchange/definitions.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "exchange/script.h"
#include "exchange/script_approval.h"

#include "core/appl.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "schema/expimp.h"
#include "schema/klpx.h"
#include "support/data/workbook_reader.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

using namespace exchange;

// One column of a definition, for either direction. Which members matter depends on the file type:
// a delimited file needs only from, a fixed-width file from and to, and a table or spreadsheet
// also the type and width.
struct Column {
    QString comment;
    QString expression;
    // Counts from 1. In a delimited file it is the column's number; in a fixed-width file it is
    // the first position, with to as the last one, included: 8 to 10 gives three places.
    int from = 0;
    int to = 0;
    QString type = "C";
    int width = 0;
    int decimals = 0;
    QString source; ///< import from a table file
};

class ExchangeTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        // The discounts differ on purpose: 2 and 3 pass a filter on more than zero, and the 0 of
        // Claes does not.
        for (const auto& [code, name, discount] :
             {std::tuple{"000001", "Anders", 2}, {"000002", "Bakker", 3}, {"000003", "Claes", 0}}) {
            ctx.db.insert(db::Row(klpx::table)
                              .set(klpx::kl_cod, code)
                              .set(klpx::kl_nam, name)
                              .set(klpx::kl_kkon, Decimal(discount)));
        }
    }

    // Definitions name their files relative to the program folder, so tests find them here.
    QString file(const QString& name) const { return QDir(ctx.appl.progdir).filePath(name); }

    /// A script as an administrator stores it in the code editor.
    void storeScriptFile(const QString& name, const QByteArray& text)
    {
        QDir(ctx.appl.progdir).mkpath(QFileInfo(file(name)).path());
        // storeScript answers with the reason for a refusal, so nothing means stored. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(storeScript(ctx, file(name), QString::fromUtf8(text)), std::nullopt) << name.toStdString();
    }

    // Stores a definition as one head row of type ET and one row of type EF per column, all in the
    // set STANDAARD. The options callback can change the head before it is inserted, so it can
    // also override what was set here, such as the set's name.
    void defineExport(FileType type, const QString& fileName, const std::vector<Column>& columns,
                      const std::function<void(db::Row&)>& options = {})
    {
        using namespace expimp;
        db::Row head(table);
        head.set(ei_definitie, "STANDAARD").set(ei_type, "ET").set(ei_table, "KLPX").set(ei_filename, fileName);
        head.set(ei_filetype, Decimal(int(type)));
        if (options)
            options(head);
        ctx.db.insert(head);
        for (const Column& column : columns) {
            ctx.db.insert(db::Row(table)
                              .set(ei_definitie, "STANDAARD")
                              .set(ei_type, "EF")
                              .set(ei_table, "KLPX")
                              .set(ei_select, true)
                              .set(ei_comment, column.comment)
                              .set(ei_expr, column.expression)
                              .set(ei_from, Decimal(column.from))
                              .set(ei_to, Decimal(column.to))
                              .set(ei_fieldtype, column.type)
                              .set(ei_fieldlen, Decimal(column.width))
                              .set(ei_fielddec, Decimal(column.decimals)));
        }
    }

    // The counterpart for imports, with types IT and IF, so both directions can exist for the same
    // table at once. By default kl_cod is the main code, looked up through the tag code: a line
    // whose code exists updates that customer, and another code adds one.
    void defineImport(FileType type, const QString& fileName, const std::vector<std::pair<QString, Column>>& fields,
                      const std::function<void(db::Row&)>& options = {})
    {
        using namespace expimp;
        db::Row head(table);
        head.set(ei_definitie, "STANDAARD").set(ei_type, "IT").set(ei_table, "KLPX").set(ei_filename, fileName);
        head.set(ei_filetype, Decimal(int(type))).set(ei_maincode, "klpx.kl_cod").set(ei_mainindex, "code");
        if (options)
            options(head);
        ctx.db.insert(head);
        for (const auto& [field, column] : fields) {
            ctx.db.insert(db::Row(table)
                              .set(ei_definitie, "STANDAARD")
                              .set(ei_type, "IF")
                              .set(ei_table, "KLPX")
                              .set(ei_field, field)
                              .set(ei_select, true)
                              .set(ei_expr, column.expression)
                              .set(ei_from, Decimal(column.from))
                              .set(ei_to, Decimal(column.to))
                              .set(ei_veldnaam, column.source));
        }
    }

    QString name(const QString& code) { return ctx.db.lookup(klpx::tag::code, {code}, klpx::kl_nam); }
    qint64 customers() { return ctx.db.count(db::Query(klpx::table)); }
};

TEST_F(ExchangeTest, ADelimitedExportKeepsItsColumnsAndComesBackChangingOnlyWhatTheFileChanged)
{
    // The separator and the line break inside this value would tear the exported line apart. Each
    // such character becomes a blank, so a;b, CR, LF, c is written as a b, two blanks, c.
    ctx.db.update(klpx::table, db::Expr(klpx::kl_cod) == "000002", {db::assign(klpx::kl_nam2, "a;b\r\nc")});
    defineExport(
        FileType::Delimited, "klanten.csv",
        {{"Code", "kl_cod", 1},
         {"Naam", "kl_nam", 2},
         {"Leeg", "", 3},
         {"Extra", "kl_nam2", 4},
         {"Korting", "kl_kkon", 5}},
        [](db::Row& head) { head.set(expimp::ei_kolomhoofden, true).set(expimp::ei_filter, "kl_cod > '000001'"); });
    const ExportResult result = exportFile(ctx, {.table = "klpx"});
    EXPECT_EQ(result.status, ExportResult::Done);
    EXPECT_EQ(result.exported, 2);
    // A column without an expression still takes its place and holds one blank, whereas an empty
    // field, like the extra name of 000003, leaves nothing between the separators.
    EXPECT_EQ(cp1252::decode(readFile(file("klanten.csv"))), "Code;Naam;Leeg;Extra;Korting;\r\n"
                                                             "000002;Bakker; ;a b  c;3.00;\r\n"
                                                             "000003;Claes; ;;0.00;\r\n");

    // The file comes back without its headings: one name changed there changes that customer and nothing else.
    defineImport(FileType::Delimited, "klanten.csv", {{"KL_COD", {.from = 1}}, {"KL_NAM", {.from = 2}}});
    // The heading line is still in the file at this point. Two imported lines and an unchanged
    // total of three customers show that it does not become a customer.
    writeFile(file("klanten.csv"), readFile(file("klanten.csv")).replace("Claes", "Claessens"));
    const ImportResult back = importFile(ctx, "KLPX");
    EXPECT_TRUE(back.ok()) << back.message.toStdString();
    EXPECT_EQ(back.imported, 2);
    EXPECT_EQ(name("000003"), "Claessens");
    EXPECT_EQ(customers(), 3);

    // The rest of the line, the quotes and the blanks do not disturb the import.
    writeFile(file("klanten.csv"), "000002;\"Bakkerij\" ;x;y;9;\r\n\r\n000003;Claes;\n");
    const ImportResult imported = importFile(ctx, "KLPX");
    EXPECT_TRUE(imported.ok()) << imported.message.toStdString();
    EXPECT_EQ(imported.imported, 2);
    // This is the blank line between the two customers. The last line ends in LF alone and still
    // counts.
    EXPECT_EQ(imported.passedOver, 1);
    EXPECT_EQ(name("000001"), "Anders");
    EXPECT_EQ(name("000002"), "Bakkerij");
    EXPECT_EQ(name("000003"), "Claes");
    // The line had a 9 in its fifth column, but the definition reads only columns 1 and 2, so the
    // discount keeps its value.
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000002"}, klpx::kl_kkon), Decimal(3));
    EXPECT_EQ(customers(), 3);
}

TEST_F(ExchangeTest, AFixedWidthPlaceNeverLosesWholeDigits)
{
    struct Case {
        Decimal number;
        NumberFormat format;
        int length;
        QString text;
    };
    // A number is cut only within its decimals. With 2 decimals in 8 places, 12.5 is three blanks
    // and 12.50, whose first five characters still show 12. With 4 decimals in 12 places, 1234.5
    // would be cut to a plausible but wrong 12, so stars fill the place instead.
    for (const Case& c : {Case{Decimal::parse(QString("12.5")).value(), {8, 2}, 5, "   12"},
                          Case{Decimal::parse(QString("1234.5")).value(), {12, 4}, 5, "*****"},
                          Case{Decimal(7), {3, 0}, 5, "    7"}, Case{Decimal(123456), {4, 0}, 4, "****"}})
        EXPECT_EQ(fixedWidthText(c.number, c.length, c.format), c.text) << c.number.toString().toStdString();
    // Text is filled with blanks on the right, and a line break inside it becomes a blank, so a
    // record stays on one line.
    EXPECT_EQ(fixedWidthText(QString("ab\ncd"), 6, {}), "ab cd ");
    EXPECT_EQ(fixedWidthText(QDate(2026, 6, 5), 9, {}), "05.06.26 ");
    EXPECT_EQ(fixedWidthText(true, 2, {}), "Y ");

    // The field of exactly the name counts before one that merely begins with it.
    EXPECT_EQ(numberFormatOf(klpx::table, "KL_KKON").decimals, 2);
    // An expression that is no field has no format of its own and gets a width of 12.
    EXPECT_EQ(numberFormatOf(klpx::table, "1 + 1").width, 12);

    // Position 7 belongs to neither column and comes out blank. The discount of 3 times 1000 is
    // 3000, four digits for three places, hence the stars.
    defineExport(FileType::FixedWidth, "vast.txt", {{"Code", "kl_cod", 1, 6}, {"Korting", "kl_kkon * 1000", 8, 10}});
    exportFile(ctx, {.table = "klpx", .filter = "kl_cod = '000002'"});
    EXPECT_EQ(readFile(file("vast.txt")), "000002 ***\r\n");
}

TEST_F(ExchangeTest, TheValueReadIsBoundAndNeverBecomesPartOfTheExpression)
{
    // The first value has quotes that would close a text in the expression and bring in another
    // field if it were pasted there. As a bound value it is only text, which UPPER turns into
    // capitals.
    writeFile(file("in.txt"), "2;' + kl_nam2 + '\r\n123;\"Nieuw\"\r\n");
    // The $ stands for the value read. NullLead fills 2 up to 000002, an existing customer, and
    // 123 up to 000123, a new one. The third expression uses no $, so it gives its constant
    // although the lines have no column 9.
    defineImport(FileType::Delimited, "in.txt",
                 {{"KL_COD", {.expression = "NullLead($, 6)", .from = 1}},
                  {"KL_NAM", {.expression = "UPPER($)", .from = 2}},
                  {"KL_GEBLOK", {.expression = ".T.", .from = 9}}});
    const ImportResult result = importFile(ctx, "klpx");
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(name("000002"), "' + KL_NAM2 + '");
    EXPECT_EQ(name("000123"), "NIEUW");
    EXPECT_TRUE(ctx.db.lookup(klpx::tag::code, {"000123"}, klpx::kl_geblok));
    EXPECT_EQ(customers(), 4);
}

TEST_F(ExchangeTest, AnEmptyingImportIsOneTransactionAndIsRefusedBeforeAnythingChanges)
{
    // The counter starts well above the number of customers, so codes from 000001 after the import
    // can only come from a counter that was set back.
    RegisterKey(ctx, "KLT", 40);
    // The second line's number does not fit the field: the emptying and the first line go back with it.
    writeFile(file("nieuw.txt"), "Eerste;1\r\nTweede;99999999\r\n");
    // The file holds no codes. With ei_bstcode set, each new record takes its code from the
    // counter KLT, and ei_delete empties the table first.
    defineImport(
        FileType::Delimited, "nieuw.txt", {{"KL_NAM", {.from = 1}}, {"KL_KKON", {.from = 2}}}, [](db::Row& head) {
            head.set(expimp::ei_delete, true).set(expimp::ei_bstcode, "KLT").set(expimp::ei_maincode, "kl_cod");
        });
    const ImportResult failed = importFile(ctx, "klpx");
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message.contains("lijn 2")) << failed.message.toStdString();
    EXPECT_EQ(customers(), 3);
    EXPECT_EQ(name("000001"), "Anders");

    // The empty line takes 000002, which is why Derde is found under 000003. In an import that
    // does not empty the table, such a line is passed over instead.
    writeFile(file("nieuw.txt"), "Eerste;1\r\n\r\nDerde;2\r\n");
    const ImportResult result = importFile(ctx, "klpx");
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // The counter starts again, and every line, the empty one too, becomes a record.
    EXPECT_EQ(customers(), 3);
    EXPECT_EQ(name("000001"), "Eerste");
    EXPECT_EQ(name("000003"), "Derde");

    // Refusals come before the table is emptied.
    ctx.db.update(expimp::table, db::Expr(expimp::ei_type) == "IT", {db::assign(expimp::ei_filename, "weg.txt")});
    EXPECT_EQ(importFile(ctx, "klpx").message, "Import bestand niet gevonden (klpx)");
    ctx.db.update(expimp::table, db::Expr(expimp::ei_type) == "IT", {db::assign(expimp::ei_filetype, Decimal(4))});
    // The file name still leads nowhere, so this message shows that the type is examined before
    // the file is looked for.
    EXPECT_EQ(importFile(ctx, "klpx").message, "Importtype wordt niet ondersteund (klpx)");
    EXPECT_EQ(importFile(ctx, "f_arpx").message, "Bestandsdefinitie niet gevonden (f_arpx)");
    // The definition still asks for emptying, so a refusal that came too late would leave no
    // customers here.
    EXPECT_EQ(customers(), 3);
}

TEST_F(ExchangeTest, ValuesReadTakeTheTypeOfTheirField)
{
    struct Case {
        Value read;
        // A reference, as the fields are objects of the schema that outlive the cases.
        const db::AnyField& field;
        Value result;
    };
    const QDate today = ctx.clock.today();
    // Logical fields accept Ja, Yes, 10 and the number 1, but not a small-letter ja. A number
    // going to a text field is rounded to a whole one, 12.6 to 13. In 1.234,5 the point is the
    // decimal sign and reading ends at the comma. Empty text gives zero or no date.
    for (const Case& c :
         {Case{QString("Ja"), klpx::kl_geblok, true}, Case{QString("Yes"), klpx::kl_geblok, true},
          Case{QString("10"), klpx::kl_geblok, true}, Case{QString("ja"), klpx::kl_geblok, false},
          Case{QString("N"), klpx::kl_geblok, false}, Case{QString(), klpx::kl_geblok, false},
          Case{Decimal(1), klpx::kl_geblok, true},
          Case{Decimal::parse(QString("12.6")).value(), klpx::kl_nam, QString("13")},
          Case{QString("1.234,5"), klpx::kl_kkon, Decimal::parse(QString("1.234")).value()},
          Case{QString(""), klpx::kl_kkon, Decimal()}, Case{QString("31.12.25"), klpx::kl_datc, QDate(2025, 12, 31)},
          Case{QString(""), klpx::kl_datc, QDate()}})
        EXPECT_EQ(importedValue(c.read, c.field, today), c.result) << c.read.toString().toStdString();
}

TEST_F(ExchangeTest, ATableExportComesBackByItsColumnsAndASpreadsheetExportLeavesOnlyTheWorkbook)
{
    // Tables need a type, a width and, for numbers, decimals for every column, which a delimited
    // file does without.
    const std::vector<Column> columns{{"CODE", "kl_cod", 1, 0, "C", 6},
                                      {"NAAM", "kl_nam", 2, 0, "C", 30},
                                      {"KORTING", "kl_kkon", 3, 0, "N", 5, 2},
                                      {"GEMAAKT", "kl_datc", 4, 0, "D", 8}};
    defineExport(FileType::Table, "klanten.dbf", columns);
    ASSERT_EQ(exportFile(ctx, {.table = "klpx"}).exported, 3);

    // A row without a source column leaves its field alone in the records that the file updates.
    ctx.db.remove(klpx::table, db::Expr(klpx::kl_cod) != "000002");
    // An empty condition means every row; only 000002 is left by now. The name is made wrong so
    // that the import has something to restore.
    ctx.db.update(klpx::table, db::Expr(), {db::assign(klpx::kl_nam2, "blijft"), db::assign(klpx::kl_nam, "Oud")});
    // Column names are matched whatever their case: code finds CODE. KL_NAM2 has no source, and
    // its text must survive the update of 000002.
    defineImport(FileType::Table, "klanten.dbf",
                 {{"KL_COD", {.source = "code"}},
                  {"KL_NAM", {.source = "NAAM"}},
                  {"KL_KKON", {.source = "korting"}},
                  {"KL_NAM2", {}}});
    const ImportResult result = importFile(ctx, "klpx");
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // One customer was updated and the two removed ones were added again.
    EXPECT_EQ(customers(), 3);
    EXPECT_EQ(name("000002"), "Bakker");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000002"}, klpx::kl_nam2), "blijft");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000003"}, klpx::kl_kkon), Decimal(0));
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_kkon), Decimal(2));

    ctx.db.update(expimp::table, db::Expr(expimp::ei_type) == "ET",
                  {db::assign(expimp::ei_filetype, Decimal(4)), db::assign(expimp::ei_filename, "klanten.xls")});
    ASSERT_EQ(exportFile(ctx, {.table = "klpx"}).status, ExportResult::Done);
    // The export now writes klanten.xls, and the table file of the same base name from the earlier
    // run must be gone afterwards.
    EXPECT_FALSE(QFile::exists(file("klanten.dbf")));
    const auto sheets = test::readWorkbook(file("klanten.xls"));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].size(), 4u);
    EXPECT_EQ(sheets[0][0], (QStringList{"CODE", "NAAM", "KORTING", "GEMAAKT"}));
    // The fourth column is left out of the comparison, since it holds a creation date that the
    // fixture never set.
    EXPECT_EQ(sheets[0][2].mid(0, 3), (QStringList{"000002", "Bakker", "3"}));
    // As a spreadsheet program reads it: the texts as texts and the discount as a number.
    QProcess python;
    // Reads the workbook with a second, independent reader, so that a mistake shared by the writer
    // and the tests' own reader would show. It needs Python at this path with the xlrd module
    // installed.
    python.start("/usr/bin/python3",
                 {"-c",
                  "import json, sys, xlrd\n"
                  "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                  "print(json.dumps([[s.cell_value(r, c) for c in range(3)] for r in range(s.nrows)]))\n",
                  file("klanten.xls")});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray(), (QJsonArray{"CODE", "NAAM", "KORTING"}));
    // The code must stay text, or its leading zeros would be lost, while the discount must arrive
    // as a number and not as the text 3.
    EXPECT_EQ(rows[2].toArray(), (QJsonArray{"000002", "Bakker", 3.0}));

    // An incomplete column stops the run before anything is written.
    ctx.db.update(expimp::table, db::Expr(expimp::ei_type) == "EF" && db::Expr(expimp::ei_comment) == "NAAM",
                  {db::assign(expimp::ei_fieldlen, Decimal(0))});
    // A width of 0 counts as not filled in. One such column is enough to refuse the whole export,
    // here for the spreadsheet type set above.
    EXPECT_EQ(exportFile(ctx, {.table = "klpx"}).message, "Niet alle veldgegevens werden ingevuld");
}

TEST_F(ExchangeTest, TheUpdatesAfterAnExportWaitForTheClosedFileAndPassOverRecordsUnderAnotherEdit)
{
    test::TestUser bob(firm, "BOB");
    const db::Row held = *bob.ctx.db.find(klpx::tag::code, {"000003"});
    // The lock is kept in a variable up to the end of the test, so Bob still holds customer 000003
    // while the export runs.
    const db::EditLock lock = bob.ctx.db.tryLock(held);
    ASSERT_TRUE(lock);
    // The update takes several assignments, separated by semicolons.
    defineExport(FileType::Delimited, "uit.csv", {{"Code", "kl_cod", 1}},
                 [](db::Row& head) { head.set(expimp::ei_upd, "kl_nam = kl_nam + ' *'; kl_geblok = .T."); });
    const ExportResult result = exportFile(ctx, {.table = "klpx", .quiet = true});
    // The held customer is missing from the file as well as from the updates, so file and table
    // agree on which records were handled.
    EXPECT_EQ(result.exported, 2);
    EXPECT_EQ(result.passedOver, 1);
    EXPECT_EQ(readFile(file("uit.csv")), "000001;\r\n000002;\r\n");
    EXPECT_EQ(name("000001"), "Anders *");
    EXPECT_TRUE(ctx.db.lookup(klpx::tag::code, {"000002"}, klpx::kl_geblok));
    EXPECT_EQ(name("000003"), "Claes");
    // Even a quiet run reports how many records it passed over.
    EXPECT_TRUE(prompt.notices.join("\n").contains("1 records")) << prompt.notices.join("\n").toStdString();

    EXPECT_EQ(exportFile(ctx, {.table = "f_arpx"}).status, ExportResult::NoDefinition);
}

TEST_F(ExchangeTest, AWriterScriptWritesEachRecordItselfAndReachesNothingOutsideItsSandbox)
{
    QDir(ctx.appl.progdir).mkpath("Export");
    // With a writer script the column's expression no longer decides the output: rec is the
    // current record and out the file. The doubled backslashes leave it to Lua to turn them into
    // CR and LF.
    storeScriptFile("Export/klpx.lua",
                    "local n = db.count('klpx')\n"
                    "out:write(rec.kl_cod .. '|' .. rec.kl_nam .. '|' .. rec.kl_kkon .. '/' .. n .. '\\r\\n')\n");
    defineExport(FileType::Delimited, "script.txt", {{"Code", "kl_cod", 1}},
                 [](db::Row& head) { head.set(expimp::ei_upd, "kl_geblok = .T."); });
    EXPECT_EQ(exportFile(ctx, {.table = "klpx", .filter = "kl_cod < '000003'"}).exported, 2);
    // The 3 after the slash counts the whole table, not the two records that the filter lets
    // through.
    EXPECT_EQ(readFile(file("script.txt")), "000001|Anders|2/3\r\n000002|Bakker|3/3\r\n");
    EXPECT_TRUE(ctx.db.lookup(klpx::tag::code, {"000002"}, klpx::kl_geblok));

    // A table export gets its rows only from the script.
    ctx.db.remove(expimp::table, db::Expr());
    // In a table export the script adds rows by column name. Both definition columns have an empty
    // expression, so values can come only from here.
    storeScriptFile("Export/klpx.lua", "DBFExport:append{NAAM = rec.kl_nam, KORTING = rec.kl_kkon * 10}\n");
    defineExport(FileType::Table, "script.dbf", {{"NAAM", "", 1, 0, "C", 30}, {"KORTING", "", 2, 0, "N", 6, 2}});
    EXPECT_EQ(exportFile(ctx, {.table = "klpx"}).exported, 3);
    const TableFile written = TableFile::open(file("script.dbf"));
    ASSERT_EQ(written.size(), 3);
    // Records count from 0, so this is the second customer, Bakker, whose discount of 3 becomes
    // 30.
    EXPECT_EQ(written.record(1).value(u"naam"), Value("Bakker"));
    EXPECT_EQ(written.record(1).value(u"korting"), Value(Decimal(30)));

    // Each of these reaches for something that a script is not given: files, the system, or
    // loading further code. The error has to begin with the script's name, so that a user can tell
    // which script failed.
    for (const QByteArray& escape :
         {QByteArray("io.open('x', 'w')"), QByteArray("os.execute('true')"), QByteArray("load('return 1')()"),
          QByteArray("require('io')"), QByteArray("\n\nlocal f = loadfile('/etc/passwd')")}) {
        storeScriptFile("Export/klpx.lua", escape);
        try {
            exportFile(ctx, {.table = "klpx"});
            // Reached only if the export returned without an error.
            ADD_FAILURE() << escape.constData();
        } catch (const ScriptError& error) {
            EXPECT_TRUE(QString(error.what()).startsWith("klpx.lua:")) << error.what();
        }
    }
}

TEST_F(ExchangeTest, AnAfterImportScriptWorksThroughTheDataLayerAndItsFailureUndoesAnEmptyingImport)
{
    QDir(ctx.appl.progdir).mkpath("Import");
    // The arguments are the table, the condition and then the new values. The name it looks for
    // exists only in the imported file, so a blocked customer proves that the script ran after the
    // import.
    storeScriptFile("Import/klpx.lua", "db.update('klpx', {kl_nam = 'Nieuw'}, {kl_geblok = true})\n");
    writeFile(file("nieuw.txt"), "000009;Nieuw\r\n");
    defineImport(FileType::Delimited, "nieuw.txt", {{"KL_COD", {.from = 1}}, {"KL_NAM", {.from = 2}}},
                 [](db::Row& head) { head.set(expimp::ei_delete, true); });
    ASSERT_TRUE(importFile(ctx, "klpx").ok());
    EXPECT_EQ(customers(), 1);
    EXPECT_TRUE(ctx.db.lookup(klpx::tag::code, {"000009"}, klpx::kl_geblok));

    // The update renames every customer before the error is raised. If only the script's failure
    // were reported without undoing the work, the name Weg would remain.
    storeScriptFile("Import/klpx.lua", "db.update('klpx', {}, {kl_nam = 'Weg'})\nerror('gestopt')\n");
    writeFile(file("nieuw.txt"), "000010;Ander\r\n");
    const ImportResult failed = importFile(ctx, "klpx");
    EXPECT_TRUE(failed.message.contains("klpx.lua:2: gestopt")) << failed.message.toStdString();
    EXPECT_EQ(customers(), 1);
    EXPECT_EQ(name("000009"), "Nieuw");

    // A failure of the data layer reaches the caller as itself, even when the script catches it.
    storeScriptFile("Import/klpx.lua", "pcall(db.insert, 'klpx', {kl_cod = '000010'})\n");
    // The file has just brought in customer 000010, so the script's insert of the same code fails.
    // pcall hides that from the script, but the run must still end with the database error, and
    // with the emptying undone.
    EXPECT_THROW(importFile(ctx, "klpx"), db::Error);
    EXPECT_EQ(name("000009"), "Nieuw");
}

TEST_F(ExchangeTest, OnlyAScriptThatAnAdministratorStoredRunsInAnExportOrAnImport)
{
    // What a clerk would have an administrator's run do with the administrator's connection.
    const QByteArray takeOver = "db.update('klpx', {}, {kl_nam = 'Overgenomen'})";
    defineExport(FileType::Delimited, "uit.txt", {{"Code", "kl_cod", 1}});
    writeFile(file("in.txt"), "000001;Anders\r\n");
    defineImport(FileType::Delimited, "in.txt", {{"KL_COD", {.from = 1}}, {"KL_NAM", {.from = 2}}});
    QDir(ctx.appl.progdir).mkpath("Export");
    QDir(ctx.appl.progdir).mkpath("Import");
    // Bakker is the mark: had the script run, every customer would bear the name Overgenomen.
    const auto untouched = [&] { EXPECT_EQ(name("000002"), "Bakker"); };

    for (const QString& script : {QString("Export/klpx.lua"), QString("Import/klpx.lua")}) {
        // An export throws a script's failure while an import returns it in its result. Turning
        // the second into an exception lets the same checks serve both.
        const auto run = [&] {
            if (script.startsWith("Export"))
                exportFile(ctx, {.table = "klpx"});
            else if (const ImportResult result = importFile(ctx, "klpx"); !result.ok())
                throw ScriptError(result.message.toStdString());
        };
        // A clerk with the editor's right cannot store it, nor remove one that is there.
        ctx.appl.permissions = true;
        ctx.appl.advancedaccess = false;
        // Any answer at all is a refusal, and no file may be left by the attempt.
        EXPECT_NE(storeScript(ctx, file(script), takeOver), std::nullopt);
        EXPECT_FALSE(QFile::exists(file(script)));

        // Written past the program, or before this rule, it does not run for anyone.
        writeFile(file(script), takeOver);
        // Who runs the export or import makes no difference; what counts is how the script was
        // stored.
        for (const bool administrator : {false, true}) {
            ctx.appl.advancedaccess = administrator;
            try {
                run();
                ADD_FAILURE() << script.toStdString() << " ran";
            } catch (const ScriptError& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("niet door een beheerder bewaard")) << error.what();
                EXPECT_THAT(error.what(), testing::HasSubstr(script.section('/', 1).toStdString()));
            }
            untouched();
        }

        // Stored by an administrator it runs; changed afterwards outside the program it is refused again.
        ASSERT_EQ(storeScript(ctx, file(script), "db.count('klpx')"), std::nullopt);
        ctx.appl.advancedaccess = false;
        EXPECT_NO_THROW(run());
        // Storing an empty text is how a script is removed, so this too is refused to the clerk
        // and the file stays.
        EXPECT_NE(storeScript(ctx, file(script), ""), std::nullopt);
        EXPECT_TRUE(QFile::exists(file(script)));
        // The name was approved a moment ago, but the content is now different, so the approval
        // cannot hang on the name alone.
        writeFile(file(script), takeOver);
        EXPECT_THROW(run(), ScriptError);
        untouched();
        ctx.appl.advancedaccess = true;
        ASSERT_EQ(storeScript(ctx, file(script), ""), std::nullopt);
        EXPECT_FALSE(QFile::exists(file(script)));
        // With no script in place, the run follows its definition and is not an error.
        EXPECT_NO_THROW(run());
    }
}

TEST_F(ExchangeTest, TheFilterFormAddsItsConditionAndAnAppendingRunWritesNoSecondHeading)
{
    // The options replace the set's name with an empty one on the head only; the column row keeps
    // STANDAARD.
    defineExport(FileType::Delimited, "filter.csv", {{"Code", "kl_cod", 1}}, [](db::Row& head) {
        head.set(expimp::ei_definitie, "").set(expimp::ei_filterform, "klfilter").set(expimp::ei_kolomhoofden, true);
        head.set(expimp::ei_append, true).set(expimp::ei_filter, "kl_cod = '000001'");
    });
    // A row without a set name belongs to "STANDAARD" once the rows are adopted.
    EXPECT_EQ(exportFile(ctx, {.table = "klpx"}).status, ExportResult::NoDefinition);
    adoptUnnamedRows(ctx);

    QString asked;
    // Without a value the form counts as cancelled: the export stops and must not create a file.
    std::optional<QString> answer;
    const auto form = [&](const QString& name) {
        asked = name;
        return answer;
    };
    EXPECT_EQ(exportFile(ctx, {.table = "klpx", .filterForm = form}).status, ExportResult::Stopped);
    EXPECT_EQ(asked, "klfilter");
    EXPECT_FALSE(QFile::exists(file("filter.csv")));

    // The caller's filter replaces the definition's; the form's condition holds with it.
    answer = "kl_kkon > 0";
    // Customers 000002 and 000003 pass the caller's filter, but the form's condition drops 000003,
    // whose discount is 0. The next run has no caller's filter, so the definition's own applies
    // and gives 000001.
    exportFile(ctx, {.table = "klpx", .filter = "kl_cod >= '000002'", .filterForm = form});
    exportFile(ctx, {.table = "klpx", .filterForm = form});
    // Both runs are in one file in the order they were made, with the heading only from the run
    // that started it.
    EXPECT_EQ(readFile(file("filter.csv")), "Code;\r\n000002;\r\n000001;\r\n");
}

TEST_F(ExchangeTest, ASetOfItsOwnRunsItsOwnWriterScript)
{
    QDir(ctx.appl.progdir).mkpath("Export");
    storeScriptFile("Export/klpx.lua", "out:write('standaard')");
    storeScriptFile("Export/klpx_web.lua", "out:write(rec.kl_cod .. ' ')");
    defineExport(FileType::Xml, "web.xml", {}, [](db::Row& head) { head.set(expimp::ei_definitie, "WEB"); });
    // The set is found as WEB although it is asked for in small letters, and its script is the one
    // with _web after the table's name. The definition has no columns, so everything in the file
    // comes from the script.
    EXPECT_EQ(exportFile(ctx, {.table = "klpx", .set = "web"}).exported, 3);
    EXPECT_EQ(readFile(file("web.xml")), "000001 000002 000003 ");
}

TEST_F(ExchangeTest, AScriptWithoutEndIsStoppedAndOneThatHoardsMemoryFails)
{
    // The stop question comes while the loop runs; the script fails at its line.
    Script endless(ctx, "local n = 0\nwhile true do n = n + 1 end\n", "endless.lua");
    int asked = 0;
    // Says no to the first question and yes to the second, so the script has to be asked
    // repeatedly while it runs. The counter is shared by reference and must be set back before
    // each use.
    ScriptBindings stopping{.stop = [&asked] { return ++asked == 2; }};
    try {
        endless.run(stopping);
        ADD_FAILURE() << "the endless script ended";
    } catch (const ScriptError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("gestopt"));
    }
    EXPECT_EQ(asked, 2);
    // Lines count from 1, and the loop is on the second.
    EXPECT_EQ(endless.failedLine(), 2);

    // A script that catches the stop with pcall is stopped all the same, and the next run starts afresh.
    Script catching(ctx, "local n = 0\nwhile true do pcall(function() while true do n = n + 1 end end) end\n",
                    "catching.lua");
    asked = 0;
    EXPECT_THROW(catching.run(stopping), ScriptError);
    // No third question came: pcall inside an endless loop could otherwise swallow the stop and
    // carry on.
    EXPECT_EQ(asked, 2);
    // No finalizer, which Lua would run where nothing can stop it; other metatables work.
    Script lingering(ctx, "setmetatable({}, {__gc = function() while true do end end})", "lingering.lua");
    EXPECT_THROW(lingering.run({}), ScriptError);
    Script indexed(ctx, "local t = setmetatable({}, {__index = function() return 1 end}) assert(t.x == 1)",
                   "indexed.lua");
    EXPECT_NO_THROW(indexed.run({}));
    Script quick(ctx, "local n = 0 for i = 1, 100000 do n = n + i end", "quick.lua");
    // Being asked is harmless in itself; a script runs to its end as long as the answer is no.
    EXPECT_NO_THROW(quick.run({.stop = [] { return false; }}));

    // Rows read beyond the limit fail the script as want of memory, and the data layer is sound afterwards.
    ctx.db.transaction([&] {
        // Adds 2,990 customers, from 000010 to 002999. One transaction holds them all.
        for (int at = 10; at < 3000; ++at)
            ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, QString("%1").arg(at, 6, 10, QChar('0'))));
    });
    // The last argument is the script's memory limit in bytes, here 1 MiB, which the rows read
    // must exceed.
    Script reading(ctx, "local all = db.rows('klpx')\n", "reading.lua", std::size_t(1) << 20);
    try {
        reading.run({});
        ADD_FAILURE() << "the rows fitted";
    } catch (const ScriptError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("geheugen"));
    }
    // Codes are compared as text, which agrees with their numeric order because all have six
    // digits with leading zeros.
    ctx.db.remove(klpx::table, db::Expr(klpx::kl_cod) >= "000010");
    EXPECT_EQ(customers(), 3);

    // Each round keeps more than 1,000 bytes, so a limit of 4 MiB is reached within about 4,200
    // rounds, long before the loop's end.
    const QByteArray hoarding = "local t = {}\nfor i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end\n";
    Script capped(ctx, hoarding, "hoard.lua", std::size_t(4) << 20);
    EXPECT_THROW(capped.run({}), ScriptError);
    // The state is sound afterwards: the same script fails the same way, and a small one runs.
    EXPECT_THROW(capped.run({}), ScriptError);
    Script small(ctx, "local t = {} for i = 1, 100 do t[i] = i end db.count('klpx')", "small.lua",
                 std::size_t(4) << 20);
    EXPECT_NO_THROW(small.run({}));

    // In an export, Escape in the progress window stops the writer script.
    QDir(ctx.appl.progdir).mkpath("Export");
    storeScriptFile("Export/klpx.lua", "while true do end\n");
    defineExport(FileType::Delimited, "loop.txt", {{"Code", "kl_cod", 1}});
    // The test prompt is told beforehand to stop, in place of a user pressing Escape.
    prompt.willStopAt(4);
    EXPECT_THROW(exportFile(ctx, {.table = "klpx"}), ScriptError);

    // So it stops an after-import script, and an emptying import leaves the table as it was.
    QDir(ctx.appl.progdir).mkpath("Import");
    storeScriptFile("Import/klpx.lua", "while true do end\n");
    writeFile(file("klanten.txt"), "000009;Nieuw\r\n");
    defineImport(FileType::Delimited, "klanten.txt", {{"KL_COD", {.from = 1}}, {"KL_NAM", {.from = 2}}},
                 [](db::Row& head) { head.set(expimp::ei_delete, true); });
    prompt.willStopAt(3);
    // Unlike the export above, the import does not throw: the stop comes back in the message,
    // after the emptied table has been restored.
    const ImportResult stopped = importFile(ctx, "klpx");
    EXPECT_THAT(stopped.message.toStdString(), testing::HasSubstr("gestopt"));
    EXPECT_EQ(customers(), 3);
    EXPECT_EQ(name("000001"), "Anders");
}

TEST_F(ExchangeTest, AScriptsNumberReachesItsFieldOrFailsTheScript)
{
    struct Case {
        const char* number;
        std::optional<Decimal> stored; ///< nothing: the script fails and the field keeps its value
    };
    // Results of 2.5, 3, 1.5 and 5 arrive as they are, also when a factor is written with an
    // exponent. 5e-05 alone is stored as zero, as the field has two decimals. Infinity, the result
    // of 0 / 0 and 1e300 have no place in the field, so they fail the script.
    for (const Case& c : {Case{"2.5", Decimal::parse(QString("2.5"))}, Case{"7 // 2", Decimal(3)},
                          Case{"1.5e-3 * 1000", Decimal::parse(QString("1.5"))}, Case{"5e-05 * 1e5", Decimal(5)},
                          Case{"5e-05", Decimal()}, Case{"1 / 0", {}}, Case{"0 / 0", {}}, Case{"1e300", {}}}) {
        // Puts a 9 in place before every case, so that a field left alone is told apart from a
        // zero and from the previous case's result.
        ctx.db.update(klpx::table, db::Expr(klpx::kl_cod) == "000001", {db::assign(klpx::kl_kkon, Decimal(9))});
        Script script(ctx, QByteArray("db.update('klpx', {kl_cod = '000001'}, {kl_kkon = ") + c.number + "})",
                      "getal.lua");
        if (c.stored) {
            EXPECT_NO_THROW(script.run({})) << c.number;
        } else {
            EXPECT_THROW(script.run({}), ScriptError) << c.number;
        }
        EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_kkon), c.stored.value_or(Decimal(9))) << c.number;
    }
}

TEST_F(ExchangeTest, AScriptGetsTheFunctionsAndArgumentsOfItsPlace)
{
    // The three dots receive the arguments in the order of bindings.arguments.
    Script script(ctx, "local key, count = ...\nLabel(key .. count, true)\n", "plaats.lua");
    QList<Value> given;
    ScriptBindings bindings;
    bindings.functions.insert("Label", [&given](const QList<Value>& arguments) {
        given = arguments;
        return Value(true);
    });
    bindings.arguments = {QString("KB 1"), 2};
    script.run(bindings);
    // The number 2 has to reach Lua as a whole number: as a float it would be joined as 2.0 and
    // give KB 12.0. The logical value comes back as a logical value.
    EXPECT_EQ(given, (QList<Value>{QString("KB 12"), true}));
    EXPECT_THROW(script.run({}), ScriptError) << "elsewhere the function is not there";
}

TEST_F(ExchangeTest, ADebugCommandRunsOnlyInDevelopmentOrWhileDebugging)
{
    const QString command = "db.update('klpx', {kl_cod = '000001'}, {kl_kkon = 7})";
    ctx.db.update(klpx::table, db::Expr(klpx::kl_cod) == "000001", {db::assign(klpx::kl_kkon, Decimal(9))});
    // Outside debugging the command is not run at all, so the field keeps its 9.
    EXPECT_FALSE(DBCmd(ctx, command));
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_kkon), Decimal(9));
    ctx.appl.debug = true;
    EXPECT_TRUE(DBCmd(ctx, command));
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_kkon), Decimal(7));
    EXPECT_FALSE(DBCmd(ctx, "db.update("));
    // Exactly one text: the broken command is reported, while the one refused earlier and the one
    // that succeeded said nothing.
    EXPECT_EQ(prompt.texts().size(), 1) << "a failure is told";
}

TEST(FieldList, ReadsRowsAsTheEditorDoes)
{
    // Of these lines only two become rows. The comment, the line without an expression and the
    // unfinished last line are dropped. Blanks around an expression are trimmed, and a line may
    // end in LF alone.
    const QByteArray file = "* comment\r\nNaam;kl_nam;1;30\r\nLeeg;;31;40\r\nKorting; kl_kkon ;41;45\nX";
    const std::vector<FieldListRow> rows = readFieldList(file);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].comment, "Naam");
    EXPECT_EQ(rows[1].expression, "kl_kkon");
    EXPECT_EQ(rows[1].from, 41);
    EXPECT_EQ(rows[1].to, 45);
    EXPECT_TRUE(readFieldList("ab").empty());
}

} // namespace
} // namespace orbelin
