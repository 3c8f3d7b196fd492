// The lists of what waits in the sales chain: back orders that the stock can deliver, the invoices not yet booked and
// the day's cash-on-delivery shipments.

#include "core/appl.h"
#include "core/form_names.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "docflow/form_names.h"
#include "docflow/forms/article_selection.h"
#include "docflow/forms/register_forms.h"
#include "docflow/open_document_lists.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "printing/forms/print_dialog.h"
#include "printing/listed_amounts.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// The invoice lists list credit notes beside invoices.
const printing::ListedLineFields invoiceLine{.quantity = f_dfpx::df_aant,
                                             .price = f_dfpx::df_vkp,
                                             .discount = f_dfpx::df_kort,
                                             .currency = mntpx::mt_munt,
                                             .rate = f_hfpx::hf_omr,
                                             .kind = f_hfpx::hf_doc};

/// "Leverbare backorders": the open order lines that the stock of the first warehouse covers, per article or per
/// customer.
class PrtBack : public KivMultiPrint {
public:
    explicit PrtBack(Context& ctx) : KivMultiPrint(ctx, {.caption = "Leverbare backorders"})
    {
        declared.add("sel_groep", SEL_GROEP).articleGroup({.width = 30}).caption("Groepscode").controlName("SEL_GROEP");
        // The article's look-up binds itself to the article and to the group that it narrows.
        declared.add("sel_art", SEL_ART)
            .caption("Artikelcode")
            .controlName("SEL_ART")
            .edit([this](KivForm& form, Binding) -> Control& { return articleSelection(form, SEL_GROEP, SEL_ART); });
        declared.add("sel_klant", SEL_KLANT)
            .customerKey({.dataForm = true})
            .caption("Code klant")
            .controlName("SEL_KLANT");
        setLists({{"Leverbare backorders per artikel/klant",
                   Group("Selectie", Fields{declared.line(SEL_GROEP), declared.line(SEL_ART)})},
                  {"Leverbare backorders per klant/artikel", Group("Selectie", Fields{declared.line(SEL_KLANT)})}},
                 {"Volgens type lijst"});
    }

    QString SEL_GROEP;
    QString SEL_ART;
    QString SEL_KLANT;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        // Each list has its own order ("Volgens type lijst"), selection and layout.
        const bool perArticle = lijst != 2;
        m_settings.rapport = perArticle ? "backord" : "backord2";
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(
            ctx.db, deliverableBackOrders({.list = perArticle ? BackOrderList::PerArticle : BackOrderList::PerCustomer,
                                           .group = SEL_GROEP,
                                           .article = SEL_ART,
                                           .customer = SEL_KLANT}));
        return source;
    }
};

/// "Lijst van de openstaande facturen": the invoices and credit notes not yet booked, with their lines.
class OpenInvoicesPrint : public KivPrintForm {
public:
    explicit OpenInvoicesPrint(Context& ctx)
        : KivPrintForm(ctx, {.caption = "Lijst van de openstaande facturen", .modal = true})
    {
        m_settings.rapport = "opfak";
        allowemail = true;
        declared.add("sel_datum", SEL_DATUM).caption("Facturen van").controlName("SEL_DATUM").asDate();
        setSelections(Fields{{"Klantcode", customerKeyInput(*this, pv_klt).named("pv_klt").described(klpx::kl_nam)},
                             {"", check("Enkel lijnen zonder verkoopprijs", zonder).named("zonder")},
                             declared.line(SEL_DATUM)});
    }

    QString pv_klt;
    bool zonder = false;
    QDate SEL_DATUM;

protected:
    bool initvar() override
    {
        const QString given = parameters().text(1).trimmed();
        pv_klt = given.isEmpty() ? QString() : NullLead(given, 6);
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        const report::Rows rows(ctx.db, openInvoices({.customer = pv_klt, .date = SEL_DATUM, .withoutPrice = zonder}));
        source.data.rows = printing::withListedAmounts(ctx, rows, invoiceLine);
        source.data.set("pv_klt", pv_klt).set("zonder", zonder);
        printing::setStandardCurrency(ctx, source);
        return source;
    }
};

/// "Rembours zendingen": the invoices of one day under one payment term, or all of that day.
class CashOnDeliveryPrint : public KivPrintForm {
public:
    explicit CashOnDeliveryPrint(Context& ctx) : KivPrintForm(ctx, {.caption = "Rembours zendingen", .modal = true})
    {
        m_settings.rapport = "rembours";
        allowemail = true;
        ComboBox& terms = combo(Binding(bvw).like(bwpx::bw_cod), inCapitals(bwpx::bw_oms, bwpx::bw_cod));
        terms.allowEmpty().width(30).named("bvw");
        declared.add("sel_datum", SEL_DATUM)
            .initially([&ctx] { return Value(ctx.clock.today()); })
            .caption("Facturen van")
            .controlName("SEL_DATUM")
            .asDate();
        setSelections(Fields{{"Betalingsvw", terms}, declared.line(SEL_DATUM)});
    }

    QString bvw;
    QDate SEL_DATUM;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        const report::Rows rows(ctx.db, cashOnDeliveryShipments({.date = SEL_DATUM, .paymentTerm = bvw}));
        source.data.rows = printing::withListedAmounts(ctx, rows, invoiceLine);
        source.data.set("bvw", bvw);
        printing::setStandardCurrency(ctx, source);
        return source;
    }
};

} // namespace

void registerOpenDocumentPrints(FormRegistry& forms)
{
    forms.add<PrtBack>(formNames::prtback);
    forms.add<OpenInvoicesPrint>(formNames::factuur_open_print);
    forms.add<CashOnDeliveryPrint>(formNames::factuur_rembours_print);
}

} // namespace orbelin
