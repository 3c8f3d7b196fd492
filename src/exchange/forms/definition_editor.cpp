/*
 * Edits how the table behind a data form is exported to and imported from files. The main form
 * loads one definition, keeps its two field lists as rows of work tables in memory, and hands the
 * whole back only when the user saves. To edit a field it passes the field dialog a pointer to a
 * local copy; the dialog changes that copy only when accepted, and the main form then puts it in
 * the row. Dialogs are opened through the form registry by name, except the expression builder,
 * which is constructed on the spot. Script texts are stored from their own editor, apart from that
 * save.
 */
#include "core/appl.h"
#include "core/diagnostics.h"
#include "core/expression_library.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "exchange/definition_editing.h"
#include "exchange/definitions.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/row_set.h"
#include "platform/expr/expression.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/edit_box.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/list_box.h"
#include "ui/pages.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>

// The definition editor of a data form's table and its dialogs: the export and import field dialogs, the script
// editor and the expression builder.

namespace orbelin {

namespace {

using exchange::EditedExportField;
using exchange::EditedImportField;
using exchange::FileType;

/// What a field dialog is opened with: the row to edit, which it changes only on OK.
template <class Field>
struct FieldRequest {
    // Points at a copy owned by the caller, which must outlive the dialog. A null pointer makes
    // the dialog refuse to open.
    Field* row = nullptr;
    // When set, the dialog starts from its own defaults and ignores what the row holds; the row
    // must still be given, as the result goes there.
    bool isNew = false;
    // A FileType as a number, 1 to 5 as offered by fileTypes(). It decides which inputs of the
    // dialog can be used.
    int type = 0;
    QString table; ///< in small letters
    /// The columns of a table-type import file, offered as the source column.
    QStringList columns = {};
};

// Pairs each caption with its number as a Decimal value. The numbers must stay those of the
// FileType enumerators, because the forms compare the chosen number with int(FileType::...) to
// open or close inputs.
std::vector<Choice> fileTypes()
{
    std::vector<Choice> types;
    for (int type = 1; type <= 5; ++type)
        types.push_back({exchange::fileTypeCaption(FileType(type)), Value(Decimal(type))});
    return types;
}

// Positions and widths are kept as text but edited as numbers. Text that is not a whole number
// counts as 0: " 12 " gives 12, while "" and "4a" both give 0.
int toInt(const QString& text)
{
    return text.trimmed().toInt();
}

/// The builder of an expression over one table: its fields and the language's functions, put in at the cursor. OK
/// hands back the text only once it parses.
class ExpressionBuilder : public KivForm {
public:
    // The table and the starting text come in as constructor arguments rather than as form
    // parameters, so a caller builds this form itself and then runs it.
    ExpressionBuilder(Context& ctx, const QString& table, const QString& start)
        : KivForm(ctx, {.caption = "Exportexpressie", .modal = true, .permissions = false}), m_expression(start)
    {
        QStringList fields;
        // The catalogue is searched in capitals, whereas the names are offered in small letters.
        // For a table it does not know, the field list stays empty and the functions can still be
        // used.
        if (const db::Table* found = ctx.db.catalogue().find(table.toUpper()))
            for (const db::AnyField* field : found->fields())
                fields << QString::fromLatin1(field->name).toLower();
        m_functions = libraryFunctions(ctx).names();
        m_editor.lines(4).named("edExpressie");
        auto& fieldList = make<KivList>(m_field, Choices::texts(fields)).size(24, 12).named("lstVelden");
        auto& functionList = make<KivList>(m_function, Choices::texts(m_functions)).size(24, 12).named("lstFuncties");
        // For any key but Enter the condition stops before put() and gives false, so the key
        // counts as not handled here.
        fieldList.onKey([this](const KeyStroke& key) { return key.isEnter() && put(m_field); });
        fieldList.onDoubleClick([this] { return put(m_field); });
        // A function goes in with its opening bracket, ready for the arguments. With no function
        // selected this passes just "(", which put() ignores.
        functionList.onKey([this](const KeyStroke& key) { return key.isEnter() && put(m_function + "("); });
        functionList.onDoubleClick([this] { return put(m_function + "("); });
        setContent(Column{label("Expressie"), m_editor,
                          Row{Column{label("Velden"), fieldList}, Column{label("Functies"), functionList}},
                          okCancel([this] { check(); })});
    }

private:
    // Inserts at the cursor, replacing selected text if there is any, and then copies the box back
    // into m_expression. It gives true even when nothing was inserted, so the key or double click
    // counts as handled either way.
    bool put(const QString& text)
    {
        if (text.isEmpty() || text == "(")
            return true;
        m_editor.textEdit()->insertPlainText(text);
        m_editor.writebuffer();
        return true;
    }

