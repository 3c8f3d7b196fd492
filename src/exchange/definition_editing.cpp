/*
 * Moves one table's export and import definition between the `expimp` rows and the structure that
 * the editor holds, and stores the scripts that belong to it. Each side has one head row (kinds ET
 * and IT) and its own field rows (EF and IF), found by set, kind and table name in capitals.
 * Loading first gives unnamed rows a set, then fills the structure with texts; saving turns these
 * back into bounded numbers and replaces the field rows inside one transaction. The script
 * functions build paths in the dossier's folder, and storing a script needs the right to write
 * scripts.
 */
#include "exchange/definition_editing.h"

#include "core/appl.h"
#include "exchange/definitions.h"
#include "exchange/script_approval.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "schema/expimp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orbelin::exchange {

namespace {

using namespace expimp;

// Rows are stored under this form of the name and looked up by it, so "artikel " and "ARTIKEL"
// reach the same definition.
QString upperTable(const QString& table)
{
    return table.trimmed().toUpper();
}

// A head row is told by its empty field name. `set` must already have passed through `setName`,
// because it goes into the key unchanged.
std::optional<db::Row> tableRow(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    return ctx.db.first(db::Query(tag::code, {set, QString(kind), upperTable(table)}).where(ei_field == ""));
}

/// The head row of one kind as stored, or a new one.
db::Row headRow(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    // A stored head is reused rather than replaced, so columns that the save does not set keep
    // their values.
    if (std::optional<db::Row> head = tableRow(ctx, set, kind, table))
        return std::move(*head);
    db::Row head(expimp::table);
    head.set(ei_type, kind).set(ei_definitie, set).set(ei_table, upperTable(table));
    return head;
}

/// Removes the field rows of one kind, which the definition then writes anew.
void removeFieldRows(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    ctx.db.remove(expimp::table, ei_definitie == set && ei_type == QString(kind) && ei_table == upperTable(table));
}

/// A new field row of one kind, in use.
db::Row newFieldRow(const QString& set, const char* kind, const QString& table)
{
    db::Row row(expimp::table);
    // `ei_select` must be on, since the readers skip rows without it and the field would vanish
    // from the next load.
    row.set(ei_type, kind).set(ei_definitie, set).set(ei_select, true).set(ei_table, upperTable(table));
    return row;
}

/// The field rows in use of one kind, by first position; rows of equal position keep their stored order.
std::vector<db::Row> fieldRows(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    std::vector<db::Row> rows;
    for (db::Row& row : ctx.db.rows(db::Query(tag::code, {set, QString(kind), upperTable(table)}))) {
        if (row[ei_select])
            rows.push_back(std::move(row));
    }
    // A stable sort is needed because positions may tie: two rows at position 0 stay in the order
    // in which they were read.
    std::ranges::stable_sort(rows, {}, [](const db::Row& row) { return row[ei_from]; });
    return rows;
}

// Gives a text without a decimal point, which `number` can read back; `toInt` on a text such as
// "12.0" would fail and store 0.
QString wholeText(const Decimal& number)
{
    return QString::number(number.toInt());
}

/// A number typed in a list, within what its field can hold.
Decimal number(const QString& text, int highest)
{
    // Text that is no whole number, an empty one included, counts as 0; with `highest` 999, "1200"
    // becomes 999 and "-5" becomes 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return Decimal(ok ? std::clamp(value, 0, highest) : 0);
}

} // namespace

