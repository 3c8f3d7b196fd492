#include "pricing/forms/article_form.h"

#include "pricing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/koper.h"
#include "schema/preflex.h"

// The page "Voorraad/Koper": the stock figures and levels, and how a cable's price follows the copper rate.

namespace orbelin {

using namespace f_arpx;

Page& Artikels::stockPage()
{
    KeyInput& copper =
        key(ar_kopgr, {.mainindex = koper::tag::code, .opzform = formNames::serkop, .dataform = formNames::koper});
    KeyInput& preflex = key(
        ar_flexgr, {.mainindex = preflex::tag::code, .opzform = formNames::serpref, .dataform = formNames::preflex});
    // An article follows either the copper rate or the preflex rate, never both.
    copper.upper();
    copper.showOnlyIf([this] { return record()[ar_flexgr].isEmpty(); })
        .onChange([this] { takeCoefficient(true); })
        .onLeave([this] { refreshform(); });
    preflex.upper();
    preflex.showOnlyIf([this] { return record()[ar_kopgr].isEmpty(); })
        .onChange([this] { takeCoefficient(false); })
        .onLeave([this] { refreshform(); });

    const Fields stock{
        {"Voorraad", display(ar_vor).mask("9999999")},      {"Voorraad 2", display(ar_vor2).mask("9999999")},
        {"In bestelling", display(ar_ilb).mask("9999999")}, {"Klant orders", display(ar_ibo).mask("99999999.99")},
        {"Minimum ", text(ar_min).mask("9999999")},         {"Maximum", text(ar_max).mask("9999999")},
        {"Rotatie periode", text(ar_rotatie).mask("99")},
    };
    const Fields cable{
        {"Gewicht Koper", text(ar_kopgew), "KG / KM"},
        {"Groepscode koper", copper},
        {"Groepscode preflex", preflex},
        {"Coefficiënt", display(ar_kopcoef)},
        {"Basis koers", text(ar_bkopkoers).mask("999.99")},
        {"Basisprijs", text(ar_basisakp).mask("99999999.9999")},
        {"Huidige koers waaraan berekend", display(ar_kopkoers).mask("999.99")},
    };
    return articlePage("Voorraad/Koper", Column{Row{stock, cable}, Stretch()});
}

/// The coefficient of the chosen copper or preflex group; clearing the group keeps the coefficient.
void Artikels::takeCoefficient(bool copper)
{
    const std::optional<db::Row> group = copper ? ctx.db.find(koper::tag::code, {record()[ar_kopgr]})
                                                : ctx.db.find(preflex::tag::code, {record()[ar_flexgr]});
    if (group)
        record().set(ar_kopcoef, copper ? (*group)[koper::kp_coef] : (*group)[preflex::pr_coef]);
}

} // namespace orbelin
