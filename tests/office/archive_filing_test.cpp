/*
 * Files printed documents and registered tickets as PDFs in an archive's input folder, then checks
 * the folder, the log and the archive's own database. There are two roads: log_digitaal_archief
 * makes the folder when needed and writes a log, while fileRegisteredDocument needs the folder to
 * exist and keeps a row in archief_log. The fixture's ctx holds the configuration, so tests change
 * it before they call. A filed PDF reaches the archive's database once a test runs
 * archive.takeIn().
 */
#include "archive_fixture.h"
#include "office/archive_filing.h"
#include "platform/db/database.h"
#include "printing/archive_copy.h"
#include "printing/print_job.h"
#include "schema/archief_log.h"

#include <QFileSystemWatcher>
#include <QThread>

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class ArchiveFilingTest : public PrintTest {
protected:
    ArchiveFilingTest()
    {
        ctx.appl.sql_connectionstring = archive.connection();
        // The folder is named here but not made: some tests create it with mkpath, others depend
        // on its absence.
        ctx.sysvar.digitaal_archief_input_directory = QDir(work.path()).filePath("Archief/In");
        ctx.sysvar.digitaal_archief_logging = true;
        ctx.sysvar.digitaal_archief_logging_directory = QDir(work.path()).filePath("log");
        fileCode("VKF", true);
        fileCode("WEG", true);
        // A print form that names its file, as one that saves straight to a file does.
        settings.bestandscode = "VKF";
        settings.sel_outputfile = "c:\\temp\\VKF00004711.PDF";
    }

    void fileCode(const QString& code, bool on)
    {
        db::Row counter = printing::documentCounter(ctx, code);
        ctx.db.save(counter.set(nrpx::nr_tresk_output, on));
    }

    // Two calls with a different number of rows give PDFs with other bytes under the same file
    // name, which is how a reprint is told from the first print.
    printing::ArchiveCopyResult printToPrinter(int rows = 8)
    {
        return printing::log_digitaal_archief(ctx, settings, test::firstPassJob(ctx, source(rows), "bewvoor"), {});
    }

    // An empty `id` has a new one given out; the id of an earlier filing files the ticket again
    // under that id.
    office::RegisteredFiling fileTicket(const QString& id, const QString& number = "W000123")
    {
        const ArchivedDocument ticket{
            .type = "WEG", .number = number, .party = "K0001", .date = QDate(2026, 3, 2), .journal = "WEG"};
        return office::fileRegisteredDocument(ctx, "WEG", ticket, id, test::firstPassJob(ctx, source(), "bewvoor"));
    }

    QString input() const { return ctx.sysvar.digitaal_archief_input_directory; }
    // Hidden files are listed too, so a scratch file with a leading dot would also upset the
    // comparisons.
    QStringList inInput() const { return QDir(input()).entryList(QDir::Files | QDir::Hidden); }
    // Drops the first three " - " fields of each line and keeps the rest to its end: "a - b - c -
    // Aanmaken pdf" gives "Aanmaken pdf", and a message that itself holds " - " stays whole.
    QStringList logLines() const
    {
        QStringList messages;
        const QString text = QString::fromLatin1(readFile(QDir(work.path()).filePath("log/digitaalArchief.txt")));
        for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
            messages << line.section(" - ", 3);
        return messages;
    }

    QTemporaryDir work;
    StandInTresk archive;
};

TEST_F(ArchiveFilingTest, TheProcessedFolderIsTheInputFoldersSibling)
{
    const QString root = work.path();
    for (const QString& given : {root + "/Archief/In", root + "/Archief/In/", root + "\\Archief\\In\\"}) {
        ctx.sysvar.digitaal_archief_input_directory = given;
        EXPECT_EQ(office::treskProcessedFolder(ctx), root + "/Archief/In_Processed") << given.toStdString();
    }
    // The setting still has the loop's last spelling, with backslashes and one at the end, so the
    // folder must come back normalised here too.
    ctx.sysvar.tresk_uitgeschakeld = true;
    EXPECT_EQ(office::treskProcessedFolder(ctx), root + "/Archief/In") << "switched off, the PDFs stay where filed";
    ctx.sysvar.digitaal_archief_input_directory = "";
    EXPECT_EQ(office::treskProcessedFolder(ctx), "");
}

