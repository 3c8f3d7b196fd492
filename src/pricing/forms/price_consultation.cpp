/*
 * Shows what the article under the grid cursor costs a chosen customer, with its stock, quantity
 * prices and last sale. A change of customer or row, a switch of list and the activation of the
 * form all end in consult(), which fills m_shown and redraws. The price boxes are bound to
 * functions that read m_shown at that moment, while the stock boxes read the grid row directly.
 * The pages can therefore be built once, in the constructor.
 */
#include "pricing/forms/price_consultation.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/values/fixed_text.h"
#include "pricing/form_names.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "ui/focus_controller.h"
#include "ui/key.h"

namespace orbelin {

using namespace f_arpx;

namespace {

/// The tags of the four columns, for all articles and for stock articles only.
const std::array<const db::Tag*, 4> allTags{&tag::artikel, &tag::arart, &tag::aromn, &tag::fabcode};
// The order must be that of the grid columns, as switchMode picks a tag by column number.
const std::array<const db::Tag*, 4> stockTags{&tag::vrarcod, &tag::vrarart, &tag::vraromn, &tag::vrfabcode};

Binding shownValue(std::function<Value()> value, const db::AnyField& like)
{
    return Binding(std::move(value)).like(like);
}

/// Selling prices as many decimals as they are rounded to.
std::function<QString()> sellingPriceMask(const Context& ctx)
{
    // Reads the setting when asked and not when the box is built. With ms_rndvkp at 2 the mask is
    // 99999999.99; at 0 or below it has no decimals.
    return [&ctx] {
        return ctx.ms.ms_rndvkp > 0 ? "99999999." + QString(ctx.ms.ms_rndvkp, '9') : QStringLiteral("99999999");
    };
}

} // namespace

// The grid comes first because the pages built below bind to its fields. m_shown starts with empty
// rows of both tables, so the bindings have a row to read before the first consult().
ConPrz::ConPrz(Context& ctx)
    : KivForm(ctx, {.caption = "Consultatie prijzen", .sizeable = true}),
      m_articles(make<KivBrowse>(table, GridColumns{{"Groep", ar_grc, tag::artikel},
                                                    {"Intern nr", ar_cod, tag::arart},
                                                    {"Omschrijving", ar_omn, tag::aromn},
                                                    {"Fabricage code", ar_fabcode, tag::fabcode}})),
      m_mode(button("&Toon voorraadartikels", [this] { switchMode(); })), m_shown{.article = db::Row(table),
                                                                                  .lastSale = db::Row(f_oprpx::table)}
{
    m_customer = &keyInput(*this, Binding(m_klant).like(klpx::kl_cod),
                           {.mainindex = klpx::tag::code,
                            .opzform = formNames::serklt,
                            .filtform = formNames::filtklant,
                            .nulllead = true});
    m_customer->onChange([this] { consult(); });
    m_articles.height(14).filterform(formNames::filtart).onRowChange([this] { consult(); }).onUpdate([this] {
        showSearchText();
    });
    Button& card = button("", [this] { openArticle(); });
    card.icon("document-properties").toolTip("Artikelgegevens oproepen").tabStop(false);
    m_mode.tabStop(false);

    std::vector<std::reference_wrapper<Page>> shown{salesPage()};
    if (ctx.sysvar.akgeg)
        shown.push_back(purchasePage());
    shown.push_back(quantityPage());
    // The handler set in quantityPage reads m_pages through this, since the pointer is still null
    // while the pages are made.
    m_pages = &pages(shown);
    setContent(Column{Fields{{"&Klant", m_customer->described(klpx::kl_nam)}}, m_articles, Row{m_mode, card, Stretch()},
                      *m_pages, lastSale()});
}

Page& ConPrz::salesPage()
{
    const auto figure = [this](const db::NumberField& field) -> TextBox& {
        return display(m_articles.field(field)).mask("99999999");
    };
    Label& currency2 = label("").captionFrom([this] { return ctx.ms.ms_muntafk2; });
    m_sales = &page(
        "&Verkoop",
        Row{Fields{{"Netto Vkp EXCL",
                    display(shownValue([this] { return Value(m_shown.vkp); }, ar_vkp))
                        .named("VKP")
                        .maskFrom(sellingPriceMask(ctx)),
                    display(shownValue([this] { return Value(m_shown.vkp2); }, ar_vkp))
                        .named("VKP2")
                        .maskFrom(sellingPriceMask(ctx)),
                    currency2},
                   {"Extra Informatie",
                    display(shownValue([this] { return Value(m_shown.info); }, ar_info)).width(30).named("INFO")}},
            Fields{{"Voorraad", figure(ar_vor)},
                   {"Voorraad 2", figure(ar_vor2)},
                   {"Lev bestelling", figure(ar_ilb)},
                   {"Klant orders", figure(ar_ibo)},
                   {"Verpakt per", display(m_articles.field(ar_verp))}},
            Stretch()});
    return *m_sales;
}

/// Only for users who may see purchase prices; without it the form shows no purchase price and no margin anywhere.
Page& ConPrz::purchasePage()
{
    // One function serves both purchase figures: the member pointer picks the figure.
    // m_shown.purchase can be absent, so it is tested before it is read and a default Decimal
    // takes its place.
    const auto purchase = [this](Decimal Consultation::Purchase::*member) {
        return shownValue([this, member] { return Value(m_shown.purchase ? (*m_shown.purchase).*member : Decimal()); },
                          ar_akp);
    };
    Label& currency2 = label("").captionFrom([this] { return ctx.ms.ms_muntafk2; });
    return page(
        "&Aankoop",
        Column{Fields{{"Netto Aankoopprijs", display(m_articles.field(ar_akp)).mask("99999999.99"),
                       display(purchase(&Consultation::Purchase::price2)).mask("99999999.99").named("AKP2"), currency2},
                      {"Marge", display(purchase(&Consultation::Purchase::margin)).mask("99999999.99").named("MARGE"),
                       "%"}},
               Stretch()});
}

Page& ConPrz::quantityPage()
{
    std::vector<std::vector<Item>> tiers{{"# Stuks", "", "Hoev prijs"}};
    for (int tier = 0; tier < zoneCount; ++tier) {
        // tier is captured by value, because the conditions are evaluated after the loop has moved
        // on.
        const Condition hasQuantity = [this, tier] { return m_shown.tiers[tier].quantity.has_value(); };
        const Condition hasPrice = [this, tier] { return m_shown.tiers[tier].price.has_value(); };
        TextBox& quantity =
            display(
                shownValue([this, tier] { return Value(m_shown.tiers[tier].quantity.value_or(Decimal())); }, ar_hoev1))
                .named(QStringLiteral("STUKS%1").arg(tier + 1));
        // A missing quantity yields a default Decimal, so without this condition it would look
        // like a real figure.
        quantity.showOnlyIf(hasQuantity);
        TextBox& price =
            display(shownValue([this, tier] { return Value(m_shown.tiers[tier].price.value_or(Decimal())); }, ar_vkp))
                .named(QStringLiteral("PRIJS%1").arg(tier + 1));
        price.maskFrom(sellingPriceMask(ctx)).showOnlyIf(hasPrice);
        tiers.push_back({quantity, label("-->").showOnlyIf(hasQuantity), price});
    }
    Page& quantities = page("Hoeveelheidsprijzen", Row{Cells(std::move(tiers)), Stretch()});
    // A customer whose category the group gives no quantity prices stays on the sales page.
    quantities.onActivate([this] {
        if (!m_shown.tiersHold)
            m_pages->activate(*m_sales);
    });
    return quantities;
}

Item ConPrz::lastSale()
{
    const auto sale = [this](const db::AnyField& field) {
        return shownValue([this, &field] { return m_shown.lastSale.value(field); }, field);
    };
    // Without a sale the boxes stay empty.
    return Row{Fields{{"Laatste prijs", display(sale(f_oprpx::op_prijs)).blankWhenZero()}},
               Fields{{"van datum:", display(sale(f_oprpx::op_dat))}},
               Fields{{"aantal:", display(sale(f_oprpx::op_aant)).blankWhenZero()}}, Stretch()};
}

// Replaces the whole of m_shown, so nothing of the previous article or customer remains. The
// redraw comes last because the boxes fetch their values from m_shown.
void ConPrz::consult()
{
    const db::Row& article = m_articles.row();
    m_shown = consultPrice(ctx, m_klant, {article[ar_grc], article[ar_cod]});
    showSearchText();
    refreshform();
}

void ConPrz::showSearchText()
{
    // Built from oldcaption() and not from the present caption, so successive searches do not pile
    // up. Searching for AB adds <AB> behind the title.
    setCaption(m_articles.zoekstr().isEmpty() ? oldcaption() : oldcaption() + " <" + m_articles.zoekstr() + ">");
}

// The button names the list that a click would bring, not the one on screen. The new orders must
// be set before the refresh, and consult() follows it since another article may then be under the
// cursor.
void ConPrz::switchMode()
{
    m_all = !m_all;
    const auto& tags = m_all ? allTags : stockTags;
    for (int column = 0; column < m_articles.columnCount(); ++column)
        m_articles.column(column).order(tags[column]);
    m_mode.setCaption(m_all ? "&Toon voorraadartikels" : "&Toon alle artikels");
    m_articles.activateColumn(0);
    m_articles.refreshgrid();
    consult();
}

/// The article form shows the article under the cursor; this form comes back to the front when it closes.
void ConPrz::openArticle()
{
    const db::Row& article = m_articles.row();
    if (!article.isStored())
        return;
    // The padding keeps group and code apart: with a width of 3, group AB and code X1 give "AB
    // X1", whereas unpadded A with B1 and AB with 1 would be the same key.
    const QString key = padRight(article[ar_grc], ar_grc.width) + article[ar_cod];
    // An article form that is already open is reused and moved to the key; otherwise the key goes
    // along as its opening parameter. If opening fails, nextform keeps its value.
    if (auto* open = dynamic_cast<KivDataForm*>(forms().find(formNames::artikels))) {
        forms().activate(*open);
        open->goTo(key);
    } else if (!forms().open(formNames::artikels, {key})) {
        return;
    }
    ctx.appl.nextform = "ConPRZ";
}

bool ConPrz::keyPress(const KeyStroke& key)
{
    if (KivForm::keyPress(key))
        return true;
    const Control* current = focus().current();
    // End has its own use inside an editable box, so there it must not close the form. A read-only
    // box does not count as typing.
    const bool typing = current && dynamic_cast<const TextBox*>(current) && current->isEditable();
    if (!key.is(Qt::Key_Escape) && !(key.is(Qt::Key_End) && !typing))
        return false;
    nvExit();
    return true;
}

void ConPrz::activated()
{
    // Refreshed first, because the row that consult() reads may have been changed in another form
    // meanwhile.
    m_articles.refreshgrid();
    consult();
}

} // namespace orbelin
