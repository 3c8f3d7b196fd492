#include "docflow/forms/register_forms.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "dataentry/forms/key_input.h"
#include "docflow/credit_notes.h"
#include "docflow/form_names.h"
#include "docflow/forms/document_actions.h"
#include "docflow/invoicing.h"
#include "parties/form_names.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/codes.h"
#include "schema/klpx.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/label.h"

namespace orbelin {

namespace {

/// The form of a run that turns the due delivery notes or return slips into invoices or credit notes.
class BillingRun : public KivForm {
public:
    struct Texts {
        const char* caption;
        const char* upTo;
        const char* documentDate;
    };

    BillingRun(Context& ctx, Texts texts, bool invoices)
        : KivForm(ctx, {.caption = texts.caption}), m_invoices(invoices), m_upTo(ctx.clock.today()),
          m_date(ctx.clock.today())
    {
        KeyInput& customer = keyInput(*this, Binding(m_customer).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .nulllead = true});
        setContent(Column{
            Fields{
                {"Code klant", customer.described(klpx::kl_nam)},
                {texts.upTo, date(m_upTo)},
                {texts.documentDate, date(m_date)},
                {"Soort facturatie", combo(m_kind, choicesOf(lists::fak())).width(20)},
            },
            label("Zorg dat de facturatie en boekhouding op alle pc's is afgesloten!!"),
            okCancel([this] { run(); }),
        });
    }

private:
    void run()
    {
        if (m_invoices) {
            const InvoicingRunResult result = invoiceDeliveryNotes(
                ctx, {.customer = m_customer,
                      .upTo = m_upTo,
                      .invoiceDate = m_date,
                      .kind = m_kind,
                      .print =
                          [this](const QString& number) {
                              openIfThere(ctx, formNames::prtfak, {number, true});
                          },
                      .show =
                          [this](const QString& number) {
                              openIfThere(ctx, formNames::factuur, {codes::invoiceLetter, number, false});
                          }});
            tellMade(ctx, "Factuur", "Facturen", result.invoices);
        } else {
            const CreditRunResult result =
                creditReturnSlips(ctx, {.customer = m_customer, .upTo = m_upTo, .creditDate = m_date, .kind = m_kind});
            tellMade(ctx, "Creditnota", "Creditnotas", result.creditNotes);
        }
        accept();
    }

    bool m_invoices;
    QString m_customer;
    QDate m_upTo;
    QDate m_date;
    QString m_kind = "M";
};

} // namespace

void registerDocflowForms(FormRegistry& forms)
{
    forms.add<BillingRun>(formNames::levfact,
                          BillingRun::Texts{"Aanmaken facturen uit leveringsnotas",
                                            "Fakturatie leveringsnotas tot en met", "Datum factuur"},
                          true);
    forms.add<BillingRun>(formNames::retfact,
                          BillingRun::Texts{"Aanmaken creditnotas uit retourbons", "Fakturatie retourbons tot en met",
                                            "Datum kredietnota"},
                          false);
    registerCopyAndPurgeForms(forms);
    registerSlipForms(forms);
    registerTakeOverForms(forms);
    registerReelForms(forms);
    registerDocumentActions(forms);
    registerFollowUpForms(forms);
    registerOpenDocumentPrints(forms);
}

} // namespace orbelin
