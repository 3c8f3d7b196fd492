/*
 * Checks how SyncTables brings a DBF table and its compound index into line with a model table.
 * The fixture makes a model and an older target in a temporary folder; a test adds records or
 * tags, runs the sync and reads the files back, first with the program's own classes and then,
 * where installed, with outside readers. Those outside checks come after the others because a
 * missing reader skips the rest of the test. Tests of a refusal compare the files byte for byte
 * with copies read before the sync.
 */
#include "exchange/table_sync.h"
#include "platform/files/compound_index.h"
#include "platform/files/file_lock.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "support/data/outside_programs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

// A DBF header holds the date of its last change, so a fixed date keeps the byte comparisons
// independent of the day on which the tests run.
const QDate today(2026, 12, 30);

// GoogleTest makes a new fixture for each test, so each starts with its own folder and the same
// two tables. The target has no index until a test writes one.
class TableSyncTest : public ::testing::Test {
protected:
    // `folder` is declared at the end of the class but is still built before this body runs, so
    // `path` can be used here.
    TableSyncTest()
    {
        // The model of the newer structure.
        TableFile::create(path("model.dbf"),
                          {{"CODE", 'C', 10, 0},
                           {"NAAM", 'C', 40, 0},
                           {"PRIJS", 'N', 12, 3},
                           {"STOCK", 'C', 8, 0},
                           {"DATUM", 'D', 8, 0},
                           {"TIJD", 'T', 8, 0},
                           {"ACTIEF", 'L', 1, 0},
                           {"INFO", 'M', 10, 0},
                           {"AANTAL", 'N', 5, 0},
                           {"TELLER", 'I', 4, 0},
                           {"BEDRAG", 'Y', 8, 0},
                           {"GEWICHT", 'B', 8, 0},
                           {"FACTOR", 'F', 10, 2}},
                          today);
        // The target of the older structure, with a field of its own and one whose type differs.
        TableFile old = TableFile::create(path("artikel.dbf"),
                                          {{"CODE", 'C', 10, 0},
                                           {"NAAM", 'C', 30, 0},
                                           {"PRIJS", 'N', 8, 2},
                                           {"STOCK", 'N', 8, 0},
                                           {"EIGEN", 'C', 5, 0}},
                                          today);
        TableFile::Append append = old.append(today);
        const auto add = [&](const char* code, const char* name, const char* price, int stock, bool deleted) {
            TableRecord record = old.blank();
            // A blank record carries the layout of its table, so it has to come from `old`. STOCK
            // is numeric here and text in the model, hence the Decimal.
            record.set(u"CODE", code)
                .set(u"NAAM", name)
                .set(u"PRIJS", *Decimal::parse(QString(price)))
                .set(u"STOCK", Decimal(stock))
                .set(u"EIGEN", "x");
            record.setDeleted(deleted);
            append.add(record);
        };
        // The text has 29 characters and just fits the field of 30, although it takes 31 bytes in
        // UTF-8. It is what makes a narrowing to 10 impossible later on.
        add("A1", "Kabel 3x2,5 \xc3\xa9\xc3\xa9n rol van 100 m", "12.50", 7, false);
        // A deleted record with a negative price: it has to stay in its place, and its key sorts
        // before those of the positive prices.
        add("A2", "Lamp", "-0.25", 0, true);
        append.commit();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    /// A compound index beside a table with these tags (name, key, filter), whose keys the sync makes anew.
    void index(const QString& name, const std::vector<IndexTag>& tags) const
    {
        // Only the name, key and filter come from the caller, and the list of keys is left empty.
        // Keys that a test later finds in an index were therefore made by the sync.
        std::vector<IndexTagKeys> keys;
        for (const IndexTag& tag : tags)
            keys.push_back({tag, 10, true, {}});
        writeFile(path(name), compoundIndex(path(name), keys));
    }

    /// The target's records after the fixture's two: "Lamp" is deleted.
    void addRecords() const
    {
        TableFile table = TableFile::open(path("artikel.dbf"));
        TableFile::Append append = table.append(today);
        // These become records 3 to 5. "anker" is in lower case on purpose: by its bytes it would
        // sort after "Zekering", under UPPER(NAAM) it comes first. The first entry spells out the
        // tuple's type, which the others then take.
        for (const auto& [code, name, price] :
             {std::tuple("B7", "anker", 1), {"C3", "Zekering", 3}, {"D1", "Buis", 100}})
            append.add(table.blank().set(u"CODE", code).set(u"NAAM", name).set(u"PRIJS", Decimal(price)));
        append.commit();
    }

    // Turns each tag into one line for comparison, in the order of the index, such as "EIGEN
    // artikel.CODE FOR PRIJS > 2". The filter and the word "unique" appear only where a tag has
    // them.
    static QStringList described(const std::vector<IndexTag>& tags)
    {
        QStringList names;
        for (const IndexTag& tag : tags)
            names << QString("%1 %2%3%4")
                         .arg(tag.name, tag.key, tag.filter.isEmpty() ? "" : " FOR " + tag.filter,
                              tag.unique ? " unique" : "");
        return names;
    }

    QTemporaryDir folder;
};

// Follows one sync from the layout through the values to the memo file, then repeats it to show
// that an aligned table is left alone.
TEST_F(TableSyncTest, FieldsAreResizedAndTheListedTypesAddedWhileTheRestStays)
{
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);
    const TableFile synced = TableFile::open(path("artikel.dbf"));
    QStringList layout;
    for (const TableField& field : synced.fields())
        layout << QString("%1 %2 %3.%4").arg(field.name).arg(field.type).arg(field.width).arg(field.decimals);
    // NAAM goes from 30 to 40 and PRIJS from 8.2 to 12.3, while STOCK stays numeric although the
    // model has it as text. The added fields follow the target's own in the model's order. The
    // model's fields of types I, Y, B and F are not added.
    EXPECT_EQ(layout, (QStringList{"CODE C 10.0", "NAAM C 40.0", "PRIJS N 12.3", "STOCK N 8.0", "EIGEN C 5.0",
                                   "DATUM D 8.0", "TIJD T 8.0", "ACTIEF L 1.0", "INFO M 10.0", "AANTAL N 5.0"}))
        << "widened and narrowed, a type that differs left alone, the target's own field kept, only the listed "
           "types added";
    ASSERT_EQ(synced.size(), 2);
    const TableRecord first = synced.record(0);
    EXPECT_EQ(first.value(u"NAAM"), Value(QString::fromUtf8("Kabel 3x2,5 \xc3\xa9\xc3\xa9n rol van 100 m")));
    EXPECT_EQ(first.value(u"PRIJS"), Value(12.5_d));
    EXPECT_EQ(first.value(u"STOCK"), Value(7));
    EXPECT_EQ(first.value(u"EIGEN"), Value("x"));
    // A field that the sync adds is blank in the records that were already there.
    EXPECT_EQ(first.value(u"DATUM"), Value(QDate()));
    EXPECT_FALSE(first.isDeleted());
    // Records count from 0 here, so this is "Lamp", the second one added.
    EXPECT_TRUE(synced.record(1).isDeleted()) << "a deleted record stays deleted, and there";
    EXPECT_EQ(synced.record(1).value(u"PRIJS"), Value(-0.25_d));
    EXPECT_TRUE(QFile::exists(path("artikel.dbt"))) << "a memo field has its memo file";

