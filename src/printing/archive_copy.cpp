/*
 * Files a PDF of a print in the archive's input folder and, apart from that, makes an automatic
 * copy in a folder of the request. log_digitaal_archief() drives both: it checks the folder and
 * the code, then fileCopy() renders to a scratch file, has tresk_controle_bestand() delete
 * same-named documents from the archive's database, and moves the scratch file to its final name.
 * That order matters, because a failed rendering ends the work before anything is deleted.
 * Progress goes through digitaal_archief_logging(), with wording picked by dialog kind, and the
 * outcome is read from the paths in the result.
 */
#include "printing/archive_copy.h"

#include "core/appl.h"
#include "core/archive_log.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/files/paths.h"
#include "platform/files/watched_folder.h"
#include "platform/report/export.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::printing {

namespace {

constexpr char cannotCreate[] = "Fout tijdens de creatie van de archief directory";

/// What the archive step logs, in the words of the document dialog or of the list dialog.
struct StepTexts {
    // textsOf() fills these members with designated initializers, which C++ requires in
    // declaration order, so a member moved here has to move in both tables too.
    QStringList opening;
    const char* folderMade;
    const char* numbering;
    const char* beforePath; ///< may be empty
    const char* beforeCheck;
    const char* beforePdf;
    const char* noFolder;
    const char* noConnectionString;
    const char* checkFolderMade; ///< may be empty: the document dialog makes the folder without a word
    const char* connecting;
    QStringList lookingUp;
    const char* found;
    const char* deletingFiles;
    const char* deletingIndexes;
};

// Any kind other than List gets the document texts. The tables are static, so the returned
// reference stays valid after the call.
const StepTexts& textsOf(DialogKind kind)
{
    static const StepTexts document{
        .opening = {"start procedure digitaal archief *** print form", "controle digitaal_archief directory"},
        .folderMade = "Aanmaken directory digitaal archief",
        .numbering = "Ophalen bestandscode",
        .beforePath = "",
        .beforeCheck = "controle bestand",
        .beforePdf = "Aanmaken pdf",
        .noFolder = "Document kan niet gearchiveerd worden.  De directory bestaat niet",
        .noConnectionString = "Geen digitaal archief connectie string in de kiv.ini file",
        .checkFolderMade = "",
        .connecting = "Connectie maken met SqlServer",
        .lookingUp = {"opzoeken bestand"},
        .found = "Verwerking",
        .deletingFiles = "Wissen bestand",
        .deletingIndexes = "wissen indexbestand",
    };
    static const StepTexts list{
        .opening = {"Start logging multyprint", "Controle directory digitaal archief..."},
        .folderMade = "Aanmaken directory",
        .numbering = "Aanmaken bestandscode",
        .beforePath = "Aanmaken pdf...",
        .beforeCheck = "Controle bestand",
        .beforePdf = "printen pdf naar bestand...",
        .noFolder = "Geen archivering directory bestaat niet",
        .noConnectionString = "Geen digitaal_archief connectie string in de kiv.ini file",
        .checkFolderMade = "Aanmaken directory",
        .connecting = "Connectie maken met de sql-server...",
        .lookingUp = {"Controle of record al bestaat op de sql-server...", "Uitvoeren select file command"},
        .found = "Wissen van bestaande records... ",
        .deletingFiles = "delete index command",
        .deletingIndexes = "Wissen reeds bestaande indexen...",
    };
    return kind == DialogKind::List ? list : document;
}

void logIf(Context& ctx, const char* message)
{
    // Tests the first character, so an empty text skips the step, but a null pointer is not
    // allowed here.
    if (*message)
        digitaal_archief_logging(ctx, message);
}

/// The folder, made when missing, with `made` logged first; false after the stop box.
bool ensureFolder(Context& ctx, const QString& folder, const char* made)
{
    // A plain file with this name is no directory either; mkpath() then fails and the stop box
    // appears.
    if (QFileInfo(folder).isDir())
        return true;
    logIf(ctx, made);
    if (QDir().mkpath(folder))
        return true;
    // An empty `made` silences the failure line as well as the announcement, so in that case the
    // stop box is the only sign of the failure.
    if (*made)
        digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de directory");
    ctx.prompt.message({.text = cannotCreate, .kind = MessageKind::Stop, .caption = "KIV"});
    return false;
}

/// The PDF of the job written apart, to be moved into `target` in one step; empty when it could not be written.
QString writePdf(const report::Job& job, const QString& target)
{
    return writeBeside(target,
                       [&](const QString& path) { return report::exportFile(job, report::Format::Pdf, path).ok(); });
}

// The flag is read from the row that has this code and is marked master. Without such a row the
// answer is false and the print is not filed.
bool archivesCode(Context& ctx, const QString& code)
{
    using namespace nrpx;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    return row && bool((*row)[nr_tresk_output]);
}

/// Writes the PDF of a filed code: rendered beside the input folder, the archive cleaned of the earlier copy, then
/// moved in whole.
void fileCopy(Context& ctx, PrintSettings& settings, const report::Job& job, const ArchiveCopyRequest& request,
              const QString& folder, const StepTexts& texts, ArchiveCopyResult& result)
{
    // The caller's settings are switched before the name is tested, so they stay on PDF into a
    // file even when the empty name below ends the step.
    settings.sel_outputtype = "PDF";
    settings.sel_outputdestination = "B";
    if (settings.sel_outputfile.trimmed().isEmpty())
        return;
    logIf(ctx, texts.beforePath);
    const QString target = archiveCopyPath(folder, settings.sel_outputfile.trimmed());
    // The log tells the steps as the archive sees them: its earlier copy is cleared, then the PDF is put in.
    const QString scratch = writePdf(job, target);
    // Leaving here keeps the earlier copy whole, since neither the database nor the target file
    // has been touched yet.
    if (scratch.isEmpty()) {
        digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de pdf");
        return;
    }
    digitaal_archief_logging(ctx, texts.beforeCheck);
    // The full target path may be passed, because the check cuts it down to the bare name. Its
    // return value does not decide whether the PDF is moved in.
    if (request.cleanFirst)
        tresk_controle_bestand(ctx, target, settings.kind);
    digitaal_archief_logging(ctx, texts.beforePdf);
    // `archived` is filled after a successful move, so a caller can take a non-empty path as a
    // file that was put in place.
    if (moveIntoPlace(scratch, target)) {
        result.archived = target;
    } else {
        digitaal_archief_logging(ctx, "Fout tijdens het aanmaken van de pdf");
    }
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
    // With folder "/in" and file "/out/Nota.12.TXT" the name part is "Nota.12.TXT", the cut at the
    // last dot leaves "Nota.12", and the result is "/in/nota.12.pdf". The folder keeps its
    // capitals.
    QString name = normalPath(file).section('/', -1);
    // A dot in first position does not count as the start of an extension: ".nota" becomes
    // ".nota.pdf" and not a bare ".pdf".
    if (const qsizetype dot = name.lastIndexOf('.'); dot > 0)
        name.truncate(dot);
    return normalPath(folder) + '/' + (name + ".pdf").toLower();
}

bool tresk_controle_bestand(Context& ctx, const QString& fileName, DialogKind kind)
{
    const StepTexts& texts = textsOf(kind);
    // With the check switched off this counts as success: no connection is made and nothing is
    // logged.
    if (ctx.sysvar.tresk_uitgeschakeld)
        return true;
    // The "file" table is searched by name without folder, so the folder part has to go before the
    // lookup.
    const QString name = normalPath(fileName).section('/', -1).trimmed();
    if (name.isEmpty()) {
        digitaal_archief_logging(ctx, "leeg afdrukbestand....");
        return false;
    }
    const QString connection = ctx.appl.sql_connectionstring.trimmed();
    if (connection.isEmpty()) {
        digitaal_archief_logging(ctx, texts.noConnectionString);
        return false;
    }
    // When fileCopy() calls, the folder has already been made and this returns at once; it does
    // its work for a caller that comes here directly.
    if (!ensureFolder(ctx, resolvePath(ctx.sysvar.digitaal_archief_input_directory, ctx.appl.progdir),
                      texts.checkFolderMade))
        return false;
    digitaal_archief_logging(ctx, texts.connecting);
    // Declared outside the try block because the lookup and the deletes below still need it. It is
    // released when the function returns.
    std::unique_ptr<db::OutsideDatabase> archive;
    try {
        archive = std::make_unique<db::OutsideDatabase>(connection);
    } catch (const db::Error& error) {
        digitaal_archief_logging(ctx, "Onmogelijk om een connectie met de sqlserver te maken : " +
                                          QString::fromUtf8(error.what()));
        return false;
    }
    // From here on an error no longer returns early: it clears this flag, so that the closing log
    // line is still written.
    bool cleaned = true;
    for (const QString& line : texts.lookingUp)
        digitaal_archief_logging(ctx, line);
    std::vector<std::vector<Value>> found;
    try {
        // Both sides are put in capitals and the stored name is trimmed, so "nota.pdf" also finds
        // "NOTA.PDF ". Several rows may match, and all their ids are deleted below.
        found =
            archive->rows(R"(SELECT id FROM "file" WHERE upper(trim(name)) = upper(?))", {name}, {ValueType::Number});
    } catch (const db::Error&) {
        digitaal_archief_logging(ctx, "Fout tijdens het opzoeken van het bestand");
        cleaned = false;
    }
    // Nothing found, or a failed lookup, skips the deletes; this also keeps an empty "IN ()" out
    // of the SQL.
    if (!found.empty()) {
        digitaal_archief_logging(ctx, texts.found);
        std::vector<Value> ids;
        QStringList marks;
        for (const std::vector<Value>& row : found) {
            ids.push_back(row.front());
            marks << "?";
        }
        // One mark per id, so three rows give " IN (?, ?, ?)". The ids are bound as parameters and
        // the same list serves both deletes.
        const std::string in = " IN (" + marks.join(", ").toStdString() + ")";
        // The document and its index rows go together, or neither does.
        QString failure = "Fout tijdens het wissen van fileinformatie";
        try {
            archive->transaction([&] {
                digitaal_archief_logging(ctx, texts.deletingFiles);
                archive->execute(R"(DELETE FROM "file" WHERE id)" + in, ids);
                // Changed once the first delete has gone through, so that the handler below logs
                // the step that was under way when the error came.
                failure = "Fout tijdens het wissen van de indexen";
                digitaal_archief_logging(ctx, texts.deletingIndexes);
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
    const StepTexts& texts = textsOf(settings.kind);
    const QString input = ctx.sysvar.digitaal_archief_input_directory.trimmed();
    // A folder without a full path lies in the dossier's own folder.
    const QString folder = input.isEmpty() ? QString() : resolvePath(input, ctx.appl.progdir);
    const auto opening = [&] {
        for (const QString& line : texts.opening)
            digitaal_archief_logging(ctx, line);
    };
    // Pass 0 counts as the first pass too. Later passes skip both copies, which keeps a run from
    // filing the same print again.
    const bool first = request.pass <= 1;
    if (request.archive && first) {
        if (input.isEmpty()) {
            // A list logs the missing folder without its opening lines; a document logs them
            // first.
            if (settings.kind != DialogKind::List)
                opening();
            // Whatever the code: the clerk learns that this PC files nothing.
            digitaal_archief_logging(ctx, texts.noFolder);
            ctx.prompt.tell("Document kan niet gearchiveerd worden.  De directory bestaat niet !");
        } else {
            opening();
            // The folder is checked and made first, also for a code whose documents are not filed.
            if (ensureFolder(ctx, folder, texts.folderMade)) {
                digitaal_archief_logging(ctx, texts.numbering);
                // Reached after the folder exists. A code that is not filed ends here without a
                // message of its own.
                if (archivesCode(ctx, settings.bestandscode))
                    fileCopy(ctx, settings, job, request, folder, texts, result);
            }
        }
    }
    // Written on each pass and after a failure too, so the log is closed whatever happened above.
    if (request.archive)
        digitaal_archief_logging(ctx, "Einde logging");

    // The automatic copy, whatever the archive did, once a run.
    const QString autosave = request.pdf_autosave_directory.trimmed();
    if (!autosave.isEmpty() && first) {
        // Set again here because fileCopy() may not have run: the archive can be off, its folder
        // missing or the code not filed.
        settings.sel_outputtype = "PDF";
        settings.sel_outputdestination = "B";
        if (!settings.sel_outputfile.trimmed().isEmpty()) {
            const QString target =
                archiveCopyPath(resolvePath(autosave, ctx.appl.progdir), settings.sel_outputfile.trimmed());
            // Called before rendering, so the callback must not expect the file to exist. A copy
            // that replaces an existing file is not reported again, and an empty callback is
            // skipped because calling it would throw.
            if (!QFileInfo::exists(target) && request.insert_logging_doc)
                request.insert_logging_doc(target);
            // A failure here writes no log line; it shows as an empty `autosaved` in the result.
            const QString scratch = writePdf(job, target);
            if (!scratch.isEmpty() && moveIntoPlace(scratch, target))
                result.autosaved = target;
        }
    }
    return result;
}

} // namespace orbelin::printing