    // Closes the form only with a text that parses; after a failure the message is shown and the
    // builder stays open with the text as it was typed.
    void check()
    {
        m_editor.writebuffer();
        const QString text = m_expression.trimmed();
        try {
            // The parsed object is thrown away. It is built only because its constructor throws on
            // a text that is not a valid expression.
            expr::Expression parsed(text, libraryFunctions(ctx));
        } catch (const std::exception& failure) {
            ctx.prompt.message({"Ongeldige expressie: " + tryErrorMessage(failure), MessageKind::Stop});
            return;
        }
        accept(text);
    }

    // Declared before m_editor, which is bound to it: members are initialised in the order of
    // their declaration.
    QString m_expression;
    QString m_field;
    QString m_function;
    QStringList m_functions;
    EditBox& m_editor = memo(m_expression);
};

/// Runs the builder and gives what its result becomes in a field dialog; nothing when it was cancelled or empty.
std::optional<QString> buildExpression(KivForm& from, const QString& table, const QString& start)
{
    // The builder lives on the stack, so it exists just for this run and its result has to be
    // taken from what run() returns.
    ExpressionBuilder builder(from.context(), table, start);
    const QString result = from.forms().run(builder, "kivexpressie").text().trimmed();
    // The callers leave their field alone when they get nothing. Emptying the text in the builder
    // therefore does not clear the field; that is done in the dialog's own text box.
    if (result.isEmpty())
        return std::nullopt;
    return exchange::withoutTableQualifier(result, table);
}

/// `kivimportexportdetails`: one value of the export.
class ExportFieldDialog : public KivForm {
public:
    explicit ExportFieldDialog(Context& ctx)
        : KivForm(ctx, {.caption = "Exportveld gegevens", .modal = true, .closeBox = false})
    {
        // Both conditions read m_type when they are called, not when they are made, since
        // initvar() sets it only after this constructor. Positions are open for fixed width; type,
        // width and decimals for a table or spreadsheet; for any other type both groups stay
        // closed.
        const auto fixed = [this] { return m_type == int(FileType::FixedWidth); };
        const auto columns = [this] { return m_type == int(FileType::Table) || m_type == int(FileType::Spreadsheet); };
        setContent(
            Column{Fields{{"Omschrijving", text(m_row.comment).maxLength(200).width(50).named("txtOmschrijving")},
                          {"Expressie", text(m_row.expression).maxLength(200).width(50).named("txtExpressie"),
                           button("fx", [this] { build(); }).named("cmdFx"),
                           button("vr", [this] { chooseWeighingVariable(); }).named("cmdVr").editOnlyIf([this] {
                               // The request is null until initvar() has run. The comparison is
                               // case-sensitive and relies on the table name arriving in small
                               // letters.
                               return m_request && m_request->table.startsWith("weeg");
                           })},
                          {"Van positie", spinner(m_from).range(0, 999).named("spnVan").editOnlyIf(fixed),
                           "Tot positie", spinner(m_to).range(0, 999).named("spnTot").editOnlyIf(fixed)},
                          {"Veldtype",
                           combo(m_columnType, {{"Tekst", "C"}, {"Numeriek", "N"}, {"Datum", "D"}})
                               .named("cboVeldtype")
                               .editOnlyIf(columns),
                           "Lengte", spinner(m_width).range(0, 200).named("spnLengte").editOnlyIf(columns), "Decimalen",
                           spinner(m_decimals).range(0, 5).named("spnDecimalen").editOnlyIf(columns)}},
                   okCancel([this] { store(); })});
    }

protected:
    // Takes a working copy of the caller's row, to which the inputs are bound, and refuses to open
    // without a request or a row to write the result to.
    bool initvar() override
    {
        m_request = parameters().get<FieldRequest<EditedExportField>>();
        if (!m_request || !m_request->row)
            return false;
        m_type = m_request->type;
        m_row = *m_request->row;
        // A new field starts as text of width 10 without decimals; its other texts are empty,
        // whatever the row held.
        if (m_request->isNew)
            m_row = {.type = "C", .width = "10", .decimals = "0"};
        // The spinners work on numbers, so the four texts are converted here and turned back in
        // store(). An empty width is shown as 0 and becomes "0" once the dialog is accepted.
        m_from = toInt(m_row.from);
        m_to = toInt(m_row.to);
        m_width = toInt(m_row.width);
        m_decimals = toInt(m_row.decimals);
        // A row without a type counts as text, so that the combo box has one of its three choices
        // to show.
        m_columnType = m_row.type.isEmpty() ? QString("C") : m_row.type;
        return true;
    }

private:
    // Replaces the expression with what the builder gives. The variable changes behind the text
    // box, so the form has to be refreshed to show it; a cancelled builder changes nothing.
    void build()
    {
        if (const std::optional<QString> built = buildExpression(*this, m_request->table, m_row.expression)) {
            m_row.expression = *built;
            refreshform();
        }
    }

