/*
 * Carries out the upkeep of a start-up pass: installing a downloaded program update, then
 * renewing, repairing or packing the dossier's database. maintenanceStages() runs its stages in a
 * fixed order and stops at the first one that answers something other than GoOn. The stages pass
 * work to each other and to the next pass through m_appl.logtype, which selects the requested
 * work, m_appl.updateddbc, which marks definitions copied but tables not yet adapted, and m_alone,
 * the exclusive hold. A stage that needs the dossier to itself closes its own session first, then
 * takes the hold, and opens the database anew where it needs one.
 */
#include "app/program.h"
#include "app/program_session.h"

#include "app/update/update_archive.h"
#include "core/definitions.h"
#include "core/dossier.h"
#include "core/form_names.h"
#include "core/forms/session_list.h"
#include "core/prompt.h"
#include "core/settings_file.h"
#include "core/translation.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/maintenance.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "ui/form_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace orbelin {

namespace {

constexpr char updateFile[] = "Download/meta.upd";
constexpr char formerUpdate[] = "Download/meta.old";

/// Only the program folder's own settings file names the key: a user's copy cannot make the program take updates.
QByteArray updateKey(const QString& programFolder)
{
    for (const auto& [key, value] : readSettingsFile(resolvePath("kiv.ini", programFolder))) {
        // The first such line decides: if its value yields no public key the result is empty, and
        // later lines are not tried.
        if (key == "updatekey")
            return update::publicKeyOf(value).value_or(QByteArray());
    }
    return {};
}

QString text(Context* ctx, const QString& key, const QString& dutch)
{
    // Without a context nothing can be looked up, so the Dutch text serves; it also replaces a
    // translation that is found but empty.
    if (!ctx)
        return dutch;
    const QString found = KiesTaal(*ctx, ctx->appl.taal, key, {.doNotCreate = true, .fallback = dutch});
    return found.isEmpty() ? dutch : found;
}

bool yes(Prompt& prompt, const QString& question, const QString& caption)
{
    return prompt.message({.text = question, .kind = MessageKind::YesNoDefaultNo, .caption = caption}) == Answer::Yes;
}

} // namespace

