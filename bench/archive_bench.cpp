/*
 * Measures how long it takes to find the logged documents that an archive lacks. ArchivedFirm
 * builds an SQLite archive in a temporary folder and a matching document log in its copy of the
 * large firm, then points the context's connection string at the archive. The benchmark opens the
 * archive through that context and asks for the missing ids. A pass counts only if their number
 * equals the number left out while filling.
 */
#include "large_firm.h"

#include "core/appl.h"
#include "office/archive_database.h"
#include "office/archive_lists.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/files/whole_file.h"
#include "schema/archief_log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int archivedDocuments = 20000;

/// Twenty thousand logged documents, and an archive that holds all but every thousandth of them.
class ArchivedFirm {
public:
    ArchivedFirm()
    {
        Context& ctx = m_firm.context();
        const QString file = m_folder.filePath("archief.sqlite");
        // An empty file is a valid empty SQLite database, so the tables below can be created in
        // it.
        writeFile(file, {});
        db::OutsideDatabase archive("sqlite:" + file);
        archive.execute(R"(CREATE TABLE "file" (id INTEGER PRIMARY KEY, name TEXT, text TEXT, data BYTEA,)"
                        " extension TEXT, utccreated TEXT)",
                        {});
        archive.execute("CREATE TABLE fileindex (id INTEGER PRIMARY KEY, fileid INTEGER, name TEXT, data TEXT,"
                        " sequence INTEGER, utctimestamp TEXT)",
                        {});
        // SQLite can use this index only for a look-up that compares the same expression,
        // upper(trim(data)).
        archive.execute("CREATE INDEX fileindex_data ON fileindex (upper(trim(data)))", {});
        std::vector<db::Row> logged;
        archive.transaction([&] {
            for (int n = 1; n <= archivedDocuments; ++n) {
                // Number 42 is logged as "_B00000042" and archived as "_b00000042.pdf", so the two
                // sides differ in case and extension.
                const QString id = QString("_B%1").arg(n, 8, 10, QChar('0'));
                logged.push_back(db::Row(archief_log::table)
                                     .set(archief_log::al_id, id)
                                     .set(archief_log::al_document_type, "VKF")
                                     .set(archief_log::al_document_nr, QString::number(n))
                                     .set(archief_log::al_document_datum, largeFirmDay));
                // The log row is already queued at this point, so 1000, 2000 and so on up to 20000
                // are logged but not archived: 20 missing ids.
                if (n % 1000 == 0)
                    continue;
                const QString name = id.toLower() + ".pdf";
                archive.execute(R"(INSERT INTO "file" (id, name, text, extension) VALUES (?, ?, '', 'pdf'))",
                                {Decimal(n), name});
                archive.execute("INSERT INTO fileindex (id, fileid, name, data) VALUES (?, ?, 'indexkey', ?)",
                                {Decimal(n), Decimal(n), name});
            }
        });
        ctx.db.insertAll(logged);
        ctx.appl.sql_connectionstring = "sqlite:" + file;
    }

    Context& context() { return m_firm.context(); }

private:
    // Declared before the firm and so destroyed after it: the folder outlives the context whose
    // connection string names a file in it.
    QTemporaryDir m_folder;
    LargeFirmCopy m_firm;
};

/// The check list's look-up in the archive, timed per logged document.
void archiveCheck(benchmark::State& state)
{
    ArchivedFirm firm;
    Context& ctx = firm.context();
    const std::unique_ptr<office::TreskDatabase> archive = office::TreskDatabase::create(ctx);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<QStringList> missing = office::missingArchiveIds(ctx, *archive, {});
        if (!missing || missing->size() != archivedDocuments / 1000)
            return state.SkipWithError("The archive was not read.");
        // A pass that takes 2 s is reported as 100 microseconds, its share for one of the 20,000
        // documents.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9 / archivedDocuments);
    }
}
// Each iteration checks all the rows and counts the time of one.
BENCHMARK(archiveCheck)->Name("office/archive_check")->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace orbelin::bench
