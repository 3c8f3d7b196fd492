/*
 * Drives the garage's exchange with the Informex platform in both directions, on a temporary firm
 * database, temporary folders and a shell script that stands in for `java`. Going out, a project
 * becomes text in `engine.informex`, `writeinformex` moves that text to the tool's input folder,
 * and `runDataTool` starts the approved jar. Coming in, `decode` reads a result file, while
 * `apply` hands one record straight to `decodedata`. The mapping rows of `SetUp` steer both
 * directions, so expected strings are best read beside them. The login's counter is shared through
 * the database, so a check digit depends on the calls before it.
 */
#include "claims/garage_exchange.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/approved_files.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "schema/dosinf.h"
#include "schema/dossiers_wacht.h"
#include "schema/f_expx.h"
#include "schema/f_makpx.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/f_vzpx.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orbelin::claims {
namespace {

using namespace f_pjpx;
namespace dw = dossiers_wacht;
namespace il = informex_logins;

// Builds a fixed-width record line: the block number in two digits, blanks up to 132 characters,
// and the pieces laid over them. Positions count from 1 and the block number takes 1 and 2, so {3,
// "Peeters"} in block 4 gives "04Peeters" and blanks. A piece overwrites as many characters as it
// is long, so later columns stay in place as long as it ends by position 132.
QString blockLine(int block, std::initializer_list<std::pair<int, QString>> pieces = {})
{
    QString line = QString("%1").arg(block, 2, 10, QChar('0')).leftJustified(132);
    for (const auto& [position, text] : pieces)
        line.replace(position - 1, text.size(), text);
    return line;
}

// The last line gets its line end too. No extra character stands before the first block number
// here, unlike in `resultFile`, because this text goes to the record reader without passing
// through a file.
QString recordText(const QStringList& lines)
{
    return lines.join("\r\n") + "\r\n";
}

/// A result file as the data tool leaves it: the control marker, then each record under its header.
QByteArray resultFile(const std::vector<std::pair<QString, QStringList>>& records)
{
    QString text = "\x12\x13            000001\r\n";
    for (const auto& [header, lines] : records) {
        text += ".." + header + "@HL@\r\n";
        // The first line of an R record gets one character in front, which moves its block number
        // to position 2. The decode test finds its fields only if the reader drops that character
        // again; the other lines start at position 1.
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += (i == 0 && header.endsWith('R') ? "x" : "") + lines[i] + "\r\n";
    }
    return cp1252::encode(text);
}

// Ties a platform code to an expression. A leading dot means a field of the project itself, a
// table name such as klpx.kl_nam a field of the customer or vehicle that belongs to it. The label,
// "veld 04" for code 04, is what the messages about empty fields list. The row has no direction
// yet: the caller sets if_export, or `importRow` sets if_import.
db::Row mappingRow(const QString& code, const QString& field)
{
    return db::Row(informex::table)
        .set(informex::if_informnr, code)
        .set(informex::if_oms, "veld " + code)
        .set(informex::if_expr, field);
}

// Both ends are included and count from 1, as in `blockLine`: 3 to 52 reads up to 50 characters, 3
// to 3 a single flag.
db::Row importRow(const QString& code, const QString& field, int block, int from, int to)
{
    return mappingRow(code, field)
        .set(informex::if_import, true)
        .set(informex::if_blok, Decimal(block))
        .set(informex::if_vanpos, Decimal(from))
        .set(informex::if_totpos, Decimal(to));
}

/// A stand-in for `java` on the search path: it keeps its arguments, one a line, and the jar it was given, and answers
/// as the tools do.
class StandInJava {
public:
    StandInJava()
    {
        // The script relies on the order "-jar <jar> ...": "$2" is the jar, copied while the run
        // lasts because the caller deletes its own copy afterwards. The arguments are appended and
        // closed with "----" before the check on the "fail" file, so a failing run is recorded as
        // well. The answer's name is glued to the -outputPath value, which must therefore end in a
        // slash.
        const QString script = m_folder.filePath("java");
        writeFile(script, QString("#!/bin/sh\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n"
                                  "echo ---- >> '%1'\n"
                                  "cat \"$2\" > '%3'\n"
                                  "for a in \"$@\"; do case \"$a\" in -outputPath=*) out=\"${a#-outputPath=}\";; esac; "
                                  "done\n"
                                  "[ -f '%2' ] && exit 3\n"
                                  "printf 'answer' > \"${out}result.txt\"\n")
                              .arg(calls(), m_folder.filePath("fail"), m_folder.filePath("jar"))
                              .toUtf8());
        // Without the execute bit the search would pass over the script and go on to a real
        // `java`.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        // The folder goes in front so that the script is found first. The old path stays behind it
        // because the script itself needs `cat`.
        qputenv("PATH", m_folder.path().toUtf8() + ":" + m_path);
    }
    // The search path belongs to the whole test process, so it is put back for the tests that
    // follow.
    ~StandInJava() { qputenv("PATH", m_path); }

