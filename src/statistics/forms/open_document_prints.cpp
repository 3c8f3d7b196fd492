// The lists of what is still open in the sales chain: delivery-note lines not yet invoiced, order lines not yet
// delivered, and a customer's orders.

#include "statistics/forms/open_document_prints.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "printing/listed_amounts.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "statistics/form_names.h"
#include "statistics/forms/given_customer.h"
#include "statistics/open_documents.h"
#include "ui/builder.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// "Klantcode": six upper-case characters, zero-padded, blank allowed; the name beside it.
Item customerKey(KivForm& form, QString& customer)
{
    KeyInput& input = customerKeyInput(form, Binding(customer));
    input.named("pv_klt");
    return input.described(klpx::kl_nam);
}

/// "Lijst van de openstaande leveringsbons": the quantity lines of the delivery notes not yet invoiced.
class OpenNotesPrint : public KivPrintForm {
public:
    explicit OpenNotesPrint(Context& ctx)
        : KivPrintForm(ctx, {.caption = "Lijst van de openstaande leveringsbons", .modal = true})
    {
        m_settings.rapport = "opvzn";
        // The rows of the invoicing frequencies: caption shown, code bound.
        declared.add("sel_soort", sel_soort)
            .caption("Soort facturatie")
            .edit([](KivForm& form, Binding binding) -> Control& {
                return form
                    .combo(std::move(binding), Choices({{"Dagelijks", "W"}, {"Maandelijks", "M"}, {"Weekelijks", "H"}}))
                    .allowEmpty()
                    .width(30);
            });
        setSelections(Fields{{"Klantcode", customerKey(*this, pv_klt)},
                             {"", check("Enkel lijnen zonder verkoopprijs", zonder).named("zonder")},
                             declared.line(sel_soort)});
    }

    QString pv_klt;
    bool zonder = false;
    QString sel_soort = "M";

protected:
    bool initvar() override
    {
        pv_klt = givenCustomer(parameters());
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        const report::Rows rows(
            ctx.db, openDeliveryNoteLines({.customer = pv_klt, .withoutPrice = zonder, .frequency = sel_soort}));
        source.data.rows = printing::withListedAmounts(ctx, rows,
                                                       {.quantity = f_dlpx::dl_aant,
                                                        .price = f_dlpx::dl_vkp,
                                                        .discount = f_dlpx::dl_kort,
                                                        .currency = mntpx::mt_munt,
                                                        .rate = f_hlpx::hl_omr});
        source.data.set("pv_klt", pv_klt).set("zonder", zonder);
        printing::setStandardCurrency(ctx, source);
        return source;
    }
};

/// "Saldolijst per klant" of the open-orders-per-customer form: the open lines of the orders not yet delivered.
class OpenOrdersPrint : public KivPrintForm {
public:
    explicit OpenOrdersPrint(Context& ctx) : KivPrintForm(ctx, {.caption = "Saldolijst per klant", .modal = true})
    {
        m_settings.rapport = "opord";
        allowemail = true;
        declared.add("sel_aantdagen", sel_aantdagen).edit([](KivForm& form, Binding binding) -> Control& {
            return form.text(std::move(binding)).mask("9999");
        });
        declared.add("sel_direct", sel_direct).caption("Enkel de rechtstreekse leveringen").asCheck();
        setSelections(Fields{{"Klantcode", customerKey(*this, pv_klt)},
                             {"", Row{label("Alle artikels die langer dan"), declared.control(sel_aantdagen),
                                      label("dagen open staan.")}},
                             declared.line(sel_direct)});
    }

    QString pv_klt;
    int sel_aantdagen = 0;
    bool sel_direct = false;

protected:
    bool initvar() override
    {
        pv_klt = givenCustomer(parameters());
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        if (sel_aantdagen < 0) {
            ctx.prompt.tell("Het aantal dagen kan niet negatief zijn.");
            return std::nullopt;
        }
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(
            ctx.db,
            openOrderLines(
                {.customer = pv_klt, .days = sel_aantdagen, .directOnly = sel_direct, .today = ctx.clock.today()}));
        source.data.set("pv_klt", pv_klt);
        return source;
    }
};

/// "Saldolijst per klant" of the open order lines: what is on no warehouse slip yet, per article.
class BalancePrint : public KivPrintForm {
public:
    explicit BalancePrint(Context& ctx) : KivPrintForm(ctx, {.caption = "Saldolijst per klant", .modal = true})
    {
        m_settings.rapport = "saldo";
        setSelections(Column{});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(ctx.db, orderBalanceLines());
        return source;
    }
};

/// "Afdrukken orderlijst": the orders of the customer that the opening form gives, with their lines.
class CustomerOrdersPrint : public KivMultiPrint {
public:
    explicit CustomerOrdersPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken orderlijst"})
    {
        m_settings.rapport = "ordls";
        setLists({{"Orderlijst klant", Column{}}}, {"Order"});
    }

    QString klant;

protected:
    bool initvar() override
    {
        klant = givenCustomer(parameters());
        return KivMultiPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        if (klant.isEmpty()) {
            ctx.prompt.tell("Er is geen klant gekozen: de orderlijst kan niet worden afgedrukt.");
            return std::nullopt;
        }
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(ctx.db, customerOrders(klant));
        source.data.set("klant", klant);
        return source;
    }
};

} // namespace

void registerSalesChainPrints(FormRegistry& forms)
{
    forms.add<OpenNotesPrint>(formNames::levbon_open_print);
    forms.add<OpenOrdersPrint>(formNames::order_open_print);
    forms.add<BalancePrint>(formNames::prtsal);
    forms.add<CustomerOrdersPrint>(formNames::prtordls);
}

} // namespace orbelin
