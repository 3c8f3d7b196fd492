#pragma once

#include "platform/report/job.h"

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

/// A file of the layout's pages that several jobs are written into one after another, each from a new page, for a
/// print that joins several layouts. Nothing changes on disk until `finish`, so a file that is never finished leaves
/// what was there.
class FileExport {
public:
    /// The flat sheet holds rows, not pages, and cannot be joined so: it throws `Error`.
    FileExport(Format format, QString path);
    ~FileExport();
    FileExport(const FileExport&) = delete;
    FileExport& operator=(const FileExport&) = delete;

    const QString& path() const { return m_path; }
    /// The job's pages follow those of the jobs before it. A job that fails leaves the file unfinished.
    Outcome add(const Job& job);
    /// Writes the file. Without a job added, that is an error.
    Outcome finish();

private:
    Format m_format;
    QString m_path;
    std::unique_ptr<AtomicFile> m_file;
    std::unique_ptr<Output> m_output;
    bool m_failed = false;
};

/// Runs the job without output, to learn `Outcome::pages`.
Outcome countPages(const Job& job);

} // namespace orbelin::report
