#include "dataentry/forms/data_detail.h"
#include "ui/pages.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/data_frame.h"
#include "ui/clipboard_paste.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"

namespace orbelin {
namespace {

/// The lines of an engine, as the rows of a grid.
class LineRows : public IndexedRows {
public:
    explicit LineRows(KivPageControl& engine) : m_engine(engine) {}

    const db::Table& table() const override { return m_engine.settings.basefile; }
    db::Row* current() override { return m_engine.isEmpty() ? nullptr : &m_engine.line(); }
    void store() override { m_engine.commit(); }

protected:
    int count() const override { return m_engine.count(); }
    const db::Row& at(int index) const override { return m_engine.at(index); }
    int currentIndex() const override { return m_engine.index(); }
    void setCurrentIndex(int index) override { m_engine.goTo(index); }

private:
    KivPageControl& m_engine;
};

const MasterState* masterOf(KivForm& form)
{
    auto* dataForm = dynamic_cast<KivDataForm*>(&form);
    return dataForm ? &dataForm->editor() : nullptr;
}

bool standsWithin(const Control& control, const Control* container)
{
    return !container || control.isInside(*container);
}

} // namespace

/// What the engine and the data form see of the container.
class KivDataDetail::Link : public LineView, public DetailData {
public:
    explicit Link(KivDataDetail& container) : m_container(container), m_engine(container.m_engine) {}

    bool writebuffer() override { return m_container.form().writebuffer(); }
    void showLines() override { m_container.showLines(); }
    void setfocus(LineCommand command) override
    {
        // A new line's list takes the focus; where it cannot, the clerk hears so in passing.
        if (command == LineCommand::New && !m_container.m_grid->canFocus())
            m_container.context().prompt.notice("lukt niet");
        m_container.setfocus();
    }
    bool isShown() const override { return m_container.isInFront(); }

    QString askClipboardName() override
    {
        return kivInputBox(m_container.form().context(), "Clipboard", "Naam voor het clipboard item");
    }
    int pickClipboardEntry(const QString& type) override
    {
        return orbelin::pickClipboardEntry(m_container.form().context(), type);
    }
    /// The form answers with a LineUpdate; any other answer changes nothing.
    std::optional<LineUpdate> askLineUpdate(const QString& form) override
    {
        const FormResult result = formsOf(m_container.form().context()).run(form);
        const LineUpdate* update = result.accepted ? result.get<LineUpdate>() : nullptr;
        return update ? std::optional(*update) : std::nullopt;
    }

    void loaddata(bool force) override { m_engine.loaddata(force); }
    void savedata() override
    {
        if (m_container.m_saves)
            m_engine.savedata();
    }
    void deletedata(bool noUpdate) override
    {
        if (m_container.m_deletes)
            m_engine.deletedata(noUpdate);
    }

private:
    KivDataDetail& m_container;
    KivPageControl& m_engine;
};

KivDataDetail::KivDataDetail(KivForm& form, LineSettings settings, GridColumns columns)
    : Fluent<KivDataDetail>(form),
      m_ownEngine(std::make_unique<KivPageControl>(form.context(), std::move(settings), masterOf(form))),
      m_engine(*m_ownEngine)
{
    makeParts(std::move(columns));
}

KivDataDetail::KivDataDetail(KivForm& form, KivPageControl& engine, GridColumns columns)
    : Fluent<KivDataDetail>(form), m_engine(engine)
{
    makeParts(std::move(columns));
}

// An engine that is a member of the form is gone by now, so it cannot be told that its view goes.
KivDataDetail::~KivDataDetail() = default;

void KivDataDetail::makeParts(GridColumns columns)
{
    setWidget(new QWidget);
    m_link = std::make_unique<Link>(*this);
    m_engine.setView(m_link.get());
    m_grid = &form().make<KivBrowseList>(std::unique_ptr<GridRows>(new LineRows(m_engine)), std::move(columns));
    m_grid->named("BrowseList").tabStop(false).height(8).headerclick_sort();

    const auto caption = [this](const QString& key, const QString& dutch, const QString& french,
                                const QString& english) {
        const QString text = KiesTaal(context(), context().appl.taal, key, {.doNotCreate = true});
        return text.isEmpty() ? Kt(context().appl.taal, dutch, french, english, english)
                              : QString(text).replace("\\<", "&");
    };
    m_new = &commandButton(caption("DETAIL.TOEVOEGEN", "&Toevoegen", "&Additioner", "&Add"), LineCommand::New);
    m_new->named("btDtNew").icon("list-add").toolTip("Nieuw lijn toevoegen (CTRL - PgUp)");
    m_delete =
        &commandButton(caption("DETAIL.VERWIJDEREN", "&Verwijderen", "&Effacer", "&Delete"), LineCommand::Delete);
    m_delete->named("btDtDel").icon("list-remove").toolTip("Schrap deze lijn (CTRL - DEL)");
    m_insert = &commandButton(caption("DETAIL.INVOEGEN", "Invoegen", "Insérer", "Insert"), LineCommand::Insert);
    m_insert->named("btDtIns").toolTip("Nieuw lijn tussenvoegen (CTRL - INS)");
}

KivDataDetail& KivDataDetail::headercaptions(const QString& captions)
{
    m_headercaptions = captions;
    return *this;
}

KivDataDetail& KivDataDetail::datasource(const QString& text)
{
    const QString sources = text.section('.', 1);
    const QChar separator = sources.contains(';') ? ';' : ',';
    m_grid->setColumns(columnsFromText(context(), m_engine.settings.basefile, text.section('.', 0, 0).trimmed(),
                                       sources.split(separator), m_headercaptions.split(',')));
    // Kept, so that the columns can be bound again once the lines are read anew.
    m_grid->savecolumnsources();
    return *this;
}

KivDataDetail& KivDataDetail::multiSelect()
{
    const QPalette palette = m_grid->view().palette();
    const CellColors marked{palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)};
    m_grid->rowColors([this, marked](const db::Row& row) {
        for (int index = 0; index < m_engine.count(); ++index) {
            if (&m_engine.at(index) == &row)
                return m_engine.isSelected(index) ? marked : CellColors{};
        }
        return CellColors{};
    });
    m_grid->onChoose([this] { toggleSelection(); });
    return *this;
}

