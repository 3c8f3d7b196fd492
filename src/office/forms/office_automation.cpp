/*
 * Keeps a catalogue of documents per data source on disk and merges a chosen document with data.
 * The form works on a catalogue in memory: an editing action first checks that the file could be
 * read, then changes the catalogue, and the closing step saves it and reads it back, so that the
 * lists follow the file. Opening a document takes another path, through a name, the merge options,
 * the data and the merge itself, with a log entry at the end. The supplying of names and data and
 * the logging are left empty here. Two small dialogs serve these paths and are registered with the
 * form.
 */
#include "office/forms/office_automation.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "office/document_definition.h"
#include "office/form_names.h"
#include "office/merge_data_file.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/dialog_size.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"
#include "ui/key.h"
#include "ui/list_box.h"
#include "ui/pages.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

namespace orbelin::office {
namespace {

void stop(Context& ctx, const QString& text)
{
    Dsp_Message(ctx, text, MessageKind::Stop);
}

/// "Opties samenvoegen".
class MergeOptionsDialog : public KivForm {
public:
    explicit MergeOptionsDialog(Context& ctx)
        : KivForm(ctx, {.caption = "Opties samenvoegen", .modal = true, .permissions = false})
    {
    }

protected:
    bool initvar() override
    {
        // Opened without options, the dialog keeps its defaults of one copy and no remark.
        if (const MergeOptions* given = parameters().get<MergeOptions>()) {
            m_copies = given->copies;
            m_remark = given->remark;
        }
        // Kept as a pointer because opened puts the focus there, which takes the user straight to
        // the remark and past the number of copies.
        m_remarkBox = &text(m_remark).named("opmerking").width(40);
        setContent(Column{
            Fields{{"Aantal copies", spinner(m_copies).range(0, mostCopies).width(3).named("copies")},
                   {"Opmerking", *m_remarkBox}},
            okCancel([this] {
                accept(true, MergeOptions{m_copies, m_remark});
            }),
        });
        return true;
    }
    void opened() override { focus().moveTo(*m_remarkBox); }

private:
    int m_copies = 1;
    QString m_remark;
    TextBox* m_remarkBox = nullptr;
};

/// "Document gegevens".
class FilePropertiesDialog : public KivForm {
public:
    explicit FilePropertiesDialog(Context& ctx)
        : KivForm(ctx, {.caption = "Document gegevens", .modal = true, .permissions = false})
    {
    }

protected:
    bool initvar() override
    {
        const EntryRequest* given = parameters().get<EntryRequest>();
        // Without an entry there is nothing to edit, and false keeps the dialog from appearing.
        if (!given)
            return false;
        // The fields write into this copy, so cancelling leaves the caller's entry untouched. The
        // catalogue in the request is still the caller's, reached through a pointer.
        m_request = *given;
        CatalogueEntry& entry = m_request.entry;
        setContent(Column{
            Fields{{"Code", text(entry.code).upper().maxLength(catalogueCodeWidth).width(20).named("code")},
                   {"Document", text(entry.bestand).maxLength(catalogueFileWidth).width(50).named("document")},
                   {"# Copies", spinner(entry.copies).range(0, mostCopies).width(3).named("copies")}},
            okCancel([this] { ok(); }),
        });
        return true;
    }

private:
    void ok()
    {
        // Checked on a separate copy, because the check can adjust the entry that it is given.
        CatalogueEntry entry = m_request.entry;
        if (entry.bestand.trimmed().isEmpty()) {
            ctx.prompt.tell(translated(ctx, "Office.Kies eerst een bestandsnaam"));
            return;
        }
        // Without a catalogue only the file name is required. ownCode is the code under which an
        // edited entry already stands, and is empty for a new one.
        if (m_request.catalogue)
            if (const auto refusal = checkCatalogueEntry(*m_request.catalogue, entry, m_request.ownCode)) {
                // Puts back what the check made of the entry, and the refresh shows it, so the
                // user corrects the values that the message is about.
                m_request.entry = entry;
                refreshform();
                ctx.prompt.tell(*refusal);
                return;
            }
        accept(true, entry);
    }

