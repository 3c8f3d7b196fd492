/*
 * Follows a result file from its text to its effects. The first tests cut a text into records by
 * their header lines. The others let the engine decode a file on disk, which updates a dossier for
 * each dossier record, hands the remaining lists to the letters, prints them, and archives and
 * logs the file. The dossier update, the letters and the list form are replaced by recorders, so
 * the tests see what reaches each of them.
 */
#include "claims/exchange.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/dosinf.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orbelin::claims {
namespace {

/// A result file as the platform sends it: the control marker with its line count, then the records.
QByteArray resultFile(const QStringList& lines)
{
    // The records are joined without a line end after the last one, which the reader has to
    // supply.
    return ("\x12\x13            000012\r\n" + lines.join("\r\n")).toLatin1();
}

TEST(ResultFile, AFileIsCutIntoItsRecords)
{
    // A header line holds the list number and a type: 09S is a calculation list, 09R a dossier
    // record, L another list. Text before the first header makes no record, so four headers give
    // four records.
    const QString text = QString::fromLatin1(
        resultFile({"skipped before any header", "..09S@HL@", "CALCULATION", "..09R@HL@", "x01BLOCK ONE", "02BLOCK TWO",
                    "..99L@HL@", "INF504 list", "..12L@HL@", "last line without end"}));
    const ResultText read = readResultText(text, false);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.records.size(), 4);
    EXPECT_TRUE(read.records[0].isCalculationList());
    EXPECT_EQ(read.records[0].data, "CALCULATION\r\n");
    EXPECT_TRUE(read.records[1].isDossierRecord());
    EXPECT_EQ(read.records[1].data, "01BLOCK ONE\r\n02BLOCK TWO\r\n") << "the character after the header is dropped";
    EXPECT_EQ(read.records[2].lijstnr, 99);
    EXPECT_EQ(read.records[3].lijstnr, 12);
    EXPECT_EQ(read.records[3].data, "last line without end\r\n");

    // Without the control marker in front a file counts as corrupt; with the marker but no header
    // it is accepted and gives no records.
    EXPECT_EQ(readResultText("..09S@HL@\r\n", false).error, "Bestand is corrupt");
    EXPECT_TRUE(readResultText("\x12\x13 no header\n", false).records.empty());
    // Lines that end in LF alone are lines too.
    EXPECT_EQ(readResultText("\x12\x13\n..09R@HL@\nx01A\n02B", false).records[0].data, "01A\r\n02B\r\n");
}

TEST(ResultFile, APastedTextStartsWithACalculationList)
{
    // The flag for pasted text lifts the need for a marker and a header: the lines fall into a
    // calculation list that is opened for them.
    const ResultText read = readResultText("PAGE 1\r\nLAST", true);
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_TRUE(read.records[0].isCalculationList());
    EXPECT_EQ(read.records[0].data, "PAGE 1\r\nLAST\r\n");

    // At most two lines, with INFORMEX at the start or after one space; a third line or a second
    // space in front makes it an ordinary list.
    EXPECT_TRUE(isIdentificationList("INFORMEX 1\r\nline 2\r\n"));
    EXPECT_TRUE(isIdentificationList(" INFORMEX\r\n"));
    EXPECT_FALSE(isIdentificationList("INFORMEX\r\n2\r\n3\r\n"));
    EXPECT_FALSE(isIdentificationList("  INFORMEX\r\n"));
}

/// The engine with the dossier update and the print seen from outside.
class RecordingExchange : public TestedExchange {
public:
    using TestedExchange::TestedExchange;

    // Notes the record number and the two lists handed over, adds one change, and returns the next
    // prepared answer as the dossier code, or an empty text when the answers are used up.
    QString decodedata(int recordNr, bool create, const QString& list9S, const QString& list99L, bool vin) override
    {
        EXPECT_FALSE(create);
        decoded << QString("%1:%2:%3:%4").arg(recordNr).arg(list9S.trimmed(), list99L.trimmed()).arg(vin);
        // Has to come before the answer is taken off the list, since the change carries the same
        // code.
        curUpdInfDos.push_back({answers.value(0), "field", "old", "new"});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QStringList decoded;
};

class DecodeTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.appl.user = "ANN";
        ctx.sysvar.informex_importbestand = home.filePath("in/result.txt");
        QDir().mkpath(home.filePath("in"));
        // Seven records: calculation, dossier record and list 99 for each of two dossiers, then
        // list 30. The dossier records are therefore numbers 2 and 5.
        writeFile(home.filePath("in/result.txt"),
                  resultFile({"..09S@HL@", "CALC 1", "..09R@HL@", "x01A", "..99L@HL@", "INF504 one", "..09S@HL@",
                              "INFORMEX", "ID", "..09R@HL@", "x01B", "..99L@HL@", "no code", "..30L@HL@", "OVERVIEW"}));
        engine.letters = [this](office::KivAutoCollection& events, office::ReceivedLists& lists) {
            EXPECT_TRUE(events.logWordDocs);
            for (int i = 1; const auto list = lists.getRecord(i); ++i)
                atLetters << list->dossier + "=" + list->data.trimmed();
        };
        engine.openListForm = [this](ListPrintRequest& request) {
            QStringList lines;
            for (const db::Row& row : request.cursor->rows)
                lines << row.value(request.cursor->cur_lijn).text();
            printed << lines.join("|") + " on " + request.how.toString();
        };
    }

    QTemporaryDir home;
    RecordingExchange engine{ctx};
    QStringList atLetters;
    QStringList printed;
};