    QString calls() const { return m_folder.filePath("calls.txt"); }
    /// The arguments of each run.
    std::vector<QStringList> runs() const
    {
        // Starts with one open list, and each "----" closes a run by opening the next. For the
        // lines a, b, ---- that leaves {a, b} and an empty list, which is dropped at the end. The
        // calls file is never emptied, so the result covers the runs since this object was made.
        // Empty arguments would be skipped and shift the indexes after them.
        std::vector<QStringList> all(1);
        if (!QFile::exists(calls()))
            return {};
        for (const QString& line : QString::fromUtf8(readFile(calls())).split('\n', Qt::SkipEmptyParts)) {
            if (line == "----")
                all.emplace_back();
            else
                all.back() << line;
        }
        all.pop_back();
        return all;
    }
    /// The bytes of the jar of the last run.
    QByteArray lastJar() const { return readFile(m_folder.filePath("jar")); }
    /// From now on the tools end without an answer.
    void fail() { writeFile(m_folder.filePath("fail"), "x"); }

private:
    QTemporaryDir m_folder;
    // The search path as it was before the constructor changed it.
    QByteArray m_path;
};

// One firm with one project, its customer and vehicle, an insurer, an expert, a login and two
// approved jars. Tests bend this data and then call the engine. Expected dates such as 2026-06-15
// 10:30 come from the clock the tests run under, not from data set here.
class GarageExchangeTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.user = "ANN";
        configure(ctx);
        int order = 0;
        // The loop numbers the rows in the order listed, 1 to 16; tests that add rows take 20 and
        // up to come after them. The first four go out: 01 is mandatory, 03 is cut to five
        // characters, and 04 asks a question when it is empty. The others read a block and column
        // range. Those with if_infrelatie V, M or E carry a number that is looked up among the
        // insurers, brokers or experts instead of being stored as it stands.
        for (db::Row row : {
                 mappingRow("01", ".pj_nrpl").set(informex::if_export, true).set(informex::if_verplicht, true),
                 mappingRow("02", "klpx.kl_nam").set(informex::if_export, true),
                 mappingRow("03", "f_plpx.pl_chassis").set(informex::if_export, true).set(informex::if_maxlen, 5),
                 mappingRow("04", ".pj_merk").set(informex::if_export, true).set(informex::if_mldleeg, true),
                 importRow("98", ".pj_technische_controle", 3, 3, 3),
                 importRow("NM", ".pj_nam", 4, 3, 52),
                 importRow("DG", ".pj_dong", 5, 3, 8),
                 importRow("DU", ".pj_inf_bedrag_divuren", 7, 3, 12),
                 importRow("UL", ".pj_uurlkt", 7, 13, 20),
                 importRow("SP", ".pj_inf_bedrag_spuiten", 8, 3, 12),
                 importRow("US", ".pj_uursdw", 8, 13, 20),
                 importRow("VZ", ".pj_vzm", 9, 3, 6).set(informex::if_infrelatie, "V"),
                 importRow("MK", ".pj_mak", 9, 7, 11).set(informex::if_infrelatie, "M"),
                 importRow("EX", ".pj_expev", 9, 12, 16).set(informex::if_infrelatie, "E"),
                 importRow("BU", ".pj_wagen_buiten_gebruik", 9, 17, 17),
                 importRow("OF", ".pj_off", 10, 3, 12),
             })
            ctx.db.insert(row.set(informex::if_volgorde, Decimal(++order)));
        // The @ in the name is deliberate: it separates the fields of a message, so it has to
        // leave as another character, here ^.
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K00001").set(klpx::kl_nam, "Garage J@nssens"));
        ctx.db.insert(db::Row(f_plpx::table)
                          .set(f_plpx::pl_code, "W1")
                          .set(f_plpx::pl_klt, "K00001")
                          .set(f_plpx::pl_chassis, "VF1ABCDEFG"));
        // The platform number 0012 is what a received record carries; the project stores the code
        // AXA that belongs to it.
        ctx.db.insert(db::Row(f_vzpx::table)
                          .set(f_vzpx::vz_cod, "AXA")
                          .set(f_vzpx::vz_nam, "Axa Belgium")
                          .set(f_vzpx::vz_winform, "0012"));
        // The number is 00077, so the 55555 in a later test finds no expert.
        ctx.db.insert(db::Row(f_expx::table).set(f_expx::ex_cod, "EXP1").set(f_expx::ex_winform, "00077"));
        // The info pad text brings its own @K@ part, which must not turn up a second time in the
        // outgoing message. The 40 hours are there to show when a received record leaves them
        // alone and when it replaces them.
        ctx.db.insert(db::Row(table)
                          .set(pj_cod, "000123")
                          .set(pj_hersteller, "4711")
                          .set(pj_klt, "K00001")
                          .set(pj_wagen, "W1")
                          .set(pj_nrpl, "1abc123")
                          .set(pj_merk, "Renault")
                          .set(pj_nam, "Janssens")
                          .set(pj_uurlkt, Decimal(40))
                          .set(pj_infopad_gegevens, "@K@D000123N@P2@GLAS@P4@12.5@"));
        for (const char* jar : {"HTB-data.jar", "HTB-pictures.jar"}) {
            writeFile(toolbox.filePath(jar), QByteArray("PK jar of ") + jar);
            // Approval holds for the jar's bytes at this moment. A test that rewrites the jar has
            // to approve it again before it will start.
            approveProgram(ctx, toolbox.filePath(jar));
        }
        // The first password goes out with the intermediary number and the second with the access
        // number ACC9, as the expected arguments of the first test show.
        storeInformexLogin(ctx, "4711", "secret1", "ACC9", "secret2");
        // The stored counter is the last one used: from 40, the first transmission gets 41, sent
        // as 000041.
        ctx.db.update(il::table, il::il_code == QString("4711"), {db::assign(il::il_nr, Decimal(40))});
    }

    // Sets up any session for the same two folders, so a second user shares the exchange with the
    // first. The paths are written with backslashes, as on Windows, and the engine has to turn
    // them back into usable ones.
    void configure(Context& context)
    {
        context.sysvar.winformex2_map_communicatie = QDir::toNativeSeparators(exchange.path()).replace('/', '\\');
        context.sysvar.winformex2_map_toolbox = QDir::toNativeSeparators(toolbox.path()).replace('/', '\\');
        // The blanks and the capital are meant to go: the tool must get -environment=test and
        // -agreement=321.
        context.sysvar.winformex2_omgeving = " Test ";
        context.sysvar.winformex2_goedkeurings_nummer = " 321 ";
    }

    // Reads the row from the database at each call, so changes made to an earlier copy are not in
    // it. The row must exist, since the result is dereferenced unchecked.
    db::Row project(const QString& code = "000123") { return *ctx.db.find(tag::code, {code}); }
    qint64 count(const db::Table& t) { return ctx.db.count(db::Query(t)); }
    QString data() const { return cp1252::decode(readFile(exchange.filePath("Communicatie/Data/In/data.txt"))); }

    QStringList events() const
    {
        QStringList codes;
        for (const office::KivAutoEvent& event : engine.Events.events())
            codes << event.event;
        return codes;
    }
    // Writes each recorded change as code:old>new, for instance "OF:0>-150", so that a whole list
    // can be compared at once and its order counts.
    QStringList changes() const
    {
        QStringList codes;
        for (const KivInformex::Change& change : engine.curUpdInfDos)
            codes << change.informex + ":" + change.oldValue + ">" + change.newValue;
        return codes;
    }
    // Skips the result file and gives the engine a single R record, with `list9S` as the
    // calculation that belongs to it. Events are cleared first, so `events()` afterwards shows
    // this call alone. Returns the code of the project concerned, or an empty string when the
    // project could not be had.
    QString apply(const QStringList& lines, const QString& list9S = {})
    {
        engine.Events.removeall();
        engine.dataIn = {KivInformexRecord{.type = "R", .lijstnr = 9, .data = recordText(lines)}};
        return engine.decodedata(1, false, list9S, {}, false);
    }

    QTemporaryDir exchange;
    QTemporaryDir toolbox;
    // Built together with the fixture, before `SetUp` has filled the tables and settings, so the
    // engine can only work here if it reads them when they are needed and not in its constructor.
    TestedGarage engine{ctx};
};