    // Aligned once, a second sync changes nothing.
    const QByteArray before = readFile(path("artikel.dbf"));
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);
    EXPECT_EQ(readFile(path("artikel.dbf")), before);

    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed: the table is not read by another reader";
    // The script prints one list with the field descriptions, then one list per live record, then
    // the number of deleted records. With `load=True` dbfread keeps the deleted records apart in
    // `table.deleted`.
    const QJsonArray read = pythonJson(R"(
import json, sys
from dbfread import DBF
table = DBF(sys.argv[1], encoding="cp1252", load=True)
print(json.dumps([[f.name + f.type + str(f.length) for f in table.fields]] +
                 [[r["NAAM"], r["PRIJS"], r["EIGEN"]] for r in table] + [len(table.deleted)], default=str))
)",
                                       {path("artikel.dbf")})
                                .array();
    // One entry for the fields, one for the cable and one for the count; "Lamp" appears only in
    // that count.
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].toArray()[1], "NAAMC40");
    EXPECT_EQ(read[1], (QJsonArray{QString::fromUtf8("Kabel 3x2,5 \xc3\xa9\xc3\xa9n rol van 100 m"), 12.5, "x"}));
    EXPECT_EQ(read[2], 1);
}

TEST_F(TableSyncTest, AMissingTargetIsMadeAsTheModelAndANarrowingThatWouldCutAValueChangesNothing)
{
    // A new table takes the model's layout whole, so it also gets the fields of types I, Y, B and
    // F that an existing target is not given.
    exchange::SyncTables(path("nieuw.dbf"), path("model.dbf"), today);
    EXPECT_EQ(TableFile::open(path("nieuw.dbf")).fields().size(), TableFile::open(path("model.dbf")).fields().size());

    // The name of 29 characters doesn't fit in 10, so the sync has to throw before it changes the
    // target.
    TableFile::create(path("smal.dbf"), {{"NAAM", 'C', 10, 0}, {"PRIJS", 'N', 5, 1}}, today);
    const QByteArray before = readFile(path("artikel.dbf"));
    EXPECT_THROW(exchange::SyncTables(path("artikel.dbf"), path("smal.dbf"), today), FileError);
    EXPECT_EQ(readFile(path("artikel.dbf")), before);
    // No file with ".sync" in its name may stay behind after the failure. QDir::Hidden makes the
    // listing include names that start with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".sync").size(), 0);

    // The table made for the missing target, with its memo field, is one that another reader opens.
    EXPECT_TRUE(QFile::exists(path("nieuw.dbt")));
    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed: the table is not read by another reader";
    const QJsonArray read = pythonJson(R"(
import json, sys
from dbfread import DBF
table = DBF(sys.argv[1], load=True)
print(json.dumps([len(table.fields), len(table)]))
)",
                                       {path("nieuw.dbf")})
                                .array();
    // The 13 fields of the model and no records.
    EXPECT_EQ(read, (QJsonArray{13, 0}));
}

