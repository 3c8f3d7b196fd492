/*
 * Shows the supplier rows of an article with their prices, and the mean prices that follow from
 * them. Changes to the foreign price or the currency pass through convertOfferPrice, while the net
 * prices on screen are computed from the row each time and not typed in. refreshPriceInfo then
 * stores the row being edited, has the means worked out and redraws the form. The record of the
 * form is the article, and m_offers->line() is the supplier row, so each callback must pick the
 * right one.
 */
#include "pricing/forms/article_form.h"

#include "core/global_settings.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "parties/form_names.h"
#include "pricing/supplier_offer.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"

#include <QScopedValueRollback>

// The pages "Aankoop" and "Prijsinfo": what each supplier asks for the article, and the means that follow from it.
// Supplier rows are stored as soon as they are added, deleted or left, before the article itself is saved.

namespace orbelin {

using namespace f_larpx;

namespace {

// The order counts: ar_berek holds the number of the chosen text, and refreshform relies on the
// second one being 2.
const QStringList priceMethods{"Berekenen klantprijs op bruto aankoopprijs ( - korting)",
                               "Berekenen klantprijs op netto aankoopprijs ( + verhoging)"};

} // namespace

Page& Artikels::purchasePage()
{
    // The rows belong to the article through its group and code, which are read from the record
    // whenever they are asked for, so the list follows the form to another article. With live
    // storage a row does not wait for the article to be saved.
    m_offers =
        &make<KivDataDetail>(LineSettings{.basefile = table,
                                          .hoofd = {lar_grc, lar_cod},
                                          .masterfield =
                                              [this] {
                                                  return db::Key{record()[f_arpx::ar_grc], record()[f_arpx::ar_cod]};
                                              },
                                          .detail = &lar_det,
                                          .storage = LineStorage::Live,
                                          .copylast = true,
                                          .allowinsert = false},
                             GridColumns{{"Leverancier", lar_levnam}});
    LineHooks& hooks = m_offers->hooks();
    // A new row starts as a copy of the last one, but in the standard currency.
    hooks.setkey = [this](db::Row& offer) {
        offer.set(lar_munt, ctx.ms.ms_munt);
        // The copied gross price came from the currency of the previous row, so it is worked out
        // again after the currency is set.
        convertOfferPrice(ctx, offer);
    };
    hooks.changeline = [this] {
        // Moving to another row brings its gross price and supplier name up to date, even if
        // nothing is typed in it.
        convertOfferPrice(ctx, m_offers->line());
        showOfferSupplier();
    };
    m_offers->btDtNew().toolTip("Nieuw leveranciersartikel toevoegen (CTRL - PgUp)").mouseOnly();
    m_offers->btDtDel().toolTip("Schrap dit leveranciersartikel (CTRL - DEL)").mouseOnly();

    KeyInput& supplier = key(lar_lev, {.mainindex = lvpx::tag::lvcod,
                                       .opzform = formNames::serlev,
                                       .dataform = formNames::leveran,
                                       .nulllead = true,
                                       .updateobjectblank = false});
    supplier.mask("999999");
    // The name is put in the row as soon as the code changes, but the list is redrawn only when
    // the input is left.
    supplier.onChange([this] { showOfferSupplier(); }).onLeave([this] { m_offers->grid().refreshgrid(); });
    m_offers->firstInput(supplier);

    // Shared by the foreign price and the currency, since the gross price depends on both. The row
    // is fetched at each call, because another one may be current by then.
    const auto reprice = [this] { convertOfferPrice(ctx, m_offers->line()); };
    TextBox& foreignPrice = text(lar_akpvv);
    foreignPrice.mask("99999999.9999").onChange(reprice);
    // The currency shown follows the row, whereas the label of the gross price below shows the
    // standard currency from the settings.
    Label& foreignCurrency = label("").captionFrom(
        [this] { return ctx.db.lookup(mntpx::tag::mntcod, {m_offers->line()[lar_munt]}, mntpx::mt_munt); });
    ComboBox& currency = combo(lar_munt, Choices::of(mntpx::mt_munt, mntpx::mt_cod));
    currency.onChange(reprice);
    // Kept in a member so that refreshform can colour it.
    m_discount = &text(lar_kor).mask("99.99");
    Label& standardCurrency = label("").captionFrom([this] { return ctx.ms.ms_muntafk; });
    // Not a field but a calculation on the current row; it only borrows its format from lar_btp.
    DisplayBox& net = display(Binding([this] { return Value(offerNetPrice(m_offers->line())); }).like(lar_btp));
    net.mask("99999999.9999").named("NETTO_AKP");

    std::vector<std::vector<Item>> zones{{"", "Extra kortings%", "Bij min afname van", "Netto akp"}};
    for (int zone = 0; zone < zoneCount; ++zone) {
        // The zone is captured by value, as these callbacks run long after the loop has ended. A
        // zone without an extra discount shows no net price.
        const Condition hasDiscount = [this, zone] { return !m_offers->line()[*lar_kor_n[zone]].isZero(); };
        DisplayBox& zoneNet = display(Binding([this, zone] {
                                          // A zone without a net price of its own yields 0 here.
                                          return Value(zoneNetPrices(m_offers->line())[zone].value_or(Decimal()));
                                      }).like(lar_btp));
        // Zones count from 0 in the code and from 1 on screen, so zone 0 is named NETTO_AKP1.
        zoneNet.mask("99999999.99").named(QStringLiteral("NETTO_AKP%1").arg(zone + 1)).showOnlyIf(hasDiscount);
        zones.push_back(
            {QString::number(zone + 1), text(*lar_kor_n[zone]), text(*lar_hoev_n[zone]).mask("999999.99"), zoneNet});
    }

    const Fields offer{
        {"Leverancier", supplier, supplier.description(lvpx::lv_nam, m_offers->field(lar_levnam))},
        {"Referentie", text(lar_ref)},
        {"Brutoprijs(vv)", foreignPrice, "in", foreignCurrency},
        {"Munt AKP", currency},
        {"Brutoprijs", display(lar_btp).mask("99999999.9999"), standardCurrency},
        {"Korting", *m_discount},
        {"Netto Akp", net},
        {"Eenheid", combo(lar_ake, unitChoices()).allowEmpty()},
        {"Verpakt per", text(lar_vpe)},
        {"Karton", text(lar_karton)},
        {"", check("Gebruiken voor gemiddelde Akp    ", lar_gem)},
        {"Laatste ak dat", display(lar_akdat)},
        {"Laatste ak prijs", display(lar_ltakp)},
    };
    // From left to right: the list of suppliers, the data of the chosen one and its quantity
    // discounts.
    return articlePage("Aankoop", Row{*m_offers, offer, Column{Cells(std::move(zones)), Stretch()}});
}

Page& Artikels::priceInfoPage()
{
    using namespace f_arpx;
    // These are the article's own quantity discounts, from f_arpx; the supplier's, on the other
    // page, have similar field names in f_larpx.
    std::vector<std::vector<Item>> zones{{"", "Extra kortings%", "Bij min afname van"}};
    for (int zone = 0; zone < zoneCount; ++zone)
        zones.push_back({QStringLiteral("Hoeveelheidskorting %1").arg(zone + 1), text(*ar_kor_n[zone]),
                         text(*ar_hoev_n[zone]).mask("999999.99")});
    m_priceInfo = &page(
        "Prijsinfo", Column{Fields{
                                {"Gem Netto AKP lev. fiches", display(ar_akp).mask("99999999.9999")},
                                {"Gem Bruto AKP lev. fiches", display(ar_vkp).mask("99999999.9999")},
                            },
                            options(ar_berek, priceMethods), Cells(std::move(zones)),
                            Fields{{"Gewogen gemiddelde netto akp", text(ar_gak).mask("99999999.9999")}}, Stretch()});
    // Supplier rows may have changed while another page was in front, so the means are worked out
    // again each time this one opens.
    m_priceInfo->onActivate([this] { refreshPriceInfo(); });
    return *m_priceInfo;
}

/// The row keeps the name of its supplier, as the list shows it; without a supplier code it keeps the name it has.
void Artikels::showOfferSupplier()
{
    db::Row& offer = m_offers->line();
    // A row that is not stored yet is left alone as well.
    if (!offer.isStored() || offer[lar_lev].isEmpty())
        return;
    const QString name = ctx.db.lookup(lvpx::tag::lvcod, {offer[lar_lev]}, lvpx::lv_nam);
    // Setting the name only when it differs keeps merely looking at a row from changing it.
    if (name != offer[lar_levnam])
        offer.set(lar_levnam, name);
}

/// The means follow the supplier rows as they are stored, so the row on screen is stored first. While the article is
/// not being edited, only means that differ are written, and a mean of 0 never replaces a stored price.
void Artikels::refreshPriceInfo()
{
    // Without purchase pages there is no m_offers to store. The flag stops a second call that
    // arrives while the first is still storing or redrawing, and an article that is not stored has
    // no means to keep.
    if (!m_purchase || m_refreshingPrices || !record().isStored())
        return;
    // Puts the flag back on every way out, also when storing throws.
    QScopedValueRollback guard(m_refreshingPrices, true);
    m_offers->engine().commit();
    // During editing the means go into the record on screen and are stored along with the user's
    // other changes; otherwise they are written at once.
    if (status() == FormStatus::Edit)
        refreshMeans(ctx, record());
    else
        storeMeans(ctx, record());
    refreshform();
}

void Artikels::refreshform()
{
    // The input exists only on the purchase page, so the pointer is null for users without it. The
    // colour is set anew at each redraw, because the next article may use the other method: 2
    // gives red, anything else the default colour.
    if (m_discount != nullptr)
        m_discount->setColors({}, record()[f_arpx::ar_berek] == 2 ? QColor(Qt::red) : QColor());
    KivDataForm::refreshform();
}

} // namespace orbelin