    // Offers the weighing variables of the request's table, which the list reads as its first
    // parameter. The choice replaces the whole expression instead of being inserted into it, and
    // an empty choice leaves it as it was.
    void chooseWeighingVariable()
    {
        const QString chosen =
            forms().run(formNames::kivimportexportweegvar, {m_request->table}).text().trimmed().toLower();
        if (chosen.isEmpty())
            return;
        // The name is in small letters by now: choosing Bruto gives weegvar("bruto").
        m_row.expression = "weegvar(\"" + chosen + "\")";
        refreshform();
    }

    // The one place where the caller's copy is changed, so closing the dialog in another way
    // leaves it untouched.
    void store()
    {
        m_row.from = QString::number(m_from);
        m_row.to = QString::number(m_to);
        m_row.type = m_columnType;
        m_row.width = QString::number(m_width);
        m_row.decimals = QString::number(m_decimals);
        *m_request->row = m_row;
        // Comes after the row is written, because the caller copies that row into its grid as soon
        // as the run returns as accepted.
        accept(true);
    }

    // The request itself is constant, but its row pointer leads to a field that can be changed,
    // which is how store() hands back the result.
    const FieldRequest<EditedExportField>* m_request = nullptr;
    // The text boxes are bound to this copy, so typing does not reach the caller's field before
    // OK.
    EditedExportField m_row;
    int m_type = 0;
    int m_from = 0;
    int m_to = 0;
    int m_width = 0;
    int m_decimals = 0;
    QString m_columnType;
};

/// `kivimportdetails`: one field filled by the import.
class ImportFieldDialog : public KivForm {
public:
    explicit ImportFieldDialog(Context& ctx) : KivForm(ctx, {.caption = "Importdetails", .modal = true})
    {
        // Only the end position depends on the file type; the start position can be filled in for
        // every type.
        const auto fixed = [this] { return m_type == int(FileType::FixedWidth); };
        // Made ahead of the layout to keep a pointer to it, which opened() needs for the tooltip.
        m_expressionBox = &text(m_row.expression).maxLength(200).width(50).named("txtExpressie");
        setContent(
            Column{Fields{{"Omschrijving", text(m_row.comment).maxLength(200).width(50).named("txtOmschrijving")},
                          {"Expressie", *m_expressionBox},
                          {"Van positie", spinner(m_from).range(0, 999).named("spnVan"), "Tot positie",
                           spinner(m_to).range(0, 999).named("spnTot").editOnlyIf(fixed)},
                          {"Importveld", text(m_row.field).maxLength(200).width(30).named("txtImportveld"),
                           button("fx", [this] { build(); }).named("cmdFx")},
                          {"Importkolom", combo(m_row.sourceColumn, Choices([this](Context&) {
                                                    // The choices come from a function because m_columns
                                                    // is filled only in initvar(), after the layout is
                                                    // built. The blank first choice lets the user leave
                                                    // the field without a source column.
                                                    std::vector<Choice> columns{{"", ""}};
                                                    for (const QString& column : m_columns)
                                                        columns.push_back({column, column});
                                                    return columns;
                                                }))
                                              .allowInput()
                                              .width(30)
                                              .named("cboImportkolom")
                                              .showOnlyIf([this] { return m_type == int(FileType::Table); })}},
                   okCancel([this] { store(); })});
    }

protected:
    // Refuses to open without a row, as the export dialog does, but gives a new field no defaults
    // of its own beyond those of an empty EditedImportField.
    bool initvar() override
    {
        m_request = parameters().get<FieldRequest<EditedImportField>>();
        if (!m_request || !m_request->row)
            return false;
        m_type = m_request->type;
        m_columns = m_request->columns;
        m_row = m_request->isNew ? EditedImportField{} : *m_request->row;
        m_from = toInt(m_row.from);
        m_to = toInt(m_row.to);
        return true;
    }

    // The tooltip is set on the widget itself rather than on the control, so it waits until the
    // form is open, and is skipped when there is no widget.
    void opened() override
    {
        if (QWidget* box = m_expressionBox->widget())
            box->setToolTip("Gebruik het \"$\" teken voor de waarde van het importveld");
    }

private:
    // The builder starts from and fills the import field, not the expression above it, in line
    // with the button's place beside that box.
    void build()
    {
        if (const std::optional<QString> built = buildExpression(*this, m_request->table, m_row.field)) {
            m_row.field = *built;
            refreshform();
        }
    }