// Follows one project from its row to the tool and the archive, then checks what happens to an
// unread answer and where the passwords end up. The steps build on each other: the answer of the
// tool's run is the one that the second `writeinformex` has to archive.
TEST_F(GarageExchangeTest, AProjectGoesOutThroughTheDataToolWithTheRepairersLogin)
{
    StandInJava java;
    prompt.willAnswer(Answer::Yes);
    // Field 04 is now empty, which brings up the question and leaves @04@ out of the message.
    ctx.db.update(table, pj_cod == QString("000123"), {db::assign(pj_merk, QString())});
    // The result is an optional: an empty string means the project was added, a text says why not,
    // and no value at all stands for a project that broke off later, as with the missing customer
    // below.
    EXPECT_EQ(engine.makeinformexdos(project()), QString(""));
    EXPECT_EQ(prompt.lastText(), "Dossier : 000123/\r\n\r\nVolgende velden zijn niet ingevuld, wenst u door te gaan : "
                                 "\r\n\r\nveld 04\r\n");
    // Traced through the mapping: 1abc123 goes out in capitals, "Garage J@nssens" as GARAGE
    // J^NSSENS, and VF1ABCDEFG is cut to VF1AB. The info pad's P2 and P4 follow without its own K.
    EXPECT_EQ(engine.informex, "@A@504@K@D000123N@01@1ABC123@02@GARAGE J^NSSENS@03@VF1AB@P2@GLAS@P4@12.5@")
        << "the key without a platform number, the customer and vehicle by table name, the info pad's own pairs";
    EXPECT_EQ(engine.intermed_nr, "4711");
    EXPECT_EQ(engine.check_digit, "000041");

    EXPECT_EQ(engine.writeinformex(), "");
    // Writing takes the message away, so a second call cannot send it twice.
    EXPECT_EQ(engine.informex, "");
    EXPECT_EQ(data(), "@A@504@K@D000123N@01@1ABC123@02@GARAGE J^NSSENS@03@VF1AB@P2@GLAS@P4@12.5@");
    const QString archived = ctx.appl.progdir + "/Informex/Send/2026-06-15 om 10h30m00/data.txt";
    EXPECT_EQ(readFile(archived), readFile(exchange.filePath("Communicatie/Data/In/data.txt")));

    EXPECT_TRUE(engine.runDataTool().ok());
    const std::vector<QStringList> runs = java.runs();
    // The checks below index runs[0], so the test must stop here when the tool did not run.
    ASSERT_EQ(runs.size(), 1u);
    const QString base = exchange.path() + "/Communicatie/";
    // The jar as it was checked, from a folder of the user's own: the toolbox folder is every sender's.
    const QString jar = runs[0].value(1);
    EXPECT_FALSE(jar.startsWith(toolbox.path())) << jar.toStdString();
    EXPECT_EQ(QFileInfo(jar).fileName(), "HTB-data.jar");
    EXPECT_EQ(java.lastJar(), readFile(toolbox.filePath("HTB-data.jar")));
    EXPECT_FALSE(QFile::exists(jar)) << "the copy goes when the tool has run";
    EXPECT_EQ(runs[0], QStringList({"-jar", jar, "-accessNr=ACC9", "-accessPass=secret2", "-intermediary=4711",
                                    "-password=secret1", "-environment=test", "-agreement=321", "-checkDigit=000041",
                                    "-inputPath=" + base + "Data/In/", "-outputPath=" + base + "Data/Out/"}));
    EXPECT_TRUE(QFile::exists(base + "Data/Out/result.txt"));

    // An answer that nobody read is kept before the next message empties the tool's folders.
    engine.informex = "@A@000@K@09@";
    ASSERT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(readFile(ctx.appl.progdir + "/Informex/Receive/2026-06-15 om 10h30m00/result.txt"), "answer");
    EXPECT_TRUE(QDir(base + "Data/Out").isEmpty());

    // An old answer that cannot be cleared away would pass for the next one's: nothing is written, the message waits.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("result.txt"), "old answer");
    // Data/Out becomes a link to a folder elsewhere that holds an old answer. `writeinformex` has
    // to refuse before it takes the message out of `engine.informex`, or the message would be
    // lost.
    ASSERT_TRUE(QDir(base + "Data/Out").removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), base + "Data/Out"));
    engine.informex = "@A@000@K@09@";
    EXPECT_EQ(engine.writeinformex(), "Fout bij het aanmaken van het exportbestand");
    EXPECT_EQ(engine.informex, "@A@000@K@09@");
    ASSERT_TRUE(QFile::remove(base + "Data/Out"));

    // The passwords travel only as the tool's arguments: no file of the firm or the exchange holds them, and the
    // login's row holds them sealed.
    for (const QString& folder : {ctx.appl.exedir, exchange.path()}) {
        for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QByteArray content = readFile(files.next());
            EXPECT_FALSE(content.contains("secret1") || content.contains("secret2")) << files.filePath().toStdString();
        }
    }
    const db::Row login = *ctx.db.find(il::tag::code, {QString("4711")});
    EXPECT_FALSE(login[il::il_intermed_pw].contains("secret1"));
    for (const QString& text : prompt.texts())
        EXPECT_FALSE(text.contains("secret")) << text.toStdString();
}

