#pragma once

#include "core/context.h"
#include "platform/report/job.h"
#include "printing/print_run.h"

#include <functional>

// The archive copy of printed documents: a PDF of a document printed on paper or mailed is filed in the input folder
// of the outside document archive, after the archive's database has been cleaned of documents of the same name; and,
// apart from the archive, an automatic PDF copy in a folder of the dialog's own.

namespace orbelin::printing {

/// What a print dialog says about the copies of one print.
struct ArchiveCopyRequest {
    /// Whether the archive's database is to be cleaned of same-named documents first.
    bool cleanFirst = true;
    /// The folder of the automatic copy; none when empty.
    QString pdf_autosave_directory;
    /// Called with the automatic copy's path before a new one is written.
    std::function<void(const QString& path)> insert_logging_doc;
    /// The pass of the run: the copies are made on pass 1; a list's later passes only close the log.
    int pass = 1;
    /// Off when only the automatic copy is made, as for a mailed list.
    bool archive = true;
};

/// What was written.
struct ArchiveCopyResult {
    QString archived;
    QString autosaved;
};

/// Writes the archive copy and the automatic copy of the print when they apply; switches the dialog's file output to
/// PDF into a file as it does. A copy is written under a temporary name first, the archive is cleaned in one
/// transaction, and only then does the copy take its name, so a copy that fails leaves the archived one.
ArchiveCopyResult log_digitaal_archief(Context& ctx, PrintSettings& settings, const report::Job& job,
                                       const ArchiveCopyRequest& request);

/// Removes the documents named `fileName` (without folder) and their index rows from the archive's database, in one
/// transaction, logging in the words of the dialog of `kind`. False when that could not be done; the reason is logged.
bool tresk_controle_bestand(Context& ctx, const QString& fileName, DialogKind kind = DialogKind::Document);

/// Logs a step of the archive copy, when the archive's logging is on, and shows it in the status line.
void digitaal_archief_logging(Context& ctx, const QString& message);

/// The copy's name in `folder`: the name part of `file`, with the extension .pdf, in small letters.
QString archiveCopyPath(const QString& folder, const QString& file);

} // namespace orbelin::printing
