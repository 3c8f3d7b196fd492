/*
 * Runs two searches behind one form and opens the document that the user picks. The keyword search
 * turns the fields into a condition on the log, which a search term narrows further through the
 * archive; the free search fills a work table in memory instead. initvar must succeed first,
 * because it makes the database, the document kinds and the PDF folder that searching and opening
 * need. Changing a text or date criterion empties both lists, so that old results do not stand
 * under new criteria. Both lists open a document by its id through openDocumentOf.
 */
#include "office/archive_search.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "office/archive_database.h"
#include "office/archive_filing.h"
#include "office/form_names.h"
#include "office/forms/archive_controls.h"
#include "office/forms/archive_forms.h"
#include "office/forms/archive_search_rows.h"
#include "schema/archief_log.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <QDir>

namespace orbelin::office {
namespace {

/// "Digitaal archief": finds the documents filed in the archive, by the log's keywords or by a word of their text,
/// and opens their PDF.
class KivDigitaalArchiefZoeken : public KivForm, public ArchiveDocumentOpener {
public:
    // The members declared below are already initialised when this body runs, so the controls can
    // bind to them. m_docTypes is still empty here and is filled in initvar.
    explicit KivDigitaalArchiefZoeken(Context& ctx) : KivForm(ctx, {.caption = "Digitaal archief"})
    {
        // While free searching is not allowed this choice is hidden, and optZoekMethode keeps its
        // starting value 1, the keyword search.
        auto& method = options(optZoekMethode, {"Opzoeken via keywords", "Vrij opzoeken"})
                           .horizontal()
                           .named("optZoekMethode")
                           .showOnlyIf([this] { return m_freeSearchAllowed; });
        auto& kind = combo(sel_documenttype, docTypeChoices(m_docTypes)).width(20).named("cboDocTypevalue");
        // The comparison with m_lastKind makes leaving the box unchanged do nothing; otherwise the
        // proposal would overwrite a relation type that the user chose afterwards.
        kind.onLeave([this] {
            if (sel_documenttype != m_lastKind) {
                m_lastKind = sel_documenttype;
                sel_relatietypevalue = proposedRelationType(sel_documenttype);
                relationTypeChosen();
            }
        });
        auto& relationType =
            combo(sel_relatietypevalue, Choices{{"", ""}, {"Klant", "Klant"}, {"Leverancier", "Leverancier"}})
                .width(12)
                .named("cboRelatieType");
        // Acts on a real change only, so that passing through the box does not repeat the messages
        // of relationTypeChosen.
        relationType.onLeave([this] {
            if (sel_relatietypevalue != m_lastRelationType)
                relationTypeChosen();
        });
        // One key field per relation type, on the same number: the type chooses which one shows.
        const RelationKeys keys = relationKeys(*this, sel_relatievalue);
        m_customer = keys.customer;
        m_customer->named("txtRelatieValue").showOnlyIf([this] { return m_supplierKey == false; });
        m_supplier = keys.supplier;
        m_supplier->named("txtRelatieValueLev").showOnlyIf([this] { return m_supplierKey; });
        auto& name = display(sel_relatieomschrijving).width(36).named("txtRelatieOmschrijving");
        // The key field writes the chosen relation's name beside it.
        m_customer->lostfocus_after([this] { showRelationName(); });
        m_supplier->lostfocus_after([this] { showRelationName(); });
        // Shared by the criteria whose change makes the rows on screen out of date. It clears both
        // lists, also the one on the hidden page.
        const auto resets = [this] { own_resetgrid(); };
        auto& number = text(sel_documentno).width(12).named("txtDocumentNr");
        number.onChange(resets);
        auto& journal = text(sel_dagboek).width(5).named("txtDagBoek");
        journal.onChange(resets);
        auto& amount = text(sel_bedrag).width(12).named("txtBedrag");
        amount.onChange(resets);
        auto& from = date(sel_datumvan).named("txtDatumVan");
        from.onChange(resets);
        auto& to = date(sel_datumtot).named("txtDatumTot").showOnlyIf([this] {
            return sel_operator == ArchiveKeywords::Between;
        });
        to.onChange(resets);
        auto& keyTerm = text(sel_keysearchvalue).width(30).named("txtZoekTerm1");
        keyTerm.onChange(resets);

        // The log itself, read a page at a time: the first screen shows at once, however many rows qualify.
        auto logRows = std::make_unique<ArchiveKeywordRows>(ctx.db, archief_log::table);
        // Taken before the move, after which logRows is null. The list owns the rows; the form
        // keeps this pointer to switch them between the log and a kept set.
        m_keywordRows = logRows.get();
        using namespace archief_log;
        // "Type" shows the journal where the row has one and the document type otherwise.
        // "Relatie" is worked out by relationName and is no field of the log, so it costs a lookup
        // that m_names saves for parties already read.
        m_keywordList = &make<KivBrowseList>(
            std::move(logRows),
            GridColumns{
                GridColumn("Datum", al_document_datum),
                GridColumn("Type", db::iif(al_dagboek == "", al_document_type, al_dagboek)),
                GridColumn("Nummer", al_document_nr),
                GridColumn("Relatie", [this](const db::Row& row) { return Value(relationName(row)); }).width(30),
                GridColumn("Bedrag", al_bedrag)});
        m_keywordList->headerclick_sort().onChoose([this] { openKeywordDocument(); }).named("brwindexkey");
        // A condition of false keeps the list empty until the first search, instead of showing the
        // whole log.
        m_keywordList->setTableFilter(db::Expr(false));
        // This list reads m_freeRows directly, so whoever changes those rows must call refreshgrid
        // afterwards.
        m_freeList =
            &make<KivBrowseList>(m_freeRows, GridColumns{GridColumn("Document", m_cId), GridColumn("Datum", m_cDatum),
                                                         GridColumn("Type", m_cSoort), GridColumn("Nummer", m_cNummer),
                                                         GridColumn("Relatie", m_cNaam)});
        m_freeList->onChoose([this] { openFreeDocument(); }).named("BrwResult");
        auto& freeTerm = text(sel_zoekterm1).width(30).named("txtZoekTerm1Vrij");
        freeTerm.onChange(resets);

        m_keywordPage = &page(
            "Opzoeken via keywords",
            Column{Fields{{"Type document", kind},
                          {"Relatie", Row{relationType, *m_customer, *m_supplier, name}},
                          {"Document No", number},
                          {"Dagboek", journal},
                          {"Bedrag", amount},
                          {"Datum", Row{combo(sel_operator, Choices{{"<=", 1}, {"=", 2}, {">=", 3}, {"tussen", 4}})
                                            .width(8)
                                            .named("Kivcombo10"),
                                        from, to}},
                          {"Vrij zoeken", keyTerm}},
                   *m_keywordList});
        m_freePage = &page("Vrij opzoeken", Column{Fields{{"Zoekterm", freeTerm}}, *m_freeList});
        // With the tabs hidden the method options are the way to change pages, which keeps the
        // visible page in step with optZoekMethode, the value that search() goes by.
        m_frame = &pages({*m_keywordPage, *m_freePage}).hideTabs();
        m_frame->named("frmOpzoekMethode");
        method.onChange([this] { m_frame->activate(optZoekMethode == 2 ? *m_freePage : *m_keywordPage); });
        setContent(Column{
            method,
            *m_frame,
            label("Dubbel klikken op de bestandsnaam om het bestand te openen").named("Kivlabel2"),
            Row{button(" Zoeken", [this] { search(); }).icon("edit-find").named("cmdZoeken"),
                button(" Reset", [this] { reset(); }).icon("edit-clear").named("btnReset"),
                button(" Controlelijst", [this] { forms().open(formNames::digitaal_archief_controlelijst); })
                    .icon("document-print")
                    .named("cmdControleLijst"),
                button(" Sluiten", [this] { release(); }).icon("window-close").named("Kivbutton1")},
        });
    }