// The counter has to be raised in the database and not in the object. Starting from 40, ANN's
// session gets 41, BOB's gets 42, and ANN's next dossier gets 43. Had the first object counted on
// from its own 41, it would have repeated BOB's number.
TEST_F(GarageExchangeTest, EveryTransmissionHasACounterOfItsOwnAlsoAcrossSessions)
{
    test::TestUser bob(firm, "BOB");
    configure(bob.ctx);
    TestedGarage other(bob.ctx);
    ASSERT_EQ(engine.makeinformexdos(project()), QString(""));
    ASSERT_EQ(other.makeinformexdos(project()), QString(""));
    EXPECT_EQ(engine.check_digit, "000041");
    EXPECT_EQ(other.check_digit, "000042");
    // A second dossier on the same object raises the stored counter, without logging in again.
    ASSERT_EQ(engine.makeinformexdos(project()), QString(""));
    EXPECT_EQ(engine.check_digit, "000043");
    EXPECT_EQ((*ctx.db.find(il::tag::code, {QString("4711")}))[il::il_nr], Decimal(43));
    EXPECT_EQ(engine.informex.count("@A@504@"), 2) << "the dossiers follow each other in one message";

    // A message of 161 characters is written in lines of 80, the last one without its line end.
    engine.informex = QString(161, 'X');
    ASSERT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(data(), QString(80, 'X') + "\r\n" + QString(80, 'X') + "\r\nX");
    engine.informex = QString(160, 'Y');
    ASSERT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(data(), QString(80, 'Y') + "\r\n" + QString(80, 'Y'));
    // Three messages were not needed to show it: each write replaces data.txt, and no helper file
    // stays behind for the tool to pick up.
    EXPECT_EQ(QDir(exchange.filePath("Communicatie/Data/In")).entryList(QDir::Files), QStringList{"data.txt"});
}

// Walks through the refusals in the order in which the engine meets them: empty fields, a missing
// login, a missing customer, a missing folder. The counter tells how far a project came, because
// it rises once the login is found.
TEST_F(GarageExchangeTest, AProjectThatCannotGoOutSaysWhy)
{
    // Only warned fields empty: the question lists them, and No stops it.
    TestedGarage first(ctx);
    prompt.willAnswer(Answer::No);
    // The change is made to the row that is passed and not to the stored one, so the engine must
    // judge the row it is given.
    db::Row noMake = project();
    noMake.set(pj_merk, QString());
    EXPECT_EQ(first.makeinformexdos(noMake), QString("Niet doorgestuurd"));
    EXPECT_TRUE(prompt.takeTexts().value(0).endsWith("door te gaan : \r\n\r\nveld 04\r\n"));

    // Two mandatory fields empty: both are listed, and nothing is sent or counted.
    ctx.db.update(informex::table, informex::if_informnr == QString("04"), {db::assign(informex::if_verplicht, true)});
    TestedGarage strict(ctx);
    db::Row empty = project();
    empty.set(pj_nrpl, QString()).set(pj_merk, QString());
    EXPECT_EQ(strict.makeinformexdos(empty), QString("Niet doorgestuurd"));
    // Taking the texts empties the list, so each comparison sees just the messages since the one
    // before.
    EXPECT_EQ(prompt.takeTexts(),
              QStringList{"Dossier : 000123/\r\n\r\nVolgende verplichte velden zijn niet ingevuld : "
                          "\r\n\r\nveld 01\r\nveld 04\r\n"});
    // The login is looked up after the field checks, so a refused project leaves no intermediary
    // number.
    EXPECT_EQ(strict.intermed_nr, "");

    // A mandatory field of the customer is checked on the customer.
    ctx.db.update(informex::table, informex::if_informnr == QString("02"), {db::assign(informex::if_verplicht, true)});
    ctx.db.update(klpx::table, klpx::kl_cod == QString("K00001"), {db::assign(klpx::kl_nam, QString())});
    TestedGarage customerChecked(ctx);
    EXPECT_EQ(customerChecked.makeinformexdos(project()), QString("Niet doorgestuurd"));
    EXPECT_EQ(
        prompt.takeTexts(),
        QStringList{"Dossier : 000123/\r\n\r\nVolgende verplichte velden zijn niet ingevuld : \r\n\r\nveld 02\r\n"});
    // The customer's name stays empty from here on, so the flag has to go or the sends below would
    // be refused for it.
    ctx.db.update(informex::table, informex::if_informnr == QString("02"), {db::assign(informex::if_verplicht, false)});

    // A repairer without a login, and a customer that is gone after the counter was raised.
    db::Row stranger = project();
    stranger.set(pj_hersteller, "9999");
    EXPECT_EQ(first.makeinformexdos(stranger), QString("Geen Informex login gevonden voor hersteller 9999"));
    // This is the first project to pass the field checks and find a login, so the counter goes
    // from 40 to 41. The next one, without its customer, still takes 42, but its half-made text
    // does not reach the message, which keeps one dossier.
    ASSERT_EQ(first.makeinformexdos(project()), QString(""));
    ctx.db.discard(klpx::table, {});
    EXPECT_EQ(first.makeinformexdos(project()), std::nullopt);
    EXPECT_EQ(prompt.lastText(), "Ongeldige klant");
    EXPECT_EQ(first.check_digit, "000042");
    EXPECT_EQ(first.informex.count("@A@504@"), 1);

    // Without the exchange folder nothing can be written, and the message waits for another try.
    ctx.sysvar.winformex2_map_communicatie = "";
    EXPECT_EQ(first.writeinformex(), "Fout bij het aanmaken van het exportbestand");
    EXPECT_EQ(first.informex.count("@A@504@"), 1);
}

