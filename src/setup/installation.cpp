/*
 * Sets up a program folder and the dossiers in it. create() lays down the folders, the version
 * file and the settings file, then makes the model dossier through the same createDossier() that
 * serves later requests. That method has build() fill a draft in a temporary folder, moves the
 * data to a PostgreSQL server if asked, and gives the draft its final place by a rename near the
 * end. A step that fails throws, so the steps after it do not run.
 */
#include "setup/installation.h"

#include "platform/db/maintenance.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "setup/model_dossier.h"
#include "setup/server_database.h"
#include "setup/setup_error.h"
#include "setup/setup_session.h"

#include <QTemporaryDir>

namespace orbelin {

namespace {

constexpr char settingsFile[] = "kiv.ini";
constexpr char versionFile[] = "Meta/Meta.ID";
constexpr char modelDossier[] = "BASE.DOS";

void makeFolders(const QString& base, const QStringList& folders)
{
    // mkpath() also succeeds for a folder that exists, so a second run does no harm.
    for (const QString& folder : folders) {
        const QString path = resolvePath(folder, base);
        if (!QDir().mkpath(path))
            throw SetupError("Cannot make the folder " + path + ".");
    }
}

void writeIfAbsent(const QString& path, const QByteArray& content)
{
    if (!QFile::exists(path))
        writeFile(path, content);
}

} // namespace

Installation::Installation(const QString& programFolder, Clock clock)
    : m_folder(QDir(programFolder).absolutePath()), m_clock(std::move(clock))
{
}

void Installation::create() const
{
    // The order matters: createDossier() calls requireCreated(), which wants both files, and
    // build() copies the version file into the dossier.
    makeFolders(m_folder, {"Meta", "Download", "CommonFiles"});
    writeIfAbsent(resolvePath(versionFile, m_folder), m_clock.now().toString(Qt::ISODate).toLatin1() + "\r\n");
    writeIfAbsent(resolvePath(settingsFile, m_folder), "* The settings of this installation, one on each line\r\n");
    if (!findFile(m_folder, modelDossier))
        createDossier({.name = modelDossier});
}

void Installation::requireCreated() const
{
    if (!findFile(m_folder, settingsFile) || !findFile(m_folder, versionFile))
        throw SetupError("There is no installation in " + m_folder + ".");
}

QString Installation::dossierFolder(const QString& name) const
{
    // The name is matched in capitals and the suffix is dropped and put back: "firma" and
    // "firma.dos" both give "FIRMA.DOS". Dots and slashes do not fit the pattern, so the path
    // stays directly under the program folder.
    static const QRegularExpression fitName(R"(\A([A-Z0-9][A-Z0-9_-]{0,39})(\.DOS)?\z)");
    const QRegularExpressionMatch match = fitName.match(name.toUpper());
    if (!match.hasMatch())
        throw SetupError("A dossier's name has at most 40 letters, digits, \"-\" and \"_\": \"" + name + "\".");
    return resolvePath(match.captured(1) + ".DOS", m_folder);
}

Dossier Installation::dossier(const QString& name) const
{
    Dossier found(dossierFolder(name));
    if (!found.hasDatabase())
        throw SetupError("There is no dossier " + found.name() + " in " + m_folder + ".");
    return found;
}

Dossier Installation::createDossier(const NewDossier& request) const
{
    requireCreated();
    Dossier dossier(dossierFolder(request.name));
    if (QFileInfo::exists(dossier.folder()))
        throw SetupError("The dossier " + dossier.name() + " exists already.");

    // Lies inside the program folder so that the rename below stays on one file system. Its
    // destructor removes whatever is left in it, also after an exception.
    const QTemporaryDir workshop(m_folder + "/.new-XXXXXX");
    if (!workshop.isValid())
        throw SetupError("Cannot write in " + m_folder + ": " + workshop.errorString());
    const Dossier draft(workshop.filePath(dossier.name()));
    build(draft, request);

    // The server gets the finished dossier in one transaction, so a failure leaves nothing behind there either.
    if (!request.postgres.isEmpty())
        QFile::remove(moveToPostgres(draft, request.postgres, {},
                                     request.user ? QMap<QString, QString>{{request.user->name, request.user->password}}
                                                  : QMap<QString, QString>{}));

    // Read before the rename, because afterwards the draft's folder is no longer there.
    const std::optional<ServerNamed> server = draft.serverInFile();
    if (!QDir().rename(draft.folder(), dossier.folder()))
        throw SetupError("Cannot make the folder " + dossier.folder() + ".");
    // The installation names the server of its dossier, in place of the workshop that named it until now.
    if (server)
        dossier.usePostgres(server->connection, server->roles);
    return dossier;
}

void Installation::build(const Dossier& dossier, const NewDossier& request) const
{
    makeFolders(dossier.folder(), {"DATA", "PROG", "USER", "REPORTS", "docs"});
    writeFile(dossier.dataFolder() + "/Meta.ID", readFile(resolvePath(versionFile, m_folder)));

    SetupSession session(dossier, dossier.open({.create = true}), m_clock);
    Context& ctx = session.context();
    db::Maintenance(ctx.db).update();
    if (request.user)
        addFirstUser(ctx.db, *request.user);
    ctx.ms.ms_fnaam = request.firmName;
    fillModelDossier(ctx);

    // What the callback changed in the settings is saved here, after it has run.
    if (request.fill) {
        request.fill(ctx);
        ctx.sysvar.save(ctx);
        ctx.ms.save(dossier.folder());
        db::Maintenance(ctx.db).analyse();
    }
}

} // namespace orbelin
