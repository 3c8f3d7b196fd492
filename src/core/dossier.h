#pragma once

#include "platform/db/location.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace orbelin {

namespace db {
class Database;
}
class SecretBox;

/// The server of a dossier on PostgreSQL, as the file `DATA/halvon.postgres` or the installation names it: a libpq
/// connection without password, and what the names of the users' roles begin with.
struct ServerNamed {
    QString connection;
    QString roles;

    bool operator==(const ServerNamed&) const = default;
};

/// The folder `*.DOS` with one firm's data. Its `DATA` folder holds either the SQLite file or a small file that names
/// a PostgreSQL database; that database's password stays in the user's own libpq password file.
///
/// The dossier's folder is shared with every user, so the server that a program logs into is the one that the
/// installation names, in `servers.ini` of the program folder, which only the administrator writes. The file in
/// `DATA` must name the same; a program that finds another server there, or a dossier that the installation does not
/// name, sends no password anywhere. Where the program folder holds `servers.crt`, a server is reached only through
/// TLS, with a certificate that it vouches for and that names the host.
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

    /// The program folder that holds the dossier.
    QString installationFolder() const;
    QString serversFile() const;
    QString certificateFile() const;

    bool hasDatabase() const;
    /// Throws db::Error (CannotOpen), naming the file, where the dossier's server is not the one of the installation.
    db::Location location() const;
    /// What `DATA/halvon.postgres` says, as it stands; nothing without that file.
    std::optional<ServerNamed> serverInFile() const;
    /// What the installation names; nothing for a dossier that it does not name.
    std::optional<ServerNamed> serverOfInstallation() const;
    /// From now on the dossier's database is this one, where each user has a role whose name begins with `roles`, if
    /// given: in its `DATA` and in the installation alike. Throws FileError, also when the text holds a password.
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