// A mailbox or company request replaces the message instead of adding to it, and each takes its
// own number from the counter: 41 for the mailbox, 42 for the companies. The given date goes out
// as day, month, year in two digits each, so 1 June 2026 becomes 010626 in both 05 and 06.
TEST_F(GarageExchangeTest, TheMailboxAndCompanyRequestsLogInAnew)
{
    EXPECT_EQ(engine.read_postbus(QDate(2026, 6, 1)), "");
    EXPECT_EQ(engine.informex, "@A@000@K@09@05@010626@06@010626@");
    EXPECT_EQ(engine.read_maatschappijen(), "");
    EXPECT_EQ(engine.informex, "@A@903@K@001@");
    EXPECT_EQ(engine.check_digit, "000042");
    ctx.db.discard(il::table, {});
    EXPECT_EQ(engine.read_postbus(), "Geen Informex login gevonden");
    // A failed login leaves no text behind, so the earlier company request cannot be sent by
    // mistake.
    EXPECT_EQ(engine.informex, "");
}

TEST_F(GarageExchangeTest, AToolThatAClerkChangedIsNotStarted)
{
    // The toolbox folder is every sender's: a clerk puts his own jar under the tool's name.
    StandInJava java;
    ASSERT_EQ(engine.makeinformexdos(project()), QString(""));
    ASSERT_EQ(engine.writeinformex(), "");
    // Path and name stay the same; only the bytes differ from those that were approved.
    writeFile(toolbox.filePath("HTB-data.jar"), "PK the clerk's own");
    const ProcessResult run = engine.runDataTool();
    EXPECT_FALSE(run.ok());
    EXPECT_TRUE(run.error.contains(toolbox.filePath("HTB-data.jar")) && run.error.contains("niet gestart"))
        << run.error.toStdString();

    const QString photos = ctx.appl.progdir + "/fotos/000123";
    // The photo and the platform number are needed to get past the earlier refusals, so that the
    // call reaches the check of the jar.
    QDir().mkpath(photos);
    writeFile(photos + "/a.jpg", "a");
    db::Row numbered = project();
    numbered.set(pj_inform_nr, "12345678");
    // The photo tool is tried with its jar gone altogether, and the message must name the file
    // just the same.
    QFile::remove(toolbox.filePath("HTB-pictures.jar"));
    EXPECT_TRUE(engine.makeinformexpict(numbered).contains(toolbox.filePath("HTB-pictures.jar")));
    EXPECT_TRUE(java.runs().empty()) << "neither tool ran";

    // Once an administrator approved the new jar, it runs.
    approveProgram(ctx, toolbox.filePath("HTB-data.jar"));
    // The message written earlier is still in the input folder, so the tool can be started again
    // without a new `writeinformex`.
    EXPECT_TRUE(engine.runDataTool().ok());
    EXPECT_EQ(java.runs().size(), 1u);
}

