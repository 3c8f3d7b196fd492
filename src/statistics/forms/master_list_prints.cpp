#include "statistics/forms/master_list_prints.h"

#include "core/appl.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/form_names.h"
#include "statistics/forms/given_customer.h"
#include "statistics/master_lists.h"
#include "ui/builder.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// "Code klant": blank allowed, the customer form behind the data button.
constexpr CustomerKeyOptions listCustomer{.filter = false, .dataForm = true, .always = true};

/// The group combos of these lists.
constexpr ComboOptions groupSelection{.width = 30, .always = true};

ComboBox& groupBox(KivForm& form, Binding group)
{
    return form.combo(group.like(f_grpx::gr_cod), groupChoices()).allowEmpty().width(groupSelection.width).always();
}

} // namespace

KivPrtNetto::KivPrtNetto(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "netprijs";
    m_settings.bestandscode = "LST";
    // The article codes narrow a group range: without a first group they cannot be entered.
    const auto groupChosen = [this] { return !pv_vangroep.trimmed().isEmpty(); };
    declared.add("sel_klant", Klant).customerKey(listCustomer).caption("Code klant").controlName("Klant");
    declared.addWorked("sel_klnaam", [this] {
        return Value(Klant.isEmpty() ? QString() : this->ctx.db.lookup(klpx::tag::code, {Klant}, klpx::kl_nam));
    });
    setLists(
        {{"Netto prijslijst per klant",
          Group("Afdrukselecties",
                Fields{declared.line(Klant),
                       {"Van groep", groupBox(*this, pv_vangroep).named("pv_vangroep")},
                       {"Tot groep", groupBox(*this, pv_totgroep).named("pv_totgroep")},
                       {"Van artikelcode",
                        text(pv_vanart).maxLength(20).upper().width(20).named("pv_vanart").editOnlyIf(groupChosen)},
                       {"Tot artikelcode",
                        text(pv_totart).maxLength(4).upper().width(6).named("pv_totart").editOnlyIf(groupChosen)},
                       {"", check("Enkel de stockartikels", stock).always().named("stock")}})}},
        {"Artikel", "Omschrijving", "Fabricagecode"});
}

bool KivPrtNetto::initvar()
{
    Klant = givenCustomer(parameters());
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KivPrtNetto::printData()
{
    if (!pv_vangroep.trimmed().isEmpty() && pv_totgroep.trimmed().isEmpty())
        pv_totgroep = pv_vangroep;
    const std::optional<printing::PrintCursor> prices =
        netPriceList(ctx, {.customer = Klant.trimmed(),
                           .fromGroup = pv_vangroep.trimmed(),
                           .toGroup = pv_totgroep.trimmed(),
                           .fromArticle = pv_vanart.trimmed(),
                           .toArticle = pv_totart.trimmed(),
                           .stockOnly = stock,
                           .order = NetPriceSelection::Order(std::clamp(volgorde, 1, 3))});
    if (!prices)
        return std::nullopt; // stopped by the user
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = prices->rows();
    source.data.set("pv_vangroep", pv_vangroep)
        .set("pv_totgroep", pv_totgroep)
        .set("pv_vanart", pv_vanart)
        .set("pv_totart", pv_totart)
        .set("stock", stock);
    return source;
}

KivPrtKlPrz::KivPrtKlPrz(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "KltPrijs";
    m_settings.bestandscode = "LST";
    declared.add("SEL_GROEP", SEL_GROEP).articleGroup(groupSelection).caption("Artikelgroep");
    setLists({{"Speciale klantenprijzen en kortingen",
               Group("Afdrukselecties",
                     Fields{{"Code klant",
                             customerKeyInput(*this, Klant, listCustomer).named("Klant").described(klpx::kl_nam)}})},
              {"Klanten met speciale prijzen", Group("Afdrukselecties", Fields{declared.line(SEL_GROEP)})}},
             {});
}

bool KivPrtKlPrz::initvar()
{
    Klant = givenCustomer(parameters());
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KivPrtKlPrz::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    if (lijst == 2) {
        m_settings.rapport = "KltSpec";
        source.data.rows = report::Rows(ctx.db, customersWithPriceRules(SEL_GROEP.trimmed()));
    } else {
        m_settings.rapport = "KltPrijs";
        source.data.rows = report::Rows(ctx.db, customerPriceRules(Klant.trimmed()));
    }
    source.data.set("Klant", Klant);
    return source;
}

KivPrtNwPrz::KivPrtNwPrz(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "nwprijs";
    m_settings.bestandscode = "LST";
    storesChoices = false;
    // The layout reads the box as a number.
    declared.add("SEL_KORT", SEL_KORT)
        .caption("Enkel artikels waarvan de huidige korting verschilt van de nieuwe korting")
        .asCheck()
        .reportedAs([this] { return Value(SEL_KORT ? 1 : 0); });
    setLists({{"Nieuwe artikelprijzen",
               Group("Selectie", Fields{{"Van groep", groupBox(*this, PV_VANGROEP).named("PV_VANGROEP")},
                                        {"Tot groep", groupBox(*this, PV_TOTGROEP).named("PV_TOTGROEP")},
                                        declared.line(SEL_KORT)})}},
             {});
}

std::optional<printing::PrintSource> KivPrtNwPrz::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = newPurchasePrices(
        ctx, {.fromGroup = PV_VANGROEP.trimmed(), .toGroup = PV_TOTGROEP.trimmed(), .changedDiscountOnly = SEL_KORT});
    source.data.set("PV_VANGROEP", PV_VANGROEP).set("PV_TOTGROEP", PV_TOTGROEP);
    return source;
}

