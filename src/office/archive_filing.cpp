/*
 * Finds the archive's input and processed folders from the settings, picks the newest PDF of an
 * archive id there, and files a report as a registered document by handing the shared filing code
 * a function that exports the PDF.
 */
#include "office/archive_filing.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/files/paths.h"
#include "platform/files/plain_files.h"
#include "platform/report/export.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::office {

QString treskInputFolder(Context& ctx)
{
    const QString input = ctx.sysvar.digitaal_archief_input_directory.trimmed();
    // A folder without a full path lies in the dossier's own folder.
    return input.isEmpty() ? QString() : resolvePath(input, ctx.appl.progdir);
}

QString treskProcessedFolder(Context& ctx)
{
    const QString input = treskInputFolder(ctx);
    if (input.isEmpty() || ctx.sysvar.tresk_uitgeschakeld)
        return input;
    // The ending goes onto the path itself: "C:/kiv/in" gives "C:/kiv/in_Processed".
    return resolvePath(normalPath(input) + "_Processed");
}

QString treskCurrentFile(Context& ctx, const QString& id)
{
    return treskCurrentFile(treskProcessedFolder(ctx), id);
}

QString treskCurrentFile(const QString& folder, const QString& id)
{
    const QString stem = id.trimmed();
    if (stem.isEmpty() || folder.isEmpty())
        return {};
    QFileInfo newest;
    for (const QFileInfo& file : plainFilesIn(QDir(folder))) {
        // The id need only begin the name: "12" takes "12.pdf" and "12_b.PDF", but also "123.pdf".
        if (!file.fileName().startsWith(stem, Qt::CaseInsensitive) ||
            file.suffix().compare("pdf", Qt::CaseInsensitive) != 0)
            continue;
        // A default `QFileInfo` does not exist, so the first match is taken; of equal times the
        // first one met stays.
        if (!newest.exists() || file.lastModified() > newest.lastModified())
            newest = file;
    }
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

RegisteredFiling fileRegisteredDocument(Context& ctx, const QString& code, const ArchivedDocument& document,
                                        const QString& id, const report::Job& job)
{
    // The `orbelin::` picks the shared function over this one of the same name. The export's
    // success goes back to it as the function's result.
    return orbelin::fileRegisteredDocument(ctx, code, document, id, [&](const QString& path) {
        return report::exportFile(job, report::Format::Pdf, path).ok();
    });
}

} // namespace orbelin::office