    // Both positions are written as numbers, so one that was empty comes back as "0" after OK.
    void store()
    {
        m_row.from = QString::number(m_from);
        m_row.to = QString::number(m_to);
        *m_request->row = m_row;
        accept(true);
    }

    const FieldRequest<EditedImportField>* m_request = nullptr;
    QStringList m_columns;
    EditedImportField m_row;
    TextBox* m_expressionBox = nullptr;
    int m_type = 0;
    int m_from = 0;
    int m_to = 0;
};

/// `kivimportexportweegvar`: the weighing variables of the weighing table named, to pick one from; a double click
/// takes it as OK does. Gives the name chosen, or nothing.
class WeighingVariablesList : public KivForm {
public:
    explicit WeighingVariablesList(Context& ctx) : KivForm(ctx, {.caption = "Weegvariabelen", .modal = true})
    {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_list.onDoubleClick([this] { return take(); });
        setContent(Column{m_list, okCancel([this] { take(); })});
    }

protected:
    bool initvar() override
    {
        // The names must be read before the list is requeried, since its choices are built from
        // m_names at that moment.
        m_names = weighingVariables(ctx, parameters().text(1));
        m_list.requerylist();
        return true;
    }

private:
    // Serves both OK and the double click; the true result is for the latter, which expects to
    // hear whether it was handled. With no row chosen the text is empty, which the export dialog
    // takes as no choice.
    bool take()
    {
        accept(m_chosen.text());
        return true;
    }

    QStringList m_names;
    Value m_chosen;
    // The choices are a function over m_names, which is still empty when this member is
    // initialised. The name is both what is shown and what is chosen.
    KivList& m_list = make<KivList>(m_chosen, Choices([this](Context&) {
                                        std::vector<Choice> rows;
                                        for (const QString& name : m_names)
                                            rows.push_back({name, name});
                                        return rows;
                                    }))
                          .size(30, 14)
                          .named("lstWeegVar");
};

/// `kivcodeeditor`: the text of one script file. Its callers make the folder; without it the editor does not open.
class CodeEditor : public KivForm {
public:
    explicit CodeEditor(Context& ctx)
        : KivForm(ctx, {.caption = "Code editor", .modal = true, .sizeable = true, .size = {720, 480}})
    {
        // Tab is put into the script as a character. Giving true marks the key as handled, so it
        // does not also move to the next control.
        m_editor.lines(24).named("edCode").onKey([this](const KeyStroke& key) {
            if (!key.isTab())
                return false;
            m_editor.textEdit()->insertPlainText("\t");
            return true;
        });
        // Which script it is: the table's, the set's or the after-import one.
        setContent(Column{label("").captionFrom([this] { return QDir::toNativeSeparators(m_path); }), m_editor,
                          okCancel([this] { store(); })});
    }

protected:
    // The path is the first parameter. An empty path is refused before its folder is looked at.
    bool initvar() override
    {
        m_path = parameters().text(1);
        if (m_path.isEmpty() || !QFileInfo(m_path).dir().exists())
            return false;
        // A script that does not exist yet opens as an empty text; its file is not created here
        // but left to storeScript().
        if (QFile::exists(m_path))
            m_text = QString::fromUtf8(readFile(m_path));
        return true;
    }

private:
    // Reads the typed text first, as storeScript() gets m_text and not the box. A refusal is shown
    // and the editor stays open, so the text is not lost and can be changed.
    void store()
    {
        m_editor.writebuffer();
        if (const std::optional<QString> refusal = exchange::storeScript(ctx, m_path, m_text)) {
            Dsp_Message(ctx, *refusal, MessageKind::Information);
            return;
        }
        accept(true);
    }

