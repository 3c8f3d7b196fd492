#include "exchange/other_dossier.h"

#include "core/dossier.h"
#include "core/dossier_beside.h"
#include "core/permissions.h"
#include "platform/db/database.h"
#include "schema/taal.h"

#include <QDir>

namespace orbelin::exchange {

namespace {

constexpr char cannotOpen[] = "Error bij openen van Meta Data";

/// Only a dossier of the installation, by its bare name: a name that holds a path reaches no other folder.
QString dossierNamed(const QString& programFolder, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& known : Dossier::namesIn(programFolder))
        if (known.compare(wanted, Qt::CaseInsensitive) == 0 || known.compare(wanted + ".DOS", Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

} // namespace

OtherDossier::~OtherDossier() = default;

OtherDossier::Opened OtherDossier::open(Context& from, const QString& name)
{
    const QString known = dossierNamed(from.appl.exedir, name);
    if (known.isEmpty())
        return {.message = "Dossier " + name.trimmed() + " bestaat niet"};
    const Dossier dossier(QDir(from.appl.exedir).filePath(known));
    std::unique_ptr<OtherDossier> opened(new OtherDossier);
    try {
        if (!dossier.hasDatabase())
            return {.message = cannotOpen};
        opened->m_database = openForLogin(dossier);
    } catch (const db::Error& error) {
        // A server that the installation does not name is told as such, with the file that names it.
        return {.message = error.kind() == db::Error::CannotOpen && !error.detail().isEmpty()
                               ? QString(cannotOpen) + "\n\n" + error.detail()
                               : QString(cannotOpen)};
    }
    KivApplicatie& appl = opened->m_appl;
    appl = from.appl;
    appl.dossier = known;
    appl.progdir = dossier.folder();
    appl.loadproperties = false;
    opened->m_ctx =
        std::make_unique<Context>(*opened->m_database, appl, opened->m_sysvar, opened->m_ms, from.clock, from.prompt);
    Context& ctx = *opened->m_ctx;
    ctx.functionSets = from.functionSets;
    // As a login there: the right first, then the user's own role, which holds him to what his rights there allow.
    if (!grantedExplicitly(ctx, "COMMAND"))
        return {.message = "Geen rechten in dossier " + known};
    try {
        signInAsHere(from, ctx.db);
    } catch (const db::Error& error) {
        return {.message = "Geen toegang tot dossier " + known + "\n\n" + error.detail()};
    }
    appl.taaldb = ctx.db.exists(db::Query(taal::table));
    opened->m_sysvar.load(ctx);
    DefPublic(ctx);
    return {.dossier = std::move(opened)};
}

} // namespace orbelin::exchange
