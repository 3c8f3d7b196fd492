#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

// What the definition editor holds of one table's definition in a set while it is open, read from `expimp` and written
// back by its save. Positions, widths and decimals are kept as the texts that the lists show.

namespace orbelin::exchange {

struct EditedExportField {
    QString comment;
    QString expression;
    QString from = "0";
    QString to = "0";
    QString type;
    QString width;
    QString decimals;
};

struct EditedImportField {
    QString comment;
    QString field; ///< the target field
    QString from = "0";
    QString to = "0";
    QString expression;
    QString sourceColumn; ///< the column of a table-type import file
};

struct EditedDefinition {
    // What the data form hands the editor.
    QString set;
    QString table;
    QString mainCode;
    QString mainIndex;
    QString numbering;
    QString displayName;

    // The export.
    QString exportFile;
    int exportType = 0; ///< 0 while none is chosen
    QString filter;
    QString filterForm;
    QString update;
    QString exportSeparator = ";";
    bool append = false;
    bool exportProposed = false;
    bool headings = false;
    QString xmlHeader;
    QString xmlDetail;
    std::vector<EditedExportField> exportFields;

    // The import.
    QString importFile;
    int importType = 0;
    bool empties = false;
    QString importSeparator;
    bool importProposed = false;
    std::vector<EditedImportField> importFields;
};

struct EditorOpening {
    QString table;
    QString mainCode;
    QString mainIndex;
    QString numbering;
    QString set = "STANDAARD";
};

/// Reads the definition as the editor opens: rows without a set go to "STANDAARD" first, the field rows in use come
/// by first position.
EditedDefinition loadDefinition(Context& ctx, const EditorOpening& opening);

/// Writes both table rows and replaces both sides' field rows, in one transaction. The export rows of every type but
/// the fixed width are numbered by their place in the list; each import row keeps its source column.
void saveDefinition(Context& ctx, const EditedDefinition& definition);

/// The export file that "..." proposes in a folder: the display name without the characters that a file name cannot
/// hold (or "export"), with the extension of the type.
QString proposedExportFile(const QString& folder, const QString& displayName, int type);

/// The names of the columns of a table-type import file; none when it cannot be read.
QStringList importColumns(Context& ctx, const QString& fileName);

/// The script files that the editor's buttons open: the set's writer script in `Export` and the table's after-import
/// script in `Import`, in the dossier's folder.
QString writerScriptPath(Context& ctx, const QString& table, const QString& set);
QString afterImportScriptPath(Context& ctx, const QString& table);

/// Stores what the script editor holds: a blank text removes the file, any other replaces its content. Only an
/// administrator does so (`exchange/script_approval.h`); for another user the refusal comes back and nothing changes.
std::optional<QString> storeScript(Context& ctx, const QString& path, const QString& text);

/// An expression as the builder hands it over: in small letters, without the table's name in front of its fields.
QString withoutTableQualifier(const QString& expression, const QString& table);

} // namespace orbelin::exchange
