#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orbelin {

namespace db {
class Database;
class Table;
} // namespace db

/// The program's definitions and what a dossier holds of them. The program folder's `Meta` folder brings the version
/// (`Meta.ID`), menus, layouts and document styles; the tables themselves follow the catalogue that is built in.
namespace definitions {

/// The first line of `Meta/Meta.ID` of the program folder; empty when there is none.
QString programVersion(const QString& programFolder);
/// The version whose structure the dossier's tables have. It is kept in the database with the structure, so that a
/// structure change that did not finish leaves the dossier at its former version.
QString dossierVersion(db::Database& database, const QString& dossierFolder);
/// Whether the program brings a newer version than the dossier has.
bool isDue(const QString& program, const QString& dossier);

/// Copies what `Meta` holds besides `Meta.ID` into the dossier: its files into `DATA`, `Menu` into `Prog`, `Reports`
/// into `Reports` and the document styles, over what is there. Standard tables in `Meta/stdbf` are copied unless the
/// dossier keeps its own translations. Throws FileError at the first file that cannot be copied.
void copyInto(const QString& programFolder, const QString& dossierFolder, bool ownTranslations);

struct TableProgress {
    const db::Table& table;
    int position; ///< from 1
    int count;
};
/// Brings every table, in name order, in line with the catalogue, seals with the key of the dossier in
/// `dossierFolder` the passwords that an earlier version stored in the clear, and then stores the version, all in one
/// transaction: nothing of it stays when it fails half-way, and the next start updates again. A change that would cut
/// a value is refused.
void updateStructure(db::Database& database, const QString& dossierFolder, const QString& version,
                     const std::function<void(const TableProgress&)>& progress = {});
/// After the structure: the version in `DATA/Meta.ID` too, for whoever reads the folder.
void noteVersion(const QString& dossierFolder, const QString& version);

/// What became of one dossier in `updatealldbc`.
struct DossierUpdate {
    QString dossier;
    QString status; ///< "update uitgevoerd", "update reeds uitgevoerd", "database in gebruik", or why it failed
};
/// Brings every dossier of the program folder, by name, up to the program's definitions, each while nobody else is in
/// it. `progress` hears "Aanpassen dossier " and the name before each one.
std::vector<DossierUpdate> updatealldbc(const QString& programFolder, bool ownTranslations,
                                        const std::function<void(const QString&)>& progress = {});

/// Whether the database is in line with the program: "Database is syncroon", or the tables that are not.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString checksync(db::Database& database);

} // namespace definitions

} // namespace orbelin
