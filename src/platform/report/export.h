#pragma once

#include "platform/report/job.h"
#include "platform/report/page.h"

namespace orbelin {
class AtomicFile;
}

namespace orbelin::report {

enum class Format {
    Pdf,
    Word,      ///< RTF in which every text keeps its place on its page
    WordFlow,  ///< RTF with flowing paragraphs and tables
    Excel,     ///< `.xls` with the layout's headings, rows and totals in typed cells
    ExcelFlat, ///< `.xls` with the rows and their column names; the layout plays no part
    Html,
};

/// Writes the file, or leaves what was there.
Outcome exportFile(const Job& job, Format format, const QString& path);
/// Several jobs in one file, each from a new page.
Outcome exportFile(const std::vector<Job>& jobs, Format format, const QString& path);

class Output;

/// How a job that is added to a `FileExport` ends.
enum class Eject : bool {
    No,  ///< the next job goes on on its last page, below its bands
    Yes, ///< the next job starts on a new page
};

/// A file of the layout's pages that several jobs are written into one after another, for a print that joins several
/// layouts. Nothing changes on disk until `finish`, so a file that is never finished leaves what was there.
class FileExport {
public:
    /// The flat sheet holds rows, not pages, and cannot be joined so: it throws `Error`.
    FileExport(Format format, QString path);
    ~FileExport();
    FileExport(const FileExport&) = delete;
    FileExport& operator=(const FileExport&) = delete;

    const QString& path() const { return m_path; }
    /// The job's pages follow those of the jobs before it, on the last page of the one before when that ended
    /// without an eject: below its bands, with this job's page header, and on a new page where a band does not fit
    /// whole. A job of labels or on other paper, and a file without pages, start anew. A job that fails leaves the
    /// file unfinished.
    Outcome add(const Job& job, Eject eject = Eject::Yes);
    /// Writes the file. Without a job added, that is an error.
    Outcome finish();

private:
    Format m_format;
    QString m_path;
    std::unique_ptr<AtomicFile> m_file;
    std::unique_ptr<Output> m_output;
    /// The last page so far, which the next job may go on on.
    std::optional<Page> m_lastPage;
    bool m_carryOn = false;
    bool m_failed = false;
};

/// Runs the job without output, to learn `Outcome::pages`.
Outcome countPages(const Job& job);

} // namespace orbelin::report
