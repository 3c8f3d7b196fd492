#include "claims/garage_exchange.h"
#include "claims/mapping.h"
#include "core/appl.h"
#include "core/context.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "platform/values/text_cleaning.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/informex.h"
#include "schema/klpx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace orbelin::claims {

namespace {

using namespace f_pjpx;

constexpr int pieceLength = 80;

/// The rows of other tables that an export expression reads by table name: `klpx.kl_nam`, `f_plpx.pl_nrpl`.
class TableRows : public expr::Scope {
public:
    void add(const QString& table, const db::Row* row) { m_rows[table] = row; }

    std::optional<Value> member(const QString& owner, const QString& name) const override
    {
        if (const auto found = m_rows.find(owner.toLower()); found != m_rows.end()) {
            if (const db::AnyField* field = found->second->table().findField(name))
                return found->second->value(*field);
        }
        return expr::Scope::member(owner, name);
    }

private:
    std::map<QString, const db::Row*> m_rows;
};

QString stamp(const QDateTime& now)
{
    return now.toString("yyyy-MM-dd' om 'HH'h'mm'm'ss");
}

/// A part of a folder path that came from outside: no separator, and not a step up or in place.
bool safePathPart(const QString& part)
{
    return !part.isEmpty() && part != "." && part != ".." && !part.contains('/') && !part.contains('\\');
}

/// Empties a tool folder and keeps it. An answer left in it would pass for the next run's, so a folder that cannot be
/// emptied stops the run.
void emptyFolder(const QString& folder)
{
    CreateDir(folder);
    if (!XDel(folder, true))
        throw FileError("De map " + folder + " kan niet leeggemaakt worden");
}

} // namespace

bool KivInformexPontel::controleinformex()
{
    const InformexMapping& mapping = importMapping();
    const MappedRecord mapped = datarecord.value_or(MappedRecord({&exportProject}));
    // A field that the message takes from the customer or the vehicle is checked there too; a row that is missing is
    // reported by the export itself.
    const std::optional<db::Row> own = ctx.db.find(tag::code, {exportProject[pj_cod]});
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::klcode, {exportProject[pj_klt]});
    const std::optional<db::Row> vehicle = ctx.db.find(f_plpx::tag::code, {exportProject[pj_wagen]});
    TableRows tables;
    if (own)
        tables.add("f_pjpx", &*own);
    if (customer)
        tables.add("klpx", &*customer);
    if (vehicle)
        tables.add("f_plpx", &*vehicle);
    const MappedRecord::Scope scope(mapped, &tables);
    // The engine names the dossier after the slash; a project has no such name.
    return checkMappedFields(mapping, scope, "Dossier : " + exportProject[pj_cod] + "/" + "\r\n\r\n");
}

std::optional<QString> KivInformexPontel::makeinformexdos(const db::Row& project, bool)
{
    exportProject = project;
    datarecord = MappedRecord({&exportProject});
    dossiernr = project[pj_cod];
    if (!controleinformex())
        return QString("Niet doorgestuurd");
    if (intermed_nr.trimmed().isEmpty()) {
        if (QString refused = loginFor(project[pj_hersteller]); !refused.isEmpty())
            return refused;
    } else {
        advanceCounter();
    }

    const QString number = project[pj_inform_nr].trimmed();
    QString text = "@A@504@K@";
    text += number.isEmpty() ? "D" + project[pj_cod] + "N" : number.rightJustified(7, '0').right(7) + "N";
    text += "@";

    const std::optional<db::Row> own = ctx.db.find(tag::code, {project[pj_cod]});
    if (!own) {
        ctx.prompt.tell("Ongeldige dossier");
        return std::nullopt;
    }
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::klcode, {project[pj_klt]});
    if (!customer) {
        ctx.prompt.tell("Ongeldige klant");
        return std::nullopt;
    }
    const std::optional<db::Row> vehicle = ctx.db.find(f_plpx::tag::code, {project[pj_wagen]});
    if (!vehicle) {
        ctx.prompt.tell("Ongeldige wagen");
        return std::nullopt;
    }
    TableRows tables;
    tables.add("f_pjpx", &*own);
    tables.add("klpx", &*customer);
    tables.add("f_plpx", &*vehicle);
    text += exportFields(ctx, importMapping(), *datarecord,
                         {.cleanText = [](const QString& value) { return clearText(value); }, .tables = &tables});

    if (const QString infoPad = project[pj_infopad_gegevens]; !infoPad.isEmpty()) {
        // The info pad's own key pair stays out: the message has its key already.
        qsizetype at = -1;
        for (int i = 0; i < 3 && (at = infoPad.indexOf('@', at + 1)) >= 0; ++i) {
        }
        text += (at < 0 ? infoPad : infoPad.mid(at + 1)).trimmed();
    }
    informex += text;
    return QString();
}

namespace {

/// The project row of a record handed in through the engine's operations.
const db::Row* projectOf(const MappedRecord& record)
{
    for (const db::Row* row : record.rows()) {
        if (&row->table() == &f_pjpx::table)
            return row;
    }
    return nullptr;
}

} // namespace

