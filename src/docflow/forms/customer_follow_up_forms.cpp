// The two windows in which the sales staff follow one customer: the lines he was quoted, and what became of his
// orders.

#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/do_form.h"
#include "dataentry/forms/key_input.h"
#include "docflow/customer_follow_up.h"
#include "docflow/form_names.h"
#include "docflow/forms/article_selection.h"
#include "docflow/forms/register_forms.h"
#include "parties/form_names.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

namespace orbelin {

namespace {

const QColor deliveryRow(217, 251, 231);

/// The customer whose documents the window shows; a change of it fills the list again.
KeyInput& customerInput(KivForm& form, QString& customer, Action changed)
{
    KeyInput& input = keyInput(form, Binding(customer).like(klpx::kl_cod),
                               {.mainindex = klpx::tag::code,
                                .opzform = formNames::serklt,
                                .filtform = formNames::filtklant,
                                .dataform = formNames::klanten,
                                .nulllead = true});
    input.upper().named("klt").onChange([changed = std::move(changed)] {
        changed();
        return true;
    });
    return input;
}

/// "Consultatie offertes": every line quoted to the customer, searchable by article and text, each opening its quote.
class QuoteConsultationForm : public KivForm {
public:
    explicit QuoteConsultationForm(Context& ctx) : KivForm(ctx, {.caption = "Consultatie offertes", .sizeable = true})
    {
        KeyInput& customer = customerInput(*this, m_customer, [this] { loaddata(); });
        QuoteConsultation& q = m_quotes;
        m_lines = &make<KivBrowse>(q.rows(), GridColumns{GridColumn("Groep", q.Groep),
                                                         GridColumn("Artikel", q.Art).createindex().width(18),
                                                         GridColumn("Omschrijving", q.Oms).createindex().width(45),
                                                         GridColumn("Verkoopprijs", q.Vkp).mask("999,999,999.99"),
                                                         GridColumn("Kort", q.Kort).mask("999.99"),
                                                         GridColumn("Munt", q.Munt), GridColumn("Offerte", q.Offerte),
                                                         GridColumn::button("edit-find", [this] { openQuote(); })});
        m_lines->setbackcolor()
            .showactive(false)
            .currentRowText(Qt::red)
            .onUpdate([this] { setCaption("Consultatie offertes <" + m_lines->zoekstr() + ">"); })
            .onChoose([this] { openQuote(); })
            .named("grdOffertes")
            .height(16);
        const Binding netPrice = Binding([this] {
            const db::Row* row = m_lines->current();
            return Value(row ? quoteNetPrice(row->value(m_quotes.Vkp).number(), row->value(m_quotes.Kort).number())
                             : Decimal());
        });
        setContent(Column{
            Fields{{"Klant", customer.described(klpx::kl_nam)}},
            *m_lines,
            Row{Fields{{"Netto vkp", display(netPrice).mask("999,999,999.999").named("netto")}}, Stretch(),
                button("Afsluiten", [this] { close(); })},
        });
    }

    void loaddata() override
    {
        m_quotes.fill(ctx, m_customer);
        m_lines->goTop();
        m_lines->refreshgrid();
        refreshform();
    }

private:
    void openQuote()
    {
        const db::Row* row = m_lines->current();
        if (row && !row->value(m_quotes.Offerte).text().isEmpty())
            forms().open(formNames::offerte, {row->value(m_quotes.Offerte).text()});
    }

