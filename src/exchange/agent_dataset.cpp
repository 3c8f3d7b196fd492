#include "exchange/agent_dataset.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/files/plain_files.h"
#include "platform/system/secret_box.h"
#include "schema/agpx.h"
#include "schema/catalogue.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ropx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::exchange {

namespace {

using CopyChoice = db::Maintenance::CopyChoice;

/// The folders of the dossier that the agent's dossier takes with it.
const QStringList copiedFolders{"Help", "Prog", "Reports", "User"};
/// The key of the dossier's stored secrets stays behind, as the secrets do.
constexpr char secretKey[] = "secret.key";

/// The tables that hold only the agent's rows, by the field that names him.
const std::vector<std::pair<const db::Table*, const db::AnyField*>>& agentTables()
{
    static const std::vector<std::pair<const db::Table*, const db::AnyField*>> all{
        {&klpx::table, &klpx::kl_agt},          {&f_hopx::table, &f_hopx::ho_agent},
        {&f_hlpx::table, &f_hlpx::hl_agent},    {&f_hfpx::table, &f_hfpx::hf_agent},
        {&f_fhhpx::table, &f_fhhpx::fhh_agent}, {&f_ofhpx::table, &f_ofhpx::oh_vtw},
        {&f_hrpx::table, &f_hrpx::hr_agent},    {&f_fhpx::table, &f_fhpx::fh_agent},
    };
    return all;
}

/// The tables that stay empty: bookings, purchase orders, inventories and goods received.
bool staysEmpty(const db::Table& table)
{
    for (const db::Table* empty :
         {&hipx::table, &f_bshpx::table, &f_bsdpx::table, &f_ivhpx::table, &f_ivdpx::table, &f_bvpx::table})
        if (&table == empty)
            return true;
    return false;
}

CopyChoice choiceFor(const db::Table& table, const QString& agent)
{
    if (staysEmpty(table))
        return {.copies = false};
    for (const auto& [own, field] : agentTables())
        if (&table == own)
            return {.where = db::Expr(*field) == agent};
    // The sections and lines of the agent's orders only.
    if (&table == &f_ropx::table)
        return {.where = db::exists(
                    db::Query(f_hopx::table).where(f_hopx::ho_nr == f_ropx::ro_nr && f_hopx::ho_agent == agent))};
    if (&table == &f_dopx::table)
        return {.where = db::exists(
                    db::Query(f_hopx::table).where(f_hopx::ho_nr == f_dopx::do_nr && f_hopx::ho_agent == agent))};
    return {};
}

void adjust(db::Row& row)
{
    // The orders that come with the dossier were entered at the office: the agent's first transfer leaves them.
    if (&row.table() == &f_hopx::table)
        row.set(f_hopx::ho_verstuurd, true);
    // A secret sealed with the office's key is of no use to the agent and stays at the office.
    for (const db::AnyField* field : row.table().fields())
        if (field->type == ValueType::Text && SecretBox::isSealed(row.value(*field).text()))
            row.setValue(*field, QString());
}

void copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        throw FileError::writing(to, "de map kan niet worden gemaakt");
    // What the dossier itself holds: a link in its folders would send the agent a file from elsewhere.
    for (const QFileInfo& entry : plainFoldersIn(source, QDir::Hidden))
        copyFolder(entry.filePath(), QDir(to).filePath(entry.fileName()));
    for (const QFileInfo& entry : plainFilesIn(source, {}, QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (!copyPlainFile(entry.filePath(), target))
            throw FileError::writing(target, "het bestand kan niet worden gekopieerd");
    }
}

/// The folder of the dossier's subfolders whose name is `name` in any letter case.
std::optional<QString> subfolder(const QDir& dossier, const QString& name)
{
    for (const QFileInfo& entry : dossier.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    return std::nullopt;
}

bool existsInAnyCase(const QString& folder)
{
    const QFileInfo info(folder);
    for (const QString& name : info.dir().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

std::vector<Agent> agentsOf(Context& ctx)
{
    std::vector<Agent> agents;
    for (const db::Row& row : ctx.db.rows(db::Query(agpx::table).orderBy(agpx::tag::agcod)))
        agents.push_back({row[agpx::ag_naam], row[agpx::ag_cod], row[agpx::ag_oud]});
    return agents;
}

QString agentDossierFolder(Context& ctx, const Agent& agent)
{
    return QDir(ctx.appl.exedir).filePath("AGENT" + agent.oldCode.trimmed() + ".DOS");
}

AgentDossierResult makeAgentDossier(Context& ctx, const Agent& agent)
{
    const QString folder = agentDossierFolder(ctx, agent);
    if (existsInAnyCase(folder))
        return {.message = "Dossier bestaat reeds, eerst schrappen!", .folder = folder};
    ctx.prompt.notice("Aanmaak dossier voor agent " + agent.name.trimmed() + " ...");
    // Beside its final place, so that the rename at the end stays on the same disk; the name is no dossier's.
    const QString building = folder + ".part";
    QDir(building).removeRecursively();
    try {
        // It holds the hashes of the users' passwords and codes, which on a server no clerk's role reads: only the
        // administrator who makes it reads it, until he hands it to the agent.
        if (!QDir().mkpath(building) ||
            !QFile::setPermissions(building, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw FileError::writing(building, "de map kan niet worden gemaakt");
        const QDir source(ctx.appl.progdir);
        for (const QString& name : copiedFolders)
            if (const std::optional<QString> found = subfolder(source, name))
                copyFolder(*found, QDir(building).filePath(QFileInfo(*found).fileName()));
        for (const QFileInfo& entry : plainFilesIn(source, {}, QDir::Hidden)) {
            if (entry.fileName() == secretKey)
                continue;
            const QString target = QDir(building).filePath(entry.fileName());
            if (!copyPlainFile(entry.filePath(), target))
                throw FileError::writing(target, "het bestand kan niet worden gekopieerd");
        }
        const Dossier made(building);
        if (!QDir().mkpath(made.dataFolder()))
            throw FileError::writing(made.dataFolder(), "de map kan niet worden gemaakt");
        // The program's table definitions, and with them the version that the dossier's structure follows, so that
        // its first opening finds nothing to update.
        const QDir meta(resolvePath("Meta", ctx.appl.exedir));
        for (const QFileInfo& entry : meta.entryInfoList(QDir::Files)) {
            const QString target = QDir(made.dataFolder()).filePath(entry.fileName());
            if (!QFile::copy(entry.filePath(), target))
                throw FileError::writing(target, "het bestand kan niet worden gekopieerd");
        }
        {
            db::Database target(db::Location::sqlite(made.sqliteFile()), schema::catalogue(), {.create = true});
            db::Maintenance(ctx.db).copySelectionTo(
                target,
                {.choose = [&](const db::Table& table) { return choiceFor(table, agent.code); },
                 .adjust = adjust,
                 .onTable =
                     [&](const db::Table& table) { ctx.prompt.notice("copy " + QString::fromUtf8(table.name())); }});
        }
        ctx.prompt.notice({});
        if (existsInAnyCase(folder) || !QDir().rename(building, folder)) {
            QDir(building).removeRecursively();
            return {.message = "Dossier bestaat reeds, eerst schrappen!", .folder = folder};
        }
    } catch (...) {
        ctx.prompt.notice({});
        QDir(building).removeRecursively();
        throw;
    }
    return {.folder = folder};
}

} // namespace orbelin::exchange
