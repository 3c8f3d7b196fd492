#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin::db {
class Table;
}

// The stored import and export definitions of `expimp`, read into plain values, and the layout rules of the file
// types that both engines share. docs/exchange.md describes the rows and the files.

namespace orbelin::exchange {

inline const QString standardSet = "STANDAARD";

enum class FileType { FixedWidth = 1, Delimited = 2, Table = 3, Spreadsheet = 4, Xml = 5 };

/// One value written per exported record.
struct ExportField {
    QString comment;
    QString expression; ///< trimmed; empty gives no value
    int from = 0;
    int to = 0;
    QChar columnType = u'C';
    int columnWidth = 0;
    int columnDecimals = 0;
};

struct ExportDefinition {
    QString table; ///< upper case
    QString set;
    FileType type = FileType::Delimited;
    QChar separator = u';'; ///< "C" puts each value on a line of its own
    QString fileName;
    QString filter;
    QString filterForm;
    QString update;
    bool append = false;
    bool headings = false;
    std::vector<ExportField> fields; ///< the rows in use, in their stored order
};

/// One table field filled per imported line.
struct ImportField {
    QString field; ///< upper case, as the row names it
    QString expression;
    int from = 0;
    int to = 0;
    QString sourceColumn; ///< table type
};

struct ImportDefinition {
    QString table;
    QString set;
    FileType type = FileType::Delimited;
    QChar separator = u';';
    QString fileName;
    QString keyField; ///< the last name part of the main code, upper case; empty for none
    QString mainIndex;
    QString numbering;
    bool empties = false;
    std::vector<ImportField> fields; ///< the rows in use
};

/// A set name as stored: upper case, trimmed; the empty name is "STANDAARD".
QString setName(const QString& name);

/// Gives every row without a set name to "STANDAARD". The editor and the runners do this before they read.
void adoptUnnamedRows(Context& ctx);

std::optional<ExportDefinition> readExportDefinition(Context& ctx, const QString& table, const QString& set);
std::optional<ImportDefinition> readImportDefinition(Context& ctx, const QString& table, const QString& set);

/// The caption of a file type in the editor's lists, and the extension it proposes.
QString fileTypeCaption(FileType type);
QString proposedExtension(FileType type);

/// A file name of a definition as a path: a bare name lies in the dossier folder. Found on disk without regard to case.
QString definitionPath(Context& ctx, const QString& fileName);

/// Width and decimals with which a number from `expression` is formatted: those of the field of exactly that name,
/// else of the first field (in the table's order) whose name begins with it, else 12 and 4.
struct NumberFormat {
    int width = 12;
    int decimals = 4;
};
NumberFormat numberFormatOf(const db::Table& table, const QString& expression);

/// The text that a value becomes in a fixed-width place of `length` characters. A number that would lose whole
/// digits to the place fills it with asterisks; a line break in a text becomes a blank.
QString fixedWidthText(const Value& value, int length, NumberFormat format);

/// The text that a value becomes in a field of a delimited line; the separator and line breaks become blanks, so
/// that the columns hold.
QString delimitedText(const Value& value, NumberFormat format, QChar separator);

/// The line of column headings that a delimited export with headings begins a new file with: each row's comment in
/// its field, each field followed by the separator. Empty for every other export.
QString headingLine(const ExportDefinition& definition);

/// The non-blank script that a definition brings in the dossier's folder `Export` or `Import`: for a set other than
/// "STANDAARD" the table's name, "_" and the set's name first, else the table's name, with the extension ".lua".
std::optional<QString> scriptFile(Context& ctx, const QString& folder, const QString& table, const QString& set);

/// The number with which a text begins, with "." as decimal sign and no group separators; 0 when there is none.
Decimal leadingNumber(const QString& text);

/// The lines of a text file: split at CR LF or a lone LF; a closing piece without line end counts when it is not
/// empty.
QStringList textLines(const QString& text);

/// One row of a field-list text file: comment; expression; first; last.
struct FieldListRow {
    QString comment;
    QString expression;
    int from = 0;
    int to = 0;
};
/// Reads a field-list file as the editor does: lines of at most 800 bytes, "*" starts a comment, rows without an
/// expression are left out, and a closing remainder of fewer than three bytes is not read.
std::vector<FieldListRow> readFieldList(const QByteArray& bytes);

} // namespace orbelin::exchange