    QString m_customer;
    QuoteConsultation m_quotes;
    KivBrowse* m_lines = nullptr;
};

/// "Opvolging orders": from a start date on, what was delivered and invoiced of the customer's orders and which lines
/// are still open, with the stock of the article on the current row.
class OrderFollowUpForm : public KivForm {
public:
    explicit OrderFollowUpForm(Context& ctx)
        : KivForm(ctx, {.caption = "Opvolging orders", .sizeable = true, .size = QSize(1290, 0)})
    {
        KeyInput& customer = customerInput(*this, m_selection.customer, [this] { loaddata(); });
        ComboBox& group = combo(Binding(m_selection.group).like(f_grpx::gr_cod), groupChoices());
        group.allowEmpty().always().named("SEL_GROEP").onChange([this] {
            loaddata();
            return true;
        });
        KeyInput& article = articleSelection(*this, m_selection.group, m_selection.article);
        article.named("SEL_ART").onLeave([this] {
            m_selection.article = m_selection.article.trimmed();
            loaddata();
            return true;
        });
        DateBox& from = date(m_selection.from);
        from.named("SEL_DATUM").onLeave([this] {
            loaddata();
            return true;
        });

        OrderFollowUp& o = m_orders;
        m_lines = &make<KivBrowse>(
            o.rows(),
            GridColumns{GridColumn("Order", o.Order), GridColumn("Datum", o.Datum), GridColumn("Ref", o.Ref).width(22),
                        GridColumn("Groep", o.Groep), GridColumn("Artikel", o.Art).width(18),
                        GridColumn("Omschrijving", o.Oms).width(40), GridColumn("Aantal", o.Aantal),
                        GridColumn("Saldo", o.Saldo), GridColumn("Levbon", o.Levbon), GridColumn("Factuur", o.Factuur),
                        GridColumn("Magbon", o.Magbon)});
        m_lines
            ->rowColors([this](const db::Row& row) {
                return CellColors{m_orders.isDelivery(row) ? deliveryRow : QColor(Qt::white), {}};
            })
            .onRowChange([this] { aanpvr(); })
            .onChoose([this] { openOrder(); })
            .named("grdOrders")
            .height(16);

        const auto figure = [this](Decimal StockPosition::*figure) -> TextBox& {
            return display(Binding([this, figure] { return Value(m_stock.*figure); }).like(f_arpx::ar_vor))
                .mask("9999999999");
        };
        setContent(Column{
            Row{Fields{{"Klant", customer.described(klpx::kl_nam)},
                       {"Vanaf", from},
                       {"Groep", group.width(30)},
                       {"Artikel", article}},
                Stretch(), Column{legend("Leveringen", deliveryRow), legend("Backorders", Qt::white)}},
            *m_lines,
            Row{Fields{{"Voorraad",
                        display(Binding([this] { return Value(m_stock.stock); })).width(12).named("voorraad"),
                        "Lev bestel", figure(&StockPosition::onOrder).named("levbestel"), "Klt bestel",
                        figure(&StockPosition::reserved).named("kltbestel")}},
                Stretch(), button("Afsluiten", [this] { close(); })},
        });
    }

    void loaddata() override
    {
        m_orders.fill(ctx, m_selection);
        m_lines->goTop();
        m_lines->refreshgrid();
        aanpvr();
    }

protected:
    bool initvar() override
    {
        m_selection.from = ctx.clock.today().addDays(-14);
        return true;
    }

private:
    TextBox& legend(const QString& caption, QColor colour)
    {
        TextBox& box = display(Binding([caption] { return Value(caption); })).width(12);
        box.setColors(colour);
        return box;
    }

    /// The stock figures of the article on the current row, and the caption.
    void aanpvr()
    {
        const db::Row& row = m_lines->row();
        m_stock = stockPosition(ctx, row.value(m_orders.Groep).text(), row.value(m_orders.Art).text());
        setCaption("Opvolging orders <" + m_lines->zoekstr() + ">");
        refreshform();
    }

    /// The row's order in the order window; a row without order brings that window forward as it is.
    void openOrder()
    {
        const db::Row* row = m_lines->current();
        DoForm(ctx, formNames::order, row ? row->value(m_orders.Order).text() : QString());
    }

    FollowUpSelection m_selection;
    OrderFollowUp m_orders;
    StockPosition m_stock;
    KivBrowse* m_lines = nullptr;
};

} // namespace

void registerFollowUpForms(FormRegistry& forms)
{
    forms.add<QuoteConsultationForm>(formNames::offerte_consultatie);
    forms.add<OrderFollowUpForm>(formNames::order_opvolging);
}

} // namespace orbelin
