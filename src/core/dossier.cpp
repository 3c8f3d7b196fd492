/*
 * Finds a dossier's files, decides which database belongs to it and opens that. The choice rests
 * on two records of the server, one in the dossier's data folder and one in the installation's
 * list: both must agree before a PostgreSQL location is given, and only when neither names a
 * server is it the SQLite file. Changing the server writes both records, so that they agree again.
 * Paths are worked out from the one stored folder at each call, and the records are read anew each
 * time.
 */
#include "core/dossier.h"

#include "core/settings_file.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/secret_box.h"
#include "schema/catalogue.h"

namespace orbelin {

namespace {

constexpr char rolesKey[] = "roles=";
constexpr char rolesSuffix[] = ".roles";

/// A value in a libpq connection, quoted so that blanks, quotes and backslashes stay in it.
QString connectionValue(const QString& value)
{
    // Backslashes are doubled first; the other way round, the ones put before quotes would be
    // doubled as well. The value a\b'c becomes 'a\\b\'c'.
    return '\'' + QString(value).replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

} // namespace

// The absolute path keeps the dossier the same when the working directory changes, and has no
// trailing slash, which would leave name() empty.
Dossier::Dossier(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

QStringList Dossier::namesIn(const QString& programFolder)
{
    // QDir matches the filter without regard to case, so a folder "firma.dos" is found too.
    return QDir(programFolder).entryList({"*.DOS"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool Dossier::holdsPassword(const QString& connection)
{
    static const QRegularExpression password(R"((^|[\s?&'])(ssl)?password\s*=|://[^/@]*:[^/@]*@)");
    return connection.contains(password);
}

QString Dossier::name() const
{
    return QFileInfo(m_folder).fileName();
}

QString Dossier::dataFolder() const
{
    return resolvePath("DATA", m_folder);
}

QString Dossier::sqliteFile() const
{
    return dataFolder() + "/halvon.sqlite";
}

QString Dossier::postgresFile() const
{
    return dataFolder() + "/halvon.postgres";
}

QString Dossier::installationFolder() const
{
    return QFileInfo(m_folder).absolutePath();
}

QString Dossier::serversFile() const
{
    return installationFolder() + "/servers.ini";
}

QString Dossier::certificateFile() const
{
    return installationFolder() + "/servers.crt";
}

bool Dossier::hasDatabase() const
{
    // One whose server the installation names has it there, whatever its folder holds now.
    return QFile::exists(postgresFile()) || QFile::exists(sqliteFile()) || serverOfInstallation();
}

std::optional<ServerNamed> Dossier::serverInFile() const
{
    if (!QFile::exists(postgresFile()))
        return std::nullopt;
    // The connection, and a line "roles=PREFIX" once every user has a role of his own: a few lines, whatever size the
    // file has been given.
    constexpr qint64 longest = 4096;
    QFile file(postgresFile());
    // A file that is there but cannot be read is an error and not an absent one; otherwise
    // location() could go on to the SQLite file of a dossier that has a server.
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(db::Error::CannotOpen, QDir::toNativeSeparators(postgresFile()) + ": " + file.errorString());
    const QStringList lines = QString::fromUtf8(file.read(longest)).split('\n', Qt::SkipEmptyParts);
    // An empty file still gives a value, with an empty connection, so location() does not take the
    // dossier for one on SQLite.
    ServerNamed named{.connection = lines.value(0).trimmed(), .roles = {}};
    for (const QString& line : lines.mid(1))
        if (line.trimmed().startsWith(rolesKey))
            named.roles = line.trimmed().mid(int(std::strlen(rolesKey)));
    return named;
}

std::optional<ServerNamed> Dossier::serverOfInstallation() const
{
    const QString key = name().toLower();
    std::optional<ServerNamed> named;
    for (const auto& [setting, value] : readSettingsFile(serversFile())) {
        // A roles line counts only after the line with the connection. When the dossier is named
        // twice the last connection holds, and the roles found before it stay until another roles
        // line replaces them.
        if (setting == key)
            named = ServerNamed{.connection = value, .roles = named ? named->roles : QString()};
        else if (setting == key + rolesSuffix && named)
            named->roles = value;
    }
    return named;
}

db::Location Dossier::location() const
{
    // Both records are read before anything is decided: equal ones lead to the server, a
    // difference or a record on one side only throws, and none at all leads to SQLite.
    const std::optional<ServerNamed> inFile = serverInFile();
    const std::optional<ServerNamed> trusted = serverOfInstallation();
    if (trusted) {
        // Whoever may write the dossier's folder could lead the programs to a server of his own, which would be told
        // every password typed; or leave out the roles, so that they work as the owner.
        if (!inFile || *inFile != *trusted)
            throw db::Error(db::Error::CannotOpen,
                            QDir::toNativeSeparators(postgresFile()) +
                                " noemt niet de server die de installatie voor dit dossier noemt (" +
                                QDir::toNativeSeparators(serversFile()) +
                                "): het dossier wordt niet geopend en er gaat geen wachtwoord naar die server. De "
                                "beheerder noemt de server opnieuw met orbelin-admin roles --postgres.");
        QString connection = trusted->connection;
        // The TLS settings come last because libpq lets the last of a repeated keyword win, so an
        // sslmode in the connection itself cannot loosen them.
        if (QFile::exists(certificateFile()))
            connection += " sslmode=verify-full sslrootcert=" + connectionValue(certificateFile());
        return db::Location::postgres(connection, trusted->roles);
    }
    if (inFile)
        throw db::Error(db::Error::CannotOpen,
                        QDir::toNativeSeparators(postgresFile()) + " noemt een server die de installatie niet kent (" +
                            QDir::toNativeSeparators(serversFile()) +
                            "): het dossier wordt niet geopend en er gaat geen wachtwoord naar die server. De "
                            "beheerder noemt de server met orbelin-admin roles --postgres.");

    // The edit locks lie beside the file, so every user must arrive at the same path for it.
    const QString realFile = QFileInfo(sqliteFile()).canonicalFilePath();
    // The canonical path is empty while the file does not exist, as when a new database is about
    // to be created; then the plain path serves.
    return db::Location::sqlite(realFile.isEmpty() ? sqliteFile() : realFile);
}

void Dossier::usePostgres(const QString& connection, const QString& roles) const
{
    // Both checks come before the first write, so a refused connection leaves the two files as
    // they were.
    if (holdsPassword(connection))
        throw FileError::writing(postgresFile(), "het wachtwoord hoort in het bestand .pgpass van elke gebruiker");
    // A line break would start a line of its own in either file and be read back as another
    // setting.
    if (connection.contains('\n') || roles.contains('\n') || roles.contains('='))
        throw FileError::writing(postgresFile(), "de verbinding en de rollen staan elk op één regel");
    QDir().mkpath(dataFolder());
    // If the installation's list cannot be written after this, the two records differ and
    // location() refuses the dossier until a later call completes both.
    writeFile(postgresFile(), connection.toUtf8() + '\n' + (roles.isEmpty() ? "" : rolesKey + roles.toUtf8() + '\n'));

    // The installation's own list keeps its other lines as they are.
    const QString key = name().toLower();
    QByteArray servers;
    if (QFile::exists(serversFile())) {
        for (const QByteArray& line : readFile(serversFile()).split('\n')) {
            const QString setting = QString::fromUtf8(line.left(line.indexOf('='))).trimmed().toLower();
            // Lines without an equals sign, such as the heading, stay. For FIRMA.DOS the lines
            // "firma.dos=..." and "Firma.Dos.roles=..." go, whatever their case, since the new
            // ones are added below; blank lines go too.
            if (!line.trimmed().isEmpty() && (!line.contains('=') || (setting != key && setting != key + rolesSuffix)))
                servers += line + '\n';
        }
    } else {
        servers = "* The server of each dossier on PostgreSQL, and the roles of its users. Only the administrator "
                  "writes this file.\n";
    }
    // The connection must stand before the roles, as serverOfInstallation() skips roles that come
    // first.
    servers += name().toUtf8() + '=' + connection.toUtf8() + '\n';
    if (!roles.isEmpty())
        servers += name().toUtf8() + rolesSuffix + '=' + roles.toUtf8() + '\n';
    writeFile(serversFile(), servers);
}

std::unique_ptr<db::Database> Dossier::open(const db::OpenOptions& options) const
{
    // SQLite can create its file but not the folder for it.
    if (options.create)
        QDir().mkpath(dataFolder());
    return std::make_unique<db::Database>(location(), schema::catalogue(), options);
}

SecretBox Dossier::secrets() const
{
    return SecretBox(m_folder + "/secret.key");
}

} // namespace orbelin
