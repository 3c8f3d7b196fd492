#pragma once

#include "platform/files/table_file.h"
#include "platform/report/job.h"
#include "platform/report/page.h"
#include "platform/report/rows.h"

#include <QDate>

// The file outputs of the document range print: the rows of every document of a run in one table file or flat
// sheet, or the pages of every document as plain text.

namespace orbelin::printing {

/// The table file's fields for these columns: names cut to ten letters and made unique, text as wide as its widest
/// value, numbers with their decimals, dates and logicals in their own types.
std::vector<TableField> tableFieldsFor(const std::vector<report::Rows>& documents);

/// Writes the rows of all the documents, in their order, into a new table file at `path`. The file is written under
/// a temporary name and takes its place only when complete, so a failure leaves what was there. Throws `FileError`.
void writeTableFile(const QString& path, const std::vector<report::Rows>& documents, QDate today);

/// The pages of the jobs as plain text: each mark on a grid of 10 characters to the inch and 6 lines to the inch,
/// a form feed between pages, code page 1252 with CR LF. Written whole or not at all.
report::Outcome writeTextFile(const std::vector<report::Job>& jobs, const QString& path);

/// One page as those lines of text.
QStringList pageText(const report::Page& page);

} // namespace orbelin::printing