void KivDataDetail::toggleSelection()
{
    const int index = m_engine.index();
    if (index < 0)
        return;
    m_engine.select(index, !m_engine.isSelected(index));
    m_grid->refreshgrid();
}

Binding KivDataDetail::field(const db::AnyField& field)
{
    const auto write = [this, &field](const Value& value) { line().setValue(field, value); };
    return Binding([this, &field] { return line().value(field); }, write).like(field);
}

KivDataDetail& KivDataDetail::firstInput(Control& control)
{
    m_firstInput = &control;
    return *this;
}

KivDataDetail& KivDataDetail::groupInput(Control& control)
{
    m_groupInput = &control;
    return *this;
}

KivDataDetail& KivDataDetail::autoselectfirstfield(bool on)
{
    m_autoselectfirstfield = on;
    return *this;
}

KivDataDetail& KivDataDetail::autocreatefirstline()
{
    m_autocreatefirstline = true;
    return *this;
}

KivDataDetail& KivDataDetail::datadetail_nosave()
{
    m_saves = false;
    return keepOnDelete();
}

KivDataDetail& KivDataDetail::keepOnDelete()
{
    m_deletes = false;
    return *this;
}

KivDataDetail& KivDataDetail::besideButtons(Item item)
{
    m_besideButtons = std::move(item);
    return *this;
}

KivDataDetail& KivDataDetail::withoutButtons()
{
    m_hasButtons = false;
    return *this;
}

KivDataDetail& KivDataDetail::offToolbar()
{
    m_offToolbar = true;
    return *this;
}

bool KivDataDetail::linesAreEditable() const
{
    const FormStatus status = form().status();
    return (status == FormStatus::Edit || status == FormStatus::Plain) && !form().setfilter();
}

Button& KivDataDetail::commandButton(const QString& caption, LineCommand command)
{
    Button& button = form().button(caption, [this, command] { m_engine.run(command); });
    button.mouseOnly().always().editOnlyIf([this] { return linesAreEditable(); });
    return button.showOnlyIf([this, command] { return m_engine.allows(command); });
}

Button& KivDataDetail::okButton()
{
    Button& button = form().button("Ok", [this] { m_engine.Down(); });
    button.named("Ok").icon("go-down").always().editOnlyIf([this] { return linesAreEditable(); });
    button.showOnlyIf([this] { return m_engine.settings.allownew; });
    button.when([this] {
        const KeyStroke& key = form().focus().lastKey();
        m_tabbedOntoOk = form().focus().cause() == FocusCause::Keyboard && (key.isTab() || key.isEnter());
    });
    return button.onEnter([this] {
        if (m_tabbedOntoOk && context().sysvar.datadetailautomaticenter && !m_engine.isEmpty())
            m_engine.Down();
    });
}

void KivDataDetail::placed()
{
    const Item buttons = m_hasButtons ? Item(Row{*m_new, *m_delete, *m_insert, m_besideButtons}) : m_besideButtons;
    buildInto(*widget(), form(), this, Column{*m_grid, buttons}, 0);
    if (m_ownEngine)
        registerDetail(*this, *m_link);
}