    QString m_path;
    QString m_text;
    EditBox& m_editor = memo(m_text);
};

/// `kivimportexport` ("Bestands import/export gegevens"): the export and import definitions of "STANDAARD" for the
/// table of the data form that opens it, held here until "Bewaren".
class DefinitionEditor : public KivForm {
public:
    explicit DefinitionEditor(Context& ctx)
        : KivForm(ctx,
                  {.caption = "Bestands import/export gegevens", .modal = true, .sizeable = true, .size = {760, 520}})
    {
        // Both grids are made before the pages, which place them by dereferencing these pointers.
        // The row sets and columns they use are members and thus already exist in the
        // constructor's body.
        m_exportGrid = &make<KivBrowse>(m_exportRows, GridColumns{GridColumn("Omschrijving", m_exComment).width(30),
                                                                  GridColumn("Expressie", m_exExpression).width(40)});
        m_exportGrid->named("grdExport").height(12).onChoose([this] { editExportField(false); });
        m_exportGrid->onKey([this](const KeyStroke& key) { return moveKey(key); });
        // The drop reports by how many rows the row was dragged, the same measure the Ctrl keys
        // use, so both end in moveExportField().
        m_exportGrid->onRowDrop([this](int rows) { moveExportField(rows); });
        m_importGrid = &make<KivBrowse>(m_importRows, GridColumns{GridColumn("Omschrijving", m_imComment).width(30),
                                                                  GridColumn("Importveld", m_imField).width(20),
                                                                  GridColumn("Van", m_imFrom).width(5),
                                                                  GridColumn("Tot", m_imTo).width(5)});
        m_importGrid->named("grdImport").height(12).onChoose([this] { editImportField(false); });

        // The user picks only a folder; the file name is proposed from the definition's
        // description and export type. A cancelled choice gives an empty folder and keeps the file
        // that was there.
        const auto chosenFolder = [this] {
            const QString folder = QFileDialog::getExistingDirectory(this, "Kies een map", QDir::homePath(),
                                                                     QFileDialog::DontUseNativeDialog);
            if (!folder.isEmpty()) {
                m_def.exportFile = exchange::proposedExportFile(folder, m_def.displayName, m_def.exportType);
                refreshform();
            }
        };
        const auto chosenImportFile = [this] {
            // The constructor's parameter `ctx` hides the member of that name and is not captured,
            // so the member is reached through `this`.
            const QString file =
                xGetFile(this->ctx, {.folder = this->ctx.appl.progdir, .caption = "Kies een importbestand"});
            if (!file.isEmpty()) {
                m_def.importFile = file;
                refreshform();
            }
        };
        // Kept in a member because opened() puts a tooltip on it.
        m_exportSeparator = &text(m_def.exportSeparator).maxLength(1).width(3).named("txtExportSeparator");
        // The settings are bound straight to m_def, so what is entered here collects there and
        // goes no further until save().
        Page& exportSettings = page(
            "Export Instellingen",
            Column{Fields{{"Exportbestand", text(m_def.exportFile).maxLength(254).width(50).named("txtExportbestand"),
                           button("...", chosenFolder).named("cmdExportMap")},
                          {"Type", combo(m_def.exportType, fileTypes()).width(28).named("cboExportType")},
                          {"Exportfilter", text(m_def.filter).width(50).named("txtExportfilter")},
                          {"Na export", text(m_def.update).width(50).named("txtNaExport")},
                          {"Seperator", *m_exportSeparator},
                          {"Filterform", text(m_def.filterForm).maxLength(30).width(20).named("txtFilterform")}},
                   button("Deze code uitvoeren per record", [this] { editScript(true); })
                       .toolTip("Deze code wordt uitgevoerd per record ipv de export definities")
                       .named("cmdWriterScript"),
                   check("Toevoegen op exportbestand", m_def.append).named("chkToevoegen"),
                   check("Standaard voorstellen bij 'Exporteren'", m_def.exportProposed).named("chkExportVoorstellen"),
                   check("Kolomhoofden exporteren (CSV)", m_def.headings).named("chkKolomhoofden")});
        Page& exportFields =
            page("Export Definities",
                 Column{*m_exportGrid,
                        Buttons{button("Verwijderen", [this] { removeExportField(); }).named("cmdExVerwijderen"),
                                button("Toevoegen", [this] { addExportField(); }).named("cmdExToevoegen"),
                                button("Import", [this] { readFieldList(); }).named("cmdExImport")}});
        Page& importSettings = page(
            "Import Instellingen",
            Column{
                Fields{{"Importbestand", text(m_def.importFile).maxLength(254).width(50).named("txtImportbestand"),
                        button("...", chosenImportFile).named("cmdImportBestand")},
                       {"Type", combo(m_def.importType, fileTypes()).width(28).named("cboImportType")},
                       {"Seperator", text(m_def.importSeparator).maxLength(1).width(3).named("txtImportSeparator")}},
                check("Doelbestand leeg zetten", m_def.empties).named("chkLeegZetten"),
                button("Uitvoeren na inlezen bestand", [this] { editScript(false); }).named("cmdAfterImportScript"),
                check("Standaard voorstellen bij 'Importeren'", m_def.importProposed).named("chkImportVoorstellen")});
        Page& importFields =
            page("Importeren",
                 Column{*m_importGrid,
                        Buttons{button("Verwijderen", [this] { removeImportField(); }).named("cmdImVerwijderen"),
                                button("Toevoegen", [this] { addImportField(); }).named("cmdImToevoegen")}});
        Page& xml = page("XML - difinitie", Column{label("Header"), memo(m_def.xmlHeader).lines(8).named("edHeader"),
                                                   label("Detail"), memo(m_def.xmlDetail).lines(8).named("edDetail")});
        // Closes the whole page unless the export type is XML. The type is looked up at each call,
        // so a choice made on the settings page counts.
        xml.editOnlyIf([this] { return m_def.exportType == int(FileType::Xml); });
        setContent(Column{
            Fields{{"Bestandsomschrijving", text(m_def.displayName).maxLength(60).width(50).named("txtOmschrijving")}},
            pages({exportSettings, exportFields, importSettings, importFields, xml}),
            Buttons{button("Bewaren", [this] { save(); }).named("cmdBewaren")}});
    }

protected:
    // The parameters are positional and count from 1: table, main code, main index, numbering and
    // set. A form that opens this one must keep that order, and without a table nothing opens.
    bool initvar() override
    {
        const exchange::EditorOpening opening{.table = parameters().text(1),
                                              .mainCode = parameters().text(2),
                                              .mainIndex = parameters().text(3),
                                              .numbering = parameters().text(4),
                                              .set = parameters().text(5)};
        if (opening.table.trimmed().isEmpty())
            return false;
        // Everything below reads m_def: the two row sets are filled from its field lists, and
        // readColumns() needs its import type and file.
        m_def = exchange::loadDefinition(ctx, opening);
        for (const EditedExportField& field : m_def.exportFields)
            setExportRow(m_exportRows.append(), field);
        for (const EditedImportField& field : m_def.importFields)
            setImportRow(m_importRows.append(), field);
        readColumns();
        return true;
    }

