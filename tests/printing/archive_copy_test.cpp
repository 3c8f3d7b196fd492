#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/files/whole_file.h"
#include "printing/archive_copy.h"
#include "printing/print_fixture.h"
#include "printing/print_job.h"
#include "printing/printer_settings.h"
#include "schema/nrpx.h"
#include "support/data/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

/// The archive's database as the archive product keeps it, in a SQLite file of the test's own.
class StandInArchive {
public:
    StandInArchive()
    {
        writeFile(path(), {});
        db().execute(R"(CREATE TABLE "file" (id INTEGER PRIMARY KEY, name TEXT))", {});
        db().execute("CREATE TABLE fileindex (fileid INTEGER, waarde TEXT)", {});
    }
    QString path() const { return folder.filePath("archief.sqlite"); }
    QString connection() const { return "sqlite:" + path(); }
    db::OutsideDatabase& db()
    {
        if (!m_db)
            m_db = std::make_unique<db::OutsideDatabase>(connection());
        return *m_db;
    }
    void file(int id, const QString& name)
    {
        db().execute(R"(INSERT INTO "file" (id, name) VALUES (?, ?))", {Decimal(id), name});
        for (const char* value : {"klant", "datum"})
            db().execute("INSERT INTO fileindex (fileid, waarde) VALUES (?, ?)", {Decimal(id), value});
    }
    QStringList names()
    {
        QStringList found;
        for (const auto& row : db().rows(R"(SELECT name FROM "file" ORDER BY id)", {}, {ValueType::Text}))
            found << row[0].text();
        return found;
    }
    qint64 indexRows()
    {
        return db().rows("SELECT count(*) FROM fileindex", {}, {ValueType::Number}).front()[0].number().toInt();
    }

private:
    QTemporaryDir folder;
    std::unique_ptr<db::OutsideDatabase> m_db;
};

class ArchiveCopyTest : public PrintTest {
protected:
    ArchiveCopyTest()
    {
        ctx.appl.sql_connectionstring = archive.connection();
        ctx.sysvar.digitaal_archief_input_directory = QDir(work.path()).filePath("Archief/In");
        ctx.sysvar.digitaal_archief_logging = true;
        ctx.sysvar.digitaal_archief_logging_directory = QDir(work.path()).filePath("log");
        settings.bestandscode = "FAK";
        settings.sel_outputfile = "c:\\temp\\FAK00001234.PDF";
        archiveCode("FAK", true);
        archive.file(1, "fak00001234.pdf");
        archive.file(2, "fak00000999.pdf");
        archive.file(3, " fak00001234.pdf ");
    }

    void archiveCode(const QString& code, bool on)
    {
        db::Row counter = printing::documentCounter(ctx, code);
        ctx.db.save(counter.set(nrpx::nr_tresk_output, on));
    }

    printing::ArchiveCopyResult copy(printing::ArchiveCopyRequest request = {})
    {
        return printing::log_digitaal_archief(ctx, settings, test::firstPassJob(ctx, source(), "bewvoor"), request);
    }

    QString inputFolder() const { return ctx.sysvar.digitaal_archief_input_directory; }
    QStringList inInput() const { return QDir(inputFolder()).entryList(QDir::Files | QDir::Hidden); }
    QString log() const { return QString::fromLatin1(readFile(QDir(work.path()).filePath("log/digitaalArchief.txt"))); }

    QTemporaryDir work;
    StandInArchive archive;
};

TEST_F(ArchiveCopyTest, TheCopyReplacesBothSameNamedDocumentsAndTheirIndexRows)
{
    const printing::ArchiveCopyResult result = copy();
    EXPECT_EQ(result.archived, QDir(inputFolder()).filePath("fak00001234.pdf")) << "the folder is made; the name small";
    EXPECT_EQ(inInput(), QStringList({"fak00001234.pdf"})) << "no scratch file is left";
    EXPECT_TRUE(readFile(result.archived).startsWith("%PDF"));
    EXPECT_EQ(archive.names(), QStringList({"fak00000999.pdf"}));
    EXPECT_EQ(archive.indexRows(), 2) << "only the index rows of the other document stay";
    EXPECT_EQ(settings.sel_outputtype, "PDF");
    EXPECT_EQ(settings.sel_outputdestination, "B");
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("Aanmaken directory digitaal archief"));
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("wissen indexbestand"));
    EXPECT_EQ(prompt.texts(), QStringList());
}

