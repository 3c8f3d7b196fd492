#include "core/definitions.h"

#include "core/dossier.h"
#include "core/session_files.h"
#include "core/sysvar.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/values/version_stamp.h"

#include <QDir>
#include <QFile>

namespace orbelin::definitions {

namespace {

constexpr char versionNote[] = "Meta.ID";
constexpr int versionLength = 500;

QString firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(versionLength)).trimmed();
}

/// Copies the files directly in `source` into `target`, which is made when missing.
void copyFiles(const QString& source, const QString& target, const QStringList& except = {})
{
    const QDir from(source);
    if (!from.exists())
        return;
    if (!QDir().mkpath(target))
        throw FileError::writing(target, "de map kan niet gemaakt worden");
    for (const QFileInfo& file : from.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (except.contains(file.fileName(), Qt::CaseInsensitive))
            continue;
        writeFile(target + "/" + file.fileName(), readFile(file.filePath()));
    }
}

} // namespace

QString programVersion(const QString& programFolder)
{
    const std::optional<QString> file = findFile(programFolder, "Meta/Meta.ID");
    return file ? firstLine(*file) : QString();
}

QString dossierVersion(db::Database& database, const QString& dossierFolder)
{
    const QString stored = db::Maintenance(database).note(versionNote).trimmed();
    if (!stored.isEmpty())
        return stored;
    const std::optional<QString> file = findFile(dossierFolder, "DATA/Meta.ID");
    return file ? firstLine(*file) : QString();
}

bool isDue(const QString& program, const QString& dossier)
{
    if (program.isEmpty())
        return false;
    if (dossier.isEmpty())
        return true;
    return isLaterVersion(program, dossier);
}

void copyInto(const QString& programFolder, const QString& dossierFolder, bool ownTranslations)
{
    const QString meta = resolvePath("Meta", programFolder);
    const QString data = resolvePath("DATA", dossierFolder);
    copyFiles(meta, data, {"Meta.ID"});
    if (!ownTranslations)
        copyFiles(resolvePath("stdbf", meta), data);
    copyFiles(resolvePath("Menu", meta), resolvePath("Prog", dossierFolder));
    copyFiles(resolvePath("Reports", meta), resolvePath("Reports", dossierFolder));
    copyFiles(resolvePath("docs/styles/default", meta), resolvePath("docs/styles/default", dossierFolder));
}

void updateStructure(db::Database& database, const QString& dossierFolder, const QString& version,
                     const std::function<void(const TableProgress&)>& progress)
{
    std::vector<const db::Table*> tables = database.catalogue().tables;
    std::ranges::sort(tables, [](const db::Table* one, const db::Table* other) {
        return QString(one->name()) < QString(other->name());
    });
    database.transaction([&] {
        db::Maintenance maintenance(database);
        int position = 0;
        for (const db::Table* table : tables) {
            if (progress)
                progress({*table, ++position, static_cast<int>(tables.size())});
            if (maintenance.needsUpdate(*table))
                maintenance.update(*table);
        }
        // Before the version: once it is stored, no later start comes back to them.
        KivSysvar::sealClearPasswords(database, dossierFolder);
        maintenance.setNote(versionNote, version);
    });
}

void noteVersion(const QString& dossierFolder, const QString& version)
{
    writeFile(resolvePath("DATA", dossierFolder) + "/Meta.ID", (version + "\r\n").toUtf8());
}

std::vector<DossierUpdate> updatealldbc(const QString& programFolder, bool ownTranslations,
                                        const std::function<void(const QString&)>& progress)
{
    std::vector<DossierUpdate> done;
    const QString version = programVersion(programFolder);
    for (const QString& name : Dossier::namesIn(programFolder)) {
        if (progress)
            progress("Aanpassen dossier " + name);
        const Dossier dossier(resolvePath(name, programFolder));
        DossierUpdate result{name, {}};
        try {
            const std::optional<sessions::Alone> alone = sessions::holdAlone(programFolder, dossier.folder());
            if (!alone) {
                result.status = "database in gebruik";
            } else {
                const std::unique_ptr<db::Database> database = dossier.open();
                if (!isDue(version, dossierVersion(*database, dossier.folder()))) {
                    result.status = "update reeds uitgevoerd";
                } else {
                    copyInto(programFolder, dossier.folder(), ownTranslations);
                    updateStructure(*database, dossier.folder(), version);
                    noteVersion(dossier.folder(), version);
                    result.status = "update uitgevoerd";
                }
            }
        } catch (const std::exception& error) {
            result.status = "update NIET uitgevoerd, " + QString::fromUtf8(error.what());
        }
        done.push_back(result);
    }
    return done;
}

QString checksync(db::Database& database)
{
    QStringList names;
    for (const db::Table* table : db::Maintenance(database).outdatedTables())
        names << table->name();
    if (names.isEmpty())
        return "Database is syncroon";
    return "Metagegevens zijn niet gesyncroniseerd ! " + names.join(", ");
}

} // namespace orbelin::definitions