    EntryRequest m_request;
};

} // namespace

KivOfficeAutomation::KivOfficeAutomation(Context& ctx, const QString& caption)
    : KivForm(ctx, {.caption = caption, .modal = true}), m_mailmerge(std::make_unique<MailMerge>(ctx))
{
}

KivOfficeAutomation::~KivOfficeAutomation() = default;

// Gives no name, and with an empty name document_open refuses to edit or to make a copy. A form
// that wants those has to supply one.
QString KivOfficeAutomation::select_merge_name(const QString&, const CatalogueEntry&)
{
    return {};
}

// Without data of its own the form merges with an empty set.
MergeData KivOfficeAutomation::select_data(const QString&)
{
    return {};
}

void KivOfficeAutomation::document_log(const QString&, const QString&, int, const QString&) {}

// Each data source has its own folder below that of the family. For the family Brieven and the
// source Klanten it is @Office/Brieven/Klanten in the program folder, provided that validFileName
// leaves both names as they are. Needs the path that initvar sets.
QString KivOfficeAutomation::get_automation_document_datasource_path() const
{
    return QDir(automation_document_path).filePath(validFileName(sel_datasource.trimmed()));
}

bool KivOfficeAutomation::initvar()
{
    // Comes first, because the sources and the automation code tested below must be filled in by
    // then.
    initvar_user();
    if (tDatasources.empty() || tDatasources.front().second.trimmed().isEmpty()) {
        Dsp_Message(ctx, "tDatasources niet ingevuld");
        return false;
    }
    // The first source is the chosen one at the start, which is why its code had to be filled.
    sel_datasource = tDatasources.front().second;
    if (automation_code.trimmed().isEmpty()) {
        Dsp_Message(ctx, "Automation code niet ingevuld");
        return false;
    }
    // The family's name is a folder of the program's, never a path of its own.
    automation_document_path =
        QDir(QDir(ctx.appl.progdir).filePath("@Office")).filePath(validFileName(automation_code.trimmed()));
    // Parameter 2 is the archive path and is required; parameter 1 is the code of the record and
    // may be missing.
    automation_archief_path = parameters().text(2).trimmed();
    if (automation_archief_path.isEmpty()) {
        stop(ctx, "Geen archief path meegegeven");
        return false;
    }
    // Made only after the checks, so an opening that is refused leaves no folder behind. Parent
    // folders that are missing are made too.
    QDir().mkpath(automation_document_path);
    input_record_code = parameters().text(1);
    if (input_record_code.trimmed().isEmpty())
        input_record_code = "mijn testje";
    // The lists must exist before the catalogue is read, as documents_read fills them and
    // refreshes the form.
    build();
    documents_read();
    return true;
}

void KivOfficeAutomation::build()
{
    // The sources are copied once, as they do not change while the form is open. Types and
    // documents come from functions instead, so that requerylist shows their latest choices.
    std::vector<Choice> sources;
    for (const auto& [shown, code] : tDatasources)
        sources.push_back({shown, code});
    auto advanced = [this] { return show_advanced_options; };
    auto& types = make<KivList>(m_type, Choices([this](Context&) { return m_typeChoices; }))
                      .named("lstdocumenttypes")
                      .size(24, 12)
                      .onInput([this] { documents_read(); });
    auto& documents = make<KivList>(m_document, Choices([this](Context&) { return m_documentChoices; }))
                          .named("lstdocuments")
                          .size(44, 12)
                          .onDoubleClick([this] {
                              editDocument();
                              return true;
                          });
    m_types = &types;
    m_documents = &documents;
    std::vector<Item> content{
        Row{
            Column{label("Gegevensbron").named("lblgegevensbron"),
                   make<KivList>(sel_datasource, Choices(sources)).named("lstdatasource").size(22, 12).onInput([this] {
                       chooseSource();
                   })},
            Column{Row{label("Documenttype"), Stretch(),
                       button("+", [this] { addType(); })
                           .named("btndocumenttypetoevoegen")
                           .toolTip("Documenttype toevoegen")},
                   types},
            Column{label("Documenten").named("lbldocumenten"), documents},
            Column{button("Wijzig brief", [this] { document_open(OpenMain, false); }).named("btwijzigbrief"),
                   button("Aanmaken", [this] { document_open(Edit, false); }).named("btnaanmaken"),
                   button("Print", [this] { document_open(Print, false); }).named("btnafdrukken"),
                   button("Print + C", [this] { document_open(Print, true); }).named("kivbutton3"), Stretch(),
                   button("Afsluiten", [this] { release(); }).named("btnafsluiten").asCancel()},
            Column{button("Nieuwe brief", [this] { newDocument(); })
                       .named("btnnieuwebrief")
                       .toolTip("Document toevoegen")
                       .showOnlyIf(advanced),
                   button("Importeer brief", [this] { importDocument(); }).named("btnimporteer").showOnlyIf(advanced),
                   button("Kopieer brief", [this] { copyDocument(); }).named("kivbutton1").showOnlyIf(advanced),
                   button("Verwijder brief", [this] { removeDocument(); }).named("kivbutton2").showOnlyIf(advanced),
                   Stretch()},
        },
    };
    // One page per selection page, in the same order as the data sources, since chooseSource picks
    // a page by the position of its source. The tabs are hidden so that only the list of sources
    // decides which page is seen.
    std::vector<std::reference_wrapper<Page>> pages;
    for (auto& [caption, item] : selection_pages())
        pages.push_back(page(caption, item));
    if (!pages.empty()) {
        // Written with this-> because the local vector hides the method of the same name.
        m_pages = &this->pages(pages).hideTabs();
        content.push_back(*m_pages);
    }
    setContent(Column(content));
    // Each column of buttons at one width, and the "+" no wider than a field's button.
    for (const QStringList& column :
         {QStringList{"btwijzigbrief", "btnaanmaken", "btnafdrukken", "kivbutton3", "btnafsluiten"},
          QStringList{"btnnieuwebrief", "btnimporteer", "kivbutton1", "kivbutton2"}}) {
        // Two passes, as the widest button is known only after all were measured: hints of 80, 95
        // and 70 give each of them at least 95. This runs after setContent, which the look-up by
        // name depends on.
        int widest = 0;
        for (const QString& name : column)
            if (const Control* control = findControl(name); control && control->widget())
                widest = std::max(widest, control->widget()->sizeHint().width());
        for (const QString& name : column)
            if (const Control* control = findControl(name); control && control->widget())
                control->widget()->setMinimumWidth(widest);
    }
    if (const Control* plus = findControl("btndocumenttypetoevoegen"); plus && plus->widget()) {
        // Nearly square: a hint of 24 high makes the button 28 wide.
        plus->widget()->setFixedWidth(plus->widget()->sizeHint().height() + 4);
        // The three lists start at one height, beside the "+" above the types.
        for (const char* name : {"lblgegevensbron", "lbldocumenten"})
            if (const Control* caption = findControl(name); caption && caption->widget())
                caption->widget()->setMinimumHeight(plus->widget()->sizeHint().height());
    }
}

// Reads the catalogue of the newly chosen source and turns to the page that goes with it, if the
// form has pages.
void KivOfficeAutomation::chooseSource()
{
    documents_read();
    if (!m_pages)
        return;
    const auto chosen =
        std::ranges::find(tDatasources, sel_datasource, &std::pair<QString, QString>::second) - tDatasources.begin();
    // There may be fewer pages than sources. With three sources and two pages, the third source
    // has position 2, which is not below 2, so the current page stays.
    if (chosen < qsizetype(m_pages->pages().size()))
        m_pages->activate(*m_pages->pages()[std::size_t(chosen)]);
}

bool KivOfficeAutomation::keyPress(const KeyStroke& key)
{
    if (key.is(Qt::Key_F9)) {
        // The window widens by the strip of buttons it shows, and narrows again, so that the lists keep their width.
        const int before = sizeHint().width();
        show_advanced_options = !show_advanced_options;
        refreshform();
        // The layout must be worked out again here, otherwise sizeHint would still give the width
        // from before the switch.
        if (layout())
            layout()->activate();
        // Only the difference is added, which respects a width that the user has set. If the hint
        // goes from 600 to 720, a window of 800 becomes 920, and the next press brings it back to
        // 800.
        if (QWidget* shell = window(); shell && isVisible())
            resizeWindow(*shell, {shell->width() + sizeHint().width() - before, shell->height()});
        return true;
    }
    return KivForm::keyPress(key);
}

void KivOfficeAutomation::documents_cursor_create()
{
    m_catalogue = {};
}

// Loads the catalogue of the chosen source and brings both lists in line with it. It also serves
// as the way back to what is on disk after a change that was not saved.
void KivOfficeAutomation::documents_read()
{
    const QString folder = get_automation_document_datasource_path();
    QDir().mkpath(folder);
    // Emptied before the attempt, so that after a failed read the lists do not go on showing the
    // documents of the previous source.
    documents_cursor_create();
    m_unreadable.clear();
    try {
        m_catalogue = readCatalogue(folder);
    } catch (const FileError& error) {
        // Remembered, and not only told: changeable refuses every edit while this text is set.
        // Without it, the empty catalogue in memory could be saved over a file that merely could
        // not be read.
        m_unreadable = error.message();
        ctx.prompt.tell(m_unreadable);
    }
    // Types come before documents, because the chosen type may still change below and the
    // documents are picked by that type. With no types at all the chosen type becomes empty.
    m_typeChoices.clear();
    for (const QString& type : m_catalogue.documentTypes)
        m_typeChoices.push_back({type, type});
    // A type that this source lacks, as after a change of source, counts as none chosen.
    if (!m_catalogue.documentTypes.contains(m_type))
        m_type = m_catalogue.documentTypes.value(0);
    m_documentChoices.clear();
    // The user sees the shown name, while the list stores the code in m_document, by which the
    // entry is found again.
    for (const CatalogueEntry& entry : m_catalogue.ofType(m_type))
        m_documentChoices.push_back({catalogueShownName(entry), entry.code});
    // A document that the list no longer shows, of another type or source, is no longer chosen.
    if (std::ranges::none_of(m_documentChoices, [&](const Choice& row) { return row.value == Value(m_document); }))
        m_document.clear();
    // Both list pointers are null until build has run.
    if (m_types)
        m_types->requerylist();
    if (m_documents)
        m_documents->requerylist();
    refreshform();
}

// Asked at the start of each editing action, before any dialog, so that the user does not fill in
// something that cannot be kept.
bool KivOfficeAutomation::changeable()
{
    if (m_unreadable.isEmpty())
        return true;
    stop(ctx, m_unreadable + "\n\nZolang dit bestand niet gelezen kan worden, blijft de catalogus zoals hij is.");
    return false;
}

bool KivOfficeAutomation::documents_save()
{
    // Asked once more here, so that no path to the file gets around it.
    if (!changeable())
        return false;
    try {
        saveCatalogue(get_automation_document_datasource_path(), m_catalogue);
        return true;
    } catch (const FileError& error) {
        stop(ctx, error.message());
        return false;
    }
}

// Gives copies of the path and the entry, which stay valid when the catalogue is read again; both
// are empty when nothing is chosen.
std::pair<QString, CatalogueEntry> KivOfficeAutomation::document_selected() const
{
    const CatalogueEntry* entry = m_catalogue.find(m_document);
    if (!entry)
        return {};
    return {catalogueDocumentPath(get_automation_document_datasource_path(), *entry), *entry};
}

// Merges or opens the chosen document. Editing and copying make a new document, which needs a name
// and options first; opening the main document or plain printing goes straight to the merge.
void KivOfficeAutomation::document_open(int action, bool copy)
{
    const auto [path, entry] = document_selected();
    if (!m_catalogue.find(m_document)) {
        Dsp_Message(ctx, "Document niet gevonden");
        return;
    }
    // An entry with 0 copies starts at 1. If the options dialog is shown, its number replaces this
    // one as it stands.
    int copies = entry.copies == 0 ? 1 : entry.copies;
    QString newDocument;
    QString remark;
    if (action == Edit || copy) {
        const QString named = select_merge_name(sel_datasource, entry);
        // The name may carry a folder, and only its last part is made into a valid file name. For
        // "/archief/12/brief" the folder "/archief/12" is kept and "brief" is cleaned; a name that
        // ends in a slash has no last part and is refused.
        const QFileInfo file(named.trimmed());
        const QString name = validFileName(file.fileName()).trimmed();
        if (named.trimmed().isEmpty() || name.isEmpty()) {
            Dsp_Message(ctx, "Document ongeldig");
            return;
        }
        newDocument = QDir(file.path()).filePath(catalogueFileName(name));
        const FormResult answer = formsOf(ctx).run(formNames::kivofficeautomation_merge_options,
                                                   FormArguments::with(MergeOptions{copies, {}}));
        const MergeOptions* options = answer.get<MergeOptions>();
        // Cancelling the options stops before any data is gathered or any file written.
        if (!options)
            return;
        copies = options->copies;
        remark = options->remark;
        // So that the user can paste it into the document.
        if (QClipboard* clipboard = QApplication::clipboard())
            clipboard->setText(remark);
    }
    if (path.isEmpty()) {
        Dsp_Message(ctx, "Document ongeldig");
        return;
    }
    // Selected once, so that the data file and the merge work with the same data.
    const MergeData data = select_data(sel_datasource);
    writeMergeFile(data);
    // mergeDoc is empty when no new document is made, and the log below is then skipped even after
    // a successful merge.
    const MergeRequest request{.action = action,
                               .mainDocument = path,
                               .kind = MergeKind::FormLetter,
                               .printCopies = copies,
                               .mergeDoc = newDocument,
                               .logPath = {},
                               .title = QFileInfo(path).completeBaseName(),
                               .leaveWordOpen = false,
                               .email = {}};
    // What was not made is not logged.
    if (Mailmerge().run(request, data) && !newDocument.isEmpty())
        document_log(sel_datasource, QFileInfo(newDocument).fileName(), action, remark);
}

void KivOfficeAutomation::writeMergeFile(const MergeData& data)
{
    writeMergeDataFile(ctx, data, "DataSource");
}

// Lets the user edit an entry and returns the result without touching the catalogue; the caller
// does that. Nothing comes back when the dialog is cancelled. The dialog gets the catalogue along
// for its own check.
std::optional<CatalogueEntry> KivOfficeAutomation::editProperties(const CatalogueEntry& entry,
                                                                  const std::optional<QString>& ownCode)
{
    const FormResult answer = formsOf(ctx).run(formNames::kivofficeautomation_file_properties,
                                               FormArguments::with(EntryRequest{entry, &m_catalogue, ownCode}));
    // Returned by value, because the answer belongs to a result that ends with this method.
    if (const CatalogueEntry* edited = answer.get<CatalogueEntry>())
        return *edited;
    return std::nullopt;
}

// Closes an action by saving and reading again, also after a refusal, so that the lists show what
// the file really holds. The outcome of the save is not needed: a failure has been told, and the
// reading restores the old state.
void KivOfficeAutomation::finish(const std::optional<QString>& refusal)
{
    if (refusal)
        stop(ctx, *refusal);
    documents_save();
    documents_read();
}

// For actions that leave one document chosen. A refusal ends here with catalogue file, lists and
// choice as they were.
void KivOfficeAutomation::finishOn(const std::optional<QString>& refusal, const QString& code)
{
    if (refusal) {
        stop(ctx, *refusal);
        return;
    }
    // Set before the reading in finish, which keeps a chosen document only if the list contains
    // it.
    m_document = code;
    finish(std::nullopt);
}

// Returns a copy, since the pointer from find leads into the catalogue, which the action that
// follows is going to change.
std::optional<CatalogueEntry> KivOfficeAutomation::chosenEntry()
{
    const CatalogueEntry* found = m_catalogue.find(m_document);
    if (!found) {
        stop(ctx, "Document niet gevonden");
        return std::nullopt;
    }
    return *found;
}

void KivOfficeAutomation::newDocument()
{
    if (!changeable())
        return;
    // A new entry takes the chosen type, so without a type it would have no place in the
    // catalogue.
    if (m_type.isEmpty()) {
        stop(ctx, "Selecteer eerste een documenttype");
        return;
    }
    // Starts with a fresh code, no file name and one copy. The empty own code tells the check that
    // this entry is not in the catalogue yet.
    const std::optional<CatalogueEntry> entry =
        editProperties({newCatalogueCode(m_catalogue), {}, 1, m_type}, std::nullopt);
    if (!entry)
        return;
    finishOn(createCatalogueDocument(m_catalogue, get_automation_document_datasource_path(), *entry), entry->code);
}

void KivOfficeAutomation::importDocument()
{
    if (!changeable())
        return;
    const QString chosen = xGetFile(ctx, {.filters = "Document;*" + documentExtension});
    // A name that does not lead to an existing file ends the import without a message, just like
    // cancelling.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    // The name of the chosen file is proposed without its folder, as the document goes into the
    // folder of the source.
    const std::optional<CatalogueEntry> entry =
        editProperties({newCatalogueCode(m_catalogue), QFileInfo(chosen).fileName(), 1, m_type}, std::nullopt);
    if (!entry)
        return;
    finishOn(importCatalogueDocument(m_catalogue, get_automation_document_datasource_path(), *entry, chosen),
             entry->code);
}

void KivOfficeAutomation::copyDocument()
{
    if (!changeable())
        return;
    const std::optional<CatalogueEntry> chosen = chosenEntry();
    if (!chosen)
        return;
    const CatalogueEntry& from = *chosen;
    // Type and number of copies are taken over. Only the code and the name change: "Offerte.odt"
    // is proposed as "Kopie Offerte.odt".
    CatalogueEntry copy = from;
    copy.code = newCatalogueCode(m_catalogue);
    copy.bestand = "Kopie " + from.bestand;
    const std::optional<CatalogueEntry> entry = editProperties(copy, std::nullopt);
    if (!entry)
        return;
    const auto refusal = copyCatalogueDocument(m_catalogue, get_automation_document_datasource_path(), from, *entry);
    // The copy becomes the chosen document only when it was made; after a refusal the original
    // stays chosen. finish follows in both cases, so unlike with finishOn the lists are read
    // again.
    if (!refusal)
        m_document = entry->code;
    finish(refusal);
}

void KivOfficeAutomation::removeDocument()
{
    if (!changeable())
        return;
    const std::optional<CatalogueEntry> chosen = chosenEntry();
    if (!chosen)
        return;
    // Refers to the copy made by chosenEntry, so its code stays readable while the entry is taken
    // out of the catalogue.
    const CatalogueEntry& entry = *chosen;
    if (!ctx.prompt.ask("Wenst u zeker het document <" + entry.bestand.trimmed() + "> definitief te verwijderen ?"))
        return;
    // The reading in finish also drops the choice, as the removed code is no longer in the list.
    finish(removeCatalogueDocument(m_catalogue, get_automation_document_datasource_path(), entry.code));
}

void KivOfficeAutomation::addType()
{
    if (!changeable())
        return;
    const QString typed = kivInputBox(ctx, "Type", "Documenttype");
    const auto refusal = addDocumentType(m_catalogue, typed);
    if (refusal) {
        stop(ctx, *refusal);
        return;
    }
    // An input that was cancelled or left blank, and not refused, ends here without saving.
    if (!typed.trimmed().isEmpty())
        finish(std::nullopt);
}

void KivOfficeAutomation::editDocument()
{
    if (!changeable())
        return;
    const CatalogueEntry* found = m_catalogue.find(m_document);
    // Silent, unlike the buttons, because this comes from a double-click that may land where no
    // document is chosen.
    if (!found)
        return;
    // Copied out, because the user may give the entry another code and the old one is still needed
    // to find what to replace.
    const QString code = found->code;
    // Passing the entry's own code lets the check tell the entry itself from another one with the
    // same code.
    const std::optional<CatalogueEntry> entry = editProperties(*found, code);
    if (!entry)
        return;
    // Chooses the document under its new code, so a renamed entry stays chosen.
    finishOn(replaceCatalogueEntry(m_catalogue, get_automation_document_datasource_path(), code, *entry), entry->code);
}

} // namespace orbelin::office

namespace orbelin {

// The form opens its two dialogs by these names, so all three have to be registered together.
void registerOfficeAutomationForms(FormRegistry& forms)
{
    forms.add(formNames::kivofficeautomation,
              [](Context& ctx) { return std::make_unique<office::KivOfficeAutomation>(ctx); });
    forms.add(formNames::kivofficeautomation_merge_options,
              [](Context& ctx) { return std::make_unique<office::MergeOptionsDialog>(ctx); });
    forms.add(formNames::kivofficeautomation_file_properties,
              [](Context& ctx) { return std::make_unique<office::FilePropertiesDialog>(ctx); });
}

} // namespace orbelin
