#pragma once

#include "platform/db/location.h"

#include <QStringList>

#include <memory>

namespace orbelin {

namespace db {
class Database;
}
class SecretBox;

/// The folder `*.DOS` with one firm's data. Its `DATA` folder holds either the SQLite file or a small file that names
/// a PostgreSQL database; that database's password stays in the user's own libpq password file.
class Dossier {
public:
    explicit Dossier(const QString& folder);

    /// The names of the dossier folders in a program folder, sorted.
    static QStringList namesIn(const QString& programFolder);

    /// Whether a libpq connection string gives a password.
    static bool holdsPassword(const QString& connection);

    const QString& folder() const { return m_folder; }
    /// "FIRMA.DOS"
    QString name() const;
    QString dataFolder() const;
    QString sqliteFile() const;

    bool hasDatabase() const;
    db::Location location() const;
    /// From now on the dossier's database is this one, where each user has a role whose name begins with `roles`, if
    /// given. Throws FileError, also when the text holds a password.
    void usePostgres(const QString& connection, const QString& roles = {}) const;
    /// Throws db::Error.
    std::unique_ptr<db::Database> open(const db::OpenOptions& options = {}) const;

    /// Seals and opens the passwords that this dossier stores.
    SecretBox secrets() const;

private:
    QString postgresFile() const;

    QString m_folder;
};

} // namespace orbelin
