#include "printing/archive_copy.h"

#include "core/appl.h"
#include "core/archive_log.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/files/paths.h"
#include "platform/report/export.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace orbelin::printing {

namespace {

constexpr char cannotCreate[] = "Fout tijdens de creatie van de archief directory";

/// The folder, made when missing; false after the stop box.
bool ensureFolder(Context& ctx, const QString& folder, bool log)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (log)
        digitaal_archief_logging(ctx, "Aanmaken directory digitaal archief");
    if (QDir().mkpath(folder))
        return true;
    if (log)
        digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de directory");
    ctx.prompt.message({.text = cannotCreate, .kind = MessageKind::Stop, .caption = "KIV"});
    return false;
}

bool archivesCode(Context& ctx, const QString& code)
{
    using namespace nrpx;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    return row && bool((*row)[nr_tresk_output]);
}

/// The PDF of the job under a temporary name in the copy's folder, so that it is renamed there in one step; an
/// empty name when it could not be written.
QString writeScratch(const report::Job& job, const QString& target)
{
    const QFileInfo info(target);
    // Beside the folder, which the archive watches, so that it never sees a PDF that is still being written.
    QTemporaryFile scratch(QFileInfo(info.absolutePath()).absolutePath() + "/." + info.fileName() + ".XXXXXX.part");
    if (!scratch.open())
        return {};
    scratch.close();
    if (!report::exportFile(job, report::Format::Pdf, scratch.fileName()).ok())
        return {};
    scratch.setAutoRemove(false);
    return scratch.fileName();
}

bool moveInto(const QString& scratch, const QString& target)
{
    return std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

void digitaal_archief_logging(Context& ctx, const QString& message)
{
    if (!ctx.sysvar.digitaal_archief_logging)
        return;
    digitaal_archief_log(ctx, message);
    ctx.prompt.notice(message);
}

QString archiveCopyPath(const QString& folder, const QString& file)
{
    QString name = normalPath(file).section('/', -1);
    if (const qsizetype dot = name.lastIndexOf('.'); dot > 0)
        name.truncate(dot);
    return normalPath(folder) + '/' + (name + ".pdf").toLower();
}

bool tresk_controle_bestand(Context& ctx, const QString& fileName)
{
    if (ctx.sysvar.tresk_uitgeschakeld)
        return true;
    const QString name = normalPath(fileName).section('/', -1).trimmed();
    if (name.isEmpty()) {
        digitaal_archief_logging(ctx, "leeg afdrukbestand....");
        return false;
    }
    const QString connection = ctx.appl.sql_connectionstring.trimmed();
    if (connection.isEmpty()) {
        digitaal_archief_logging(ctx, "Geen digitaal archief connectie string in de kiv.ini file");
        return false;
    }
    if (!ensureFolder(ctx, resolvePath(ctx.sysvar.digitaal_archief_input_directory), false))
        return false;
    digitaal_archief_logging(ctx, "Connectie maken met SqlServer");
    std::unique_ptr<db::OutsideDatabase> archive;
    try {
        archive = std::make_unique<db::OutsideDatabase>(connection);
    } catch (const db::Error& error) {
        digitaal_archief_logging(ctx, "Onmogelijk om een connectie met de sqlserver te maken : " +
                                          QString::fromUtf8(error.what()));
        return false;
    }
    bool cleaned = true;
    digitaal_archief_logging(ctx, "opzoeken bestand");
    std::vector<std::vector<Value>> found;
    try {
        found =
            archive->rows(R"(SELECT id FROM "file" WHERE upper(trim(name)) = upper(?))", {name}, {ValueType::Number});
    } catch (const db::Error&) {
        digitaal_archief_logging(ctx, "Fout tijdens het opzoeken van het bestand");
        cleaned = false;
    }
    if (!found.empty()) {
        digitaal_archief_logging(ctx, "Verwerking");
        std::vector<Value> ids;
        QStringList marks;
        for (const std::vector<Value>& row : found) {
            ids.push_back(row.front());
            marks << "?";
        }
        const std::string in = " IN (" + marks.join(", ").toStdString() + ")";
        // The document and its index rows go together, or neither does.
        QString failure = "Fout tijdens het wissen van fileinformatie";
        try {
            archive->transaction([&] {
                digitaal_archief_logging(ctx, "Wissen bestand");
                archive->execute(R"(DELETE FROM "file" WHERE id)" + in, ids);
                failure = "Fout tijdens het wissen van de indexen";
                digitaal_archief_logging(ctx, "wissen indexbestand");
                archive->execute("DELETE FROM fileindex WHERE fileid" + in, ids);
            });
        } catch (const db::Error&) {
            digitaal_archief_logging(ctx, failure);
            cleaned = false;
        }
    }
    digitaal_archief_logging(ctx, "Verbreken sql connectie");
    return cleaned;
}

ArchiveCopyResult log_digitaal_archief(Context& ctx, PrintSettings& settings, const report::Job& job,
                                       const ArchiveCopyRequest& request)
{
    ArchiveCopyResult result;
    digitaal_archief_logging(ctx, "start procedure digitaal archief *** print form");
    digitaal_archief_logging(ctx, "controle digitaal_archief directory");
    const QString input = ctx.sysvar.digitaal_archief_input_directory.trimmed();
    // The folder is checked and made first, also for a code whose documents are not archived.
    const QString folder = input.isEmpty() ? QString() : resolvePath(input);
    const auto readsCode = [&] {
        digitaal_archief_logging(ctx, "Ophalen bestandscode");
        return archivesCode(ctx, settings.bestandscode);
    };
    if (input.isEmpty()) {
        if (archivesCode(ctx, settings.bestandscode)) {
            digitaal_archief_logging(ctx, "Document kan niet gearchiveerd worden.  De directory bestaat niet");
            ctx.prompt.tell("Document kan niet gearchiveerd worden.  De directory bestaat niet !");
        }
    } else if (ensureFolder(ctx, folder, true) && readsCode()) {
        settings.sel_outputtype = "PDF";
        settings.sel_outputdestination = "B";
        if (!settings.sel_outputfile.trimmed().isEmpty()) {
            const QString target = archiveCopyPath(folder, settings.sel_outputfile.trimmed());
            digitaal_archief_logging(ctx, "Aanmaken pdf");
            const QString scratch = writeScratch(job, target);
            if (scratch.isEmpty()) {
                digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de pdf");
            } else {
                digitaal_archief_logging(ctx, "controle bestand");
                if (request.cleanFirst)
                    tresk_controle_bestand(ctx, target);
                if (moveInto(scratch, target)) {
                    result.archived = target;
                } else {
                    QFile::remove(scratch);
                    digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de pdf");
                }
            }
        }
    }
    digitaal_archief_logging(ctx, "Einde logging");

    // The automatic copy, whatever the archive did.
    const QString autosave = request.pdf_autosave_directory.trimmed();
    if (!autosave.isEmpty()) {
        settings.sel_outputtype = "PDF";
        settings.sel_outputdestination = "B";
        if (!settings.sel_outputfile.trimmed().isEmpty()) {
            const QString target = archiveCopyPath(resolvePath(autosave), settings.sel_outputfile.trimmed());
            if (!QFileInfo::exists(target) && request.insert_logging_doc)
                request.insert_logging_doc(target);
            const QString scratch = writeScratch(job, target);
            if (!scratch.isEmpty() && moveInto(scratch, target))
                result.autosaved = target;
            else if (!scratch.isEmpty())
                QFile::remove(scratch);
        }
    }
    return result;
}

} // namespace orbelin::printing
