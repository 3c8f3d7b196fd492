/*
 * Prints a run of documents one at a time with a single layout, loaded at the first document.
 * `print` sends each document to the printer or the screen, or only gathers it when the output is
 * a file. `finish` must therefore follow the last `print`: it writes what was gathered as one
 * table, sheet or text file. The layout, its folder and the printer setup are kept between calls,
 * so later documents reuse them.
 */
#include "printing/range_run.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/files/file_error.h"
#include "platform/report/export.h"
#include "platform/report/library.h"
#include "platform/values/clock.h"
#include "printing/printer_settings.h"
#include "printing/range_output.h"

#include <QDir>

namespace orbelin::printing {
namespace {

enum class FileKind { Table, Sheet, Text };

// The letters count anywhere in the name, in either case, and DBF is tested first: "lijst.dbf" is
// a table, "lijst.xlsx" a sheet, and "lijst.txt" or an empty name is text.
FileKind fileKindOf(const QString& name)
{
    if (name.contains("DBF", Qt::CaseInsensitive))
        return FileKind::Table;
    if (name.contains("XLS", Qt::CaseInsensitive))
        return FileKind::Sheet;
    return FileKind::Text;
}

} // namespace

// `m_layoutName` reads `m_settings`, since the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so `m_settings` must be declared before it.
RangeRun::RangeRun(Context& ctx, RangeSettings settings, report::Printers printers, Preview preview)
    : m_ctx(ctx), m_settings(std::move(settings)), m_printers(std::move(printers)), m_preview(std::move(preview)),
      m_layoutName(definitionName(m_settings.rapport, m_settings.labels)), m_context(contextData(ctx))
{
}

QString RangeRun::definitionName(const QString& rapport, bool labels)
{
    // A layout is found by its bare name, whether or not the label layout's extension was written with it.
    QString name = rapport.trimmed();
    // Only label names lose the extension: "Etiket.JSON" becomes "Etiket", the five characters
    // being ".json".
    if (labels && name.endsWith(".json", Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

report::Job RangeRun::job(const PrintSource& document) const
{
    report::Job job{.layout = m_layoutName,
                    .data = document.data,
                    .library = report::Library(m_layoutFolder),
                    .letterhead = m_settings.printheader ? QString("header") : QString(),
                    .title = document.title};
    // The run's copy in memory, shared by its jobs; `print` has filled it before it calls this.
    job.draft = m_layout;
    // One pass of each document, as every layout expects to read.
    job.data.set("PV_Copie", 1).set("PV_LastRec", document.lastRecord);
    addContext(job.data, m_context);
    if (!m_settings.labels) {
        // With `van` 3 and `tot` 0, pages 3 to 999 are printed. With `van` 0 the job keeps its own
        // page range and `tot` is ignored.
        if (m_settings.van > 0) {
            job.firstPage = m_settings.van;
            job.lastPage = m_settings.tot > 0 ? m_settings.tot : 999;
        }
        job.summaryOnly = m_settings.summary;
        // The band switches hold for this print only; the layout stays as it is.
        job.newPageAfterTitle = m_settings.titleOnNewPage;
        // When the setting is absent, the job's default stands.
        if (m_settings.printSummary)
            job.printSummary = *m_settings.printSummary;
        job.newPageBeforeSummary = m_settings.summaryOnNewPage;
    }
    return job;
}

RunEnd RangeRun::print(const PrintSource& document)
{
    // `m_layout` also marks that the setup succeeded. It is set only after both the load and the
    // printer settings went well, so after a failure the next document tries again, from its own
    // folder.
    if (!m_layout) {
        // The first document says where the layouts are; every later one prints from the same copy.
        m_layoutFolder = document.layoutFolder;
        ReportCopy copy{.name = m_layoutName, .folder = m_layoutFolder};
        try {
            copy.layout = std::make_shared<report::Layout>(report::Library(m_layoutFolder).load(m_layoutName));
        } catch (const std::exception& error) {
            m_ctx.prompt.message(
                {.text = "Error tijdens kopieren rapport : " + m_layoutName + "\r\n" + QString::fromUtf8(error.what()),
                 .kind = MessageKind::Stop});
            return RunEnd::Failed;
        }
        // The printer, tray, copies and paper go into the run's copy, as for every print on paper.
        if (m_settings.output == RangeOutput::Printer && !RapSetPRT(m_ctx, m_printers, copy,
                                                                    {.printer = m_settings.printer,
                                                                     .tray = m_settings.tray,
                                                                     .copies = std::max(m_settings.copies, 1),
                                                                     .printheader = m_settings.printheader}))
            return RunEnd::Failed;
        m_layout = copy.layout;
        m_setup = copy.printer;
    }
    report::Job made = job(document);
    // The count has to come before the output, because the layout can only print `PnPages` if it
    // is in the job's data by then. `totpages` holds the count of the latest document.
    if (m_settings.pagbereken) {
        const report::Outcome counted = report::countPages(made);
        made.data.set("PnPages", counted.pages);
        m_ctx.appl.totpages = counted.pages;
    }
    switch (m_settings.output) {
    case RangeOutput::Printer: {
        const report::Outcome outcome = m_printers.print(made, m_setup);
        if (!outcome.ok()) {
            // The clerk is told, and the next document is tried.
            tellPrinterUnavailable(m_ctx, m_setup.printer, outcome.error);
            return RunEnd::PrinterFailed;
        }
        return RunEnd::Done;
    }
    case RangeOutput::Screen: {
        // A run without a preview takes the same error path as a preview that fails.
        const report::Outcome outcome = m_preview ? m_preview(made) : report::Outcome{.error = "Geen scherm"};
        if (!outcome.ok()) {
            m_ctx.prompt.tell("Error tijdens aanmaken rapport\r\n" + outcome.error);
            return RunEnd::Failed;
        }
        return RunEnd::Done;
    }
    case RangeOutput::File:
        // Text needs the whole job, as its pages are laid out only in `finish`; a table or sheet
        // needs just the rows.
        if (fileKindOf(m_settings.file) == FileKind::Text)
            m_texts.push_back(std::move(made));
        else
            m_tables.push_back(document.data.rows);
        return RunEnd::Done;
    }
    return RunEnd::Failed;
}

bool RangeRun::finish()
{
    // Nothing to write counts as success, and `m_written` stays as it was.
    if (m_settings.output != RangeOutput::File || (m_tables.empty() && m_texts.empty()))
        return true;
    const QString name = m_settings.file.trimmed();
    const FileKind kind = fileKindOf(name);
    // Text goes to the current folder even when another folder is set; that setting holds for
    // tables and sheets only.
    const QString folder = kind == FileKind::Text || m_settings.folder.trimmed().isEmpty()
                               ? m_settings.currentFolder
                               : m_settings.folder.trimmed();
    // An absolute path in the file setting wins over the folder, as `QDir::filePath` returns it
    // unchanged.
    const QString target = QDir(folder).filePath(name.isEmpty() ? QString("Output") : name);
    QString error;
    if (kind == FileKind::Table) {
        // `writeTableFile` reports failure by throwing, the other two through an outcome; all
        // three end in `error`, where empty means success.
        try {
            writeTableFile(target, m_tables, m_ctx.clock.today());
        } catch (const FileError& failure) {
            error = QString::fromUtf8(failure.what());
        }
    } else if (kind == FileKind::Sheet) {
        // Every document's rows in one sheet, under the columns of the first.
        std::vector<report::Values> all;
        for (const report::Rows& rows : m_tables) {
            report::Rows::Reader read = rows.read();
            report::Values row;
            while (read(row))
                all.push_back(row);
        }
        report::Job sheet{.layout = m_layoutName, .library = report::Library(m_layoutFolder)};
        sheet.draft = m_layout;
        // There is a first table here: a sheet run gathers into `m_tables`, and an empty run has
        // already returned.
        sheet.data.rows = report::Rows(m_tables.front().columns(), std::move(all));
        error = report::exportFile(sheet, report::Format::ExcelFlat, target).error;
    } else {
        error = writeTextFile(m_texts, target).error;
    }
    if (!error.isEmpty()) {
        m_ctx.prompt.tell("Error tijdens aanmaken bestand : " + error);
        return false;
    }
    m_written = target;
    return true;
}

} // namespace orbelin::printing