    void opened() override
    {
        if (QWidget* box = m_exportSeparator->widget())
            box->setToolTip("Gebruik 'C' voor een carriage return");
    }

private:
    // The dialogs expect the table name in small letters; the button for weighing variables
    // depends on it.
    QString table() const { return m_def.table.toLower(); }

    // Clears first, so any import type but a table leaves no columns to offer. It runs at opening
    // and again before each edit of an import field, as the type or file may have been changed in
    // between.
    void readColumns()
    {
        m_columns.clear();
        if (m_def.importType == int(FileType::Table))
            m_columns = exchange::importColumns(ctx, m_def.importFile);
    }

    // The export field list: the rows hold all seven texts, the grid shows two.
    void setExportRow(db::Row& row, const EditedExportField& field)
    {
        row.setValue(m_exComment, field.comment)
            .setValue(m_exExpression, field.expression)
            .setValue(m_exFrom, field.from)
            .setValue(m_exTo, field.to)
            .setValue(m_exType, field.type)
            .setValue(m_exWidth, field.width)
            .setValue(m_exDecimals, field.decimals);
    }
    // The reverse of setExportRow(). A member added to EditedExportField needs a column and a line
    // in both, or its value is lost as soon as the row is edited or saved.
    EditedExportField exportField(const db::Row& row) const
    {
        return {.comment = row.value(m_exComment).text(),
                .expression = row.value(m_exExpression).text(),
                .from = row.value(m_exFrom).text(),
                .to = row.value(m_exTo).text(),
                .type = row.value(m_exType).text(),
                .width = row.value(m_exWidth).text(),
                .decimals = row.value(m_exDecimals).text()};
    }
    // The rows hold six texts, of which the grid shows four; the expression and the source column
    // are seen only in the dialog.
    void setImportRow(db::Row& row, const EditedImportField& field)
    {
        row.setValue(m_imComment, field.comment)
            .setValue(m_imField, field.field)
            .setValue(m_imFrom, field.from)
            .setValue(m_imTo, field.to)
            .setValue(m_imExpression, field.expression)
            .setValue(m_imSource, field.sourceColumn);
    }
    // The reverse of setImportRow(), to be kept in step with it in the same way.
    EditedImportField importField(const db::Row& row) const
    {
        return {.comment = row.value(m_imComment).text(),
                .field = row.value(m_imField).text(),
                .from = row.value(m_imFrom).text(),
                .to = row.value(m_imTo).text(),
                .expression = row.value(m_imExpression).text(),
                .sourceColumn = row.value(m_imSource).text()};
    }