TEST_F(ArchiveCopyTest, ACopyThatCannotBeWrittenLeavesTheArchiveAsItWas)
{
    QDir().mkpath(inputFolder());
    writeFile(QDir(inputFolder()).filePath("fak00001234.pdf"), "vorige");
    putLayout("bewvoor", "{ kapot");
    EXPECT_EQ(copy().archived, "");
    EXPECT_EQ(archive.names(), QStringList({"fak00001234.pdf", "fak00000999.pdf", " fak00001234.pdf "}));
    EXPECT_EQ(archive.indexRows(), 6);
    EXPECT_EQ(readFile(QDir(inputFolder()).filePath("fak00001234.pdf")), "vorige");
    EXPECT_EQ(inInput(), QStringList({"fak00001234.pdf"}));
}

TEST_F(ArchiveCopyTest, WhatTheSettingsAndTheCodeDecide)
{
    struct Case {
        const char* what;
        bool codeOn;
        bool archiveOff;
        bool inputSet;
        bool copied;
        bool cleaned;
        QString message;
    };
    const QString noFolder = "Document kan niet gearchiveerd worden.  De directory bestaat niet !";
    for (const Case& c : {Case{"a code that is not archived", false, false, true, false, false, ""},
                          Case{"the archive's database switched off", true, true, true, true, false, ""},
                          Case{"no input folder", true, false, false, false, false, noFolder},
                          Case{"no input folder, code not archived", false, false, false, false, false, noFolder}}) {
        SCOPED_TRACE(c.what);
        StandInArchive fresh;
        fresh.file(1, "fak00001234.pdf");
        ctx.appl.sql_connectionstring = fresh.connection();
        archiveCode("FAK", c.codeOn);
        ctx.sysvar.tresk_uitgeschakeld = c.archiveOff;
        const QTemporaryDir input;
        ctx.sysvar.digitaal_archief_input_directory = c.inputSet ? input.path() : QString();
        prompt.takeTexts();
        const printing::ArchiveCopyResult result = copy();
        EXPECT_EQ(!result.archived.isEmpty(), c.copied);
        EXPECT_EQ(fresh.names().isEmpty(), c.cleaned);
        EXPECT_EQ(prompt.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
    }
}

TEST_F(ArchiveCopyTest, AnArchiveThatCannotBeReachedKeepsItsDocumentsAndTheCopyIsStillWritten)
{
    for (const QString& connection :
         {QString("sqlite:") + QDir(work.path()).filePath("weg.sqlite"), QString("host=127.0.0.1 password=geheim")}) {
        SCOPED_TRACE(connection.toStdString());
        ctx.appl.sql_connectionstring = connection;
        EXPECT_FALSE(copy().archived.isEmpty());
        EXPECT_EQ(archive.names().size(), 3);
        EXPECT_THAT(log().toStdString(), testing::HasSubstr("Onmogelijk om een connectie met de sqlserver te maken"));
    }
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("wachtwoordbestand")) << "a password stays out of the string";
    EXPECT_FALSE(log().contains("geheim"));
    EXPECT_TRUE(db::OutsideDatabase::holdsPassword("postgresql://boekhouding:geheim@archief/tresk"));
    EXPECT_FALSE(db::OutsideDatabase::holdsPassword("host=archief dbname=tresk user=boekhouding"));
}

TEST_F(ArchiveCopyTest, AFailureOnTheIndexRowsKeepsTheDocumentRowsAndTheCopyIsStillWritten)
{
    archive.db().execute("ALTER TABLE fileindex RENAME TO fileindex_weg", {});
    EXPECT_FALSE(copy().archived.isEmpty());
    EXPECT_EQ(archive.names(), QStringList({"fak00001234.pdf", "fak00000999.pdf", " fak00001234.pdf "}))
        << "the document rows come back with the failed deletion of their index rows";
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("Fout tijdens het wissen van de indexen"));
}

