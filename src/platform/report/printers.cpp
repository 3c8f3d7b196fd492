/*
 * Sends finished PDFs either to a CUPS queue or to a folder that acts as a printer. print() first
 * exports a job to a scratch file and then, like printPdf(), chooses the way by isFolderPrinter().
 * The folder way names and writes the file under a lock, and then reports its path through
 * `m_filed`.
 */
#include "platform/report/printers.h"

#include "platform/files/file_lock.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/report/cups_queue.h"
#include "platform/report/export.h"
#include "platform/report/run.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::report {
namespace {

constexpr int longestTitle = 80;

/// Writes the job as a file of its own in the folder, and gives its path.
QString writeToFolder(const QString& path, const QByteArray& pdf, const QString& title, const PrinterSetup& setup)
{
    const QDir folder(resolvePath(path));
    folder.mkpath(".");
    // The lock file lies in the folder itself, so the folder is made first. The lock is held until
    // the function returns, so that no other holder can take the same free name between the search
    // below and the write.
    const auto turn = FileLock::waitFor(folder.filePath(".lock"), std::chrono::seconds(30));
    if (!turn)
        throw Error(QString("De map %1 is in gebruik.").arg(folder.path()));
    // With `copy` 2 and `ofCopies` 3 this gives "kopie 2 van 3"; with `ofCopies` 0 or 1 the count
    // of copies is told, and a count below 1 reads "1x".
    const QString copies = setup.ofCopies > 1 ? QString("kopie %1 van %2").arg(setup.copy).arg(setup.ofCopies)
                                              : QString("%1x").arg(std::max(setup.copies, 1));
    const QString stem =
        QString("%1 (lade %2, %3)").arg(safeFileName(title.left(longestTitle)), QString::number(setup.tray), copies);
    // A document printed again keeps the file of its earlier print.
    QString name = stem + ".pdf";
    for (int again = 2; folder.exists(name); ++again)
        name = QString("%1 %2.pdf").arg(stem).arg(again);
    writeFile(folder.filePath(name), pdf);
    return folder.filePath(name);
}

} // namespace

QStringList Printers::names() const
{
    QStringList names = cups::printerNames();
    if (!m_pdfFolder.isEmpty())
        names << folderPrinter;
    return names;
}

// The folder printer stands last in names(), so it is the default only when CUPS lists none.
QString Printers::defaultName() const
{
    return names().value(0);
}

std::optional<PrinterInfo> Printers::info(const QString& name) const
{
    if (!isFolderPrinter(name))
        return cups::printerInfo(name.trimmed());
    return PrinterInfo{.name = folderPrinter,
                       .port = m_pdfFolder,
                       .trays = {{1, "Bovenste"}, {2, "Onderste"}, {3, "Middelste"}},
                       .defaultTray = 1};
}

Outcome Printers::print(const Job& job, const PrinterSetup& setup) const
{
    return outcomeOf([&](Outcome& outcome) {
        const QTemporaryDir scratch;
        if (!scratch.isValid())
            throw FileError::writing(QDir::tempPath(), scratch.errorString());
        // The layout is loaded into a copy of the job, as `job` is const; the export and the paper
        // size given to CUPS then come from the same layout.
        Job loaded = job;
        if (!loaded.draft)
            loaded.draft = std::make_shared<Layout>(job.library.load(job.layout));

        // The whole job is made first, so that one that fails half-way puts nothing on paper.
        const QString pdf = scratch.filePath("job.pdf");
        outcome = exportFile(loaded, Format::Pdf, pdf);
        if (!outcome.ok())
            return;
        // The PDF is read into memory here, since the scratch folder is removed with its file when
        // this block ends.
        if (isFolderPrinter(setup.printer))
            printToFolder(readFile(pdf), job.displayTitle(), setup);
        else
            cups::submit(readFile(pdf), job.displayTitle(), loaded.draft->paper, setup);
    });
}

void Printers::printPdf(const QByteArray& pdf, const QString& title, QSizeF paper, const PrinterSetup& setup) const
{
    if (isFolderPrinter(setup.printer))
        printToFolder(pdf, title, setup);
    else
        cups::submit(pdf, title, paper, setup);
}

void Printers::printToFolder(const QByteArray& pdf, const QString& title, const PrinterSetup& setup) const
{
    const QString written = writeToFolder(m_pdfFolder, pdf, title, setup);
    // Runs after writeToFolder() has returned, so the file is complete and the folder's lock
    // released.
    if (m_filed)
        m_filed(written);
}

bool Printers::isFolderPrinter(const QString& name) const
{
    // Without a folder the name "PDF-map" is not special and goes to CUPS like others.
    return !m_pdfFolder.isEmpty() && name.trimmed().compare(folderPrinter, Qt::CaseInsensitive) == 0;
}

} // namespace orbelin::report