TEST_F(DecodeTest, EveryDossierRecordIsAppliedAndItsListsGoWithItsLetters)
{
    // After the answer -1 the list of that record goes on to the letters without a dossier code.
    engine.answers = {"000101", "-1"};
    engine.decode({.output = 1});

    // The list 99 without INF504 is not handed to the second update, though it does reach the
    // letters.
    EXPECT_EQ(engine.decoded, QStringList({"2:CALC 1:INF504 one:0", "5:INFORMEX\r\nID::0"}));
    EXPECT_EQ(atLetters, QStringList({"000101=INF504 one", "=no code", "=OVERVIEW"}))
        << "dossier records and calculation lists are gone";
    EXPECT_EQ(printed, QStringList{"INF504 one|no code|OVERVIEW on 1"});
    ASSERT_EQ(engine.curUpdInf.size(), 2);
    EXPECT_EQ(engine.curUpdInf[0].dossier, "000101");
    EXPECT_TRUE(engine.curUpdInfDos.empty());
    EXPECT_EQ(engine.curUpdInf3.size(), 2);

    // The file is archived and logged whole; it stays where it was.
    const QStringList archived = QDir(home.filePath("Informex/Receive")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(archived, QStringList{"2026-06-15 om 10h30m00"});
    EXPECT_TRUE(QFile::exists(home.filePath("Informex/Receive/2026-06-15 om 10h30m00/result.txt")));
    EXPECT_TRUE(QFile::exists(home.filePath("in/result.txt")));
    const auto logged = ctx.db.rows(db::Query(dosinf::table));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0][dosinf::di_type], "READ");
    EXPECT_EQ(logged[0][dosinf::di_updtijd], "10:30:00");
    EXPECT_EQ(logged[0][dosinf::di_upduser], "ANN");
    EXPECT_TRUE(logged[0][dosinf::di_data].endsWith("OVERVIEW\r\n"));
}

TEST_F(DecodeTest, CalculationListsArePrintedOnTheScreenOrWhenTheSettingSaysSo)
{
    struct Case {
        bool setting;
        bool geenBerekening;
        int output;
        bool printsCalculation;
    };
    // With output 1 calculations are printed only if the setting is on and the call does not ask
    // to leave them out. Output 2 prints them whatever these two say: the last case has the
    // setting off and geenBerekening on.
    for (const Case& c : {Case{false, false, 1, false}, Case{true, false, 1, true}, Case{true, true, 1, false},
                          Case{false, true, 2, true}}) {
        ctx.sysvar.informex_printberekening = c.setting;
        printed.clear();
        engine.decode({.geenBerekening = c.geenBerekening, .output = c.output});
        // The identification list of two lines is never printed.
        EXPECT_EQ(printed.value(0).startsWith("CALC 1|INF504"), c.printsCalculation) << printed.value(0).toStdString();
        EXPECT_FALSE(printed.value(0).contains("INFORMEX"));
    }
}

TEST_F(DecodeTest, AVehicleAnswerOrAGivenDossierChangesWhatIsDone)
{
    engine.decode({.vin = true, .dossier = "000777"});
    EXPECT_TRUE(engine.decoded.isEmpty()) << "a given dossier takes the lists without reading the records";
    EXPECT_TRUE(atLetters.isEmpty());
    EXPECT_TRUE(printed.isEmpty());

    engine.decode({.file = home.filePath("missing.txt")});
    EXPECT_EQ(prompt.lastText(), "Bestand niet gevonden");
    writeFile(home.filePath("in/broken.txt"), "..09R@HL@\r\n");
    engine.decode({.file = home.filePath("in/broken.txt")});
    EXPECT_EQ(prompt.lastText(), "Bestand is corrupt");
    EXPECT_TRUE(engine.dataIn.empty());
    EXPECT_EQ(engine.read(home.filePath("none.txt")), "Bestand bestaat niet : " + home.filePath("none.txt"));
    // A file that cannot be read is told, not thrown at the run.
    QFile::setPermissions(home.filePath("in/result.txt"), QFile::WriteOwner);
    // A user such as root can read the file whatever its permissions, and then there is nothing to
    // check.
    if (!QFileInfo(home.filePath("in/result.txt")).isReadable()) {
        EXPECT_NE(engine.read(home.filePath("in/result.txt")), "");
        EXPECT_TRUE(engine.dataIn.empty());
    }
}

} // namespace
} // namespace orbelin::claims
