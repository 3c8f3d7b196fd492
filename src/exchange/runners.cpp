/*
 * Lists the stored import and export definitions, runs the ticked ones, and starts the outside
 * programs that go with them. The runs handle an exception per definition, so the next one still
 * gets its turn. A stored command line is first tested as a document and only then parsed as a
 * program. startOutsideProgram() keeps no hold on what it starts, while OutsideProgram keeps a
 * Watch that reports the end and answers isRunning().
 */
#include "exchange/runners.h"

#include "core/diagnostics.h"
#include "core/error_log.h"
#include "core/prompt.h"
#include "exchange/definitions.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/system/desktop.h"
#include "platform/system/process.h"
#include "schema/expimp.h"

#include <QProcess>

namespace orbelin::exchange {

namespace {

using namespace expimp;

// Blanks are trimmed before the cut, so leading ones do not use up the 30 characters.
RunnerRow rowOf(const db::Row& row)
{
    return {.ticked = row[ei_sttrf],
            .name = row[ei_tablename].trimmed().left(30),
            .set = setName(row[ei_definitie]),
            .table = row[ei_table].trimmed().left(30)};
}

} // namespace

std::vector<RunnerRow> importRows(Context& ctx)
{
    // Comes before the query, so that the list is read from the definitions as this call leaves
    // them.
    adoptUnnamedRows(ctx);
    std::vector<RunnerRow> rows;
    for (const db::Row& row : ctx.db.rows(db::Query(tag::code, {standardSet, QString("IT")}).where(ei_field == "")))
        rows.push_back(rowOf(row));
    return rows;
}

std::vector<RunnerRow> exportRows(Context& ctx)
{
    adoptUnnamedRows(ctx);
    std::vector<RunnerRow> rows;
    for (const db::Row& row : ctx.db.rows(db::Query(table).where(ei_type == "ET" && ei_field == "")))
        rows.push_back(rowOf(row));
    return rows;
}

// Two failures A and B give CR LF, A, CR LF, B: the report starts with a line break, ready to be
// put after a heading. The set is fixed to the standard one, whatever `set` a row carries.
QString runImports(Context& ctx, const std::vector<RunnerRow>& rows, bool unattended)
{
    QString report;
    for (const RunnerRow& row : rows) {
        if (!row.ticked)
            continue;
        QString failure;
        try {
            failure = importFile(ctx, row.table, standardSet).message;
        } catch (const std::exception& error) {
            // A failing expression or script stops this import only; those before it have been written.
            failure = row.table + ": " + tryErrorMessage(error);
        }
        if (failure.isEmpty())
            continue;
        report += "\r\n" + failure;
        if (unattended)
            logError(ctx, "kivimport", failure);
    }
    return report;
}

// A ticked row counts either as exported or as failed: of three ticked rows with one refusal,
// `exported` is 2 and `failed` is 1. Rows without a tick count in neither.
ExportRun runExports(Context& ctx, const std::vector<RunnerRow>& rows, bool unattended, const FilterForm& filterForm)
{
    ExportRun run;
    for (const RunnerRow& row : rows) {
        if (!row.ticked)
            continue;
        ctx.prompt.notice("Export : " + row.table);
        QString failure;
        try {
            const ExportResult result =
                exportFile(ctx, {.table = row.table, .set = row.set, .quiet = unattended, .filterForm = filterForm});
            if (result.status == ExportResult::Done) {
                ++run.exported;
                continue;
            }
            failure = result.status == ExportResult::NoDefinition
                          ? "Bestandsdefinitie niet gevonden (" + row.table + ")"
                          : result.message;
        } catch (const std::exception& error) {
            // An exception left the export before it could tell the user anything, so it is shown
            // here; unattended it goes to the log below instead.
            failure = row.table + ": " + tryErrorMessage(error);
            if (!unattended)
                ctx.prompt.message({failure, MessageKind::Stop});
        }
        ++run.failed;
        // The export has told its own refusals already; unattended nobody may have seen them.
        if (unattended && !failure.isEmpty())
            logError(ctx, "kivexport", failure);
    }
    // Replaces the notice of the last export, which would otherwise stay after the run.
    ctx.prompt.notice({});
    return run;
}

QString runnerDocument(const QString& commandLine, const QString& workingFolder)
{
    QString line = commandLine.trimmed();
    // One pair of quotes around the whole line is taken off, since a path with blanks is stored
    // that way. The length test keeps a single quote mark from counting as both ends.
    if (line.size() >= 2 && line.startsWith('"') && line.endsWith('"'))
        line = line.mid(1, line.size() - 2).trimmed();
    if (line.isEmpty())
        return {};
    const QString path = resolvePath(line, workingFolder);
    return isDocument(path) ? path : QString();
}

bool startOutsideProgram(const QString& commandLine, const QString& workingFolder)
{
    if (const QString document = runnerDocument(commandLine, workingFolder); !document.isEmpty())
        return openDocument(document) == OpenResult::Opened;
    Command command = Command::parse(commandLine.trimmed());
    command.workingFolder = workingFolder;
    return startProcess(command);
}

// Follows one start: either `process` is set, or `documentOpen` tells whether the desktop's opener
// is still busy.
class OutsideProgram::Watch {
public:
    ~Watch()
    {
        if (!process)
            return;
        // Cuts the link to `ended` first, so that the callback cannot run once its owner has let
        // go.
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        // A process that is not running will send no further `finished`, so it is deleted at once.
        // Deleting a running QProcess would kill the program, hence the other way below.
        if (process->state() == QProcess::NotRunning) {
            delete process;
            return;
        }
        // Nobody waits any more, but the program goes on: its watch goes when it ends.
        QProcess* const orphan = process;
        QObject::connect(orphan, &QProcess::finished, orphan, &QObject::deleteLater);
    }

