// A stand-in of the document archive for the tests: it takes each PDF from the input folder, stores its bytes, its
// text and the index entries "indexkey" and "Datum" in the archive's database, and moves it to the processed folder.
//
//   orbelin-archive-standin INPUT-FOLDER CONNECTION [--once]
//
// Without --once it keeps watching the folder until it is stopped.

#include "platform/db/outside_database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace orbelin;

namespace {

// Can run at every start, as existing tables are left alone. The ids have no numbering of their
// own here; nextId supplies them.
void createTables(db::OutsideDatabase& archive)
{
    archive.execute(R"(CREATE TABLE IF NOT EXISTS "file" (id INTEGER PRIMARY KEY, name TEXT, text TEXT, data BYTEA,)"
                    " extension TEXT, utccreated TEXT)",
                    {});
    archive.execute("CREATE TABLE IF NOT EXISTS fileindex (id INTEGER PRIMARY KEY, fileid INTEGER, name TEXT,"
                    " data TEXT, sequence INTEGER, utctimestamp TEXT)",
                    {});
    // Serves searches that compare upper(trim(data)); one on the bare column would not use it.
    archive.execute("CREATE INDEX IF NOT EXISTS fileindex_data ON fileindex (upper(trim(data)))", {});
}

// The "-" sends the text to standard output. If pdftotext can't be started the result is empty,
// and the PDF is stored without text.
QString textOf(const QString& pdf)
{
    QProcess extract;
    extract.start("pdftotext", {"-q", pdf, "-"});
    extract.waitForFinished(30000);
    return QString::fromUtf8(extract.readAllStandardOutput());
}

// One more than the highest id, or 1 for an empty table. The table name is joined into the
// statement because a placeholder can stand only for a value; callers pass fixed names.
qint64 nextId(db::OutsideDatabase& archive, const char* table)
{
    const auto rows =
        archive.rows(std::string("SELECT coalesce(max(id), 0) + 1 FROM ") + table, {}, {ValueType::Number});
    return rows.front().front().number().toInt();
}

void store(db::OutsideDatabase& archive, const QFileInfo& pdf, const QString& processed)
{
    QFile file(pdf.absoluteFilePath());
    // A file that can't be opened stays in the input folder without a row, and a later round meets
    // it again.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    file.close();
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    archive.transaction([&] {
        const qint64 id = nextId(archive, R"("file")");
        // The bytes travel apart from the five values and fill the last placeholder, so data must
        // remain the last column.
        archive.execute(R"(INSERT INTO "file" (id, name, text, extension, utccreated, data) VALUES (?, ?, ?, ?, ?, ?))",
                        {Decimal(id), pdf.fileName(), textOf(pdf.absoluteFilePath()), pdf.suffix(), now}, content);
        const QStringList entries[] = {{"indexkey", pdf.fileName()},
                                       {"Datum", QDate::currentDate().toString(Qt::ISODate)}};
        int sequence = 0;
        // The id is asked for again at each entry, since the insert before it has raised the
        // maximum. "indexkey" gets sequence 1 and "Datum" 2.
        for (const QStringList& entry : entries)
            archive.execute(
                "INSERT INTO fileindex (id, fileid, name, data, sequence, utctimestamp)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {Decimal(nextId(archive, "fileindex")), Decimal(id), entry[0], entry[1], Decimal(++sequence), now});
    });
    // Moved only after the transaction, so an error thrown from it leaves the PDF in the input
    // folder. The time, to the millisecond, keeps a second PDF of the same name apart, as rename
    // does not overwrite.
    const QString target = QDir(processed).filePath(
        pdf.completeBaseName() + "_" + QDateTime::currentDateTimeUtc().toString("yyyyMMddhhmmsszzz") + ".pdf");
    QFile::rename(pdf.absoluteFilePath(), target);
}

int takeIn(db::OutsideDatabase& archive, const QString& input)
{
    // cleanPath drops a closing slash: "in/" gives "in_Processed" beside the folder, not
    // "in/_Processed" within it.
    const QString processed = QDir::cleanPath(input) + "_Processed";
    QDir().mkpath(processed);
    int taken = 0;
    // Hidden files are still being written; the archive passes them over.
    for (const QFileInfo& pdf : QDir(input).entryInfoList({"*.pdf", "*.PDF"}, QDir::Files, QDir::Name)) {
        store(archive, pdf, processed);
        ++taken;
    }
    return taken;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: orbelin-archive-standin INPUT-FOLDER CONNECTION [--once]\n");
        return 2;
    }
    try {
        db::OutsideDatabase archive(arguments[2]);
        createTables(archive);
        // The comma discards the number of PDFs taken, so the exit code is 0 however many there
        // were.
        if (arguments.contains("--once"))
            return takeIn(archive, arguments[1]), 0;
        std::fprintf(stdout, "ready\n");
        // Output to a pipe is buffered, so without the flush a waiting caller might not see
        // "ready". By then the tables exist.
        std::fflush(stdout);
        for (;;) {
            takeIn(archive, arguments[1]);
            QThread::msleep(100);
        }
    } catch (const db::Error& error) {
        std::fprintf(stderr, "archive: %s\n", error.what());
        return 1;
    }
}