    // Edits a copy of the current row and puts it back only after OK. The row pointer is held
    // while the dialog runs, which needs the row set to stay unchanged meanwhile; the dialog is
    // modal.
    void editExportField(bool isNew)
    {
        db::Row* row = m_exportGrid->current();
        if (!row)
            return;
        EditedExportField field = exportField(*row);
        // Holds the address of the local field, which is valid because run() returns before the
        // field goes out of scope.
        const FieldRequest<EditedExportField> request{
            .row = &field, .isNew = isNew, .type = m_def.exportType, .table = table()};
        if (forms().run(formNames::kivimportexportdetails, FormArguments::with(request)).accepted)
            setExportRow(*row, field);
        m_exportGrid->refreshgrid();
    }

    // editExportField() works on the grid's current row, so the new row must be in the grid and
    // made current before it is called.
    void addExportField()
    {
        writebuffer();
        setExportRow(m_exportRows.append(), {});
        m_exportGrid->refreshgrid();
        m_exportGrid->rows().last();
        editExportField(true);
    }

    void removeExportField()
    {
        // The index is negative when no row is current, and then there is nothing to remove.
        if (const int at = m_exportGrid->index(); at >= 0) {
            m_exportRows.remove(at);
            m_exportGrid->refreshgrid();
        }
    }

    /// Ctrl+Up and Ctrl+Down move the current row of the export list, whose order is that of the file's fields, as
    /// dragging it with the mouse does.
    bool moveKey(const KeyStroke& key)
    {
        // Gives -1 for up, 1 for down and 0 for any other key, which is then reported as not
        // handled. At either end of the list the key still counts as handled, though the row stays
        // where it is.
        const int step = key.isCtrl(Qt::Key_Up) ? -1 : key.isCtrl(Qt::Key_Down) ? 1 : 0;
        if (step != 0)
            moveExportField(step);
        return step != 0;
    }

    void moveExportField(int rows)
    {
        // This test also covers the clamp below: a current row means the list has at least one
        // row, so the upper bound is not under 0.
        const int at = m_exportGrid->index();
        if (at < 0)
            return;
        // Dragging past an end stops at that end: with 5 rows, row 3 moved by 4 would be 7 and
        // becomes 4.
        const int to = std::clamp(at + rows, 0, m_exportRows.size() - 1);
        // Copied before it is removed, then inserted at its final index, which needs no correction
        // for the gap. With A B C D, moving B by 2 gives target 3; removal leaves A C D, and
        // inserting at 3 gives A C D B.
        db::Row moved = m_exportRows[at];
        m_exportRows.remove(at);
        m_exportRows.insert(to, std::move(moved));
        // Makes the moved row current again, so that pressing the key repeatedly carries the same
        // row further.
        m_exportGrid->rows().first();
        m_exportGrid->rows().move(to);
        m_exportGrid->refreshgrid();
    }

    // Replaces the export list with the fields of a text file. Nothing is cleared until the user
    // has agreed and the file has been read, so a cancelled choice or an unreadable file leaves
    // the list intact.
    void readFieldList()
    {
        if (!ctx.prompt.ask("Alle gedefineerde velden worden verwijderd, bent u zeker ?"))
            return;
        const QString file = xGetFile(ctx, {.folder = ctx.appl.progdir,
                                            .filters = "Tekstbestanden;*.txt",
                                            .caption = "Importbestand menudefinities",
                                            .acceptLabel = "Importeren"});
        if (file.isEmpty() || !QFile::exists(file))
            return;
        QByteArray bytes;
        try {
            bytes = readFile(file);
        } catch (const std::exception&) {
            ctx.prompt.message({"Kan importbestand niet openen : " + file, MessageKind::Stop});
            return;
        }
        m_exportRows.clear();
        // The function is qualified because this method has the same name. A listed field gives
        // four of the seven texts; type, width and decimals keep what an EditedExportField starts
        // with.
        for (const exchange::FieldListRow& listed : exchange::readFieldList(bytes))
            setExportRow(m_exportRows.append(), {.comment = listed.comment,
                                                 .expression = listed.expression,
                                                 .from = QString::number(listed.from),
                                                 .to = QString::number(listed.to)});
        m_exportGrid->refreshgrid();
    }

    void editImportField(bool isNew)
    {
        db::Row* row = m_importGrid->current();
        if (!row)
            return;
        // Brings a newly entered import type or file into m_def first, because readColumns() and
        // the request below take them from there.
        writebuffer();
        readColumns();
        EditedImportField field = importField(*row);
        const FieldRequest<EditedImportField> request{
            .row = &field, .isNew = isNew, .type = m_def.importType, .table = table(), .columns = m_columns};
        if (forms().run(formNames::kivimportdetails, FormArguments::with(request)).accepted)
            setImportRow(*row, field);
        m_importGrid->refreshgrid();
    }