QString KivInformexPontel::makeinformexdos(const MappedRecord& record, bool fromDossier)
{
    const db::Row* project = projectOf(record);
    if (!project) {
        ctx.prompt.tell("Ongeldige dossier");
        return "Niet doorgestuurd";
    }
    return makeinformexdos(*project, fromDossier).value_or("Niet doorgestuurd");
}

QString KivInformexPontel::makeinformexpict(const MappedRecord& record)
{
    const db::Row* project = projectOf(record);
    return project ? makeinformexpict(*project) : QString("Geen foto's of informexnr");
}

QString KivInformexPontel::writeinformex()
{
    const QString base = communicationFolder();
    const QString in = base + "Data/In/";
    const QString out = base + "Data/Out/";
    const QString refused = "Fout bij het aanmaken van het exportbestand";
    if (base.isEmpty())
        return refused;
    try {
        CreateDir(base);
        CreateDir(base + "Data/");
        CreateDir(out);
        CreateDir(in);
        // An answer that nobody read yet is kept before the folder is emptied.
        if (const QString unread = out + "result.txt"; QFileInfo(unread).isFile()) {
            const QString kept = CreateDir(ctx.appl.progdir + "/Informex/Receive/" + stamp(ctx.clock.now()) + "/");
            QFile::remove(kept + "result.txt");
            if (!copyPlainFile(unread, kept + "result.txt"))
                return refused;
        }
        emptyFolder(in);
        emptyFolder(out);
    } catch (const FileError&) {
        return refused;
    }

    QString content;
    for (qsizetype at = 0; at < informex.size(); at += pieceLength) {
        content += informex.mid(at, pieceLength);
        if (informex.size() - at > pieceLength)
            content += "\r\n";
    }
    const QString file = in + "data.txt";
    try {
        writeFile(file, cp1252::encode(content));
        const QString archive = CreateDir(ctx.appl.progdir + "/Informex/Send/" + stamp(ctx.clock.now()) + "/");
        QFile::remove(archive + "data.txt");
        QFile::copy(file, archive + "data.txt");
    } catch (const FileError&) {
        return refused;
    }
    informex.clear();
    m_dataTool = toolCommand("HTB-data.jar", in, out);
    return {};
}

QString KivInformexPontel::makeinformexpict(const db::Row& project)
{
    dossiernr = project[pj_cod];
    const QString number = project[pj_inform_nr].trimmed();
    const QString folderName = number.rightJustified(8, '0').right(8);
    if (!number.isEmpty() && !safePathPart(folderName))
        return "Ongeldig informexnummer : " + number;

    const QString base = communicationFolder();
    if (base.isEmpty())
        return "De map voor de Informex communicatie is niet ingesteld";
    const QString in = base + "Fotos/In/";
    const QString out = base + "Fotos/Out/";
    const QString target = in + folderName + ".004/";
    try {
        CreateDir(base);
        CreateDir(base + "Fotos/");
        emptyFolder(out);
        emptyFolder(in);
        if (!number.isEmpty())
            CreateDir(target);
    } catch (const FileError& error) {
        return error.message();
    }

    // Without a login nothing is sent.
    if (intermed_nr.trimmed().isEmpty()) {
        if (QString refused = loginFor(project[pj_hersteller]); !refused.isEmpty())
            return refused;
    }
    // Only the dossier's own photos: a link among them, or in place of a folder on the way, would send files from
    // elsewhere to the platform.
    const std::optional<PlainFolder> folder = openProjectPhotos(project[pj_cod]);
    if (!folder || number.isEmpty())
        return "Geen foto's of informexnr";
    // In the order a clerk sees them listed: by name, whatever the case of the letters.
    QFileInfoList pictures;
    for (const QFileInfo& file : plainFilesIn(QDir(folder->path()), {}, {}, QDir::Name | QDir::IgnoreCase)) {
        if (file.suffix().compare("jpg", Qt::CaseInsensitive) == 0)
            pictures << file;
    }
    if (pictures.isEmpty())
        return "Geen foto's bij dossier";
    if (pictures.size() > 99)
        return "Meer dan 99 foto's bij dossier: niets doorgestuurd";

    int copied = 0;
    for (const QFileInfo& picture : pictures) {
        const QString copy = target + QString("%1.jpg").arg(copied + 1, 2, 10, QChar('0'));
        if (copyPlainFile(picture.filePath(), copy))
            ++copied;
        else
            ctx.prompt.tell("Probleem bij kopieren van " + folder->shown() + "/" + picture.fileName() + " naar " +
                            copy);
    }
    const Command tool = toolCommand("HTB-pictures.jar", in, out);
    const ApprovedProgram jar = approvedJar(tool);
    if (!jar.refusal().isEmpty())
        return jar.refusal();
    const ProcessResult run = runProcess(onApprovedJar(tool, jar), {.timeout = std::chrono::minutes(30)});
    if (!run.ok() && run.exitCode < 0)
        ctx.prompt.tell(run.error);
    ctx.prompt.tell(QFileInfo(out + "result.txt").isFile() ? "fotos zijn doorgestuurd" : "mislukt");
    return {};
}

} // namespace orbelin::claims