    QProcess* process = nullptr;
    /// Ends the wait for a document's opener when the watch goes.
    QObject document;
    bool documentOpen = false;
};

// Defined here, where Watch is complete: the unique_ptr in the header could not destroy it there.
OutsideProgram::OutsideProgram() = default;

OutsideProgram::~OutsideProgram() = default;

// A new start replaces the former watch, whose program then lives on without its `ended` being
// called.
bool OutsideProgram::start(const QString& commandLine, const QString& workingFolder, std::function<void()> ended)
{
    if (const QString document = runnerDocument(commandLine, workingFolder); !document.isEmpty()) {
        m_watch = std::make_unique<Watch>();
        Watch* watch = m_watch.get();
        watch->documentOpen = true;
        const OpenResult opened = openDocumentThen(document, watch->document, [watch, ended = std::move(ended)] {
            // Cleared before the callback, so that isRunning() already answers false inside
            // `ended`.
            watch->documentOpen = false;
            ended();
        });
        if (opened != OpenResult::Opened) {
            m_watch.reset();
            return false;
        }
        return true;
    }
    const Command command = Command::parse(commandLine.trimmed());
    if (command.program.isEmpty())
        return false;
    m_watch = std::make_unique<Watch>();
    m_watch->process = new QProcess;
    QProcess& process = *m_watch->process;
    process.setWorkingDirectory(workingFolder);
    // Output goes straight to this program's own channels, as nothing here reads it. Input comes
    // from the null device, so a program that reads it meets the end at once instead of waiting.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Connected before the start, so that even a very short run is reported.
    QObject::connect(&process, &QProcess::finished, &process, [ended = std::move(ended)] { ended(); });
    process.start(command.program, command.arguments);
    // Blocks until the program has started or failed to. On failure the reset also drops the
    // connection, so the caller gets false and no call of `ended`.
    if (!process.waitForStarted()) {
        m_watch.reset();
        return false;
    }
    return true;
}

bool OutsideProgram::isRunning() const
{
    // A process that is still starting counts as running too.
    return m_watch &&
           (m_watch->documentOpen || (m_watch->process && m_watch->process->state() != QProcess::NotRunning));
}

} // namespace orbelin::exchange