// Builds a table and its memo file byte by byte, has the sync widen a field and add another, and
// checks that the text and the memo are still readable under the marks in the header.
TEST_F(TableSyncTest, ATargetWithAMemoFileStaysOfItsKindAndCodePageSoThatAnotherReaderReadsItAsBefore)
{
    // A dBase III table of another program: its memos in the file beside it, its texts in the DOS code page.
    TableFile::create(path("notas.dbf"), {{"NAAM", 'C', 10, 0}, {"INFO", 'M', 10, 0}}, today);
    {
        // The inner block ends the life of the table object before the file's bytes are read and
        // rewritten below.
        TableFile notes = TableFile::open(path("notas.dbf"));
        TableFile::Append append = notes.append(today);
        TableRecord record = notes.blank();
        // Raw bytes skip any conversion of text: 0x82 is é in the DOS code page. A memo field
        // holds the number of its block as right-aligned digits, ten characters wide, so this
        // record points to block 1.
        record.setRaw(0, "\x82\x82n rol ").setRaw(1, "         1");
        append.add(record);
        append.commit();
    }
    QByteArray table = readFile(path("notas.dbf"));
    // Byte 0 gives the kind of table, here dBase III with a memo file, and byte 29 marks its code
    // page. Both are set by hand so that the target has them whatever `create` writes.
    table[0] = '\x83';
    table[28] = '\x01'; // its index file beside it
    table[29] = '\x02';
    writeFile(path("notas.dbf"), table);
    // Block 0 of a memo file is its header and starts with the number of the next free block, 2
    // here. The text follows at byte 512, which is block 1, and ends with two 0x1A bytes.
    QByteArray memo(512, '\0');
    memo[0] = 2;
    writeFile(path("notas.dbt"), memo + QByteArray("Kabel 3x2,5\x1a\x1a").leftJustified(512, '\0'));
    // NAAM grows from 10 to 12 and DATUM is new, so the sync can't leave the records as they are.
    TableFile::create(path("notamodel.dbf"), {{"NAAM", 'C', 12, 0}, {"INFO", 'M', 10, 0}, {"DATUM", 'D', 8, 0}}, today);

    exchange::SyncTables(path("notas.dbf"), path("notamodel.dbf"), today);
    const QByteArray synced = readFile(path("notas.dbf"));
    EXPECT_EQ(synced[0], '\x83');
    EXPECT_EQ(synced[29], '\x02');
    EXPECT_EQ(synced[28], '\0') << "the index file, which no longer matches the records, is no longer named";
    if (!pythonHas("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed: the table is not read by another reader";
    // No encoding is passed, so dbfread picks it from byte 29. "één rol" comes out right only if
    // the bytes of the text and that mark still belong together.
    const QJsonArray read = pythonJson(R"(
import json, sys
from dbfread import DBF
print(json.dumps([[r["NAAM"], r["INFO"], r["DATUM"]] for r in DBF(sys.argv[1])], default=str))
)",
                                       {path("notas.dbf")})
                                .array();
    // The memo is still found through its block number, and the added date reads as null.
    EXPECT_EQ(read, (QJsonArray{QJsonArray{QString::fromUtf8("\xc3\xa9\xc3\xa9n rol"), "Kabel 3x2,5", QJsonValue()}}));
}

// Covers four sorts of key: a bare text field, a function on text, a number turned into text and a
// bare number.
TEST_F(TableSyncTest, TheModelsTagsAreAddedToATargetWithoutAnIndexWithKeysOfItsRecordsAsTheyBecome)
{
    addRecords();
    index("model.cdx", {{"CODE", "CODE"}, {"NAAM", "UPPER(NAAM)"}, {"PRIJS", "STR(PRIJS, 12, 3)"}, {"P", "PRIJS"}});
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);

    ASSERT_TRUE(QFile::exists(path("artikel.cdx")));
    EXPECT_EQ(described(readIndexTags(path("artikel.cdx"))),
              (QStringList{"CODE CODE", "NAAM UPPER(NAAM)", "PRIJS STR(PRIJS, 12, 3)", "P PRIJS"}))
        << "in the model's order";
    // Bit 0 of byte 28 tells a reader that an index of the same name belongs to the table.
    EXPECT_EQ(readFile(path("artikel.dbf"))[28] & 1, 1) << "the table names its index";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".sync").size(), 0);

    // A missing target is made as the model, with its tags.
    exchange::SyncTables(path("nieuw.dbf"), path("model.dbf"), today);
    EXPECT_EQ(readIndexTags(path("nieuw.cdx")).size(), 4u);

    // The arguments after the files are the tag, the value to start from and the field to return
    // for each record. No value at all comes back when the outside reader is not installed.
    const std::optional<QStringList> byName =
        test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "NAAM", "", "CODE");
    if (!byName)
        GTEST_SKIP() << "libdbd-xbase-perl is not installed: the index is not read by another reader";
    EXPECT_EQ(*byName, (QStringList{"B7", "D1", "A1", "C3"})) << "in capitals, the deleted Lamp left out by the reader";
    // Starting from "L" leaves only ZEKERING, since ANKER, BUIS and KABEL come before it.
    EXPECT_EQ(test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "NAAM", "L", "CODE"), QStringList{"C3"});
    // STR pads on the left to 12 characters, so the text order equals the order of the numbers: 1,
    // 3, 12.5, 100. Without the padding "100" would come before "3".
    EXPECT_EQ(test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "PRIJS", "", "CODE"),
              (QStringList{"B7", "C3", "A1", "D1"}));
    EXPECT_EQ(test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "CODE", "C", "CODE"),
              (QStringList{"C3", "D1"}));
    // An index on a table without records can be read and gives an empty list, which is not the
    // same as no reader.
    EXPECT_EQ(test::readThroughTag(path("nieuw.dbf"), path("nieuw.cdx"), "NAAM", "", "CODE"), QStringList{});
    // A number key, as the reader's dump of a tag gives it: each key with its record, the deleted one too.
    const test::ProgramRun dump = test::runProgram("index_dump", {"-type=num", path("artikel.cdx"), "P"});
    // Each line has the key and the record's number, counted from 1. Record 2 is the deleted
    // "Lamp": the index holds its key, and it is the reader above that leaves it out.
    EXPECT_EQ(QString::fromLatin1(dump.output).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-0.25 2", "1 3", "3 4", "12.5 1", "100 5"}))
        << dump.errors.toStdString();
}