TEST_F(ArchiveFilingTest, TheCurrentFileIsTheLastWrittenPdfOfTheId)
{
    const QString folder = QDir(work.path()).filePath("In_Processed");
    QDir().mkpath(folder);
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    int minute = 0;
    // Each file is a minute newer than the one before, from 9:01 to 9:05. The three after
    // "_ABC_2.PDF" are newer but drop out: one for its extension, one for its id, one because the
    // id is not at the start of its name.
    for (const char* name : {"_abc_1.pdf", "_ABC_2.PDF", "_abc_3.txt", "_abd.pdf", "x_abc.pdf"}) {
        writeFile(QDir(folder).filePath(name), "%PDF-");
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(start.addSecs(60 * ++minute), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(office::treskCurrentFile(folder, " _ABC "), QDir(folder).filePath("_ABC_2.PDF"));
    EXPECT_EQ(office::treskCurrentFile(folder, "_abe"), "");
    // An empty id is a prefix of every name, so it has to be refused or the newest PDF of another
    // document would come back.
    EXPECT_EQ(office::treskCurrentFile(folder, ""), "");
}

TEST_F(ArchiveFilingTest, APrintedInvoiceIsFiledWholeAndTheArchiveKeepsOnlyTheNewestCopy)
{
    // QFileSystemWatcher can only watch a path that exists, so the folder is made before the
    // print.
    QDir().mkpath(input());
    // A watcher on the folder sees the PDF only once it stands there complete.
    QFileSystemWatcher watcher({input()});
    QStringList seen;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&] {
        for (const QFileInfo& file : QDir(input()).entryInfoList(QDir::Files | QDir::Hidden))
            seen << file.fileName() + (readFile(file.filePath()).contains("%%EOF") ? "" : " half");
    });
    const printing::ArchiveCopyResult first = printToPrinter();
    // The watcher reports through the event loop, so events are processed here until something is
    // seen, for about a second at most (100 rounds of 10 ms).
    for (int wait = 0; wait < 100 && seen.isEmpty(); ++wait)
        QThread::msleep(10), QCoreApplication::processEvents();
    // Each() also holds for an empty list; without this check a watcher that saw nothing would
    // pass.
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_EQ(first.archived, QDir(input()).filePath("vkf00004711.pdf"));
    EXPECT_EQ(inInput(), QStringList({"vkf00004711.pdf"}));
    EXPECT_THAT(seen, testing::Each(testing::Eq("vkf00004711.pdf")));
    EXPECT_EQ(logLines(),
              QStringList({"start procedure digitaal archief *** print form", "controle digitaal_archief directory",
                           "Ophalen bestandscode", "controle bestand", "Connectie maken met SqlServer",
                           "opzoeken bestand", "Verbreken sql connectie", "Aanmaken pdf", "Einde logging"}));

    ASSERT_EQ(archive.takeIn(input()), 0);
    EXPECT_EQ(archive.names(), QStringList({"vkf00004711.pdf"}));
    EXPECT_EQ(inInput(), QStringList()) << "the archive moved it on";
    const QString firstStored = office::treskCurrentFile(ctx, "VKF00004711");
    EXPECT_TRUE(firstStored.startsWith(office::treskProcessedFolder(ctx) + "/vkf00004711"))
        << firstStored.toStdString();
    const auto text = archive.db().rows(R"(SELECT text FROM "file")", {}, {ValueType::Text});
    EXPECT_THAT(text.front()[0].text().toStdString(), testing::HasSubstr("Voorraadbewegingen"))
        << "its text is searchable";

    // The reprint replaces the stored copy; a failed one leaves it.
    const QByteArray before = archive.db().bytes(R"(SELECT data FROM "file")", {}).front();
    EXPECT_EQ(before, readFile(firstStored));
    // Three rows instead of eight change the bytes but not the name, so the comparison below can
    // tell the new copy from the old.
    ASSERT_FALSE(printToPrinter(3).archived.isEmpty());
    ASSERT_EQ(archive.takeIn(input()), 0);
    const auto stored = archive.db().rows(R"(SELECT id FROM "file")", {}, {ValueType::Number});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(archive.db().bytes(R"(SELECT data FROM "file")", {}).front(), before) << "the stored copy is the new one";
    // This counts the entries of the whole table, so any left from the first copy would push it
    // above two.
    EXPECT_EQ(archive.db().rows("SELECT fileid FROM fileindex", {}, {ValueType::Number}).size(), 2u)
        << "the earlier copy's index entries went with it";
    EXPECT_NE(office::treskCurrentFile(ctx, "vkf00004711"), "");

    // With a broken layout no PDF can be made. The stored copy must outlive that, so it may not be
    // deleted for a reprint that fails.
    putLayout("bewvoor", "{ kapot");
    EXPECT_EQ(printToPrinter().archived, "");
    EXPECT_EQ(archive.db().rows(R"(SELECT id FROM "file")", {}, {ValueType::Number}).size(), 1u);
    EXPECT_EQ(inInput(), QStringList());
    EXPECT_EQ(QDir(QFileInfo(input()).absolutePath()).entryList({".*part*"}, QDir::Files | QDir::Hidden), QStringList())
        << "no scratch file is left beside the folder";
}

