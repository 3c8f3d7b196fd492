#include "claims/message_files.h"

#include "claims/exchange.h"
#include "claims/outgoing.h"
#include "core/appl.h"
#include "core/approved_files.h"
#include "core/context.h"
#include "core/diagnostics.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_in_use.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/system/process.h"
#include "platform/values/clock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <optional>

#include <csignal>
#include <unistd.h>

namespace orbelin::claims {

namespace {

/// A dossier's photos are numbered in two digits.
constexpr int mostPhotos = 99;
/// How often the wait for the transfer program looks whether it ended or the user asked to stop.
constexpr int transferPollMilliseconds = 100;

QString withSlashes(QString path)
{
    return path.trimmed().replace('\\', '/');
}

/// What the import file was before a transfer, so that an answer left by an earlier one does not count.
struct FileState {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray digest;

    static FileState of(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.isFile())
            return {};
        FileState state{.exists = true, .size = info.size(), .modified = info.lastModified()};
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(&file);
            state.digest = hash.result();
        }
        return state;
    }

    bool operator==(const FileState&) const = default;
};

/// Asks the program and all it started to end, and makes them end when they do not.
void stopGroup(QProcess& program)
{
    const pid_t group = static_cast<pid_t>(program.processId());
    if (group > 0)
        ::kill(-group, SIGTERM);
    if (!program.waitForFinished(2000)) {
        if (group > 0)
            ::kill(-group, SIGKILL);
        program.kill();
        program.waitForFinished();
    }
    // What the program started may outlive it by a moment; none of it may go on sending.
    if (group > 0)
        ::kill(-group, SIGKILL);
}

QString stamp(const QDateTime& moment)
{
    return moment.toString("yyyy-MM-dd' om 'HH'h'mm'm'ss");
}

} // namespace

QString exportFile(const Context& ctx)
{
    return withSlashes(ctx.sysvar.infbestand);
}

QString importFile(const Context& ctx)
{
    return withSlashes(ctx.sysvar.informex_importbestand);
}

