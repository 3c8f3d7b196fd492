/*
 * Files a PDF under the id that the archive log gives it. Folder and code are checked first, so
 * that a refusal leaves the log untouched and returns the caller's id unchanged. Registration must
 * come before writing, because the file name is made from the id.
 */
#include "core/registered_filing.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/files/watched_folder.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {

namespace {

bool filesCode(Context& ctx, const QString& code)
{
    using namespace nrpx;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    return row && bool((*row)[nr_tresk_output]);
}

} // namespace

RegisteredFiling fileRegisteredDocument(Context& ctx, const QString& code, const ArchivedDocument& document,
                                        const QString& id, const std::function<bool(const QString& path)>& writePdf)
{
    const QString input = ctx.sysvar.digitaal_archief_input_directory.trimmed();
    const QString folder = input.isEmpty() ? QString() : resolvePath(input, ctx.appl.progdir);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !filesCode(ctx, code))
        return {.id = id, .path = {}};
    RegisteredFiling filed{.id = Update_Archief_Log(ctx, document, id), .path = {}};
    // An id "AB12 " gives "ab12.pdf".
    const QString target = QDir(folder).filePath((filed.id.trimmed() + ".pdf").toLower());
    const QString written = writeBeside(target, writePdf);
    // When writing or moving fails, the path stays empty but the new id is still returned, as the
    // document is registered by then.
    if (!written.isEmpty() && moveIntoPlace(written, target))
        filed.path = target;
    return filed;
}

} // namespace orbelin