    // 1 is the keyword search and 2 the free search, as the options are numbered.
    int optZoekMethode = 1;
    QString sel_documenttype;
    QString sel_relatietypevalue = "Klant";
    QString sel_relatievalue;
    QString sel_relatieomschrijving;
    QString sel_documentno;
    QString sel_dagboek;
    Decimal sel_bedrag;
    int sel_operator = ArchiveKeywords::From;
    QDate sel_datumvan;
    QDate sel_datumtot;
    QString sel_keysearchvalue;
    QString sel_zoekterm1;
    // Worked out once in initvar and used for each document opened after that.
    QString pdf_dir;

    void search()
    {
        ctx.prompt.notice("Bezig met opzoeken...");
        if (optZoekMethode == 1) {
            // Too few criteria end in a message and leave the list as it was. This test covers the
            // keyword search; the free search hands its term on as typed.
            if (!criteria().enough())
                Dsp_Message(ctx, "Geef een selectie in", MessageKind::Information, "KIV");
            else
                own_digitaal_archief_keywords();
        } else {
            own_digitaal_archief_freetextsearch();
        }
        ctx.prompt.notice({});
        ctx.prompt.notice("klaar met opzoeken");
        refreshform();
    }

    // Clears the lists and the criteria of both pages, but leaves the chosen search method as it
    // is.
    void reset()
    {
        own_resetgrid();
        sel_documenttype.clear();
        m_lastKind.clear();
        // The value and its remembered copy are set together, as with m_lastKind above. Otherwise
        // the next onLeave would see a change and run the relation check on a cleared form.
        sel_relatietypevalue = m_lastRelationType = "Klant";
        m_supplierKey = false;
        sel_relatievalue.clear();
        sel_relatieomschrijving.clear();
        sel_datumvan = sel_datumtot = QDate();
        sel_dagboek.clear();
        sel_documentno.clear();
        sel_keysearchvalue.clear();
        sel_zoekterm1.clear();
        sel_bedrag = Decimal();
        sel_operator = ArchiveKeywords::From;
        refreshform();
    }