TEST_F(ArchiveFilingTest, TheListDialogLogsInItsOwnWords)
{
    settings.kind = printing::DialogKind::List;
    archive.store("vkf00004711.pdf", "oud", {{"indexkey", "vkf00004711.pdf"}});
    // Gives up the test's own connection before the printing code opens one to the same database;
    // names() below opens a new one by itself.
    archive.close();
    ASSERT_FALSE(printToPrinter().archived.isEmpty());
    // The folder was not made beforehand, hence "Aanmaken directory"; a document of the same name
    // is already stored, hence the "Wissen" lines.
    EXPECT_EQ(logLines(),
              QStringList({"Start logging multyprint", "Controle directory digitaal archief...", "Aanmaken directory",
                           "Aanmaken bestandscode", "Aanmaken pdf...", "Controle bestand",
                           "Connectie maken met de sql-server...", "Controle of record al bestaat op de sql-server...",
                           "Uitvoeren select file command", "Wissen van bestaande records...", "delete index command",
                           "Wissen reeds bestaande indexen...", "Verbreken sql connectie",
                           "printen pdf naar bestand...", "Einde logging"}));
    // takeIn() has not run, so the archive is empty between the removal of the old copy and the
    // intake of the new one.
    EXPECT_EQ(archive.names(), QStringList());

    QFile::remove(QDir(work.path()).filePath("log/digitaalArchief.txt"));
    ctx.sysvar.digitaal_archief_input_directory = "";
    printToPrinter();
    EXPECT_EQ(logLines(), QStringList({"Geen archivering directory bestaat niet", "Einde logging"}));
}

TEST_F(ArchiveFilingTest, TheDuplicateCheckFindsTheNameInAnyCase)
{
    archive.store("VKF00004711.PDF", "oud", {{"indexkey", "VKF00004711.PDF"}});
    archive.store("vkf00000001.pdf", "ander", {{"indexkey", "vkf00000001.pdf"}});
    archive.close();
    // A whole path goes in, but the match is on the file name alone. The matching record is
    // deleted on the way, while the other document stays.
    EXPECT_TRUE(printing::tresk_controle_bestand(ctx, input() + "/vkf00004711.pdf"));
    EXPECT_EQ(archive.names(), QStringList({"vkf00000001.pdf"}));
}

TEST_F(ArchiveFilingTest, WithTheFolderUnsetEveryCodeIsTold)
{
    ctx.sysvar.digitaal_archief_input_directory = "";
    const QString refused = "Document kan niet gearchiveerd worden.  De directory bestaat niet !";
    // The fixture switches VKF on and leaves LVB as it was; both must get the message about the
    // folder.
    for (const char* code : {"VKF", "LVB"}) {
        settings.bestandscode = code;
        prompt.takeTexts();
        EXPECT_EQ(printToPrinter().archived, "");
        EXPECT_EQ(prompt.texts(), QStringList({refused})) << code << ": a code that files nothing too";
    }
}