// A missing folder and an empty one give different answers. After that the photos are copied under
// numbered names to a folder named after the platform number, and the photo tool is started on
// them.
TEST_F(GarageExchangeTest, TheProjectsPhotosGoThroughThePhotoTool)
{
    StandInJava java;
    const QString photos = ctx.appl.progdir + "/fotos/000123";
    db::Row numbered = project();
    numbered.set(pj_inform_nr, "12345678");
    EXPECT_EQ(engine.makeinformexpict(numbered), "Geen foto's of informexnr");
    QDir().mkpath(photos);
    EXPECT_EQ(engine.makeinformexpict(numbered), "Geen foto's bij dossier");
    for (const QString name : {"B.JPG", "a.jpg", "c.jpg", "notes.txt"})
        writeFile(photos + "/" + name, name.toUtf8());
    // A clerk's link among the photos does not ship a colleague's file.
    QTemporaryDir colleague;
    writeFile(colleague.filePath("private.jpg"), "private");
    // By name b2.jpg falls between B.JPG and c.jpg. Were it followed, four files would be sent and
    // c.jpg would become 04.jpg.
    QFile::link(colleague.filePath("private.jpg"), photos + "/b2.jpg");
    prompt.takeTexts();
    EXPECT_EQ(engine.makeinformexpict(numbered), "");
    const QString sent = exchange.filePath("Communicatie/Fotos/In/12345678.004/");
    EXPECT_EQ(QDir(sent).entryList(QDir::Files), QStringList({"01.jpg", "02.jpg", "03.jpg"}));
    // Compared by character code, B.JPG would come before a.jpg and be 01.jpg; without regard to
    // case it comes second.
    EXPECT_EQ(readFile(sent + "02.jpg"), "B.JPG") << "in the order of their names, whatever their case";
    EXPECT_EQ(prompt.takeTexts(), QStringList{"fotos zijn doorgestuurd"});
    ASSERT_EQ(java.runs().size(), 1u);
    EXPECT_EQ(QFileInfo(java.runs()[0].value(1)).fileName(), "HTB-pictures.jar");
    EXPECT_EQ(java.lastJar(), readFile(toolbox.filePath("HTB-pictures.jar")));
    // Index 8 follows -jar, the jar and six login and environment arguments, the same place as in
    // the call of the data tool.
    EXPECT_EQ(java.runs()[0].value(8), "-checkDigit=000041") << "an upload does not count";

    java.fail();
    // An empty result does not mean that the upload worked: a tool that ends with an error is told
    // through the prompt alone.
    EXPECT_EQ(engine.makeinformexpict(numbered), "");
    EXPECT_EQ(prompt.lastText(), "mislukt");

    // A link in place of the project's photo folder, or of the folder of all photos, sends nothing.
    const std::size_t runs = java.runs().size();
    for (const QString linked : {"fotos/000123", "fotos"}) {
        const QString place = ctx.appl.progdir + "/" + linked;
        QDir(ctx.appl.progdir + "/fotos").removeRecursively();
        QDir().mkpath(QFileInfo(place).path());
        // Each round leads to real photos, so only the check for links can stop the upload. The
        // first round links the project's folder to the colleague's folder with private.jpg, the
        // second links the folder of all photos to one that has its own 000123/x.jpg.
        ASSERT_TRUE(QFile::link(linked == QString("fotos") ? colleague.path() + "/fotos" : colleague.path(), place));
        QDir().mkpath(colleague.filePath("fotos/000123"));
        writeFile(colleague.filePath("fotos/000123/x.jpg"), "private");
        EXPECT_EQ(engine.makeinformexpict(numbered), "Geen foto's of informexnr") << linked.toStdString();
        EXPECT_EQ(java.runs().size(), runs);
        QFile::remove(place);
    }

    // A received platform number never leads the upload out of its folder.
    numbered.set(pj_inform_nr, "1/../../x");
    EXPECT_EQ(engine.makeinformexpict(numbered), "Ongeldig informexnummer : 1/../../x");
}

