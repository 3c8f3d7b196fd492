#pragma once

#include "platform/report/job.h"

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

/// Runs the job without output, to learn `Outcome::pages`.
Outcome countPages(const Job& job);

} // namespace orbelin::report