// Tags are matched by name alone: a tag that the target already has keeps its own key, and the
// model's tag of that name still uses up one of the twenty places.
TEST_F(TableSyncTest, ATagBothHaveAndTheTargetsOwnStayAndOnlyTheModelsFirstTwentyCount)
{
    addRecords();
    // CODE has another key here than in the model, and EIGEN exists only in the target, with a
    // filter and with the table's name before the field.
    index("artikel.cdx", {{"CODE", "UPPER(NAAM)"}, {"EIGEN", "artikel.CODE", "PRIJS > 2"}});
    std::vector<IndexTag> model{{"CODE", "CODE"}, {"NAAM", "UPPER(NAAM)"}};
    // Two tags and T01 to T19 make 21, one more than the sync takes over.
    for (int i = 1; i <= 19; ++i)
        model.push_back({QString("T%1").arg(i, 2, 10, QChar('0')), "CODE"});
    index("model.cdx", model);
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);

    // The target's own two come first. The model's first twenty are CODE, NAAM and T01 to T18;
    // CODE is there already, so 19 are added and the index ends up with 21.
    QStringList expected{"CODE UPPER(NAAM)", "EIGEN artikel.CODE FOR PRIJS > 2", "NAAM UPPER(NAAM)"};
    for (int i = 1; i <= 18; ++i)
        expected << QString("T%1 CODE").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(described(readIndexTags(path("artikel.cdx"))), expected) << "the model's 21st tag, T19, is not added";

    const std::optional<QStringList> kept =
        test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "CODE", "", "CODE");
    if (!kept)
        GTEST_SKIP() << "libdbd-xbase-perl is not installed: the index is not read by another reader";
    // The tag is called CODE but sorts by name: ANKER, BUIS, KABEL, ZEKERING.
    EXPECT_EQ(*kept, (QStringList{"B7", "D1", "A1", "C3"})) << "the target's key, over its records";
    // The prices 12.5, 3 and 100 pass PRIJS > 2, while B7 with a price of 1 falls out.
    EXPECT_EQ(test::readThroughTag(path("artikel.dbf"), path("artikel.cdx"), "EIGEN", "", "CODE"),
              (QStringList{"A1", "C3", "D1"}))
        << "its filter holds";
}