void KivDataDetail::prepare()
{
    Control::prepare();
    for (const std::unique_ptr<Control>& control : form().controls()) {
        const Binding& binding = control->binding();
        if (binding.isRecordField() && binding.field()->table == &m_engine.settings.basefile &&
            standsWithin(*control, container()))
            bindToLine(*control);
    }
    for (Control* around = container(); around; around = around->container()) {
        if (auto* page = dynamic_cast<Page*>(around))
            page->onActivate([this] { pageActivated(); }).onDeactivate([this] { pageDeactivated(); });
    }
}

void KivDataDetail::bindToLine(Control& control)
{
    control.bind(field(*control.binding().field()));
    ControlOptions& options = control.options();
    options.editonlyif = [this, &options, own = options.editonlyif] {
        if (m_engine.isEmpty())
            return false;
        return own ? own() : options.userenabled && (!options.editoncreate || form().creatie());
    };
    // A plain form has no save: a live line is stored as soon as a field is left.
    if (m_ownEngine && !m_engine.master()) {
        options.leave = [this, own = options.leave] {
            const bool left = own.run();
            if (left)
                m_engine.commit();
            return left;
        };
    }
    m_inputs.push_back(&control);
}

void KivDataDetail::reload()
{
    if (m_ownEngine)
        m_engine.loaddata(false);
    if (linesAreEditable() && m_engine.master())
        dropSorting();
    offerCommands();
}

/// Gives the toolbar these lines, unless it has others that are on screen too.
void KivDataDetail::offerCommands()
{
    LineCommands*& offered = form().PageControl;
    const auto keepsThem = [&](const std::unique_ptr<Control>& control) {
        const auto* other = dynamic_cast<const KivDataDetail*>(control.get());
        return other && &other->m_engine == offered && other->isInFront();
    };
    if (m_offToolbar)
        return;
    if (!linesAreEditable() || !isInFront())
        pageDeactivated();
    else if (offered != &m_engine && (m_grid->hasFocus() || std::ranges::none_of(form().controls(), keepsThem))) {
        offered = &m_engine;
        form().forms().refreshToolbar();
    }
}

void KivDataDetail::pageActivated()
{
    if (isInFront())
        addfirstline();
}

void KivDataDetail::pageDeactivated()
{
    if (form().PageControl != &m_engine)
        return;
    form().PageControl = nullptr;
    form().forms().refreshToolbar();
    if (linesAreEditable())
        m_engine.commit();
}

void KivDataDetail::addfirstline()
{
    if (!m_autocreatefirstline || !form().creatie() || !linesAreEditable() || m_addedfirstline)
        return;
    if (m_engine.isEmpty())
        m_engine.New();
    // A first line that was refused is tried again when the page comes back; until then its page is left.
    m_addedfirstline = !m_engine.isEmpty();
    if (m_addedfirstline)
        return;
    for (Control* around = container(); around; around = around->container()) {
        if (auto* frame = dynamic_cast<PageFrame*>(around))
            return frame->turnBack();
    }
}

/// The commands go by the lines' own order, so a sorted list lasts only until the next load or edit.
void KivDataDetail::dropSorting()
{
    if (m_grid->rows().arrangement().order.empty())
        return;
    const int index = m_engine.index();
    m_grid->rows().arrange({});
    m_engine.goTo(index);
}

void KivDataDetail::showLines()
{
    if (!m_engine.isrequerying()) {
        form().refreshform();
        return;
    }
    // Whoever loads refreshes the form, but that may be under way and past these controls.
    m_addedfirstline = false;
    dropSorting();
    if (!isInFront())
        return;
    m_grid->refresh();
    for (Control* input : m_inputs)
        input->refresh();
}

void KivDataDetail::setfocus()
{
    if (!m_autoselectfirstfield)
        return;
    if (m_groupInput && context().appl.geengrc && m_groupInput->value().isEmpty()) {
        m_groupInput->setValue(context().ms.ms_stgr);
        form().refreshform();
    }
    if (Control* input = inputToFocus())
        input->setFocus();
}

Control* KivDataDetail::inputToFocus() const
{
    const std::vector<Control*>& order = form().focus().order();
    const Control* start = m_firstInput ? m_firstInput : m_grid;
    const auto found = std::find_if(std::ranges::find(order, start), order.end(), [this](const Control* control) {
        const bool skipped = control == m_groupInput && context().appl.geengrc;
        return !skipped && control->options().tabStop && control->canFocus() && control->isInFront() &&
               standsWithin(*control, container()) && !dynamic_cast<const Button*>(control);
    });
    return found != order.end() ? *found : m_grid;
}

} // namespace orbelin
