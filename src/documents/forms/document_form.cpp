/*
 * Builds the window of one document kind and keeps it in step with the editor that holds the
 * document. The kind's rules decide which pages the constructor makes and whether the invoice
 * actions join the menu. When a take-over or another window may have changed the lines, they are
 * queried again before refreshform() shows them. Saving first writes out the field being typed,
 * then lets the editor save, and on a refusal looks for the control of the refused field.
 */
#include "documents/forms/document_form.h"

#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "documents/document_header.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/codes.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/button_menu.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

// Static, because the constructor needs the kind before anything of the window exists. An empty
// first argument also gives a credit note.
DocumentKind DocumentForm::invoiceKindOf(const FormArguments& arguments)
{
    return arguments.text(1).trimmed() == codes::invoiceLetter ? DocumentKind::Invoice : DocumentKind::CreditNote;
}

// The base comes first, since m_document is built on its editor(). The references h and l are
// bound before the body runs, and the page builders called there bind their controls to those
// fields.
DocumentForm::DocumentForm(Context& ctx, DocumentKind kind)
    : KivDataForm(ctx, {.caption = rulesOf(kind).caption, .sizeable = true}, documentFormOptions(ctx, kind)),
      m_kind(kind), m_document(ctx, kind, editor()), h(headerOf(kind)), l(linesOf(kind))
{
    masterKey().mask("99999999");
    m_firstPage = &headerPage();
    // The order of adding is the order handed to pages(). A kind with text pages but no closing
    // page gets header, opening, sections, lines, closing text, note.
    std::vector<std::reference_wrapper<Page>> pageItems{*m_firstPage};
    const DocumentKindRules& rules = rulesOf(kind);
    if (rules.hasTextPages)
        pageItems.push_back(openingPage());
    Page& sections = sectionsPage();
    // Some kinds have sections whether or not the firm works with them.
    if (!rules.sectionsAlways)
        sections.editOnlyIf([this] { return this->ctx.ms.ms_rub; });
    pageItems.push_back(sections);
    pageItems.push_back(linesPage());
    if (rules.hasClosingPage)
        pageItems.push_back(closingPage());
    if (rules.hasTextPages) {
        pageItems.push_back(closingTextPage());
        Page& note = notePage();
        // The note is added only after this loop, so it never becomes its own previous page. The
        // handler captures the Page itself, not the element of this local vector, and so stays
        // valid after the constructor.
        for (Page& other : pageItems)
            other.onDeactivate([this, &other] { m_pageBeforeNote = &other; });
        pageItems.push_back(note);
    }
    m_pageFrame = &pages(pageItems);
    setContent(Column{aboveThePages(), *m_pageFrame});
    if (invoicing())
        addInvoiceActions();
}

bool DocumentForm::invoicing() const
{
    // The kinds that share one table are told apart by their letter, which the window is opened with.
    return !rulesOf(m_kind).docLetter.isEmpty();
}

// For "F", "1234" and true the key is "1234"; the third argument is the print flag that opened()
// reads.
QString DocumentForm::openingKey() const
{
    // The invoice window is told its kind first, and then the number.
    return invoicing() ? parameters().text(2) : KivDataForm::openingKey();
}

FormArguments DocumentForm::documentArguments() const
{
    // The one print form of invoices and credit notes is told the kind.
    FormArguments arguments = KivDataForm::documentArguments();
    if (invoicing())
        arguments.request = rulesOf(m_kind).docLetter;
    return arguments;
}

void DocumentForm::opened()
{
    KivDataForm::opened();
    // Printing needs a number, the flag and a table that is not empty. The number printed is the
    // editor's key after the base class has opened the window, not the raw argument.
    if (invoicing() && !openingKey().isEmpty() && parameters().flag(3) && !editor().nvtableempty()) {
        FormArguments direct = documentArguments();
        direct.values = {editor().key(), true};
        forms().open(editor().options().print.afdform, direct);
    }
}

void DocumentForm::activated()
{
    KivDataForm::activated();
    recordsChanged();
}

/// Another window may have delivered, invoiced or booked the document on screen.
void DocumentForm::recordsChanged()
{
    // During entry nothing is read again, as that would replace what the user is typing. In browse
    // the header is reread first, then its lines, and only then is the screen refreshed.
    if (status() != FormStatus::Browse || editor().nvtableempty())
        return;
    editor().nvReRead();
    m_document.lines().requery(true);
    refreshform();
}

QString DocumentForm::takeOverForm() const
{
    return rulesOf(m_kind).takeOverForm;
}

void DocumentForm::takeOver(const QString& form)
{
    // The form gets the record itself along with four of its values. Its result is not looked at:
    // the lines are queried again even when the user cancelled.
    const db::Row& head = record();
    forms().run(form, FormArguments::with(&head, {head[h.klt], head[h.mnt], h.fiskbtw.in(head), head[h.agent]}));
    // The take-over writes its lines straight into the document.
    m_document.lines().requery(true);
    refreshform();
}

void DocumentForm::addInvoiceActions()
{
    // These conditions are true when the status is not the one they are named after: they tell
    // when an entry is withheld. The take-over item's own condition has the same sense, so a new
    // item must follow it too.
    const auto browsing = [this] { return status() != FormStatus::Browse; };
    const auto editing = [this] { return status() != FormStatus::Edit; };
    actions().addSeparator(editing);
    actions().addFormItem(
        "Overnemen Lvb  ", formNames::faktvzn, [this] { takeOver(formNames::faktvzn); },
        [this] { return !rulesOf(m_kind).takeOverInMenu || status() != FormStatus::Edit; });
    actions().addFormItem(
        "Openstaande facturen", "factuur_open_print", [this] { forms().open("factuur_open_print"); }, browsing);
    actions().addFormItem(
        "Rembours zendingen", "factuur_rembours_print", [this] { forms().open("factuur_rembours_print"); }, browsing);
}