    /// The earlier keyword search (`archiveKeywordBackup`), kept as an operation of the form though nothing calls
    /// it: its rows come in the log's own order.
    void own_backup()
    {
        using namespace archief_log;
        m_names.clear();
        const std::optional<std::vector<ArchiveKeywordRow>> found = archiveKeywordBackup(ctx, *m_archive, criteria());
        std::vector<Value> ids;
        // A search that gave no value is treated as one without hits, so the loop adds no ids.
        for (const ArchiveKeywordRow& row : found.value_or(std::vector<ArchiveKeywordRow>{}))
            ids.emplace_back(row.id);
        // Without ids the condition is plainly false, so no test against an empty list is made.
        // The rows are fixed in order of row id.
        m_keywordRows->keep(db::RowSet(
            ctx.db,
            db::Query(table).where(ids.empty() ? db::Expr(false) : db::isIn(al_id, ids)).orderBy({db::rowId(table)})));
        // Takes away the order of an earlier search, which would hide the log's own order.
        m_keywordList->sortBy({});
        m_keywordList->refreshgrid();
    }

protected:
    bool initvar() override
    {
        KivSysvar& sysvar = ctx.sysvar;
        // The fallback is written into the shared setting itself, so the options dialog opened
        // with F9 then shows the temporary folder too.
        if (sysvar.__digitaal_archief_directory.trimmed().isEmpty() ||
            !QDir(sysvar.__digitaal_archief_directory).exists())
            sysvar.__digitaal_archief_directory = ctx.appl.tempdir;
        // The searches use m_archive without a test, so the form must not open when the database
        // could not be made.
        m_archive = TreskDatabase::create(ctx);
        if (!m_archive)
            return false;
        // The choice box refers to this list and reads it later, so filling it after the controls
        // were made is enough.
        m_docTypes = archiveDocTypes(ctx);
        // A copy of the option: a change made through F9 shows here only after initvar has run
        // again.
        m_freeSearchAllowed = sysvar.__digitaal_archief_user;
        pdf_dir = treskProcessedFolder(ctx);
        refreshform();
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        // Returning true marks the key as handled; other keys go to the base class.
        if (key.is(Qt::Key_F9)) {
            forms().open(formNames::kivdigitaalarchiefopties);
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    /// The name of the relation whose number stands in the key field, of the type that the key field looks up.
    void showRelationName()
    {
        // The lookup follows m_supplierKey and not the relation type box. With an empty type the
        // key field last shown stays, and the name still matches that field.
        sel_relatieomschrijving = relationNameOf(ctx, m_supplierKey, sel_relatievalue);
        refreshform();
    }

    void relationTypeChosen()
    {
        // A type that does not fit the document kind is reported and then switched: "Leverancier"
        // becomes "Klant", and anything else, an empty type included, becomes "Leverancier".
        if (!relationTypeFits(sel_relatietypevalue, sel_documenttype)) {
            ctx.prompt.message(
                {.text = "Verkeerde derde - document relatie !", .kind = MessageKind::Stop, .caption = "KIV"});
            sel_relatietypevalue = sel_relatietypevalue == "Leverancier" ? "Klant" : "Leverancier";
        }
        // Stored after the correction, so that leaving the box again does not bring the same
        // message back.
        m_lastRelationType = sel_relatietypevalue;
        // An empty type leaves m_supplierKey alone. It brings a message if a document kind is
        // chosen, and passes silently if none is.
        if (sel_relatietypevalue == "Klant")
            m_supplierKey = false;
        else if (sel_relatietypevalue == "Leverancier")
            m_supplierKey = true;
        else if (!sel_documenttype.isEmpty())
            ctx.prompt.message({.text = "Ongeldige combinatie tussen document- en klanttype !",
                                .kind = MessageKind::Stop,
                                .caption = "Document type aanpassen !"});
        // The number stays; the name beside it is that of the relation now looked up.
        showRelationName();
    }

    // Copies the fields into one value, so that a search works on a fixed set. Designated
    // initialisers must keep the order in which ArchiveKeywords declares its members.
    ArchiveKeywords criteria() const
    {
        return {.sel_documenttype = sel_documenttype,
                .sel_relatietypevalue = sel_relatietypevalue,
                .sel_relatievalue = sel_relatievalue,
                .sel_documentno = sel_documentno,
                .sel_dagboek = sel_dagboek,
                .sel_bedrag = sel_bedrag,
                .sel_operator = sel_operator,
                .sel_datumvan = sel_datumvan,
                .sel_datumtot = sel_datumtot,
                .sel_keysearchvalue = sel_keysearchvalue};
    }

    void own_digitaal_archief_keywords()
    {
        using namespace archief_log;
        // The names are dropped at each search, so that a party renamed in the meantime shows its
        // new name.
        m_names.clear();
        const ArchiveKeywords wanted = criteria();
        db::Expr condition = archiveKeywordCondition(wanted);
        // An earlier term search may have left a kept set in place; without this step the new
        // condition would be applied to those old rows.
        m_keywordRows->readLog();
        const QString term = wanted.sel_keysearchvalue.trimmed();
        if (!term.isEmpty()) {
            // The term is looked up in the whole archive only when the other criteria found rows.
            std::optional<ArchiveTermRows> found = archiveTermRows(ctx, *m_archive, condition, term, namedAtMost);
            // No value means that the term search gave no outcome. The list is emptied and the
            // method returns before the message about no results, which would not be true here.
            if (!found) {
                showKeywords(db::Expr(false));
                return;
            }
            // The condition now covers the term as well. It replaces the first one before the list
            // is shown.
            condition = found->condition;
            // A set is handed over when the ids are too many to name in a statement. With the
            // limit at 20,000, a term found in 25,000 documents takes this path.
            if (found->kept)
                m_keywordRows->keep(std::move(*found->kept));
        }
        showKeywords(condition);
        // Asked after the refresh, when a list without a current row has found nothing.
        if (!m_keywordList->current())
            ctx.prompt.message({.text = "Geen resultaten gevonden", .kind = MessageKind::Stop, .caption = "KIV"});
    }

    /// The rows of the log that meet the condition, in the search's order; none for false.
    void showKeywords(const db::Expr& condition)
    {
        // Filter and order are both set before the refresh, so the list is not shown with the new
        // filter in the old order.
        m_keywordList->setTableFilter(condition);
        m_keywordList->sortBy(archiveKeywordOrder());
        m_keywordList->refreshgrid();
    }

    /// The party's name of a row of the log, at most 30 characters, read once per party for a search.
    QString relationName(const db::Row& row)
    {
        using namespace archief_log;
        return m_names.of(row[al_relatie_soort], row[al_document_type], row[al_relatie_nr]);
    }

    void own_digitaal_archief_freetextsearch()
    {
        // When the search gives no value the method stops before clearing, so the earlier results
        // stay. A search without hits does go on and empties the list.
        const auto found = archiveFreeSearch(ctx, *m_archive, sel_zoekterm1);
        if (!found)
            return;
        m_freeRows.clear();
        for (const ArchiveFreeRow& hit : *found) {
            // Each hit becomes a row laid out like m_free, with the values set by field. The file
            // name and the SQL id are stored too, though the list has no column for them.
            db::Row row(m_free.table());
            row.setValue(m_cId, Value(hit.cr_id))
                .setValue(m_cDatum, Value(hit.cr_Datum))
                .setValue(m_cSoort, Value(hit.cr_Soort))
                .setValue(m_cNummer, Value(hit.cr_nummer))
                .setValue(m_cNaam, Value(hit.cr_naam))
                .setValue(m_cFileName, Value(hit.cr_fileName))
                .setValue(m_cIdSql, Value(hit.cr_id_sql));
            m_freeRows.append(std::move(row));
        }
        m_freeList->refreshgrid();
    }

    void own_resetgrid()
    {
        // Puts the log back as the source, which lets go of a set kept by a term search, before
        // the false condition empties the list.
        m_keywordRows->readLog();
        showKeywords(db::Expr(false));
        m_freeRows.clear();
        m_freeList->refreshgrid();
    }

    void openKeywordDocument()
    {
        // There is no current row in an empty list, so choosing there does nothing.
        const db::Row* row = m_keywordList->current();
        if (!row)
            return;
        // The notice is cleared below on both outcomes, since openDocumentOf returns normally when
        // the document is not found.
        ctx.prompt.notice("Openen document.....");
        openDocumentOf(QString((*row)[archief_log::al_id]).trimmed());
        ctx.prompt.notice({});
    }

    void openFreeDocument()
    {
        // The id comes from the work table here and from the log's own field in
        // openKeywordDocument; both are trimmed before the file is looked up.
        if (const db::Row* row = m_freeList->current())
            openDocumentOf(row->value(m_cId).toString().trimmed());
    }

    void openDocumentOf(const QString& id)
    {
        // The file is looked up at the moment of opening, so a document listed earlier whose file
        // is gone by then ends in the message.
        const QString path = treskCurrentFile(pdf_dir, id);
        if (path.isEmpty()) {
            Dsp_Message(ctx, "Geen document gevonden", MessageKind::Information, "KIV");
            return;
        }
        // A program that cannot open it is not reported.
        (void)open(path);
    }

    // Null until initvar succeeds, and owned by the form for as long as it lives.
    std::unique_ptr<TreskDatabase> m_archive;
    std::vector<ArchiveDocType> m_docTypes;
    bool m_freeSearchAllowed = true;
    // The kind and the relation type last dealt with. The onLeave handlers compare against these
    // two to tell a change from a mere visit.
    QString m_lastKind;
    QString m_lastRelationType = "Klant";
    KeyInput* m_customer = nullptr;
    KeyInput* m_supplier = nullptr;
    // Says which of the two key fields shows and which party the number is looked up as.
    bool m_supplierKey = false;
    Page* m_keywordPage = nullptr;
    Page* m_freePage = nullptr;
    PageFrame* m_frame = nullptr;
    KivBrowseList* m_keywordList = nullptr;
    KivBrowseList* m_freeList = nullptr;

    /// More ids than this are not named in a statement: the rows are then kept in memory.
    static constexpr size_t namedAtMost = 20'000;
    // Not owned: it points into the rows that m_keywordList holds and is valid as long as that
    // list is.
    ArchiveKeywordRows* m_keywordRows = nullptr;
    ArchiveRelationNames m_names{ctx};

    // Must stay declared before the fields and m_freeRows. Members are initialised in order of
    // declaration, and those below are made from this table.
    db::WorkTable m_free{"sqlFreeSearch"};
    const db::AnyField& m_cId = m_free.add("cr_id", ValueType::Text, 20);
    const db::AnyField& m_cDatum = m_free.add("cr_Datum", ValueType::Date, 8);
    const db::AnyField& m_cSoort = m_free.add("cr_Soort", ValueType::Text, 3);
    const db::AnyField& m_cNummer = m_free.add("cr_nummer", ValueType::Text, 20);
    const db::AnyField& m_cNaam = m_free.add("cr_naam", ValueType::Text, 50);
    const db::AnyField& m_cFileName = m_free.add("cr_fileName", ValueType::Text, 100);
    const db::AnyField& m_cIdSql = m_free.add("cr_id_sql", ValueType::Text, 20);
    // The rows of the last free search. The constructor hands them to m_freeList, which shows
    // them.
    db::RowSet m_freeRows{m_free.table()};
};

} // namespace

// Called from registerArchiveForms, as the form class itself is hidden in this file's unnamed
// namespace.
void registerArchiveSearch(FormRegistry& forms)
{
    forms.add<KivDigitaalArchiefZoeken>(formNames::kivdigitaal_archief);
}

} // namespace orbelin::office