EditedDefinition loadDefinition(Context& ctx, const EditorOpening& opening)
{
    // This comes before any lookup: `setName` turns a blank set into the standard one, so rows
    // still without a set would not be found.
    adoptUnnamedRows(ctx);
    // The main code, index and numbering come from the opener and not from the stored import row;
    // the next save writes them there.
    EditedDefinition definition{.set = setName(opening.set),
                                .table = opening.table.trimmed(),
                                .mainCode = opening.mainCode,
                                .mainIndex = opening.mainIndex,
                                .numbering = opening.numbering};
    if (const std::optional<db::Row> head = tableRow(ctx, definition.set, "ET", definition.table)) {
        const db::Row& row = *head;
        definition.exportType = int(row[ei_filetype].toInt());
        definition.exportFile = row[ei_filename].trimmed();
        definition.displayName = row[ei_tablename].trimmed();
        if (definition.displayName.isEmpty())
            definition.displayName = definition.table;
        definition.filter = row[ei_filter];
        definition.filterForm = row[ei_filterform].trimmed();
        definition.update = row[ei_upd];
        definition.exportProposed = row[ei_sttrf];
        definition.append = row[ei_append];
        definition.exportSeparator = row[ei_seperator];
        definition.headings = row[ei_kolomhoofden];
        definition.xmlHeader = row[ei_xmldifinitieheader];
        definition.xmlDetail = row[ei_xmldifinitiedetail];
    }
    for (const db::Row& row : fieldRows(ctx, definition.set, "EF", definition.table)) {
        const QString expression = row[ei_expr].trimmed();
        // A row without an expression exports a plain field, so the field name is shown as its
        // expression and is saved as one.
        definition.exportFields.push_back({.comment = row[ei_comment].trimmed(),
                                           .expression = expression.isEmpty() ? row[ei_field].trimmed() : expression,
                                           .from = wholeText(row[ei_from]),
                                           .to = wholeText(row[ei_to]),
                                           .type = row[ei_fieldtype].trimmed(),
                                           .width = wholeText(row[ei_fieldlen]),
                                           .decimals = wholeText(row[ei_fielddec])});
    }
    if (const std::optional<db::Row> head = tableRow(ctx, definition.set, "IT", definition.table)) {
        const db::Row& row = *head;
        definition.importType = int(row[ei_filetype].toInt());
        definition.importFile = row[ei_filename].trimmed();
        definition.empties = row[ei_delete];
        definition.importProposed = row[ei_sttrf];
        definition.importSeparator = row[ei_seperator];
    }
    for (const db::Row& row : fieldRows(ctx, definition.set, "IF", definition.table)) {
        definition.importFields.push_back({.comment = row[ei_comment].trimmed(),
                                           .field = row[ei_field].trimmed(),
                                           .from = wholeText(row[ei_from]),
                                           .to = wholeText(row[ei_to]),
                                           .expression = row[ei_expr].trimmed(),
                                           .sourceColumn = row[ei_veldnaam].trimmed()});
    }
    return definition;
}

void saveDefinition(Context& ctx, const EditedDefinition& definition)
{
    const QString set = setName(definition.set);
    const QString table = upperTable(definition.table);
    const bool fixedWidthExport = definition.exportType == int(FileType::FixedWidth);
    const bool fixedWidthImport = definition.importType == int(FileType::FixedWidth);
    // Field rows are removed before they are inserted again, so a failure halfway without the
    // transaction would leave a definition without fields.
    ctx.db.transaction([&] {
        db::Row exportHead = headRow(ctx, set, "ET", table);
        exportHead.set(ei_filetype, Decimal(definition.exportType))
            .set(ei_filename, definition.exportFile)
            .set(ei_tablename, definition.displayName)
            .set(ei_filter, definition.filter)
            .set(ei_filterform, definition.filterForm)
            .set(ei_upd, definition.update)
            .set(ei_sttrf, definition.exportProposed)
            .set(ei_append, definition.append)
            .set(ei_seperator, definition.exportSeparator)
            .set(ei_kolomhoofden, definition.headings)
            .set(ei_xmldifinitieheader, definition.xmlHeader)
            .set(ei_xmldifinitiedetail, definition.xmlDetail);
        ctx.db.save(exportHead);

        removeFieldRows(ctx, set, "EF", table);
        int rank = 0;
        for (const EditedExportField& field : definition.exportFields) {
            // Outside fixed width this becomes the column number: the third field gets from 3 and
            // to 0, whatever positions were typed.
            ++rank;
            ctx.db.insert(newFieldRow(set, "EF", table)
                              .set(ei_field, "")
                              .set(ei_comment, field.comment)
                              .set(ei_expr, field.expression)
                              .set(ei_filetype, Decimal(definition.exportType))
                              .set(ei_from, fixedWidthExport ? number(field.from, 999) : Decimal(rank))
                              .set(ei_to, fixedWidthExport ? number(field.to, 999) : Decimal(0))
                              .set(ei_fieldtype, field.type)
                              .set(ei_fieldlen, number(field.width, 999))
                              .set(ei_fielddec, number(field.decimals, 9)));
        }

        db::Row importHead = headRow(ctx, set, "IT", table);
        importHead.set(ei_filetype, Decimal(definition.importType))
            .set(ei_filename, definition.importFile)
            .set(ei_delete, definition.empties)
            .set(ei_tablename, definition.displayName)
            .set(ei_maincode, definition.mainCode)
            .set(ei_mainindex, definition.mainIndex)
            .set(ei_bstcode, definition.numbering)
            .set(ei_sttrf, definition.importProposed)
            .set(ei_seperator, definition.importSeparator);
        ctx.db.save(importHead);

        removeFieldRows(ctx, set, "IF", table);
        for (const EditedImportField& field : definition.importFields) {
            // Unlike the export, `from` is kept as typed for each file type, within 0 to 999, and
            // only `to` is cleared outside fixed width. A row with a blank target field is stored
            // too, but `readImportDefinition` passes it over.
            ctx.db.insert(newFieldRow(set, "IF", table)
                              .set(ei_comment, field.comment)
                              .set(ei_field, field.field.trimmed().toUpper())
                              .set(ei_expr, field.expression)
                              .set(ei_filetype, Decimal(definition.importType))
                              .set(ei_from, number(field.from, 999))
                              .set(ei_to, fixedWidthImport ? number(field.to, 999) : Decimal(0))
                              .set(ei_veldnaam, field.sourceColumn));
        }
    });
}