void DocumentForm::chooseReel()
{
    // Does nothing outside editing, without a current line, for a line that is not marked
    // do_bobijn, or where the reel form is not registered. The index is tested before line() is
    // called, so the order of these tests matters.
    KivPageControl& lines = m_document.lines();
    if (status() != FormStatus::Edit || lines.index() < 0 || !lines.line()[f_dopx::do_bobijn] ||
        !forms().isRegistered(formNames::bobord))
        return;
    // The chooser works on a copy of the line, which takes its choice when it is confirmed.
    db::Row chosen = lines.line();
    // Only an accepted result replaces the line, and then as a whole, through change(); after a
    // cancel the copy is dropped and the line keeps its values.
    const FormResult result = forms().run(formNames::bobord, FormArguments::with(&chosen, {chosen[f_dopx::do_aant]}));
    if (result.accepted)
        lines.change([&chosen](db::Row& line) {
            line = chosen;
            return true;
        });
    refreshform();
}

Page& DocumentForm::closingPage()
{
    using namespace f_hfpx;
    // The box shows hf_kas, but a typed amount goes to the editor's enterCash() instead of being
    // set in the record here.
    TextBox& cash = text(Binding([this] { return record().value(hf_kas); },
                                 [this](const Value& amount) { m_document.enterCash(amount.number()); })
                             .like(hf_kas));
    constexpr int amountWidth = 14;
    // The grid reads m_vatRows, which stays empty until showClosingPage() fills it when the page
    // is activated.
    auto& vat = make<KivBrowse>(
        m_vatRows,
        GridColumns{GridColumn("Btw", m_vatCode).width(4), GridColumn("Basis", m_vatGoods).width(amountWidth),
                    GridColumn("Btw-grondslag", m_vatBase).width(amountWidth),
                    GridColumn("Btw-bedrag", m_vatAmount).width(amountWidth), GridColumn("Tarief", m_vatRate).width(9),
                    GridColumn("Fin. korting", m_vatCashDiscount).width(amountWidth)});
    vat.height(6).showactive(false).named("tFakBTW");
    // A payment that was never chosen is in cash.
    ComboBox& means =
        combo(Binding([this] { return Value(record()[hf_bet].isEmpty() ? QString("Geld") : record()[hf_bet]); },
                      [this](const Value& chosen) { record().set(hf_bet, chosen.text()); })
                  .like(hf_bet),
              Choices{{"Geld", "Geld"}, {"Cheque", "Cheque"}, {"Bank", "Bank"}})
            .width(12);
    // The summary takes the whole width below the totals, so that all its columns show.
    return page("&Afsluiting", Column{Row{Fields{{"Bedrag factuur/KN EXCL Btw", display(hf_totex)},
                                                 {"BTW-bedrag factuur/KN", display(hf_totbtw)},
                                                 {"Totaal Factuur/KN INCL", display(hf_totin)}},
                                          Fields{{"Totaal ontvangen/terug gegeven", cash},
                                                 {"Terug te geven", display(hf_terug)},
                                                 {"Info betaling", text(hf_omsbet)},
                                                 {"", means},
                                                 {"", check("Factuur werd kontant betaald", hf_voldaan)},
                                                 {"", check("Factuur mag niet worden overgeboekt", hf_blockeer)}}},
                                      vat})
        .onActivate([this] { showClosingPage(); })
        .editOnlyIf([this] { return status() == FormStatus::Edit; });
}

void DocumentForm::showClosingPage()
{
    // The totals are asked for again at each visit, so changes made on the lines page are
    // included. The old rows are cleared first; otherwise a second visit would list each VAT code
    // twice.
    const ClosingPage totals = m_document.closingPage();
    m_vatRows.clear();
    for (const VatRow& row : totals.summary.rows)
        m_vatRows.append()
            .setValue(m_vatCode, row.code)
            .setValue(m_vatGoods, row.goods)
            .setValue(m_vatBase, row.base)
            .setValue(m_vatAmount, row.vat)
            .setValue(m_vatRate, row.rateText)
            .setValue(m_vatCashDiscount, row.cashDiscount);
    refreshform();
}

// A field that cannot be written out stops the save before the editor is asked. A failed save
// without a refused field returns false and leaves the cursor alone.
bool DocumentForm::nvSave()
{
    if (!writebuffer())
        return false;
    const bool saved = m_document.save();
    if (!saved && m_document.refusedField()) {
        refreshform();
        // The cursor goes to what is missing, also when it lies on another page or off the tab order.
        for (const std::unique_ptr<Control>& control : controls()) {
            // isRecordField() is tested before field() is read, because a control may be bound to
            // functions instead, like the cash box. The first control that matches and takes focus
            // wins.
            if (control->binding().isRecordField() && control->binding().field() == m_document.refusedField() &&
                control->takesFocus()) {
                control->setFocus();
                break;
            }
        }
    }
    return saved;
}

// The editor closes its document before the base class closes the form it works on.
void DocumentForm::closing()
{
    m_document.closing();
    KivDataForm::closing();
}

} // namespace orbelin