// Over means that an update was installed and a new process started; in every other case, a
// refused update included, the start goes on with the program as it is.
Program::Stage Program::programUpdate()
{
    const std::optional<QString> file = findFile(m_appl.exedir, updateFile);
    if (!file)
        return Stage::GoOn;
    // The state is tested again after the user's yes, so the list of users appears only if the
    // program is still in use at that moment.
    while (!sessions::isFree(m_appl.exedir, {})) {
        if (!yes(m_prompt, "Programma is in gebruik, wenst u opnieuw te proberen ?", "Update programma inlezen"))
            return Stage::GoOn;
        if (!sessions::isFree(m_appl.exedir, {}))
            showUsers();
    }
    // Another session may have started since the loop ended. The update file then stays where it
    // is and a later start finds it again.
    const std::optional<sessions::Alone> alone = sessions::holdAlone(m_appl.exedir, {});
    if (!alone)
        return Stage::GoOn;
    QString refusal;
    // An empty refusal means installed. A file error becomes a refusal too, so both kinds of
    // failure end in the same warning.
    try {
        refusal = update::install(readFile(*file), updateKey(m_appl.exedir), m_appl.exedir);
    } catch (const FileError& error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (!refusal.isEmpty()) {
        m_prompt.warn("De update van het programma is geweigerd: " + refusal +
                      ".\n\nHet programma start zonder update.");
        return Stage::GoOn;
    }
    // The installed update leaves the download folder, so that no later start takes it for a new one.
    const QString former = resolvePath(formerUpdate, m_appl.exedir);
    // QFile::rename does not overwrite, so the previous former update has to go first. If the
    // rename fails all the same, the file is deleted instead.
    QFile::remove(former);
    if (!QFile::rename(*file, former))
        QFile::remove(*file);
    // The first argument is the program's own path, which startDetached receives separately;
    // mid(1) passes on only the rest.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    m_appl.loginok = false;
    return Stage::Over;
}

// Opens the database when it is closed and leaves it open, so a caller that wants the dossier free
// must close it again afterwards.
void Program::showUsers()
{
    if (!m_session && !openDatabase())
        return;
    showusers(*m_session->ctx);
}

// Can be called repeatedly: a hold already in m_alone counts as success. It lasts over passes
// until a stage resets it, whereas programUpdate() uses a local hold that ends with the method.
bool Program::holdAlone()
{
    if (m_alone)
        return true;
    m_alone = sessions::holdAlone(m_appl.exedir, m_appl.progdir);
    return m_alone.has_value();
}

Program::Stage Program::maintenanceStages()
{
    // The order matters: definitionsStage() sets updateddbc and asks for another pass, in which it
    // steps aside and structureStage() adapts the tables.
    for (const auto stage : {&Program::definitionsStage, &Program::exclusiveStage, &Program::structureStage,
                             &Program::repairStage, &Program::optimiseStage}) {
        const Stage next = (this->*stage)();
        if (next != Stage::GoOn)
            return next;
    }
    return Stage::GoOn;
}

// Needs an open session unless updateddbc is set. It copies the definitions when the versions call
// for it, or regardless of them when logtype is 3.
Program::Stage Program::definitionsStage()
{
    if (m_appl.updateddbc)
        return Stage::GoOn;
    Context& ctx = *m_session->ctx;
    const QString program = definitions::programVersion(m_appl.exedir);
    const QString dossier = definitions::dossierVersion(ctx.db, m_appl.progdir);
    if (!definitions::isDue(program, dossier) && m_appl.logtype != 3)
        return Stage::GoOn;

    // This session's own use of the dossier would stand in the way of the exclusive hold. From
    // here on, ctx must not be used.
    closeDatabase();
    if (!holdAlone()) {
        showUsers();
        if (!yes(m_prompt, "Database is in gebruik, wenst u opnieuw te proberen ?", "Database aanpassen")) {
            // Nothing else would change on the next pass, so the program ends.
            m_appl.logtype = 1;
            return Stage::Over;
        }
        return Stage::NextPass;
    }
    m_appl.logtype = 1;
    try {
        definitions::copyInto(m_appl.exedir, m_appl.progdir, m_appl.vertaal_database);
    } catch (const FileError& error) {
        m_alone.reset();
        m_prompt.warn("De definities konden niet in het dossier worden gezet:\n" + QString::fromUtf8(error.what()) +
                      "\n\nHet dossier blijft zoals het was.");
        return Stage::Over;
    }
    // The hold is deliberately not released here: structureStage() needs it in the next pass, and
    // nobody can come in between.
    m_appl.updateddbc = true;
    return Stage::NextPass;
}

// While others are in and the user wants to retry, logtype stays 5 and the next pass comes back
// here. A no sets it to 1, which none of these stages acts on.
Program::Stage Program::exclusiveStage()
{
    if (m_appl.logtype != 5)
        return Stage::GoOn;
    closeDatabase();
    if (!holdAlone()) {
        showUsers();
        if (!yes(m_prompt, "Programma is in gebruik, opnieuw proberen ?", {}))
            m_appl.logtype = 1;
        return Stage::NextPass;
    }
    // From now on the other stages leave m_alone in place when they finish, so the exclusive login
    // survives their work.
    m_appl.login_exclusive = true;
    m_appl.logtype = 1;
    return openDatabase() ? Stage::GoOn : Stage::Over;
}

Program::Stage Program::structureStage()
{
    Context* ctx = context();
    // updateddbc is tested first, so after a copy of the definitions the tables are not compared
    // at all. With no open database and no such mark, nothing is due.
    const bool outdated = m_appl.updateddbc || (ctx && !db::Maintenance(ctx->db).outdatedTables().empty());
    if (!outdated)
        return Stage::GoOn;
    // Told in the user's language, which is known only while the database is open.
    const QString metaFailed = text(ctx, "_SYSTEEM.UPDATE3", "Error bij openen van Meta Data");
    closeDatabase();
    if (!holdAlone()) {
        m_prompt.tell("Database dient te worden aangepast ! Iedereen dient het pakket te verlaten");
        return Stage::Over;
    }
    if (!openDatabase(Connect::AsOwner, metaFailed))
        return Stage::Over;
    Context& session = *m_session->ctx;
    m_prompt.tell(text(&session, "_SYSTEEM.UPDATE2", "Database zal nu worden aangepast. Dit kan even duren"));
    const QString version = definitions::programVersion(m_appl.exedir);
    // The update is the start-up's own step, which every group that logs in may need.
    const FormResult done = m_session->forms->runAsStep(formNames::kivupdatemeta, {version});
    if (!done.accepted)
        return Stage::Over;
    // Cleared only after the step was accepted. The next pass then compares the versions afresh in
    // definitionsStage().
    m_appl.updateddbc = false;
    closeDatabase();
    if (!m_appl.login_exclusive)
        m_alone.reset();
    return Stage::NextPass;
}

Program::Stage Program::repairStage()
{
    if (m_appl.logtype != 2)
        return Stage::GoOn;
    Context& ctx = *m_session->ctx;
    // Fetched now because the text is needed further down, after the database has been closed.
    const QString mustLeave = text(&ctx, "_SYSTEEM.UPDATE5",
                                   "Database dient te worden gecontroleerd ! Iedereen dient het pakket te verlaten");
    if (!m_free) {
        showUsers();
        m_prompt.tell(mustLeave);
        m_appl.logtype = 1;
        return Stage::NextPass;
    }
    if (!yes(
            m_prompt,
            text(&ctx, "_SYSTEEM.UPDATE4", "Programma werd niet correct afgesloten, wenst u reparatie uit te voeren ?"),
            {})) {
        // Declining keeps the database open and lets the start go on, without a new pass.
        m_appl.logtype = 1;
        return Stage::GoOn;
    }
    closeDatabase();
    if (!holdAlone() || !openDatabase(Connect::AsOwner)) {
        showUsers();
        m_prompt.tell(mustLeave);
        m_appl.logtype = 1;
        return Stage::NextPass;
    }
    // The session was closed and reopened, so the context has to be taken from the new one.
    Context& alone = *m_session->ctx;
    m_prompt.notice(text(&alone, "_SYSTEEM.UPDATE6", "Database wordt nu hersteld"));
    db::Maintenance maintenance(alone.db);
    const std::vector<const db::Table*> outdated = maintenance.outdatedTables();
    if (!outdated.empty()) {
        QStringList names;
        for (const db::Table* table : outdated)
            names << table->name();
        m_prompt.tell(text(&alone, "_SYSTEEM.UPDATE8", "Metagegevens zijn niet gesyncroniseerd !") + " " +
                      names.join(", "));
        // Tables that differ from their definitions are not repaired. The value 3 makes
        // definitionsStage() copy the definitions in the next pass, after which structureStage()
        // adapts the tables.
        m_appl.logtype = 3;
    } else {
        maintenance.repair();
        m_appl.logtype = 1;
    }
    closeDatabase();
    if (!m_appl.login_exclusive)
        m_alone.reset();
    return Stage::NextPass;
}

Program::Stage Program::optimiseStage()
{
    if (m_appl.logtype != 4)
        return Stage::GoOn;
    // The session's own hold on the dossier would keep it from being alone.
    closeDatabase();
    if (!holdAlone()) {
        while (true) {
            if (!yes(m_prompt, "Programma is in gebruik, wenst u opnieuw te proberen ?", "Bestanden optimaliseren")) {
                m_appl.logtype = 1;
                return Stage::NextPass;
            }
            if (holdAlone())
                break;
            showUsers();
            // showUsers() may have opened the database again, and that would block the next
            // attempt at the hold.
            closeDatabase();
        }
    }
    if (!openDatabase(Connect::AsOwner)) {
        m_appl.logtype = 1;
        return Stage::NextPass;
    }
    Context& ctx = *m_session->ctx;
    // A copy, so that sorting by name for the progress notices leaves the catalogue's own order
    // alone.
    std::vector<const db::Table*> tables = ctx.db.catalogue().tables;
    std::ranges::sort(tables, [](const db::Table* one, const db::Table* other) {
        return QString(one->name()) < QString(other->name());
    });
    db::Maintenance maintenance(ctx.db);
    for (const db::Table* table : tables) {
        m_prompt.notice(QString("Packing %1 ..").arg(table->name()));
        maintenance.forgetDeletedRows(*table);
    }
    // Packs once, after the loop has dealt with the deleted rows of all tables.
    maintenance.pack();
    closeDatabase();
    if (!m_appl.login_exclusive)
        m_alone.reset();
    m_appl.logtype = 1;
    return Stage::NextPass;
}

} // namespace orbelin