TEST_F(ArchiveFilingTest, ARegisteredTicketIsFiledUnderItsIdAndFiledAgainUnderTheSame)
{
    QDir().mkpath(input());
    const office::RegisteredFiling first = fileTicket("");
    ASSERT_EQ(first.id.size(), 10);
    EXPECT_EQ(first.path, QDir(input()).filePath(first.id.toLower() + ".pdf"));
    EXPECT_TRUE(readFile(first.path).startsWith("%PDF"));
    const auto row = ctx.db.find(archief_log::tag::id, {first.id});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[archief_log::al_relatie_soort], "L");
    EXPECT_EQ((*row)[archief_log::al_dagboek], "WEG");

    QFile::remove(first.path);
    const office::RegisteredFiling again = fileTicket(first.id, "W000124");
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.path, first.path);
    // Filing again updates the existing row: the number goes from W000123 to W000124 and the count
    // stays at one.
    EXPECT_EQ(ctx.db.count(db::Query(archief_log::table)), 1);
    EXPECT_EQ((*ctx.db.find(archief_log::tag::id, {first.id}))[archief_log::al_document_nr], "W000124");
    EXPECT_EQ(inInput(), QStringList({first.path.section('/', -1)}));
    EXPECT_FALSE(QFileInfo::exists(QDir(work.path()).filePath("log/digitaalArchief.txt"))) << "this road logs nothing";
}

TEST_F(ArchiveFilingTest, WithoutALogFolderTheLogGoesToTheUsersHome)
{
    const QTemporaryDir home;
    const QByteArray kept = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    ctx.sysvar.digitaal_archief_logging_directory = "";
    digitaal_archief_log(ctx, "  Einde logging ");
    // HOME is put back before the expectations, so later tests do not inherit a folder that is
    // removed with `home`.
    qputenv("HOME", kept);
    const QString line = QString::fromLatin1(readFile(QDir(home.path()).filePath("digitaalArchief.txt")));
    EXPECT_TRUE(line.endsWith(" - Einde logging\r\n")) << line.toStdString();
}

TEST_F(ArchiveFilingTest, AFiledPdfIsReadableByAnArchiveThatRunsAsAnotherUser)
{
    // The archive takes the files in as a user of its own: a PDF that only its writer may read is lost to it.
    const mode_t mask = ::umask(022);
    // Under mask 022 an ordinary new file gets 0666 & ~022 = 0644: others may read it, only its
    // owner may write. A file made by QTemporaryFile starts at 0600 whatever the mask, so its
    // rights would have to be widened before it is filed.
    QDir().mkpath(input());
    const QString printed = printToPrinter().archived;
    const QString ticket = fileTicket("").path;
    ::umask(mask);
    for (const QString& path : {printed, ticket}) {
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOther) << path.toStdString();
        EXPECT_FALSE(QFileInfo(path).permissions() & QFile::WriteOther) << path.toStdString();
    }
}

TEST_F(ArchiveFilingTest, AFailedPdfOfARegisteredDocumentLeavesNothingInOrBesideTheFolder)
{
    QDir().mkpath(input());
    const ArchivedDocument ticket{.type = "WEG", .number = "W000125", .party = "K0001", .date = QDate(2026, 3, 2)};
    QString written;
    // The writer is handed the path to write to and reports failure by returning false, here after
    // leaving half a file. Clearing that file away is then up to fileRegisteredDocument.
    const RegisteredFiling failed = fileRegisteredDocument(ctx, "WEG", ticket, {}, [&](const QString& path) {
        written = path;
        writeFile(path, "%PDF- half");
        return false;
    });
    EXPECT_FALSE(failed.id.isEmpty()) << "the document is registered, and the check list will miss its file";
    EXPECT_EQ(failed.path, "");
    EXPECT_FALSE(written.startsWith(input() + "/")) << "it was written apart";
    EXPECT_FALSE(QFileInfo::exists(written));
    EXPECT_EQ(inInput(), QStringList());
}

TEST_F(ArchiveFilingTest, ARegisteredTicketIsNotFiledWithoutItsCodeOrItsFolder)
{
    fileCode("WEG", false);
    QDir().mkpath(input());
    EXPECT_EQ(fileTicket(""), (office::RegisteredFiling{}));
    fileCode("WEG", true);
    QDir(input()).removeRecursively();
    EXPECT_EQ(fileTicket("_ABC").path, "");
    EXPECT_FALSE(QFileInfo::exists(input())) << "this road does not make the folder";
    // Neither call left a row, so the code and the folder are checked before the document is
    // registered. A PDF that fails later, as in the test above, does keep its row.
    EXPECT_EQ(ctx.db.count(db::Query(archief_log::table)), 0);
}

} // namespace
} // namespace orbelin::test
