#include "core/dossier.h"

#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/secret_box.h"
#include "schema/catalogue.h"

namespace orbelin {

namespace {

constexpr char rolesKey[] = "roles=";

} // namespace

Dossier::Dossier(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

QStringList Dossier::namesIn(const QString& programFolder)
{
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

bool Dossier::hasDatabase() const
{
    return QFile::exists(postgresFile()) || QFile::exists(sqliteFile());
}

db::Location Dossier::location() const
{
    if (QFile::exists(postgresFile())) {
        // The connection, and a line "roles=PREFIX" once every user has a role of his own.
        const QStringList lines = QString::fromUtf8(readFile(postgresFile())).split('\n', Qt::SkipEmptyParts);
        QString roles;
        for (const QString& line : lines.mid(1))
            if (line.trimmed().startsWith(rolesKey))
                roles = line.trimmed().mid(int(std::strlen(rolesKey)));
        return db::Location::postgres(lines.value(0).trimmed(), roles);
    }

    // The edit locks lie beside the file, so every user must arrive at the same path for it.
    const QString realFile = QFileInfo(sqliteFile()).canonicalFilePath();
    return db::Location::sqlite(realFile.isEmpty() ? sqliteFile() : realFile);
}

void Dossier::usePostgres(const QString& connection, const QString& roles) const
{
    if (holdsPassword(connection))
        throw FileError::writing(postgresFile(), "het wachtwoord hoort in het bestand .pgpass van elke gebruiker");
    QDir().mkpath(dataFolder());
    writeFile(postgresFile(), connection.toUtf8() + '\n' + (roles.isEmpty() ? "" : rolesKey + roles.toUtf8() + '\n'));
}

std::unique_ptr<db::Database> Dossier::open(const db::OpenOptions& options) const
{
    if (options.create)
        QDir().mkpath(dataFolder());
    return std::make_unique<db::Database>(location(), schema::catalogue(), options);
}

SecretBox Dossier::secrets() const
{
    return SecretBox(m_folder + "/secret.key");
}

} // namespace orbelin
