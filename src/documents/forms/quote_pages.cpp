// The pages that only a quote has, and the two dialogs that they open.

#include "documents/forms/quote_pages.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_detail.h"
#include "documents/form_names.h"
#include "documents/forms/document_form.h"
#include "documents/quote_password.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "schema/f_brief.h"
#include "schema/f_ofhpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/edit_box.h"
#include "ui/form_registry.h"
#include "ui/modal.h"
#include "ui/pages.h"

#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>

namespace orbelin {

namespace {

/// What the password field shows while a password is set; it says nothing of the password itself.
constexpr char passwordMask[] = "********";

} // namespace

QuotePasswordDialog::QuotePasswordDialog(Context& ctx)
    : KivForm(ctx, {.caption = "Ingave paswoord", .modal = true, .permissions = false})
{
    // Enter in the one field is OK.
    setContent(Column{label("Gelieve het paswoord in te geven"),
                      Fields{{"", text(Binding(m_entry)).password().maxLength(20).width(20).named("paswoord")}},
                      Buttons{okButton([this] { check(); }).asDefault(), cancelButton()}});
}

void QuotePasswordDialog::check()
{
    if (!writebuffer())
        return;
    accept(quotePasswordOpens(ctx, m_entry));
}

StandardLetters::StandardLetters(Context& ctx)
    : KivForm(ctx, {.caption = "Standaard brieven", .modal = true, .permissions = false, .sizeable = true})
{
    using namespace f_brief;
    auto& letters = make<KivDataDetail>(
        LineSettings{.basefile = f_brief::table, .detail = &br_cod, .storage = LineStorage::Live},
        GridColumns{GridColumn("Omschrijving", br_oms).width(40), GridColumn("Taal", br_taal).width(4)});
    letters.btDtNew().toolTip("Nieuw brief toevoegen (CTRL - PgUp)");
    letters.btDtDel().toolTip("Schrap deze brief (CTRL - DEL)");
    letters.btDtIns().showOnlyIf([] { return false; });
    Button& take = button("Overnemen", [this, &letters] {
        if (!writebuffer())
            return;
        accept(letters.engine().isEmpty() ? QString() : letters.line()[br_brief]);
    });
    // Bound to the letters' own fields, they edit the current letter and store it as they are left.
    // A letter in another language carries the description of the letter that it translates, so that a quote in that
    // language takes it instead.
    ComboBox& language = combo(br_taal, choicesOf(lists::talen(ctx))).allowEmpty().width(12);
    setContent(Column{Row{letters, Column{Fields{{"Omschrijving", text(br_oms)}, {"Taal", language}}, memo(br_brief)}},
                      Buttons{take, cancelButton()}});
}

void registerQuoteDialogs(FormRegistry& forms)
{
    forms.add<QuotePasswordDialog>(formNames::offerte_paswoord);
    forms.add<StandardLetters>(formNames::brieven);
}

void DocumentForm::shortcut()
{
    if (!rulesOf(m_kind).hasTextPages)
        return;
    QMenu menu;
    QAction* letters = menu.addAction("Overnemen Brief");
    letters->setEnabled(forms().isRegistered(formNames::brieven));
    if (runMenu(menu, QCursor::pos()) == letters)
        forms().run(formNames::brieven);
}

Page& DocumentForm::openingPage()
{
    return page("&Inleiding", Fields{{"Inleidende tekst", memo(f_ofhpx::oh_begin).brief()}});
}

Page& DocumentForm::closingTextPage()
{
    using namespace f_ofhpx;
    return page("&Slot", Column{Fields{{"Afsluitende tekst", memo(oh_slot).brief()}},
                                Fields{{"Omschrijving totaal", text(oh_omstotaal)},
                                       {"", check("Afdrukken totaallijn", oh_prttot)}}});
}

Page& DocumentForm::notePage()
{
    TextBox& password = text(Binding([this] { return Value(ctx.sysvar.ofpasw.isEmpty() ? "" : passwordMask); },
                                     [this](const Value& typed) {
                                         // Stored at once, whatever becomes of the quote.
                                         if (typed.text() != passwordMask)
                                             setQuotePassword(ctx, typed.text());
                                     }))
                            .password()
                            .maxLength(20)
                            .width(20)
                            .named("paswoord");
    Page& note = page("&Nota", Column{Fields{{"Vrije tekst", memo(f_ofhpx::oh_nota)}}, Fields{{"Paswoord", password}}});
    note.onActivate([this, &note] { passNoteGate(note); });
    return note;
}

void DocumentForm::passNoteGate(Page& note)
{
    if (m_openingNote)
        return;
    Page* from = m_pageBeforeNote ? m_pageBeforeNote : m_firstPage;
    const QScopedValueRollback opening(m_openingNote, true);
    // The note stays out of sight behind the dialog.
    m_pageFrame->activate(*from);
    const FormResult answer = forms().run(formNames::offerte_paswoord);
    m_pageFrame->activate(answer.accepted && answer.value == Value(true) ? note : *m_firstPage);
}

} // namespace orbelin