TEST_F(ArchiveCopyTest, TheAutomaticCopyIsWrittenEveryTimeAndAnnouncedOnlyWhenNew)
{
    archiveCode("FAK", false);
    const QTemporaryDir autosave;
    QStringList announced;
    const printing::ArchiveCopyRequest request{
        .pdf_autosave_directory = autosave.path(),
        .insert_logging_doc = [&announced](const QString& path) { announced << path; }};
    const QString file = QDir(autosave.path()).filePath("fak00001234.pdf");
    EXPECT_EQ(copy(request).autosaved, file);
    writeFile(file, "oud");
    EXPECT_EQ(copy(request).autosaved, file);
    EXPECT_EQ(announced, QStringList({file}));
    EXPECT_TRUE(readFile(file).startsWith("%PDF")) << "written again";
    EXPECT_EQ(printing::archiveCopyPath("\\\\arch\\in", "c:\\temp\\FAK00001234.PDF"), "/arch/in/fak00001234.pdf");
}

TEST_F(ArchiveCopyTest, AListFilesOnItsFirstPassClosesItsLogOnEveryPassAndFilesNoMail)
{
    settings.kind = printing::DialogKind::List;
    const QTemporaryDir autosave;
    const QString autosaved = QDir(autosave.path()).filePath("fak00001234.pdf");
    const auto call = [&](int pass, bool archived) {
        return copy({.pdf_autosave_directory = autosave.path(), .pass = pass, .archive = archived});
    };
    const printing::ArchiveCopyResult first = call(1, true);
    EXPECT_EQ(first.archived, QDir(inputFolder()).filePath("fak00001234.pdf"));
    EXPECT_EQ(first.autosaved, autosaved);
    QFile::remove(first.archived);
    QFile::remove(autosaved);
    const qsizetype logged = log().size();

    const printing::ArchiveCopyResult later = call(2, true);
    EXPECT_TRUE(later.archived.isEmpty() && later.autosaved.isEmpty()) << "the copies are made once a run";
    EXPECT_TRUE(log().mid(logged).trimmed().endsWith("Einde logging"));
    EXPECT_EQ(log().mid(logged).count(" - "), 3) << "one line: " << log().mid(logged).toStdString();

    // A mailed list makes its automatic copy alone, and says nothing of the archive even without its folder.
    ctx.sysvar.digitaal_archief_input_directory.clear();
    const printing::ArchiveCopyResult mailed = call(1, false);
    EXPECT_TRUE(mailed.archived.isEmpty());
    EXPECT_EQ(mailed.autosaved, autosaved);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('\n').toStdString();
    EXPECT_FALSE(log().mid(logged).contains("Geen archivering directory bestaat niet"));

    // Printed on paper without the folder, every list says so on its first pass.
    call(1, true);
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Document kan niet gearchiveerd worden.  De directory bestaat niet !"}));
    call(2, true);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(ArchiveCopyTest, AnArchiveOnAServerIsCleanedTheSameWay)
{
    if (!onPostgres())
        return; // the run on the server covers it
    const QString server = ctx.db.location().address;
    db::OutsideDatabase database(server);
    database.execute(R"(CREATE TABLE "file" (id integer PRIMARY KEY, name text))", {});
    database.execute("CREATE TABLE fileindex (fileid integer, waarde text)", {});
    for (const auto& [id, name] : {std::pair{1, "fak00001234.pdf"}, {2, "fak00000999.pdf"}, {3, " fak00001234.pdf "}}) {
        database.execute(R"(INSERT INTO "file" (id, name) VALUES (?, ?))", {Decimal(id), QString(name)});
        database.execute("INSERT INTO fileindex (fileid, waarde) VALUES (?, ?)", {Decimal(id), "klant"});
    }
    ctx.appl.sql_connectionstring = server;
    EXPECT_TRUE(printing::tresk_controle_bestand(ctx, "c:\\temp\\fak00001234.pdf"));
    const auto left =
        database.rows(R"(SELECT f.name, count(i.fileid) FROM "file" f LEFT JOIN fileindex i ON i.fileid = f.id
                                       GROUP BY f.name)",
                      {}, {ValueType::Text, ValueType::Number});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0][0].text(), "fak00000999.pdf");
    EXPECT_EQ(left[0][1].number(), 1);
    EXPECT_EQ(database.rows("SELECT fileid FROM fileindex", {}, {ValueType::Number}).size(), 1u);
    database.execute(R"(DROP TABLE "file", fileindex)", {});
}

} // namespace
} // namespace orbelin::test