QString proposedExportFile(const QString& folder, const QString& displayName, int type)
{
    static const QRegularExpression unfit(R"([:\\/?*<>|\t"])");
    QString name = displayName.trimmed();
    // The characters go without a replacement: "Prijs/lijst" of type 2 becomes "Prijslijst.csv". A
    // name made up only of such characters ends empty and turns into "export".
    name.remove(unfit);
    if (name.isEmpty())
        name = "export";
    // The range is tested here because `proposedExtension` would clamp type 0 to 1 and offer its
    // extension before a type is chosen.
    const QString extension = type >= 1 && type <= 5 ? proposedExtension(FileType(type)) : QString();
    return QDir(folder).filePath(name + extension);
}

QStringList importColumns(Context& ctx, const QString& fileName)
{
    const std::optional<QString> found = findFile(ctx.appl.progdir, fileName.trimmed());
    if (fileName.trimmed().isEmpty() || !found)
        return {};
    QStringList names;
    try {
        const TableFile file = TableFile::open(*found);
        for (const TableField& field : file.fields())
            names << field.name;
    } catch (const std::exception&) {
        return {}; // a file that is no table file offers no columns
    }
    return names;
}

QString writerScriptPath(Context& ctx, const QString& table, const QString& set)
{
    // Set WEB of table ARTIKEL gives "artikel_web.lua" and the standard set "artikel.lua", the
    // pattern that `scriptFile` looks for, the set's name first.
    QString name = table.trimmed().toLower();
    if (setName(set) != standardSet)
        name += "_" + setName(set).toLower();
    return QDir(resolvePath("Export", ctx.appl.progdir)).filePath(safeFileName(name) + ".lua");
}

QString afterImportScriptPath(Context& ctx, const QString& table)
{
    // The set plays no part in this name, so the path is the same for every set of the table.
    return QDir(resolvePath("Import", ctx.appl.progdir)).filePath(safeFileName(table.trimmed().toLower()) + ".lua");
}

std::optional<QString> storeScript(Context& ctx, const QString& path, const QString& text)
{
    if (!mayWriteScripts(ctx))
        return QString("Alleen een beheerder bewaart de scripts die bij het exporteren en importeren lopen.");
    // The trimmed bytes go to both the file and the record, so the two agree. A text of blanks
    // only counts as empty.
    const QByteArray kept = text.trimmed().toUtf8();
    if (kept.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            throw std::runtime_error(("Kan " + path + " niet verwijderen").toStdString());
    } else {
        writeFile(path, kept);
    }
    // Recorded last, so a removal or write that throws leaves the record as it was. After a
    // removal the record gets empty content.
    recordStoredScript(ctx, path, kept);
    return std::nullopt;
}

QString withoutTableQualifier(const QString& expression, const QString& table)
{
    // Lowering both texts makes the match independent of case: for table ARTIKEL,
    // "Artikel.Prijs*ARTIKEL.Aantal" becomes "prijs*aantal".
    QString text = expression.toLower();
    text.remove(table.trimmed().toLower() + ".");
    return text;
}

} // namespace orbelin::exchange
