/*
 * Keeps the log that ties archived files to documents, and a plain text log beside it. A document
 * is either written over the row of a known id or inserted under a freshly drawn one, and the
 * caller gets the id back in both cases.
 */
#include "core/archive_log.h"

#include "core/file_system.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "schema/archief_log.h"

namespace orbelin {

using namespace archief_log;

namespace {

// Fills the fields that new and existing rows share. The id and al_relatie_soort are left alone,
// so an update keeps those of the row.
db::Row& describe(db::Row& entry, const ArchivedDocument& document)
{
    return entry.set(al_document_type, document.type)
        .set(al_document_nr, document.number)
        .set(al_document_datum, document.date)
        .set(al_relatie_nr, document.party)
        .set(al_dagboek, document.journal)
        .set(al_bedrag, document.amount)
        .set(al_dossier, document.dossier);
}

} // namespace

QString Update_Archief_Log(Context& ctx, const ArchivedDocument& document, const QString& id)
{
    if (!id.trimmed().isEmpty()) {
        if (std::optional<db::Row> entry = ctx.db.find(tag::id, {id}))
            ctx.db.save(describe(*entry, document));
        return id;
    }

    // These document types belong to a customer and give K; any other type gives L.
    const bool ofCustomer = QStringList{"LVB", "IVF", "VKF", "VKN", "WKF", "ORD"}.contains(document.type);
    db::Row entry(table);
    describe(entry, document).set(al_relatie_soort, ofCustomer ? "K" : "L");
    // The insert itself tests whether the id is free, so a code that is already taken leads to
    // another draw.
    do {
        entry.set(al_id, '_' + randomCode(9));
    } while (!ctx.db.insertIfAbsent(entry));
    return entry[al_id];
}

void digitaal_archief_log(Context& ctx, const QString& message)
{
    const QString chosen = ctx.sysvar.digitaal_archief_logging_directory.trimmed();
    const QString folder = chosen.isEmpty() ? QDir::homePath() : resolvePath(chosen);
    if (!QDir().mkpath(folder)) {
        ctx.prompt.tell("Problemen tijdens het aanmaken van de log directory");
        return;
    }
    const QStringList parts = {ctx.clock.now().toString("yyyy-MM-dd - HH:mm:ss"), workstationId(), message.trimmed()};
    // A failed write becomes a warning, so the caller's own work goes on.
    try {
        cp1252::appendLine(resolvePath("digitaalArchief.txt", folder), parts.join(" - "));
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
    }
}

} // namespace orbelin
