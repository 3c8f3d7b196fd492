#include "dataentry/forms/data_form.h"
#include "ui/combo_box.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/example_filter.h"
#include "dataentry/forms/master_key.h"
#include "dataentry/forms/navigation_bar.h"
#include "dataentry/key_codes.h"
#include "ui/button_menu.h"
#include "ui/form_host.h"
#include "ui/lookup/lookup_contract.h"
#include "ui/update_check.h"

#include <QLayout>
#include <QScopedValueRollback>

// The window of a RecordEditor: opening, keys, the "Acties" menu, finding records and printing.

namespace orbelin {

namespace {

FormOptions asDataForm(FormOptions options)
{
    options.status = FormStatus::Browse;
    return options;
}

bool withoutModifier(const KeyStroke& key)
{
    return (key.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

/// The record command of a key that the main menu shows beside its "Bestand" bars.
std::optional<RecordCommand> recordCommandOf(const KeyStroke& key, bool browsing)
{
    if (key.is(Qt::Key_F7))
        return RecordCommand::Delete;
    if (key.is(Qt::Key_F8))
        return RecordCommand::Undo;
    if (key.isCtrl(Qt::Key_Left))
        return RecordCommand::Previous;
    if (key.isCtrl(Qt::Key_Right))
        return RecordCommand::Next;
    if (key.isCtrl(Qt::Key_End) && browsing)
        return RecordCommand::Last;
    if (key.isCtrl(Qt::Key_Backspace))
        return RecordCommand::Exit;
    return {};
}

/// The line command of a key that the main menu shows beside its "Detail" bars. Ctrl+End saves the line in an edit.
std::optional<LineCommand> lineCommandOf(const KeyStroke& key, bool browsing)
{
    if (key.isCtrl(Qt::Key_PageUp))
        return LineCommand::New;
    if (key.isCtrl(Qt::Key_Delete))
        return LineCommand::Delete;
    if (key.isCtrl(Qt::Key_End) && !browsing)
        return LineCommand::Save;
    if (key.isCtrl(Qt::Key_Up))
        return LineCommand::Up;
    if (key.isCtrl(Qt::Key_Down))
        return LineCommand::Down;
    return {};
}

/// The characters that a direct search collects.
bool searchesWith(const QString& typed)
{
    if (typed.size() != 1)
        return false;
    const QChar character = typed.front();
    return (character.isLetterOrNumber() && character.unicode() < 128) || QString("+-/\\%").contains(character);
}

} // namespace

KivDataForm::KivDataForm(Context& ctx, FormOptions form, DataFormOptions options)
    : KivForm(ctx, asDataForm(std::move(form))), m_editor(ctx, std::move(options))
{
    m_editor.addHooks(*this);
    m_editor.setView(*this);
    m_masterKey = &make<MasterKey>(m_editor);
    buildActions();
}

db::Row& KivDataForm::record(const db::Table& table)
{
    if (&table == &m_editor.options().table)
        return m_editor.record();
    if (&table == m_editor.options().table2)
        return m_editor.record2();
    return KivForm::record(table);
}

bool KivDataForm::isFormField(const Control& control) const
{
    const db::AnyField* field = control.binding().field();
    if (!control.binding().isRecordField() || field == nullptr)
        return false;
    return field->table == &m_editor.options().table || field->table == m_editor.options().table2;
}

QStringList KivDataForm::namedForms() const
{
    const DataFormOptions& options = m_editor.options();
    QStringList names{options.lookup.opzform,
                      options.lookup.opzformalt,
                      options.lookup.opzfilt,
                      options.lookup.filtform,
                      options.print.afdform,
                      options.keys.DBForm,
                      options.lookup.direct_search_nulllead_searchform};
    names.removeAll(QString());
    return KivForm::namedForms() + names;
}

KeyInput& KivDataForm::key(Binding binding, KeyOptions options)
{
    return keyInput(*this, std::move(binding), std::move(options));
}

void KivDataForm::setContent(const Item& content, std::vector<Item> buttons)
{
    std::vector<Item> below{Stretch()};
    for (Item& button : buttons)
        below.push_back(std::move(button));
    below.push_back(*m_actions);
    KivForm::setContent(Column{content, Row(std::move(below))});
}

// The "Acties" menu. An entry that the options rule out is never made; the others show in their status.

void KivDataForm::buildActions()
{
    const DataFormOptions& options = m_editor.options();
    const auto text = [this](const char* key) { return translated(ctx, key); };
    const auto unless = [this](FormStatus status) { return [this, status] { return this->status() != status; }; };
    const Condition browsing = unless(FormStatus::Browse);
    const auto searching = [this](bool allowed) { return [this, allowed] { return !allowed || !setfilter(); }; };

    auto& menu = make<KivButtonMenu>(text("ACTIES.ACTIES"));
    menu.named("ACTIES").mouseOnly().tabStop(false).always().editOnlyIf(
        [this] { return status() != FormStatus::KeyEntry; });
    if (options.rights.allowedit)
        menu.menuadditem(
            text("ACTIES.EDITEREN"), [this] { nvEdit(); }, browsing);
    menu.menuadditem(
        text("ACTIES.BEWAREN"), [this] { nvSave(); }, [this] { return status() != FormStatus::Edit && !setfilter(); });
    menu.menuadditem(
        text("ACTIES.OPZOEKEN"), [this] { nvSaveFilter(SearchAction::Lookup); }, searching(true));
    menu.menuadditem(
        text("ACTIES.AFDRUKKEN"), [this] { nvSaveFilter(SearchAction::Print); },
        searching(options.rights.allowprintfilter));
    menu.menuadditem(
        text("ACTIES.EXPORT"), [this] { nvSaveFilter(SearchAction::Export); },
        searching(options.rights.allowexportfilter));
    menu.addSeparator(browsing);
    if (options.rights.allowadd && options.rights.menunew)
        menu.menuadditem(
            text("ACTIES.TOEVOEGEN"), [this] { nvNew(); }, browsing);
    if (options.rights.allowcopy)
        menu.menuadditem(
            text("ACTIES.COPIEREN"), [this] { nvCopy(); }, browsing);
    if (options.rights.allowdelete)
        menu.menuadditem(
            text("ACTIES.SCHRAPPEN"), [this] { nvDelete(); }, browsing);
    // A look-up or a list that is not part of the program leaves its entry dimmed.
    menu.addFormItem(
        text("ACTIES.OPZOEKEN"), options.lookup.opzform, [this] { nvLocate(); }, browsing);
    if (!options.print.afdform.isEmpty() && options.rights.menuprint)
        menu.addFormItem(
            text("ACTIES.AFDRUKKEN"), options.print.afdform, [this] { nvPrint(); }, browsing);
    if (!options.print.wordautoform.isEmpty())
        menu.menuadditem(
            text("ACTIES.WORDAUTO"), [this] { nvWordAuto(); }, browsing);
    menu.addSeparator(browsing);
    if (options.rights.allowimportexport && ctx.appl.allowimportexport)
        menu.addFormItem(
            text("ACTIES.IMPORT/EXPORT"), formNames::kivimportexport, [this] { nvImportExport(); }, browsing);
    menu.menuadditem(
        text("ACTIES.AFSLUITEN"), [this] { nvExit(); }, browsing);
    m_actions = &menu;
}

// Opening, activation and closing

bool KivDataForm::opening()
{
    DataFormOptions& options = m_editor.options();
    const QString docNr = openingKey();
    if (parameters().flag(2))
        setModalForm(true);
    m_creatierecord = isModalForm() && docNr.isEmpty();
    if (!options.lookup.autosearch && !m_creatierecord)
        options.lookup.autosearch = ctx.sysvar.dataform_autosearch;

    // The rights come first: a look-up would otherwise show the table to a user who may not open the form.
    if (!KivForm::opening())
        return false;
    options.rights.allowadd = options.rights.allowadd && rights().add;
    options.rights.allowedit = options.rights.allowedit && rights().edit;
    options.rights.allowdelete = options.rights.allowdelete && rights().remove;
    if (isModalForm())
        addOwnToolbar();
    if (!options.print.wordautoform.isEmpty())
        Events = std::make_unique<KivAutoCollection>();

    if (docNr == searchByExample) {
        if (!options.recordMode())
            return false;
        m_editor.showLast();
        return true;
    }
    if (!docNr.isEmpty()) {
        m_editor.showNearest(docNr);
        return true;
    }
    m_editor.showLast();
    if (options.lookup.autosearch && !m_creatierecord && !m_editor.nvtableempty())
        return nvLocate();
    return true;
}

void KivDataForm::addOwnToolbar()
{
    m_ownToolbar = new KivNavBar(ctx, this);
    // All its buttons stay in sight, also on a form that is narrower.
    m_ownToolbar->setMinimumWidth(m_ownToolbar->sizeHint().width());
    if (layout() == nullptr)
        return;
    layout()->setMenuBar(m_ownToolbar);
    const QMargins margins = layout()->contentsMargins();
    setMinimumWidth(std::max(minimumWidth(), m_ownToolbar->minimumWidth() + margins.left() + margins.right()));
}

void KivDataForm::opened()
{
    const QString docNr = openingKey();
    if (docNr == searchByExample) {
        setCaption(caption().trimmed() + " (Geef de zoekvoorwaarden in)");
        nvSearch();
    } else if (!docNr.isEmpty() && parameters().flag(5)) {
        nvEdit();
    } else if (m_creatierecord) {
        if (!nvNew())
            release();
    }
    refreshToolbar();
}

void KivDataForm::recordsChanged()
{
    if (status() != FormStatus::Browse || m_editor.nvtableempty())
        return;
    m_editor.nvReRead();
    refreshform();
}

void KivDataForm::activated()
{
    if (!std::exchange(m_wasActivated, true)) {
        refreshToolbar();
        return;
    }
    if (std::exchange(ctx.appl.nochange, false) && status() == FormStatus::Browse)
        m_editor.nvReRead();
    else
        m_editor.position();
    refreshToolbar();
}

void KivDataForm::deactivated()
{
    refreshToolbar();
}

void KivDataForm::closing()
{
    m_closing = true;
    if (!isModalForm())
        return;
    const bool noAnswer = m_canceled || m_editor.nvtableempty() || m_editor.status() != RecordStatus::Browse;
    result().value = noAnswer ? QString() : m_editor.key();
    result().data = LookupChoice{m_editor.record(), m_editor.group()};
    refreshToolbar();
}

void KivDataForm::refreshToolbar()
{
    if (m_ownToolbar)
        m_ownToolbar->Refresh();
    forms().refreshToolbar();
}

// The editor's view

void KivDataForm::showState()
{
    KivForm::setStatus(static_cast<FormStatus>(static_cast<int>(m_editor.status())));
    refreshform();
    refreshToolbar();
}

void KivDataForm::recordRead()
{
    m_searchText.clear();
    setCaption(oldcaption());
    for (const auto& control : controls())
        control->forgetLookups();
}

/// Called inside the key input's own leave, this names where that move ends.
void KivDataForm::beginInput()
{
    // A form may take its own key in another control than the key input, such as a key combo.
    if (m_editor.status() == RecordStatus::KeyEntry) {
        if (!m_masterKey->canFocus() || !m_masterKey->setFocus())
            focus().moveFirst();
    } else if (firstfieldfocus == nullptr || !firstfieldfocus->canFocus() || !firstfieldfocus->setFocus())
        focus().moveFirst();
}

QString KivDataForm::controleverplicht()
{
    if (!formOptions().loadproperties)
        return {};
    const bool anyMissing = std::ranges::any_of(controls(), [](const std::unique_ptr<Control>& control) {
        if (!control->options().mandatory)
            return false;
        if (auto* key = dynamic_cast<KeyInput*>(control.get()))
            return key->code().isEmpty();
        return control->value().isEmpty();
    });
    return anyMissing ? translated(ctx, "_SYSTEEM.VERPLICHT VELD NIET INGEVOERD") : QString();
}

QString KivDataForm::chooseJournal()
{
    return forms().run(m_editor.options().keys.DBForm).text().trimmed();
}

std::optional<bool> KivDataForm::settleConflict(const std::vector<RecordConflict>& conflicts)
{
    std::vector<FieldConflict> shown;
    for (const RecordConflict& conflict : conflicts)
        shown.push_back({QString(conflict.field->name).toUpper(), conflict.read, conflict.current, conflict.own});
    const std::optional<bool> overwrite = kivUpdateCheck(ctx, shown);
    refreshform();
    return overwrite;
}

void KivDataForm::offerPrint(bool created)
{
    const DataFormPrint& print = m_editor.options().print;
    // A print form that the program does not have yet is not offered.
    if (!print.autoprint || !print.printdoc || !canPrint())
        return;
    if (!created && !print.always_ask_for_print && !ask_for_print_when())
        return;
    const FormArguments document = documentArguments();
    const auto printDirectly = [&] {
        FormArguments direct = document;
        direct.values.append(true);
        forms().open(print.afdform, direct);
    };
    const bool proposesNo = print.eersteknop == ProposedAnswer::No;
    const QString question = "Wenst u het document direct af te drukken";
    if (print.afdcrea || ctx.ms.ms_afdcrea)
        printDirectly();
    else if (proposesNo && print.showprintformautoprint)
        forms().open(print.afdform, document);
    else if (ctx.prompt.ask(question, proposesNo ? Answer::No : Answer::Yes))
        printDirectly();
}

FormArguments KivDataForm::documentArguments() const
{
    const QString key = m_editor.key();
    return {m_editor.options().print.printdocgroep ? m_editor.group() + key : key};
}

// The operations

bool KivDataForm::nvSave()
{
    if (setfilter()) {
        nvSaveFilter(SearchAction::Lookup);
        return true;
    }
    if (!m_editor.nvSave())
        return false;
    if (m_creatierecord || isModalForm())
        release();
    return true;
}

bool KivDataForm::nvUndo()
{
    const bool search = setfilter();
    if (!m_editor.nvUndo())
        return false;
    // A form opened for one creation has nothing to show once that is undone, and answers with no key.
    if (m_creatierecord || (search && isModalForm())) {
        m_canceled = true;
        release();
    }
    return true;
}

void KivDataForm::goTo(const QString& key)
{
    m_editor.goTo(key);
}

bool KivDataForm::canPrint() const
{
    const QString& form = m_editor.options().print.afdform;
    return !form.isEmpty() && forms().isRegistered(form);
}

void KivDataForm::nvPrint(const std::optional<db::Expr>& filter)
{
    const DataFormPrint& print = m_editor.options().print;
    if (print.afdform.isEmpty() || !forms().isRegistered(print.afdform))
        return;
    m_editor.position();
    if (print.printdoc && !filter)
        forms().open(print.afdform, documentArguments());
    else if (filter)
        forms().open(print.afdform, FormArguments::with(*filter));
    else
        forms().open(print.afdform);
    if (!isClosed() && status() == FormStatus::Browse)
        m_editor.nvReRead();
}

void KivDataForm::nvImportExport()
{
    const DataFormOptions& options = m_editor.options();
    forms().open(formNames::kivimportexport,
                 {QString(options.table.name()), QString(m_editor.keyField().name),
                  QString(options.keys.mainindex->name), options.keys.bestandscode, "STANDAARD"});
}

void KivDataForm::nvWordAuto()
{
    if (const QString& form = m_editor.options().print.wordautoform; !form.isEmpty())
        forms().open(form, {m_editor.key()});
}

// Finding records

QString KivDataForm::chosenKey(const FormResult& result)
{
    const QString code = result.text().trimmed();
    if (code.isEmpty())
        return {};
    QString group = m_editor.group();
    if (const auto* choice = result.get<LookupChoice>())
        group = choice->Groep;
    return m_editor.fullKey(group, code);
}

bool KivDataForm::nvLocate()
{
    m_canceled = false;
    const DataFormOptions& options = m_editor.options();
    if (options.lookup.opzform.isEmpty())
        return false;
    const QString group = m_editor.group();
    const LookupRequest request{.groep = group, .changeGroup = !group.isEmpty(), .fixedFilter = options.lookup.filter};
    const FormResult answer = forms().run(options.lookup.opzform, request.arguments());
    if (!ctx.appl.searchorder.isEmpty())
        m_editor.navigateBy(std::exchange(ctx.appl.searchorder, {}));
    return showChosen(chosenKey(answer));
}

bool KivDataForm::nvLocateAlt()
{
    m_canceled = false;
    const QString& lookup = m_editor.options().lookup.opzformalt;
    if (lookup.isEmpty())
        return false;
    return showChosen(chosenKey(forms().run(lookup)));
}

bool KivDataForm::showChosen(const QString& key)
{
    m_canceled = key.isEmpty();
    if (m_canceled)
        m_editor.nvReRead();
    else
        m_editor.showNearest(key);
    return !m_canceled;
}

void KivDataForm::nvFiltLoc(std::optional<db::Expr> filter)
{
    m_canceled = false;
    const DataFormOptions& options = m_editor.options();
    QString lookup = options.lookup.opzform;
    if (!filter) {
        if (!options.lookup.filtform.isEmpty()) {
            filter = filterOf(forms().run(options.lookup.filtform));
            if (!filter)
                return;
            if (!options.lookup.opzfilt.isEmpty())
                lookup = options.lookup.opzfilt;
        } else if (options.recordMode() && !setfilter()) {
            nvSearch();
            return;
        }
    } else if (!options.lookup.opzfilt.isEmpty()) {
        lookup = options.lookup.opzfilt;
    }
    if (lookup.isEmpty())
        return;
    const LookupRequest request{.changeGroup = true, .userFilter = filter.value_or(db::Expr())};
    const QString key = chosenKey(forms().run(lookup, request.arguments()));
    m_canceled = key.isEmpty();
    // A key that is gone meanwhile leaves the record shown.
    if (!m_canceled)
        m_editor.showExact(key);
    refreshToolbar();
}

db::Expr KivDataForm::makefilter()
{
    Comparisons comparisons;
    for (const auto& control : controls()) {
        const db::AnyField* field = control->binding().field();
        if (field == nullptr || !isFormField(*control))
            continue;
        switch (control->compareMark()) {
        case CompareMark::From:
            comparisons[field] = Comparison::From;
            break;
        case CompareMark::Below:
            comparisons[field] = Comparison::Below;
            break;
        case CompareMark::Empty:
            comparisons[field] = Comparison::Empty;
            break;
        case CompareMark::None:
            break;
        }
    }
    db::Expr condition = exampleFilter(m_editor, comparisons);
    m_editor.endSearch();
    return condition;
}

void KivDataForm::nvSaveFilter(SearchAction action)
{
    if (!setfilter())
        return;
    writebuffer();
    const db::Expr condition = makefilter();
    switch (action) {
    case SearchAction::Lookup:
        nvFiltLoc(condition);
        break;
    case SearchAction::Print:
        nvPrint(condition);
        break;
    case SearchAction::Export:
        nvExportFilter(condition);
        break;
    }
    if (isModalForm())
        release();
}

// Keys

bool KivDataForm::keyPress(const KeyStroke& key)
{
    if (takeRecordKey(key) || takeSearchKey(key))
        return true;
    return KivForm::keyPress(key);
}

bool KivDataForm::takeRecordKey(const KeyStroke& key)
{
    const FormStatus now = status();
    const bool browsing = now == FormStatus::Browse;
    const bool editing = now == FormStatus::Edit;
    const bool single = m_editor.nvbof() && m_editor.nveof();
    const bool plain = withoutModifier(key);
    const DataFormOptions& options = m_editor.options();

    // A key of the main menu's bars acts only where its bar would; otherwise it stays the control's.
    if (const std::optional<RecordCommand> command = recordCommandOf(key, browsing);
        command && allowsCommand(this, *command)) {
        doCommand(*this, *command);
        return true;
    }
    if (const std::optional<LineCommand> command = lineCommandOf(key, browsing);
        command && PageControl != nullptr && PageControl->allows(*command)) {
        PageControl->run(*command);
        refreshToolbar();
        return true;
    }

    if (key.is(Qt::Key_End) && browsing) {
        nvExit();
        return true;
    }
    if (key.is(Qt::Key_F2) && browsing)
        return nvLocate(), true;
    if (key.is(Qt::Key_F3) && browsing && !single)
        return nvPrint(), true;
    if (key.isCtrl(Qt::Key_F2) && browsing && !single)
        return nvFiltLoc(), true;
    if (key.code == Qt::Key_PageDown) {
        if (editing && plain)
            nvSave();
        return plain || !editing;
    }
    if (key.code == Qt::Key_Escape) {
        // Esc undoes wherever the undo command is offered, so also a creation in field mode, from whatever field
        // holds the focus, a field that refused its value included.
        const bool inInput = editing || now == FormStatus::KeyEntry;
        if (inInput && plain && (options.recordMode() || allowsCommand(this, RecordCommand::Undo)))
            return nvUndo(), true;
        return !inInput;
    }
    if (key.code == Qt::Key_F5) {
        if (browsing && plain && options.rights.allowadd)
            return nvNew(), true;
        return !browsing;
    }
    if (key.code == Qt::Key_F6 || key.code == Qt::Key_PageUp) {
        if (browsing && plain && options.rights.allowedit)
            return nvEdit(), true;
        return key.code == Qt::Key_F6 && !browsing;
    }
    if (key.isCtrl(Qt::Key_Home)) {
        if (editing && PageControl != nullptr)
            PageControl->run(LineCommand::ReEnter);
        else if (browsing)
            m_editor.nvGoFirst();
        return editing || browsing;
    }
    return false;
}

bool KivDataForm::takeSearchKey(const KeyStroke& key)
{
    if (!m_editor.options().lookup.direct_search_enable || status() != FormStatus::Browse)
        return false;
    // A box that takes input while browsing keeps its keys.
    if (const Control* current = focus().current();
        current && (dynamic_cast<const TextBox*>(current) || dynamic_cast<const ComboBox*>(current)) &&
        current->isEditable())
        return false;
    if (key.code == Qt::Key_Backspace || key.code == Qt::Key_Delete || searchesWith(key.text)) {
        if (key.code == Qt::Key_Backspace)
            m_searchText.chop(1);
        else if (key.code == Qt::Key_Delete)
            m_searchText.clear();
        else
            m_searchText += key.text;
        setCaption(m_searchText.isEmpty() ? oldcaption() : oldcaption() + "(" + m_searchText + ")");
        return true;
    }
    return key.isEnter() && !m_searchText.isEmpty() && nv_direct_search();
}

bool KivDataForm::nv_direct_search()
{
    const DataFormOptions& options = m_editor.options();
    const DataFormLookup& lookup = options.lookup;
    const QString typed = m_searchText;
    QString sought = typed;
    if (options.keys.nulllead || lookup.direct_search_nullleadpos > 0) {
        const int length = lookup.direct_search_nullleadpos > 0 ? lookup.direct_search_nullleadpos
                           : m_editor.key().isEmpty()           ? m_editor.keyLength()
                                                                : static_cast<int>(m_editor.key().size());
        sought = paddedCode(typed, length);
    }
    if (sought.isEmpty())
        return false;
    const db::Tag* order = lookup.direct_search_index ? lookup.direct_search_index : options.keys.mainindex;
    if (m_editor.showExact(sought, order))
        return true;
    const auto forget = [this] {
        m_searchText.clear();
        setCaption(oldcaption());
    };
    if (nv_direct_search_user(typed)) {
        forget();
        return true;
    }
    if (!lookup.direct_search_nulllead_searchform.isEmpty()) {
        const QString modified = nv_direct_search_value_modify(typed);
        const LookupRequest request{.start = modified.isEmpty() ? typed : modified};
        const QString key = forms().run(lookup.direct_search_nulllead_searchform, request.arguments()).text();
        forget();
        return !key.trimmed().isEmpty() && m_editor.showExact(key.trimmed(), order);
    }
    m_searchText.clear();
    setCaption(oldcaption() + "(record niet gevonden)");
    return false;
}

} // namespace orbelin
