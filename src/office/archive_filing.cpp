#include "office/archive_filing.h"

#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "printing/archive_copy.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::office {

namespace {

bool filesCode(Context& ctx, const QString& code)
{
    using namespace nrpx;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    return row && bool((*row)[nr_tresk_output]);
}

} // namespace

QString treskInputFolder(Context& ctx)
{
    const QString input = ctx.sysvar.digitaal_archief_input_directory.trimmed();
    return input.isEmpty() ? QString() : resolvePath(input);
}

QString treskProcessedFolder(Context& ctx)
{
    const QString input = treskInputFolder(ctx);
    if (input.isEmpty() || ctx.sysvar.tresk_uitgeschakeld)
        return input;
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
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (!file.fileName().startsWith(stem, Qt::CaseInsensitive) ||
            file.suffix().compare("pdf", Qt::CaseInsensitive) != 0)
            continue;
        if (!newest.exists() || file.lastModified() > newest.lastModified())
            newest = file;
    }
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

RegisteredFiling fileRegisteredDocument(Context& ctx, const QString& code, const ArchivedDocument& document,
                                        const QString& id, const report::Job& job)
{
    const QString folder = treskInputFolder(ctx);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !filesCode(ctx, code))
        return {.id = id, .path = {}};
    RegisteredFiling filed{.id = Update_Archief_Log(ctx, document, id), .path = {}};
    const QString target = QDir(folder).filePath((filed.id.trimmed() + ".pdf").toLower());

    // Rendered apart and moved in whole, so that the archive never sees a PDF that is still being written.
    const QString scratch = printing::writePdfBeside(job, target);
    if (!scratch.isEmpty() && printing::moveIntoPlace(scratch, target))
        filed.path = target;
    return filed;
}

} // namespace orbelin::office
