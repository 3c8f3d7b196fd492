/*
 * Guards and carries out changes to the archive's settings and index. Two checks decide whether a
 * dialog may open, one function makes the folders and saves the settings, and one rewrites an
 * index entry. They share only the Context, and changeTreskKey opens its own connection on each
 * call.
 */
#include "office/archive_options.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/outside_database.h"
#include "platform/files/paths.h"

#include <QDir>

namespace orbelin::office {

namespace {

bool makeFolder(const QString& folder)
{
    // A blank folder counts as made, so an unset one gives no message; mkpath also succeeds when
    // the folder already exists.
    return folder.trimmed().isEmpty() || QDir().mkpath(resolvePath(folder.trimmed()));
}

} // namespace

bool treskOptionsMayOpen(Context& ctx)
{
    if (ctx.sysvar.tresk_uitgeschakeld)
        return true;
    const QString connection = ctx.appl.sql_connectionstring.trimmed();
    if (connection.isEmpty()) {
        ctx.prompt.tell("Geen digitaal_archief connectie string in de kiv.ini file");
        return false;
    }
    try {
        db::OutsideDatabase probe(connection);
        // A failure to connect and a failure of this query end in the same catch, which only
        // tells.
        probe.rows("SELECT 1", {}, {});
    } catch (const db::Error&) {
        ctx.prompt.tell("Geen verbinding met de server");
    }
    return true;
}

void storeTreskOptions(Context& ctx)
{
    if (!makeFolder(ctx.sysvar.__digitaal_archief_directory))
        Dsp_Message(ctx, "Fout tijdens de creatie van de Directory");
    // Tried even when the first folder failed; neither failure stops the save.
    if (!makeFolder(ctx.sysvar.digitaal_archief_input_directory))
        Dsp_Message(ctx, "Fout tijdens de creatie van de afdruk directory");
    ctx.sysvar.save(ctx);
}

bool treskKeyChangeMayOpen(Context& ctx)
{
    if (!ctx.appl.sql_connectionstring.trimmed().isEmpty())
        return true;
    ctx.prompt.tell("Geen digitaal archief connectie string in de kiv.ini file");
    return false;
}

KeyChange changeTreskKey(Context& ctx, const QString& name, const QString& value, const QString& documentId)
{
    std::unique_ptr<db::OutsideDatabase> archive;
    try {
        archive = std::make_unique<db::OutsideDatabase>(ctx.appl.sql_connectionstring.trimmed());
    } catch (const db::Error&) {
        ctx.prompt.tell("Fout tijdens de connectie met de database");
        return KeyChange::NoConnection;
    }
    const QString id = documentId.trimmed();
    // Eighteen digits always fit in a qint64, so toLongLong below cannot overflow.
    const bool digits =
        !id.isEmpty() && id.size() <= 18 && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
    try {
        // An id that is no number leaves through the catch below: nothing is sent and the result
        // is Failed.
        if (!digits)
            throw db::Error(db::Error::Other, "id");
        archive->execute("UPDATE fileindex SET data = ? WHERE fileid = ? AND upper(trim(name)) = upper(?)",
                         {value.trimmed(), Decimal(id.toLongLong()), name.trimmed()});
    } catch (const db::Error&) {
        ctx.prompt.tell("Fout tijdens de update van de informatie, wijziging werd niet doorgevoerd !");
        return KeyChange::Failed;
    }
    return KeyChange::Changed;
}

} // namespace orbelin::office