    // Appends, shows and selects the new row before editing it, for the same reason as
    // addExportField(). The typed settings are written by editImportField().
    void addImportField()
    {
        setImportRow(m_importRows.append(), {});
        m_importGrid->refreshgrid();
        m_importGrid->rows().last();
        editImportField(true);
    }

    void removeImportField()
    {
        if (const int at = m_importGrid->index(); at >= 0) {
            m_importRows.remove(at);
            m_importGrid->refreshgrid();
        }
    }

    // The per-record script belongs to a table and a set, the after-import script to the table
    // alone. Either is edited under its own path and does not wait for save().
    void editScript(bool writer)
    {
        writebuffer();
        const QString path = writer ? exchange::writerScriptPath(ctx, m_def.table, m_def.set)
                                    : exchange::afterImportScriptPath(ctx, m_def.table);
        QDir().mkpath(QFileInfo(path).path());
        forms().run(formNames::kivcodeeditor, {path});
    }

    // Stops without saving or closing when the inputs cannot be written to their variables.
    void save()
    {
        if (!writebuffer())
            return;
        // The lists in m_def still date from loading, so both are rebuilt from the rows. They
        // follow the order of the rows, which is how a moved export field gets its new place.
        m_def.exportFields.clear();
        for (const db::Row& row : m_exportRows)
            m_def.exportFields.push_back(exportField(row));
        m_def.importFields.clear();
        for (const db::Row& row : m_importRows)
            m_def.importFields.push_back(importField(row));
        exchange::saveDefinition(ctx, m_def);
        release();
    }

    // The settings in here are current while the form is open, but its two field lists are not:
    // between initvar() and save() the row sets hold the fields.
    exchange::EditedDefinition m_def;
    QStringList m_columns;
    TextBox* m_exportSeparator = nullptr;

    // The order of these members matters: the work table comes first, then the columns added to
    // it, then the row set over the finished table. Moving the row set up would build it on a
    // table that lacks columns.
    db::WorkTable m_exportList{"ExportVelden"};
    const db::AnyField& m_exComment = m_exportList.add("omschrijving", ValueType::Text, 200);
    // As long as the dialog's text box allows, so an expression typed there fits; the description
    // is matched in the same way.
    const db::AnyField& m_exExpression = m_exportList.add("expressie", ValueType::Text, 200);
    const db::AnyField& m_exFrom = m_exportList.add("van", ValueType::Text, 5);
    const db::AnyField& m_exTo = m_exportList.add("tot", ValueType::Text, 5);
    // Holds one of the letters C, N or D, the values of the combo box in the export dialog.
    const db::AnyField& m_exType = m_exportList.add("veldtype", ValueType::Text, 1);
    const db::AnyField& m_exWidth = m_exportList.add("lengte", ValueType::Text, 5);
    const db::AnyField& m_exDecimals = m_exportList.add("decimalen", ValueType::Text, 5);
    db::RowSet m_exportRows{m_exportList.table()};
    KivBrowse* m_exportGrid = nullptr;

    // Built in the same order as the export list, and for the same reason.
    db::WorkTable m_importList{"ImportVelden"};
    const db::AnyField& m_imComment = m_importList.add("omschrijving", ValueType::Text, 200);
    const db::AnyField& m_imField = m_importList.add("importveld", ValueType::Text, 200);
    const db::AnyField& m_imFrom = m_importList.add("van", ValueType::Text, 5);
    const db::AnyField& m_imTo = m_importList.add("tot", ValueType::Text, 5);
    const db::AnyField& m_imExpression = m_importList.add("expressie", ValueType::Text, 200);
    const db::AnyField& m_imSource = m_importList.add("importkolom", ValueType::Text, 30);
    db::RowSet m_importRows{m_importList.table()};
    KivBrowse* m_importGrid = nullptr;
};

} // namespace

// Registers the forms that are run by name. ExpressionBuilder is left out, because its constructor
// needs a table and a starting text besides the context.
void registerEditorForms(FormRegistry& forms)
{
    // This name comes from core/form_names.h, the other four from the exchange names. They must be
    // the names passed to forms().run() above, or a dialog is not found.
    forms.add<DefinitionEditor>(formNames::kivimportexport);
    forms.add<ExportFieldDialog>(formNames::kivimportexportdetails);
    forms.add<ImportFieldDialog>(formNames::kivimportdetails);
    forms.add<CodeEditor>(formNames::kivcodeeditor);
    forms.add<WeighingVariablesList>(formNames::kivimportexportweegvar);
}

} // namespace orbelin
