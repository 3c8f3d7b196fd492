/*
 * Searches a document archive in two ways and opens the documents found. Option 1 of
 * optZoekMethode searches by keywords, and the free search uses one term; each way fills its own
 * row set, shown by its own list. The constructor builds every control once, with conditions and
 * captions that read m_criteria when they are evaluated; initvar then creates the archive and
 * loads the criteria, after which the lists are queried again. For a keyword hit, own_getindexinfo
 * copies the document's index entries into m_info, which the labels beside the list display.
 * Editing a search value empties the results through own_resetgrid, so found rows do not stay
 * beside changed input.
 */
#include "office/forms/old_tresk.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "office/form_names.h"
#include "office/forms/archive_controls.h"
#include "ui/controls.h"
#include "ui/dialog_size.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>

namespace orbelin::office {
namespace {

/// A control whose right click does the form's work in place of the property editor.
template <class Base>
class RightClicked : public Base {
public:
    // Only the form and the action are named; the rest is forwarded unchanged to the constructor
    // of Base, so one template serves both browse lists and labels.
    template <class... Arguments>
    RightClicked(KivForm& form, Action action, Arguments&&... arguments)
        : Base(form, std::forward<Arguments>(arguments)...), m_action(std::move(action))
    {
    }

    bool rightClick() override
    {
        m_action();
        return true;
    }

private:
    Action m_action;
};

/// The list of documents found by keywords: a click gathers the entries of the row clicked, a right click opens it.
class IndexKeyList : public RightClicked<KivBrowseList> {
public:
    IndexKeyList(KivForm& form, Action open, Action clicked, db::RowSet& rows, GridColumns columns)
        : RightClicked<KivBrowseList>(form, std::move(open), rows, std::move(columns)), m_clicked(std::move(clicked))
    {
    }

protected:
    // The base handles the click first, because m_clicked leads to own_getindexinfo, which reads
    // the list's current row; whatever the base does to that row is then already in place.
    void cellClicked(int column) override
    {
        RightClicked<KivBrowseList>::cellClicked(column);
        m_clicked();
    }

private:
    Action m_clicked;
};

// Cuts at the first line feed and drops carriage returns: "abc\r\ndef" gives "abc", and an empty
// text stays empty.
QString firstLine(const QString& text)
{
    return text.section('\n', 0, 0).remove('\r');
}

} // namespace

KivOldTresk::KivOldTresk(Context& ctx) : KivForm(ctx, {.caption = "TreskSearch"})
{
    const auto keywordsChosen = [this] { return optZoekMethode == 1; };
    const auto resets = [this] { own_resetgrid(); };

    auto& method =
        options(optZoekMethode, {"Opzoeken via keywords", "Vrij opzoeken"}).horizontal().named("optZoekMethode");

    // Page 1: the free input, then the rows that the archive's index names allow.
    std::vector<Labelled> lines = criteriaLines();
    // Appends to the lines made just before, so the free rows come below the fixed criteria on the
    // same page.
    addFreeIndexRows(lines);
    m_keywordPage = &page("Opzoeken via keywords", Fields(lines));

    // Page 2: the free search.
    auto& freeTerm = text(sel_zoekterm1).width(30).named("txtZoekTerm1Vrij");
    freeTerm.onChange(resets);
    m_freeList = &make<RightClicked<KivBrowseList>>([this] { openFreeDocument(); }, m_freeRows,
                                                    GridColumns{GridColumn("Document naam", m_fName)});
    m_freeList->height(5).named("BrwResult");
    m_freePage = &page("Vrij opzoeken",
                       Column{Fields{{"Zoekterm", freeTerm}}, *m_freeList,
                              label("Rechts klikken op de bestandsnaam om het bestand te openen").named("Kivlabel2")});
    // With the tabs hidden, the page changes only through wayChosen, which keeps the page and
    // optZoekMethode in step.
    m_frame = &pages({*m_keywordPage, *m_freePage}).hideTabs();
    m_frame->named("frmOpzoekMethode");
    method.onChange([this] { wayChosen(); });

    // Below the pages, for the keyword search: the documents found and the index entries of the current one.
    m_keywordList =
        &make<IndexKeyList>([this] { openKeywordDocument(); }, [this] { own_getindexinfo("index info verzamelen"); },
                            m_keywordRows, GridColumns{GridColumn("Document", m_kName)});
    // A change of row refills the index entries just as a click does, with another notice.
    m_keywordList->height(8).onRowChange([this] { own_getindexinfo("updaten index info"); }).named("brwindexkey");
    m_keywordList->showOnlyIf(keywordsChosen);
    const std::vector<Labelled> info = indexInfoRows();
    setContent(Column{
        method,
        *m_frame,
        Row{*m_keywordList, Fields(info)},
        label("Rechts klikken op de bestandsnaam om het bestand te openen")
            .named("Kivlabel10")
            .showOnlyIf(keywordsChosen),
        Row{button("GO", [this] { search(); }).named("cmdZoeken"),
            button("Reset", [this] { reset(); }).named("btnReset"),
            button("Lijst", [this] { forms().open(formNames::treskprint); }).named("cmdLijst"), Stretch()},
    });
}

// Besides returning the lines, this sets m_company, m_customer and m_supplier. It has to run
// before own_getindexen or old, since both requery m_company.
std::vector<Labelled> KivOldTresk::criteriaLines()
{
    const auto resets = [this] { own_resetgrid(); };
    auto& keyTerm = text(sel_keysearchvalue).width(30).named("txtZoekTerm1");
    keyTerm.onChange(resets);
    // The numbers are stored in sel_operator, which is compared with ArchiveKeywords::Between and
    // reset to ArchiveKeywords::None, so this list must keep agreeing with those constants.
    auto& op = combo(sel_operator, Choices{{"", 0}, {"<=", 1}, {"=", 2}, {">=", 3}, {"tussen", 4}})
                   .width(8)
                   .named("Kivcombo10")
                   .showOnlyIf([this] { return m_criteria.date; });
    // The second date shows only for "tussen", so leaving the operator refreshes the form to bring
    // it up or take it away.
    op.onLeave([this] { refreshform(); });
    auto& from = date(sel_datumvan).named("txtDatumVan").showOnlyIf([this] { return m_criteria.date; });
    from.onChange(resets);
    auto& to = date(sel_datumtot).named("txtDatumTot").showOnlyIf([this] {
        return m_criteria.date && sel_operator == ArchiveKeywords::Between;
    });
    to.onChange(resets);

    // The rows come from companies() when the list is queried, not when it is built, because
    // sel_dossier is filled only in initvar.
    m_company = &combo(sel_firma, Choices([this](Context&) { return companies(); }))
                     .width(20)
                     .named("cboMaatschappijValue")
                     .showOnlyIf([this] { return m_criteria.company; })
                     .editOnlyIf([this] { return this->ctx.sysvar.__treskdossierkeuze; });

    auto& kind =
        combo(sel_document, docTypeChoices(sel_doctypes)).width(20).named("cboDocTypevalue").showOnlyIf([this] {
            return m_criteria.documentType;
        });
    kind.onLeave([this] { documentTypeChosen(); });

    const auto relationShown = [this] { return m_criteria.relation; };
    auto& relationType =
        combo(sel_derdentypevalue, Choices{{"", ""}, {"Klant", "Klant"}, {"Leverancier", "Leverancier"}})
            .width(12)
            .named("cboDerdenType")
            .showOnlyIf(relationShown);
    // Leaving the field without a change must do nothing, hence the comparison with the type last
    // handled.
    relationType.onLeave([this] {
        if (sel_derdentypevalue != m_lastRelationType)
            relationTypeChosen();
    });
    // One key field per relation type, on the same number: the type chooses which one shows.
    const RelationKeys keys = relationKeys(*this, sel_derdenvalue);
    m_customer = keys.customer;
    // The two conditions differ only in m_supplierKey, so the customer and supplier fields are
    // never both shown.
    m_customer->named("txtDerdenValue").showOnlyIf([this] { return m_criteria.relation && !m_supplierKey; });
    m_supplier = keys.supplier;
    m_supplier->named("txtDerdenValueLev").showOnlyIf([this] { return m_criteria.relation && m_supplierKey; });
    auto& name = display(sel_derdenomschrijving).width(36).named("txtDerdenOmschrijving").showOnlyIf(relationShown);
    // Looks the name up by the relation type in force when the key field loses focus; the refresh
    // then puts it in the display field.
    const auto showName = [this] {
        sel_derdenomschrijving = relationNameOf(this->ctx, m_supplierKey, sel_derdenvalue);
        refreshform();
    };
    m_customer->lostfocus_after(showName);
    m_supplier->lostfocus_after(showName);

    // The company caption is a function, so it follows m_criteria when the criteria are loaded
    // after construction and falls back to "Maatschappij" while none is given.
    return {
        {"Vrije ingave", keyTerm},
        {"Datum", Row{op, from, to}},
        {[this] { return m_criteria.companyCaption.isEmpty() ? QString("Maatschappij") : m_criteria.companyCaption; },
         *m_company},
        {"Type document", kind},
        {"Relatie", Row{relationType, *m_customer, *m_supplier, name}},
    };
}

// Makes all the rows that can ever be needed and hides the surplus, since the number of index
// names is known only after the archive has answered.
void KivOldTresk::addFreeIndexRows(std::vector<Labelled>& lines)
{
    const auto resets = [this] { own_resetgrid(); };
    for (int n = 0; n < TreskCriteria::freeRows; ++n) {
        // Row 1 shows even without a free index name, with an empty list.
        const auto shown = [this, n] {
            // A non-empty shownFreeRows decides row by row, and rows past its end are hidden.
            if (!m_criteria.shownFreeRows.empty())
                return n < int(m_criteria.shownFreeRows.size()) && m_criteria.shownFreeRows[n];
            // Without it the count of names decides: three names show rows 0 to 2, and none gives
            // max(1, 0) = 1, so only row 0.
            return n < std::max<int>(1, int(m_criteria.sel_combovalue.size()));
        };
        const QString number = QString::number(n + 1);
        // Built anew at each requery from the current criteria. The blank first row lets the user
        // take a choice back.
        m_freeKeys[n] = &combo(sel_free[n].key, Choices([this](Context&) {
                                   std::vector<Choice> rows{{"", ""}};
                                   for (const TreskIndexKey& key : m_criteria.sel_combovalue)
                                       rows.push_back({key.caption, key.key});
                                   return rows;
                               }))
                             .width(20)
                             .named("Kivcombo" + number)
                             .showOnlyIf(shown);
        auto& value = text(sel_free[n].value).width(30).named("txtIndexValue" + number).showOnlyIf(shown);
        value.onChange(resets);
        // Zero is kept for "nothing chosen", so the stored number is the position in sel_exact
        // plus one: its first text is stored as 1.
        std::vector<Choice> kinds{{"", 0}};
        for (int k = 0; k < sel_exact.size(); ++k)
            kinds.push_back({sel_exact[k], k + 1});
        auto& exact = combo(sel_free[n].exact, Choices(kinds)).width(12).named("cboExact" + number).showOnlyIf(shown);
        lines.push_back({"", Row{*m_freeKeys[n], value, exact}});
    }
}

// Makes one row for each slot of m_info. The controls stay the same for every document; only the
// contents of the slots change, and a refresh shows them.
std::vector<Labelled> KivOldTresk::indexInfoRows()
{
    const auto keywordsChosen = [this] { return optZoekMethode == 1; };
    std::vector<Labelled> info;
    for (int n = 0; n < int(m_info.size()); ++n) {
        const QString number = QString::number(n + 1);
        auto& box = display(m_info[n].name).width(20).named("Kivtextbox" + number).showOnlyIf(keywordsChosen);
        // The slot number is captured by value, so a right click hands own_changeindex the slot
        // that this label displays.
        auto& value = make<RightClicked<Label>>([this, n] { own_changeindex(n); }, QString());
        // Only the first line fits the label; m_info keeps the whole value for the change dialog.
        value.captionFrom([this, n] { return firstLine(m_info[n].value); })
            .named("Kivlabel" + number)
            .showOnlyIf(keywordsChosen);
        value.qlabel()->setToolTip("Rechts klikken om de keyvalue te wijzigen");
        value.qlabel()->setMinimumWidth(240);
        info.push_back({"", Row{box, value}});
    }

    return info;
}

KivOldTresk::~KivOldTresk() = default;

// Later methods use m_archive without testing it, so a missing archive must end here with false.
// The dossier names are read before own_getindexen, because the requery in there calls
// companies(), which lists them.
bool KivOldTresk::initvar()
{
    m_archive = TreskDatabase::create(ctx);
    if (!m_archive)
        return false;
    own_resetgrid();
    sel_dossier = Dossier::namesIn(ctx.appl.exedir);
    sel_doctypes = treskDocTypes(ctx);
    // Both are set alike, so that leaving the untouched type field does not count as a change.
    sel_derdentypevalue = m_lastRelationType = "Klant";
    m_supplierKey = false;
    own_getindexen();
    return true;
}

// Without the right to choose, the list holds just the current dossier and no blank row; otherwise
// a blank row comes before all dossiers.
std::vector<Choice> KivOldTresk::companies() const
{
    std::vector<Choice> rows;
    if (!ctx.sysvar.__treskdossierkeuze) {
        rows.push_back({ctx.appl.dossier, ctx.appl.dossier});
        return rows;
    }
    rows.push_back({"", ""});
    for (const QString& dossier : sel_dossier)
        rows.push_back({dossier, dossier});
    return rows;
}

// The criteria are replaced before the requeries, because the company field and the free key lists
// depend on them; the refresh last shows or hides the controls to match.
void KivOldTresk::own_getindexen()
{
    // Without an answer from the archive the form stays open without criteria.
    m_criteria = treskCriteria(ctx, *m_archive).value_or(TreskCriteria{});
    if (m_criteria.company && !ctx.sysvar.__treskdossierkeuze)
        sel_firma = ctx.appl.dossier;
    m_company->requery();
    for (ComboBox* key : m_freeKeys)
        key->requery();
    refreshform();
}

// Takes the steps of own_getindexen with the criteria from treskCriteriaOld, but empties a locked
// company where that method fills in the current dossier.
void KivOldTresk::old()
{
    m_criteria = treskCriteriaOld(ctx, *m_archive).value_or(TreskCriteria{});
    // A company list locked to the current data set has nothing chosen.
    if (m_criteria.company && !ctx.sysvar.__treskdossierkeuze)
        sel_firma.clear();
    m_company->requery();
    for (ComboBox* key : m_freeKeys)
        key->requery();
    refreshform();
}

// Gathers the input of the keyword search only; the free search passes its term directly. Values
// are handed on as they stand, also those whose control is hidden, and the relation type itself is
// not among them.
TreskKeywords KivOldTresk::criteria() const
{
    return {.sel_firma = sel_firma,
            .sel_document = sel_document,
            .sel_derdenvalue = sel_derdenvalue,
            .sel_derdenomschrijving = sel_derdenomschrijving,
            .sel_keysearchvalue = sel_keysearchvalue,
            .free = sel_free,
            .sel_operator = sel_operator,
            .sel_datumvan = sel_datumvan,
            .sel_datumtot = sel_datumtot};
}

void KivOldTresk::search()
{
    // The free rows are emptied here for both ways, as own_treskfreetextsearch only appends; the
    // keyword search empties its own rows.
    m_freeRows.clear();
    m_freeList->refreshgrid();
    ctx.prompt.notice("Bezig met opzoeken...");
    if (optZoekMethode == 1)
        own_treskykeywords();
    else
        own_treskfreetextsearch();
    ctx.prompt.notice({});
    ctx.prompt.notice("klaar met opzoeken");
    refreshform();
    (optZoekMethode == 1 ? m_keywordList : m_freeList)->setFocus();
}

// Old hits and index entries go before the archive is asked, so a search without an answer leaves
// an empty list and not the previous result.
void KivOldTresk::own_treskykeywords()
{
    m_keywordRows.clear();
    m_info.fill({});
    m_keywordList->refreshgrid();
    const auto found = treskKeywordSearch(ctx, *m_archive, criteria());
    if (!found)
        return;
    for (const TreskKeyRow& hit : *found) {
        db::Row row(m_keywords.table());
        // The id and extension are kept with the name, because own_getindexinfo and
        // openKeywordDocument need them from the current row.
        row.setValue(m_kName, Value(hit.filename))
            .setValue(m_kId, Value(hit.id))
            .setValue(m_kExtension, Value(hit.extension))
            .setValue(m_kDatum, Value(hit.datum));
        m_keywordRows.append(std::move(row));
    }
    m_keywordList->refreshgrid();
    m_keywordList->goTop();
    // The empty notice leaves the prompt alone, so this call does not wipe the busy notice that
    // search has put up. Without hits there is no current row and the call returns at once.
    own_getindexinfo({});
}

// Relies on search having emptied m_freeRows; called on its own, it would add its hits below the
// earlier ones.
void KivOldTresk::own_treskfreetextsearch()
{
    const std::optional<ArchiveRows> files = m_archive->getfilenames(sel_zoekterm1, sel_firma, false);
    if (!files)
        return;
    for (size_t i = 0; i < files->rows.size(); ++i) {
        db::Row row(m_free.table());
        row.setValue(m_fName, files->at(i, "filename")).setValue(m_fId, files->at(i, "id"));
        m_freeRows.append(std::move(row));
    }
    m_freeList->refreshgrid();
}

// Fills m_info from the current keyword row. A given notice is shown while the archive is asked
// and cleared on both outcomes; an empty one leaves the prompt untouched.
void KivOldTresk::own_getindexinfo(const QString& notice)
{
    const db::Row* row = m_keywordList->current();
    if (!row)
        return;
    if (!notice.isEmpty())
        ctx.prompt.notice(notice);
    // The entries of another document never stay beside this one, not even when the archive does not answer.
    m_info.fill({});
    const std::optional<std::vector<TreskInfoRow>> entries =
        treskIndexInfo(*m_archive, row->value(m_kId).toString().trimmed());
    if (!notice.isEmpty())
        ctx.prompt.notice({});
    if (!entries) {
        refreshform();
        return;
    }
    // Every slot is written: with two entries, slots 0 and 1 are filled and the rest are blanked.
    // Entries beyond the number of slots are not shown.
    for (size_t n = 0; n < m_info.size(); ++n)
        m_info[n] = n < entries->size() ? InfoRow{(*entries)[n].name, (*entries)[n].value} : InfoRow{};
    refreshform();
}

// The argument is a slot of m_info, not a row of the list. An empty slot has no name to change, so
// a right click there does nothing.
void KivOldTresk::own_changeindex(int row)
{
    const db::Row* current = m_keywordList->current();
    if (!current || m_info[row].name.isEmpty())
        return;
    // The whole value goes to the dialog, so that its other lines are not lost on OK.
    forms().run(formNames::kivdigitaalarchiefkeychange,
                {m_info[row].name, m_info[row].value, current->value(m_kId).toString().trimmed()});
    const Answer answer = ctx.prompt.message(
        {.text = "Scherm opnieuw laden ?", .kind = MessageKind::YesNoDefaultYes, .caption = "Ophalen data ?"});
    // Searching again rereads both the hits and the index entries, with the criteria as they are
    // now.
    if (answer == Answer::Yes)
        search();
}

void KivOldTresk::own_resetgrid()
{
    m_keywordRows.clear();
    m_freeRows.clear();
    // The method can be called while the controls are still being built. The free list is made
    // before the keyword list, so this one test covers both pointers.
    if (m_keywordList) {
        m_keywordList->refreshgrid();
        m_freeList->refreshgrid();
    }
    m_info.fill({});
    refreshform();
}

void KivOldTresk::reset()
{
    own_resetgrid();
    sel_free.fill({});
    sel_document.clear();
    // Cleared together with the document type: choosing the same type again after a reset then
    // counts as a change and sets the relation type anew.
    m_lastKind.clear();
    sel_derdentypevalue.clear();
    m_lastRelationType.clear();
    sel_keysearchvalue.clear();
    sel_derdenvalue.clear();
    sel_derdenomschrijving.clear();
    // A company list held to this dossier keeps it: nothing else could be chosen there.
    if (m_criteria.company)
        sel_firma = ctx.sysvar.__treskdossierkeuze ? QString() : ctx.appl.dossier;
    sel_datumvan = sel_datumtot = QDate();
    sel_operator = ArchiveKeywords::None;
    // The refresh inside own_resetgrid came before the fields were cleared, so a second one is
    // needed to show them empty.
    refreshform();
}

// Derives the relation type from the document type, but only when the latter changed; otherwise
// merely leaving the field would overwrite a relation type picked by hand.
void KivOldTresk::documentTypeChosen()
{
    if (sel_document == m_lastKind)
        return;
    m_lastKind = sel_document;
    sel_derdentypevalue = treskRelationType(sel_document);
    // Called directly, since the handler on the relation type field runs only when the user leaves
    // that field.
    relationTypeChosen();
}

void KivOldTresk::relationTypeChosen()
{
    m_lastRelationType = sel_derdentypevalue;
    // Only "Klant" selects the customer field; "Leverancier" and a blank type both select the
    // supplier field.
    m_supplierKey = sel_derdentypevalue != "Klant";
    refreshform();
}

// The content is fetched by id, and the file name is put together from the stored name and
// extension. Without content nothing is opened, but the notice is still cleared.
void KivOldTresk::openKeywordDocument()
{
    const db::Row* row = m_keywordList->current();
    if (!row)
        return;
    ctx.prompt.notice("Openen document.....");
    const std::optional<QByteArray> content = m_archive->content(row->value(m_kId).toString());
    if (content)
        m_archive->opendoc(*content, treskDirectory(ctx),
                           treskFileName(row->value(m_kName).toString(), row->value(m_kExtension).toString()));
    ctx.prompt.notice({});
}

void KivOldTresk::openFreeDocument()
{
    const db::Row* row = m_freeList->current();
    if (!row)
        return;
    ctx.prompt.notice("Openen document");
    const std::optional<QByteArray> content = m_archive->content(row->value(m_fId).toString());
    // Free hits carry no extension of their own, so the trimmed name is used as the file name.
    if (content)
        m_archive->opendoc(*content, treskDirectory(ctx), row->value(m_fName).toString().trimmed());
    ctx.prompt.notice({});
}

void KivOldTresk::wayChosen()
{
    m_frame->activate(optZoekMethode == 2 ? *m_freePage : *m_keywordPage);
    // The refresh precedes fitHeight, because the controls it shows or hides determine the height
    // wanted.
    refreshform();
    fitHeight();
}

// The first fit happens here, as fitHeight does nothing for a form that is not yet visible.
void KivOldTresk::opened()
{
    fitHeight();
}

void KivOldTresk::fitHeight()
{
    // The window is as tall as the way needs: the free search has no list of entries below its page, and the
    // keyword page only the criteria that the archive allows.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The window to resize is the MDI subwindow around the form, or the form itself when it is a
    // window of its own; in any other parent the height is left alone.
    QWidget* shell = frame ? static_cast<QWidget*>(frame) : (isWindow() ? this : nullptr);
    if (!shell || !isVisible())
        return;
    // Controls may just have been shown or hidden; activating the layout brings sizeHint up to
    // date before it is read.
    if (layout())
        layout()->activate();
    // The shell's height less the form's is what the frame takes, and it is kept: a shell of 640
    // around a form of 600 that wants 450 becomes 640 - 600 + 450 = 490. The width stays as it
    // was.
    resizeWindow(*shell, {shell->width(), shell->height() - height() + sizeHint().height()});
}

void registerOldTresk(FormRegistry& forms)
{
    forms.add<KivOldTresk>(formNames::old_kivtresk);
}

} // namespace orbelin::office