// Uses a table of its own with four dates, one of them empty and none in order, and checks both
// the walk through the index and the stored numbers.
TEST_F(TableSyncTest, ADateKeyIsTheDaysNumberAndAnotherReaderWalksItInDateOrder)
{
    TableFile table = TableFile::create(path("leveringen.dbf"), {{"CODE", 'C', 4, 0}, {"DATUM", 'D', 8, 0}}, today);
    {
        TableFile::Append append = table.append(today);
        // The dates are deliberately not in the order of the records, so a walk in record order
        // can't pass for one in date order.
        for (const auto& [code, day] : {std::pair("L1", QDate(2026, 12, 30)),
                                        {"L2", QDate(1999, 1, 5)},
                                        {"L3", QDate()},
                                        {"L4", QDate(2026, 2, 1)}})
            append.add(table.blank().set(u"CODE", code).set(u"DATUM", day));
        append.commit();
    }
    index("model.cdx", {{"DATUM", "DATUM"}});
    exchange::SyncTables(path("leveringen.dbf"), path("model.dbf"), today);

    const std::optional<QStringList> byDay =
        test::readThroughTag(path("leveringen.dbf"), path("leveringen.cdx"), "DATUM", "", "CODE", "date");
    if (!byDay)
        GTEST_SKIP() << "libdbd-xbase-perl is not installed: the index is not read by another reader";
    EXPECT_EQ(*byDay, (QStringList{"L3", "L2", "L4", "L1"})) << "the empty date first";
    // The reader's dump gives each key as the number that it holds, with its record: the day's Julian number.
    const test::ProgramRun dump = test::runProgram("index_dump", {"-type=num", path("leveringen.cdx"), "DATUM"});
    // An empty date has key 0 and so sorts first. The last two days, 1 February and 30 December
    // 2026, lie 332 days apart, as do 2461073 and 2461405.
    EXPECT_EQ(QString::fromLatin1(dump.output).split('\n', Qt::SkipEmptyParts),
              (QStringList{"0 3", "2451184 2", "2461073 4", "2461405 1"}))
        << dump.errors.toStdString();
}