void writeOwnerOnly(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError::writing(path, file.errorString());
    // The new file takes these permissions before anything is in it, and keeps them when it replaces the old one.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        throw FileError::writing(path, file.errorString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray maskedExportFile(QByteArray content)
{
    // The password stands at positions 16 to 20 of the header, which only a batch's first line has.
    if (content.startsWith("@H@") && content.size() >= 20)
        content.replace(15, 5, "*****");
    return content;
}

QString dossierPhotoFolder(const Context& ctx, const QString& dossier)
{
    const QString base = ctx.appl.creation ? ctx.appl.exedir : ctx.appl.progdir;
    return base + "/fotos/A" + dossier.trimmed() + "/Dossier";
}

std::optional<PlainFolder> openDossierPhotos(const Context& ctx, const QString& dossier)
{
    const QString base = ctx.appl.creation ? ctx.appl.exedir : ctx.appl.progdir;
    return PlainFolder::open(base, {"fotos", "A" + dossier.trimmed(), "Dossier"});
}

bool foto_kan_aangerekend_worden(const QString&)
{
    return true;
}

QString KivInformex::writeinformex()
{
    const QString file = exportFile(ctx);
    const QString folder = QFileInfo(file).path();
    if (QString name = QFileInfo(file).fileName(); name.isEmpty() || !validFileName(name))
        return "Exportbestand : ongeldige bestandsnaam";
    if (QFileInfo::exists(file) &&
        !ctx.prompt.ask("Exportbestand bestaat reeds, wenst u het te overschrijven ?", Answer::No))
        return "Fout bij het aanmaken van het exportbestand";
    const QByteArray content = exportFileContent(informex);
    try {
        writeOwnerOnly(file, content);
    } catch (const FileError&) {
        return "Fout bij het aanmaken van het exportbestand";
    }
    try {
        const QString archive =
            CreateDir(CreateDir(CreateDir(ctx.appl.progdir + "/Informex") + "/Send") + "/" + stamp(ctx.clock.now()));
        writeFile(archive + "/" + QFileInfo(file).fileName(), maskedExportFile(content));
    } catch (const FileError& error) {
        ctx.prompt.tell(error.message());
    }
    informex.clear();

    if (compphot.isEmpty())
        return {};
    try {
        writeOwnerOnly(folder + "/compphot.ini", cp1252::encode(compphot));
        writeOwnerOnly(folder + "/sendimag", cp1252::encode(sendimag));
    } catch (const FileError& error) {
        ctx.prompt.tell(error.message());
        return {};
    }
    const QString tool = folder + "/compph32.exe";
    if (!QFileInfo(tool).isFile()) {
        ctx.prompt.tell("CompPhot locatie niet gedefineerd");
        return {};
    }
    // The exchange folder is every sender's: what runs from it for the next one is what an administrator approved.
    const ApprovedProgram approved(ctx, tool);
    if (!approved.refusal().isEmpty()) {
        ctx.prompt.tell(approved.refusal());
        return {};
    }
    const ProcessResult ran =
        runProcess({.program = approved.path(), .workingFolder = folder}, {.timeout = std::chrono::hours(1)});
    if (!ran.ok())
        ctx.prompt.tell(ran.error);
    return {};
}

QString KivInformex::makeinformexpict(const MappedRecord& record)
{
    datarecord = record;
    dossiernr = recordValue(record, "ds_code").text();
    const QString photoType = recordValue(record, "ds_ifototype").text();
    if (photoType.trimmed().isEmpty())
        return "Type foto's niet gedefineerd";
    const qint64 informexNr = recordValue(record, "ds_uinformopdrnr").number().toInt();
    const QString number = QString::number(informexNr).rightJustified(7, '0');
    // The dossier's own photos only: a link among them, or in place of a folder on the way, would send files from
    // elsewhere to the platform.
    const std::optional<PlainFolder> source = openDossierPhotos(ctx, dossiernr);
    if (!source || informexNr == 0)
        return "Geen foto's of informexnr";
    QStringList photos;
    for (const QFileInfo& photo : plainFilesIn(QDir(source->path()), {"*.jpg"}, {}, QDir::Name | QDir::IgnoreCase))
        photos << photo.fileName();
    photos.removeIf(
        [](const QString& name) { return !foto_kan_aangerekend_worden(QFileInfo(name).completeBaseName()); });
    if (photos.isEmpty())
        return "Geen foto's bij dossier";
    if (photos.size() > mostPhotos)
        return QString("Meer dan %1 foto's bij dossier : %2").arg(mostPhotos).arg(photos.size());

    const QString folder = exchangeFolder();
    // The first dossier with photos of a batch starts the photo folder afresh.
    if (compphot.isEmpty() && QFileInfo(folder + "/fotos").isDir())
        XDel(folder + "/fotos");
    // The exchange folder is every sender's too: the batch's photos go only into folders that truly lie in it.
    const std::optional<PlainFolder> target = PlainFolder::make(folder, {"fotos", number});
    if (!target)
        return "De map " + folder + "/fotos/" + number + " is geen gewone map; de foto's worden niet klaargezet";
    int count = 0;
    for (const QString& photo : photos) {
        const QString name = QString::number(count + 1).rightJustified(2, '0') + ".jpg";
        QFile::remove(target->filePath(name));
        if (copyPlainFile(source->filePath(photo), target->filePath(name)))
            ++count;
        else
            ctx.prompt.tell("Probleem bij kopieren van " + source->shown() + "/" + photo + " naar " + target->shown() +
                            "/" + name);
    }

    const KivSysvar& settings = ctx.sysvar;
    const QString id = settings.infbemiddelaar.trimmed().leftJustified(9, ' ', true) +
                       settings.infpaswoord.trimmed().leftJustified(5, ' ', true);
    if (compphot.isEmpty()) {
        compphot = "[OPTIONS]\r\nID=" + id + ctx.appl.taal.leftJustified(1, ' ', true) + "\r\nSOURCE=" + folder +
                   ".\\fotos\r\nMODE=TXD";
    }
    if (sendimag.isEmpty())
        sendimag = "@" + id + "\r\n";
    sendimag += number + "      " + photoType + " " + QString::number(count).rightJustified(2, '0') + "\r\n";
    return {};
}

bool KivInformex::send()
{
    const QString folder = exchangeFolder();
    const QString transfer = folder + "/WinfTRF.exe";
    const QString exported = exportFile(ctx);
    if (!communication_startup()) {
        ctx.prompt.message({.text = "Informex is in gebruik", .kind = MessageKind::Stop});
        return false;
    }
    bool received = false;
    try {
        std::optional<ApprovedProgram> approved;
        if (!QFileInfo(transfer).isFile() || !QFileInfo(folder + "/JCL").isFile() || !QFileInfo(exported).isFile()) {
            ctx.prompt.message({.text = "WinFTRF locatie niet gedefineerd", .kind = MessageKind::Stop});
        } else if (approved.emplace(ctx, transfer); !approved->refusal().isEmpty()) {
            ctx.prompt.message({.text = approved->refusal(), .kind = MessageKind::Stop});
        } else {
            writeOwnerOnly(folder + "/Data.snd", readFile(folder + "/JCL") + readFile(exported));
            // A program file that one may write to but cannot open alone is running already.
            if (QFileInfo(transfer).isWritable() && isInUse(transfer)) {
                ctx.prompt.message({.text = "Programa in gebruik : " + transfer, .kind = MessageKind::Stop});
            } else {
                const FileState before = FileState::of(importFile(ctx));
                const bool ranToItsEnd = runTransfer(approved->path(), transfer, folder);
                received = FileState::of(importFile(ctx)) != before && QFileInfo(importFile(ctx)).isFile();
                // A batch that may not have gone out stays for the next try.
                if (ranToItsEnd)
                    QFile::remove(exported);
            }
        }
    } catch (const std::exception& failure) {
        ctx.prompt.tell(tryErrorMessage(failure));
    }
    communication_shutdown();
    return received;
}

bool KivInformex::runTransfer(const QString& program, const QString& shown, const QString& folder)
{
    QProcess transfer;
    transfer.setWorkingDirectory(folder);
    transfer.setProgram(program);
    // A group of its own, so that stopping it also stops what a site's wrapper started.
    transfer.setChildProcessModifier([] { ::setpgid(0, 0); });
    transfer.start();
    if (!transfer.waitForStarted()) {
        ctx.prompt.tell(QString("Het programma %1 kan niet gestart worden.").arg(shown));
        return false;
    }
    const QString waiting = "Waiting for Informex ...";
    std::optional<Progress> wait;
    wait.emplace(ctx.prompt, waiting);
    while (!transfer.waitForFinished(transferPollMilliseconds)) {
        if (transfer.state() == QProcess::NotRunning)
            break;
        if (wait->step(waiting))
            continue;
        wait.reset();
        if (ctx.prompt.ask("Afsluiten ?", Answer::No)) {
            stopGroup(transfer);
            return false;
        }
        wait.emplace(ctx.prompt, waiting);
    }
    return transfer.exitStatus() == QProcess::NormalExit && transfer.error() != QProcess::FailedToStart;
}

} // namespace orbelin::claims