KivGroepenPrint::KivGroepenPrint(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "Groepen";
    m_settings.bestandscode = "LST";
    setLists({{"Lijst groepscodes artikels", Column{}}, {"Lijst groepen met kortingen/verhogingen", Column{}}}, {});
}

std::optional<printing::PrintSource> KivGroepenPrint::printData()
{
    m_settings.rapport = lijst == 2 ? "GrKort" : "Groepen";
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(ctx.db, articleGroups());
    return source;
}

KivPrtArtSt::KivPrtArtSt(Context& ctx) : KivPrintForm(ctx, {.caption = "Artikelanalyse  volgens datums", .modal = true})
{
    m_settings.rapport = "artstat";
    m_settings.bestandscode = "LST";
    sluiten = false;
    OptionGroup& field = options(sel_datum, {"Laatste &Verkocht", "Laatste &Gewijzigd (of aangemaakt)", "&Aangemaakt"});
    field.always().named("sel_datum");
    OptionGroup& order = options(sel_volgorde, {"Artikelcode", "Omschrijving"});
    order.always().named("sel_volgorde");
    const auto today = [&ctx] { return Value(ctx.clock.today()); };
    declared.add("sel_vandat", sel_vandat).initially(today).asDate();
    declared.add("sel_totdat", sel_totdat).initially(today).asDate();
    declared.add("sel_groep", sel_groep).articleGroup(groupSelection).caption("Groepscode");
    setSelections(Fields{{"Het artikel werd ", field},
                         {"tussen", declared.control(sel_vandat), "en", declared.control(sel_totdat)},
                         declared.line(sel_groep),
                         {"Volgorde", order}});
}

std::optional<printing::PrintSource> KivPrtArtSt::printData()
{
    const ArticleDateSelection selection{.field = ArticleDateSelection::DateField(std::clamp(sel_datum, 1, 3)),
                                         .from = sel_vandat,
                                         .to = sel_totdat,
                                         .group = sel_groep.trimmed(),
                                         .order = ArticleDateSelection::Order(std::clamp(sel_volgorde, 1, 2))};
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(ctx.db, articlesByDate(selection));
    source.data.set("titel", articlesByDateTitle(selection));
    return source;
}

void registerMasterListPrints(FormRegistry& forms)
{
    forms.add<KivPrtNetto>(formNames::prtnetto);
    forms.add<KivPrtKlPrz>(formNames::prtklprz);
    forms.add<KivPrtNwPrz>(formNames::prtnwprz);
    forms.add<KivGroepenPrint>(formNames::groepen_print);
    forms.add<KivPrtArtSt>(formNames::prtartst);
}

} // namespace orbelin