// The limit of twenty goes by the order in which the model's tags were made. Counted by name, AAA
// would be among them and T20 would drop out.
TEST_F(TableSyncTest, TheModelsFirstTwentyTagsAreTheFirstTwentyItMadeWhateverTheirNames)
{
    // The model's 21st tag sorts first by name.
    std::vector<IndexTag> model;
    for (int i = 1; i <= 20; ++i)
        model.push_back({QString("T%1").arg(i, 2, 10, QChar('0')), "CODE"});
    model.push_back({"AAA", "UPPER(NAAM)"});
    index("model.cdx", model);
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);

    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected << QString("T%1 CODE").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(described(readIndexTags(path("artikel.cdx"))), expected) << "T20 added, AAA not";
}

// The limit applies to the model's tags, not to the search among the target's: ZZ is its 21st and
// still has to be found, or the index would end up with two tags of that name.
TEST_F(TableSyncTest, AModelTagThatTheTargetHasAfterItsTwentiethIsNotAddedASecondTime)
{
    addRecords();
    std::vector<IndexTag> own;
    for (int i = 1; i <= 20; ++i)
        own.push_back({QString("T%1").arg(i, 2, 10, QChar('0')), "CODE"});
    own.push_back({"ZZ", "UPPER(NAAM)"});
    index("artikel.cdx", own);
    index("model.cdx", {{"ZZ", "CODE"}});
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);

    const std::vector<IndexTag> tags = readIndexTags(path("artikel.cdx"));
    // Still 21: nothing was added and nothing was lost.
    ASSERT_EQ(tags.size(), size_t(21));
    EXPECT_EQ(tags.back().name, "ZZ");
    EXPECT_EQ(tags.back().key, "UPPER(NAAM)") << "the target's own tag of that name stays";
}

// The model also has fields that the target lacks, so a sync that changed the table before it
// evaluated the keys would show up in the comparison of the table.
TEST_F(TableSyncTest, AKeyThatCannotBeEvaluatedIsRefusedNamingItsTagAndBothFilesStayAsTheyWere)
{
    index("artikel.cdx", {{"CODE", "CODE"}});
    const QByteArray table = readFile(path("artikel.dbf"));
    const QByteArray tags = readFile(path("artikel.cdx"));
    // In turn an unknown function, an unknown field, a missing bracket, a number added to a text,
    // and a logical field, which does exist in the model.
    for (const char* key : {"NOPE(CODE)", "ONBEKEND", "UPPER(NAAM", "PRIJS + CODE", "ACTIEF"}) {
        index("model.cdx", {{"CODE", "CODE"}, {"SLECHT", key}});
        try {
            exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);
            // Reached only if the sync did not throw. It records the failure and lets the loop go
            // on to the other keys.
            ADD_FAILURE() << key << " is taken";
        } catch (const FileError& error) {
            // The message has to give both the tag and its key, so that the user can find the
            // faulty one in the model.
            EXPECT_TRUE(error.message().contains("SLECHT")) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(key)) << error.message().toStdString();
        }
        EXPECT_EQ(readFile(path("artikel.dbf")), table) << key;
        EXPECT_EQ(readFile(path("artikel.cdx")), tags) << key;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".sync").size(), 0);
    }
}

