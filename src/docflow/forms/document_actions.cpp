#include "docflow/forms/document_actions.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/do_form.h"
#include "docflow/credit_notes.h"
#include "docflow/form_names.h"
#include "docflow/forms/register_forms.h"
#include "docflow/invoicing.h"
#include "docflow/order_conversions.h"
#include "documents/forms/document_form.h"
#include "documents/forms/register_forms.h"
#include "printing/form_names.h"
#include "schema/codes.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofhpx.h"
#include "ui/button_menu.h"
#include "ui/form_registry.h"

namespace orbelin {

void openIfThere(Context& ctx, const QString& name, FormArguments arguments)
{
    if (formsOf(ctx).isRegistered(name))
        formsOf(ctx).show(name, std::move(arguments));
}

AfterCommit printWith(Context& ctx, const QString& printForm)
{
    return [&ctx, printForm](const QString& number) { openIfThere(ctx, printForm, {number, true}); };
}

void tellMade(Context& ctx, const QString& one, const QString& many, QStringList numbers)
{
    numbers.removeAll(QString());
    if (numbers.isEmpty())
        return;
    ctx.prompt.notice((numbers.size() == 1 ? one : many) + ' ' + numbers.join(", ") + " aangemaakt");
}

namespace {

Condition notBrowsing(DocumentForm& form)
{
    return [&form] { return form.status() != FormStatus::Browse; };
}

QString shown(DocumentForm& form, const db::TextField& field)
{
    return form.record()[field];
}

/// The document became the next one and is gone: the form moves on to the next, or the last there is.
void showNextAfterRemoval(DocumentForm& form)
{
    form.editor().nvGoNext();
    form.editor().nvReRead();
    form.refreshform();
}

/// An item that runs another form on the document shown, when that form is there. A copy or a purge changes what the
/// window may show: it stays on its document while that is still there.
void formItem(DocumentForm& form, const QString& caption, const QString& name, const db::TextField& field)
{
    form.actions().addFormItem(
        caption, name,
        [&form, name, &field] {
            formsOf(form.context()).run(name, FormArguments{shown(form, field)});
            form.editor().nvReRead();
            form.refreshform();
        },
        notBrowsing(form));
}

void reportItem(DocumentForm& form, const QString& caption, const QString& name, FormArguments arguments = {})
{
    form.actions().addFormItem(
        caption, name, [&form, name, arguments] { formsOf(form.context()).open(name, arguments); }, notBrowsing(form));
}

void quoteActions(DocumentForm& form)
{
    using namespace f_ofhpx;
    form.actions().addSeparator(notBrowsing(form));
    formItem(form, "Copieer offerte", formNames::offerte_copy, oh_nr);
    form.actions().menuadditem(
        "Maak Order",
        [&form] {
            const QString order = OffOrd(form.context(), shown(form, oh_nr));
            form.refreshform();
            if (!order.isEmpty())
                DoForm(form.context(), formNames::order, order);
        },
        notBrowsing(form));
    formItem(form, "Uitzuiveren offertes", formNames::offerte_clean, oh_nr);
    reportItem(form, "Ad-Hoc prijzen", "prtadhoc", {1});
    reportItem(form, "Margecontrole", "offerte_marge_print");
}

void orderActions(DocumentForm& form)
{
    using namespace f_hopx;
    form.actions().addSeparator(notBrowsing(form));
    form.actions().menuadditem(
        "Maak Mag.bon",
        [&form] {
            const QString slip =
                OrderMag(form.context(), shown(form, ho_nr), {.print = printWith(form.context(), formNames::prtmag)});
            tellMade(form.context(), "Magazijnbon", "Magazijnbons", {slip});
            form.editor().nvReRead();
            form.refreshform();
        },
        notBrowsing(form));
    form.actions().addSeparator(notBrowsing(form));
    reportItem(form, "Ad-Hoc prijzen", "prtadhoc", {2});
    reportItem(form, "Margecontrole", "order_marge_print");
    formItem(form, "Uitzuiveren", formNames::order_clean, ho_nr);
    formItem(form, "Copieren", formNames::order_copy, ho_nr);
}

/// The item that bills the shown document in an invoice or credit note of `kind`, which the form opens, printing it
/// when the user asked; the document itself is gone.
void billingItem(DocumentForm& form, const QString& caption, const db::TextField& number,
                 MadeDocument (*bill)(Context&, const QString&), const QString& kind)
{
    form.actions().menuadditem(
        caption,
        [&form, field = &number, bill, kind] {
            const MadeDocument made = bill(form.context(), shown(form, *field));
            if (made.number.isEmpty())
                return;
            showNextAfterRemoval(form);
            DoForm(form.context(), formNames::factuur, made.number, {.kind = kind, .print = made.print});
        },
        notBrowsing(form));
}

void deliveryNoteActions(DocumentForm& form)
{
    form.actions().addSeparator(notBrowsing(form));
    billingItem(form, "Aanmaken factuur", f_hlpx::hl_nrl, LevFakt, codes::invoiceLetter);
    reportItem(form, "Lijst open vzn", "levbon_open_print");
}

void returnSlipActions(DocumentForm& form)
{
    form.actions().addSeparator(notBrowsing(form));
    billingItem(form, "Aanmaken creditnota", f_hrpx::hr_nr, RetKn, codes::creditNoteLetter);
}

} // namespace

void addFlowActions(DocumentForm& form, DocumentKind kind)
{
    // Invoices and credit notes end the flow: they start no next document.
    using Actions = void (*)(DocumentForm&);
    static constexpr std::pair<DocumentKind, Actions> flow[] = {{DocumentKind::Quote, &quoteActions},
                                                                {DocumentKind::Order, &orderActions},
                                                                {DocumentKind::DeliveryNote, &deliveryNoteActions},
                                                                {DocumentKind::ReturnSlip, &returnSlipActions}};
    for (const auto& [next, actions] : flow) {
        if (next == kind)
            actions(form);
    }
}

void registerDocumentActions(FormRegistry& forms)
{
    // The document windows get the entries that start the next document.
    for (const DocumentKind kind :
         {DocumentKind::Quote, DocumentKind::Order, DocumentKind::DeliveryNote, DocumentKind::ReturnSlip})
        extendDocumentForm(forms, kind, [kind](DocumentForm& form) { addFlowActions(form, kind); });
    // Undoing or deleting an invoice or credit note gives back the notes or slips it took over.
    using GiveBack = void (*)(Context&, const QString&);
    static constexpr std::pair<DocumentKind, GiveBack> giveBacks[] = {{DocumentKind::Invoice, &restoreTakenNotes},
                                                                      {DocumentKind::CreditNote, &restoreTakenSlips}};
    for (const auto& [kind, giveBack] : giveBacks)
        extendDocumentForm(forms, kind, [giveBack](DocumentForm& form) {
            form.document().giveBackTakenOver = [&ctx = form.context(), giveBack](DocumentEditor& document) {
                giveBack(ctx, document.header()[f_hfpx::hf_nr]);
            };
        });
    // The order form also proposes a warehouse slip after the save of an order that has none.
    extendDocumentForm(forms, DocumentKind::Order, [](DocumentForm& form) {
        form.document().offerWarehouseSlip = [&ctx = form.context()](DocumentEditor& order) {
            const QString slip = OrderMag(ctx, order.header()[f_hopx::ho_nr],
                                          {.noMessage = true, .print = printWith(ctx, formNames::prtmag)});
            tellMade(ctx, "Magazijnbon", "Magazijnbons", {slip});
        };
    });
}

} // namespace orbelin