// One record touches most kinds of import: text, date, amount with a trailing minus, flag and the
// three look-ups. Two shorter records then test the step from amount and rate to hours.
TEST_F(GarageExchangeTest, AReceivedRecordUpdatesTheProjectLastSent)
{
    // Broker number 123 would become code 000123. That code belongs to a broker without this
    // platform number, so the new broker has to move on to 000124.
    ctx.db.insert(db::Row(f_makpx::table).set(f_makpx::ma_cod, "000123").set(f_makpx::ma_nam, "Someone else"));
    // With this number set, the record is written to the project at once instead of being put
    // aside as in the mailbox test.
    engine.dossiernr = "000123";
    const QStringList lines{blockLine(1, {{12, "260601"}}),
                            blockLine(3, {{3, "Y"}}),
                            blockLine(4, {{3, "Peeters"}, {75, "Makelaardij Vos"}}),
                            blockLine(5, {{3, "260315"}, {34, "093456789"}}),
                            blockLine(7, {{3, "0000200.00"}}),
                            blockLine(9, {{3, "0012"}, {7, "123"}, {12, "55555"}, {17, "Y"}}),
                            blockLine(10, {{3, "0000150-"}})};
    EXPECT_EQ(apply(lines, "CALC\r\n"), "000123");
    const db::Row stored = project();
    EXPECT_EQ(stored[pj_nam], "Peeters");
    EXPECT_EQ(stored[pj_dong], QDate(2026, 3, 15)) << "a damage date of this year stays in this century";
    EXPECT_EQ(stored[pj_uurlkt], Decimal(40)) << "the record brought no rate: the stored hours stay";
    EXPECT_EQ(stored[pj_off], Decimal(-150));
    EXPECT_EQ(stored[pj_vzm], "AXA");
    EXPECT_TRUE(stored[pj_wagen_buiten_gebruik]);
    EXPECT_EQ(stored[pj_expev], "") << "an unknown expert leaves the field";
    EXPECT_EQ(stored[pj_informex_datum_update], QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    // A broker number whose code is taken gets the next free code, with the name and telephone of blocks 4 and 5.
    EXPECT_EQ(stored[pj_mak], "000124");
    const db::Row broker = *ctx.db.find(f_makpx::tag::code, {QString("000124")});
    EXPECT_EQ(broker[f_makpx::ma_nam], "Makelaardij Vos");
    EXPECT_EQ(broker[f_makpx::ma_tel], "093456789");
    EXPECT_EQ(broker[f_makpx::ma_nrwinform], "123");
    EXPECT_EQ(events(), QStringList({"XSL", "XWZ", "XOD"})) << "one XWZ for all the changes";
    // Texts are listed in small letters and logical fields as N or Y. The insurer and broker
    // appear with the code that was found, the expert with an error although the field itself is
    // not written. UL, SP and US brought no value and are not listed.
    EXPECT_EQ(changes(),
              QStringList({"98:>y", "NM:janssens>peeters", "DG:>15.03.2026", "DU:0>200", "VZ:>axa", "MK:>000124",
                           "EX:>ERROR informexnr niet gevonden : 55555", "BU:N>Y", "OF:0>-150"}));
    EXPECT_EQ(count(dosinf::table), 2) << "the record and its calculation list";

    // A rate that the record brings turns into hours; the hours then stored are not divided again.
    apply({blockLine(7, {{3, "0000200.00"}, {13, "40"}})});
    EXPECT_EQ(project()[pj_uurlkt], Decimal(5));
    // The amount 200 and the 5 hours are now both stored. Dividing again, with the hours taken for
    // a rate, would turn 5 back into 40.
    apply({blockLine(4, {{3, "Peeters Jan"}})});
    EXPECT_EQ(project()[pj_uurlkt], Decimal(5));
}

TEST_F(GarageExchangeTest, AClosedFlagClosesTheProjectAndALongPlatformNumberNamesNobody)
{
    // This is a second row with code 98. The one from `SetUp` reads block 3, which the record
    // below does not have, so just the closing flag shows up in the changes.
    ctx.db.insert(importRow("98", ".pj_informex_afgesloten", 11, 3, 3).set(informex::if_volgorde, Decimal(20)));
    ctx.db.insert(
        importRow("VL", ".pj_vzm", 12, 3, 8).set(informex::if_infrelatie, "V").set(informex::if_volgorde, Decimal(21)));
    engine.dossiernr = "000123";
    // Six characters are read for the insurer. The first four of 001234 are 0012, so a comparison
    // over the length of the stored number would wrongly find AXA.
    EXPECT_EQ(apply({blockLine(11, {{3, "Y"}}), blockLine(12, {{3, "001234"}})}), "000123");
    EXPECT_EQ(events(), QStringList({"XSL", "XOD"})) << "the platform closed the project through a logical field";
    EXPECT_EQ(changes(), QStringList({"98:N>Y", "VL:>ERROR informexnr niet gevonden : 001234"}))
        << "insurer 0012 is not the one of number 001234";
    EXPECT_TRUE(project()[pj_informex_afgesloten]);
    EXPECT_EQ(project()[pj_vzm], "");
}

// The lock has to be had before anything else is done. The record also brings an unknown broker
// and a calculation, and neither may leave a row behind when the project is refused.
TEST_F(GarageExchangeTest, AProjectInUseByAColleagueIsNotWrittenAtAll)
{
    engine.dossiernr = "000123";
    test::TestUser bob(firm, "BOB");
    // Held until the end of the test, so the engine cannot get the project at any moment of the
    // call.
    const db::EditLock held = bob.ctx.db.tryLock(project());
    ASSERT_TRUE(held);
    EXPECT_EQ(apply({blockLine(4, {{3, "Peeters"}}), blockLine(9, {{7, "321"}})}, "CALC\r\n"), "");
    EXPECT_EQ(prompt.lastText(), "Dossier corrupt : 000123");
    EXPECT_EQ(project()[pj_nam], "Janssens");
    EXPECT_EQ(count(f_makpx::table), 0);
    EXPECT_EQ(count(dosinf::table), 0);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(engine.curUpdInfDos.empty());
}

TEST_F(GarageExchangeTest, AColleaguesSaveWhileTheRecordIsReadIsKept)
{
    // A mapping row that fails tells so while the record is read into the project; a colleague saves meanwhile.
    ctx.db.insert(importRow("XX", ".pj_nosuchfield", 4, 3, 10).set(informex::if_volgorde, Decimal(99)));
    engine.dossiernr = "000123";
    test::TestUser bob(firm, "BOB");
    QStringList colleague;
    // Runs while the engine is showing its message. The colleague reads the row afresh, locks it
    // and saves it; had the engine kept its own lock during the message, he would be refused. Had
    // it written after the message, his name would be lost.
    prompt.whileShown = [&](const Message&) {
        db::Row theirs = *bob.ctx.db.find(tag::code, {QString("000123")});
        const db::EditLock lock = bob.ctx.db.tryLock(theirs);
        if (!lock) {
            colleague << "refused";
            return;
        }
        bob.ctx.db.save(theirs.set(pj_nam, "Janssens-Peeters"));
        colleague << "saved";
    };
    EXPECT_EQ(apply({blockLine(4, {{3, "Peeters"}})}), "000123");
    EXPECT_EQ(colleague, QStringList{"saved"}) << "the message waits until the project is free";
    EXPECT_TRUE(prompt.lastText().startsWith("error in expressie : "));
    EXPECT_EQ(project()[pj_nam], "Janssens-Peeters") << "the colleague saved after the record";
    // The list still holds the engine's own change, measured against the name before either of
    // them saved.
    EXPECT_EQ(changes(), QStringList{"NM:janssens>peeters"});
}

// After a mailbox request a record is not written to the project. It is stored whole in a waiting
// row, with a few values taken out for display.
TEST_F(GarageExchangeTest, AnAnswerToTheMailboxWaitsWithItsProposedProject)
{
    ASSERT_EQ(engine.read_postbus(), "");
    // No project was sent, so its number has to come from the record: 123 in block 6 is filled up
    // to 000123. Block 1 and block 23 carry different dates, to show which one wins.
    const QStringList lines{blockLine(1, {{12, "260601"}}), blockLine(4, {{3, "Peeters"}}),
                            blockLine(6, {{52, "123"}}),    blockLine(9, {{3, "0012"}, {7, "00321"}}),
                            blockLine(10, {{3, "12"}}),     blockLine(23, {{50, "260610"}})};
    const QString calculation = "A\r\nB\r\nC\r\nD\r\nE\r\n";
    EXPECT_EQ(apply(lines, calculation), "000123");
    EXPECT_EQ(project()[pj_nam], "Janssens");
    ASSERT_EQ(count(dw::table), 1);
    const db::Row waiting = ctx.db.rows(db::Query(dw::table)).front();
    EXPECT_EQ(waiting[dw::dw_dossier], "000123");
    EXPECT_EQ(waiting[dw::dw_klant_naam], "Peeters");
    EXPECT_EQ(waiting[dw::dw_datum_in], QDate(2026, 6, 10)) << "the closing date comes before the record's own";
    EXPECT_EQ(waiting[dw::dw_bedrag_totaal], Decimal(12));
    EXPECT_EQ(waiting[dw::dw_vzm], "AXA");
    EXPECT_EQ(waiting[dw::dw_naam_lastgever], "Axa Belgium");
    // 00321 becomes a six-digit code as well; nobody has it yet, so it is used as it is.
    EXPECT_EQ(waiting[dw::dw_makelaar], "000321");
    EXPECT_TRUE(waiting[dw::dw_list9SOk]);
    EXPECT_EQ(waiting[dw::dw_record], recordText(lines));
    EXPECT_EQ(count(f_makpx::table), 1) << "a waiting record still makes its broker";
    EXPECT_TRUE(engine.curUpdInfDos.empty());
    EXPECT_EQ(count(dosinf::table), 0);
}

// Reads a whole result file instead of a prepared record. Two R records for the same project
// follow each other, with lists of different kinds between them, to show which lists stay in
// `dataIn` for printing.
TEST_F(GarageExchangeTest, DecodeReadsTheAnswerAndKeepsTheListsForPrinting)
{
    StandInJava java;
    ASSERT_EQ(engine.makeinformexdos(project()), QString(""));
    ASSERT_EQ(engine.writeinformex(), "");
    const QString answer = exchange.filePath("Communicatie/Data/Out/result.txt");
    writeFile(answer, resultFile({{"09S", {"INFORMEX BERICHT", "OK"}},
                                  {"09R", {blockLine(4, {{3, "Peeters"}}), blockLine(8, {{3, "100"}, {13, "20"}})}},
                                  {"99L", {"INF504 ontvangen"}},
                                  {"09S", {"INFORMEX", "CALCULATIE", "TOTAAL"}},
                                  {"09R", {blockLine(4, {{3, "Peeters Jan"}})}}}));
    QStringList shown;
    engine.showResult = [&](KivInformexPontel&, const QString& file) { shown << file; };
    engine.decode(answer);
    EXPECT_EQ(project()[pj_nam], "Peeters Jan");
    // The first record gives 100 / 20 = 5 hours. The second has no block 8 and must leave them.
    EXPECT_EQ(project()[pj_uursdw], Decimal(5));
    EXPECT_EQ(shown, QStringList{answer});
    EXPECT_TRUE(QFile::exists(ctx.appl.progdir + "/Informex/Receive/result.txt-D2026-06-15 om 10h30m00/result.txt"));
    QStringList kept;
    for (const KivInformexRecord& record : engine.dataIn)
        kept << QString::number(record.lijstnr) + record.type + ":" + record.dossier;
    EXPECT_EQ(kept, QStringList({"99L:000123", "9S:000123"})) << "the identification goes, the calculation stays";
    EXPECT_EQ(engine.curUpdInf.size(), 4u);

    // Without calculations no 9S list stays; with the VIN flag nothing is shown.
    shown.clear();
    // The same file is read a second time, which works because the first `decode` archived a copy
    // and left the original in place.
    engine.decode(answer, true, true);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(engine.dataIn.size(), 1u);
    EXPECT_EQ(engine.dataIn[0].type, "L");
    engine.decode(exchange.filePath("missing.txt"));
    EXPECT_EQ(prompt.lastText(), "Bestand niet gevonden");
}

// The preview has no project to compare with, so old values are empty or 0, and the insurer shows
// the received number 0012 instead of AXA.
TEST_F(GarageExchangeTest, ThePreviewListsWhatARecordWouldFill)
{
    engine.decodesim(recordText(
        {blockLine(4, {{3, "Peeters"}}), blockLine(9, {{3, "0012"}}), blockLine(10, {{3, "0000150-"}}), blockLine(5)}));
    EXPECT_EQ(changes(), QStringList({"NM:>peeters", "VZ:>0012", "OF:0>-150"}))
        << "no look-ups, and empty values are not listed";
    EXPECT_EQ(count(f_makpx::table), 0);
    // A record without values must also clear what the call before it had listed.
    engine.decodesim(recordText({blockLine(4)}));
    EXPECT_TRUE(engine.curUpdInfDos.empty());
}

// The first two calls only collect lines; the third, with an empty text and the flag off, prints
// them together and starts afresh.
TEST_F(GarageExchangeTest, ListsArePrintedOnPagesOfTheirOwn)
{
    std::vector<std::vector<InformexListLine>> printed;
    QString photosOf;
    engine.printLists = [&](KivInformexPontel& exchange, bool, const QString& projectCode) {
        // The lines are copied during the call because the engine empties its list once printing
        // is done.
        printed.push_back(exchange.curInformexLst);
        photosOf = projectCode;
    };
    // The form feed starts page 2, and the line of 300 characters is cut to 250. The next list
    // opens page 3 although it has no form feed itself.
    engine.printlist("FIRST\r\n\fSECOND PAGE\r\n" + QString(300, 'x'), true, false, QString());
    engine.printlist("NEXT", true, false, QString());
    engine.printlist({}, false, false, "000123");
    ASSERT_EQ(printed.size(), 1u);
    QStringList pages;
    for (const InformexListLine& line : printed[0])
        pages << QString::number(line.cur_pagina) + ":" + line.cur_lijn.left(12) + ":" +
                     QString::number(line.cur_lijn.size());
    EXPECT_EQ(pages, QStringList({"1:FIRST:5", "2:SECOND PAGE:11", "2:xxxxxxxxxxxx:250", "3:NEXT:4"}));
    EXPECT_EQ(photosOf, "000123");
    EXPECT_TRUE(engine.curInformexLst.empty());
    EXPECT_EQ(engine.printlijst_lijstnr, 1);
}

} // namespace
} // namespace orbelin::claims