// Takes the bytes of the fixture's table, gives them another kind and expects a refusal that names
// the file and the kind, with nothing written.
TEST_F(TableSyncTest, ATargetOfAKindThatARebuildWouldChangeIsRefusedAndStaysAsItWas)
{
    // (kind, with the link to its database after the fields)
    for (const auto& [kind, backLink] : {std::pair('\x30', true), {'\x31', true}, {'\x32', true}, {'\x04', false}}) {
        QByteArray table = readFile(path("artikel.dbf"));
        table[0] = kind;
        table[28] = '\x06';
        if (backLink) {
            // Bytes 8 and 9 hold the size of the header, low byte first, and the link adds 263
            // bytes to it. A header of 193 bytes (32, five fields of 32 and an end mark) would
            // become 456, stored as 0xC8 0x01.
            const int headerSize = quint8(table[8]) + 256 * quint8(table[9]) + 263;
            // The old size is where the records began, so the link goes in right before them and
            // the new size keeps pointing at the first record.
            table.insert(headerSize - 263, QByteArray(263, '\0'));
            table[8] = char(headerSize & 0xff);
            table[9] = char(headerSize >> 8);
        }
        writeFile(path("vreemd.dbf"), table);
        // The kind in hexadecimal without a leading zero, such as "4"; the check of the message
        // pads it to "04".
        const std::string name = QString::number(quint8(kind), 16).toStdString();
        try {
            exchange::SyncTables(path("vreemd.dbf"), path("model.dbf"), today);
            ADD_FAILURE() << name << " is rebuilt";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains("vreemd.dbf")) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("soort 0x" + QString::fromStdString(name).rightJustified(2, '0')))
                << error.message().toStdString();
        }
        EXPECT_EQ(readFile(path("vreemd.dbf")), table) << name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".sync").size(), 0);
        // The model has a memo field, so a sync that went ahead would have needed a memo file
        // here.
        EXPECT_FALSE(QFile::exists(path("vreemd.dbt"))) << name;
    }
}

// Each case locks a single byte in one of the four files. The message has to name the table even
// when it is the index that is locked.
TEST_F(TableSyncTest, ALockAnotherHoldsOnEitherTableOrItsIndexRefusesTheSyncNamingTheTable)
{
    index("artikel.cdx", {{"CODE", "CODE"}});
    index("model.cdx", {{"CODE", "CODE"}, {"NAAM", "NAAM"}});
    const QByteArray table = readFile(path("artikel.dbf"));
    const QByteArray tags = readFile(path("artikel.cdx"));
    // (locked file, the byte that another program locks, the table named)
    for (const auto& [locked, slot, named] : {std::tuple("artikel.dbf", 0x7ffffffe, "artikel.dbf"),
                                              {"artikel.dbf", 0, "artikel.dbf"},
                                              {"artikel.cdx", 0, "artikel.dbf"},
                                              {"model.dbf", 0x40000001, "model.dbf"},
                                              {"model.cdx", 512, "model.dbf"}}) {
        // The lock is taken in this same process and must still count as another program's. It
        // ends with each turn of the loop, so the next case meets only its own lock.
        std::optional<FileLock> other = FileLock::tryLock(path(locked), {.slot = slot});
        ASSERT_TRUE(other) << locked;
        try {
            exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);
            ADD_FAILURE() << locked << " is not held alone";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(path(named))) << error.message().toStdString();
        }
        // A lock on the model must leave the target untouched just as one on the target itself
        // does.
        EXPECT_EQ(readFile(path("artikel.dbf")), table) << locked;
        EXPECT_EQ(readFile(path("artikel.cdx")), tags) << locked;
    }
    // Once every lock has ended, the same sync goes through.
    exchange::SyncTables(path("artikel.dbf"), path("model.dbf"), today);
    // CODE was there already and NAAM is added, which also shows that the refused attempts left no
    // lock behind.
    EXPECT_EQ(readIndexTags(path("artikel.cdx")).size(), size_t(2));
}

} // namespace
} // namespace orbelin::test
