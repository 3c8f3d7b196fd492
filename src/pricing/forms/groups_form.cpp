/*
 * Builds the data form of the article groups and the look-up that finds them. The constructor puts
 * four pages under the group code, and their controls are bound to fields of one record, which the
 * base form handles. Numbered fields sit in arrays counted from 0, while price categories,
 * quantity prices and suppliers are shown counted from 1. Captions of categories come from the
 * firm's settings through categoryShortName, which also decides whether a category's percentages
 * are visible.
 */
#include "pricing/forms/groups_form.h"

#include "parties/form_names.h"
#include "pricing/article_record.h"
#include "pricing/form_names.h"
#include "pricing/forms/code_keys.h"
#include "pricing/forms/price_categories.h"
#include "schema/f_grpx.h"
#include "schema/lvpx.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

using namespace f_grpx;

namespace {

/// The options of the method by which the customers' prices of a new article are computed.
const QStringList priceMethods{"Berekenen klantprijs op bruto aankoopprijs ( - korting)",
                               "Berekenen klantprijs op netto aankoopprijs ( + verhoging)"};

} // namespace

Groepen::Groepen(Context& ctx)
    : KivDataForm(ctx, {.caption = "Groepen"},
                  {.table = table,
                   .keys = {.mainindex = &tag::grcod},
                   .lookup = {.opzform = formNames::sergrp, .direct_search_enable = true},
                   .print = {.afdform = "groepen_print"}})
{
    masterKey().upper();
    setContent(Column{Fields{{"Groepscode", masterKey()}},
                      pages({generalPage(), categoryPage(), zonePage(), priceRequestPage()})});
}

// Deletion is judged by groupDeletionRefusal on the code of the record now on the form; the form
// itself holds no rule about it.
QString Groepen::deleteGuard()
{
    return groupDeletionRefusal(ctx, record()[gr_cod]);
}

Page& Groepen::generalPage()
{
    KeyInput& unit = programmingUnitKey(*this, gr_progeenh);
    // The three levy keys all point to the recupel table, so re_oms describes each of them.
    return page("Algemeen",
                Column{Fields{
                           {"Omschrijving", text(gr_oms).upper()},
                           {"Min winstmarge", text(gr_marge), "%"},
                           {"Rotatie periode", text(gr_rotatie)},
                           {"Bijdrage 1", levyKey(*this, gr_recupel).described(recupel::re_oms)},
                           {"Bijdrage 2", levyKey(*this, gr_bijdrage2).described(recupel::re_oms)},
                           {"Bijdrage 3", levyKey(*this, gr_bijdrage3).described(recupel::re_oms)},
                           {"Programmatie eenh", unit.described(progeenh::pr_oms)},
                       },
                       check("Niet afdrukken op artikellijst ", gr_nafd),
                       check("Groep met batterij artikels", gr_batterij),
                       check("Groep met geprefereerde artikels", gr_voorkeur), options(gr_berek, priceMethods)});
}

// One row for each price category; a category without a short name is not used, and has no percentages.
Page& Groepen::categoryPage()
{
    // The first entry is the heading row; the rows added below need the same three cells to stay
    // under it.
    std::vector<std::vector<Item>> rows{{"", "Kortings% op bruto akp", "Verhogings% op netto akp"}};
    // Category numbers run from 1 and the arrays from 0: category 1 uses gr_kor_n[0] and category
    // 9 uses gr_kor_n[8].
    for (int number = 1; number <= priceCategoryCount; ++number) {
        // The condition runs long after the loop has ended, so it captures the number by value. A
        // row is made for unused categories too: its caption is then empty and both spinners are
        // hidden.
        const Condition used = [this, number] { return !categoryShortName(ctx, number).isEmpty(); };
        Label& name = label("").captionFrom([this, number] { return categoryShortName(ctx, number); });
        rows.push_back({name, spinner(*gr_kor_n[number - 1]).range(0, 100).showOnlyIf(used),
                        spinner(*gr_verh_n[number - 1]).range(0, 999).showOnlyIf(used)});
    }
    return page("Kortingen/Verhogingen", Column{Cells(std::move(rows)), Stretch()});
}

Page& Groepen::zonePage()
{
    std::vector<std::vector<Item>> zones{{"", "Extra kortings%", "Bij min afname van"}};
    // The row count follows gr_arkor_n, and gr_arhoev_n is read with the same index, so it needs
    // at least as many fields. Index 0 is shown as "Hoeveelheidprijs 1".
    for (std::size_t zone = 0; zone < gr_arkor_n.size(); ++zone)
        zones.push_back(
            {QStringLiteral("Hoeveelheidprijs %1").arg(zone + 1), text(*gr_arkor_n[zone]), text(*gr_arhoev_n[zone])});
    std::vector<Item> categories;
    for (int number = 1; number <= priceCategoryCount; ++number) {
        // The box has no caption of its own; the label pushed right after it names the category,
        // so the two must stay together and in this order. The control name carries the number,
        // GR_GROEP1 for gr_groep_n[0].
        CheckBox& box = check("", *gr_groep_n[number - 1]);
        box.named(QStringLiteral("GR_GROEP%1").arg(number));
        categories.push_back(box);
        categories.push_back(label("").captionFrom([this, number] { return categoryShortName(ctx, number); }));
    }
    return page("Extra artikelkortingen", Column{Cells(std::move(zones)),
                                                 Group("Extra kortingen", Column{"Geldig voor volgende klantgroepen : ",
                                                                                 Row(std::move(categories))}),
                                                 Stretch()});
}

Page& Groepen::priceRequestPage()
{
    // There are as many keys as the record has supplier fields, so a longer gr_lev_n lengthens the
    // page by itself.
    std::vector<Labelled> suppliers;
    for (std::size_t number = 0; number < gr_lev_n.size(); ++number) {
        KeyInput& supplier = key(*gr_lev_n[number], {.mainindex = lvpx::tag::lvcod,
                                                     .opzform = formNames::serlev,
                                                     .dataform = formNames::leveran,
                                                     .nulllead = true});
        suppliers.push_back({QString::number(number + 1), supplier.described(lvpx::lv_nam)});
    }
    return page("&Prijsaanvragen", Group("Leveranciers prijsaanvraag", Fields(std::move(suppliers))));
}

namespace {

/// The look-up of groups. The markups of the first six categories are changed in place, without a save step.
LookupOptions groupLookup(Context& ctx)
{
    // These two columns name an index tag each, on description and on code; the markup columns
    // have none.
    GridColumns columns{{"Groepsomschrijving", gr_oms, tag::groms}, {"Code", gr_cod, tag::grcod}};
    // Column headings are read once, when the look-up is built, whereas the visibility condition
    // reads the setting again whenever it is evaluated. It keeps a reference to the context, which
    // must therefore outlive the look-up. Number 6 maps to gr_verh_n[5]; categories 7 to 9 are
    // edited on the group form only.
    for (int number = 1; number <= 6; ++number)
        columns.push_back(GridColumn(categoryShortName(ctx, number), *gr_verh_n[number - 1])
                              .mask("999.99")
                              .allowinput()
                              // As on the group form, a category without a short name is not in use.
                              .showOnlyIf([&ctx, number] { return !categoryShortName(ctx, number).isEmpty(); }));
    return {.caption = "Opzoeken artikelgroepen",
            .table = table,
            .returnkey = gr_cod,
            .regfrm = "SRGRP",
            .columns = std::move(columns)};
}

} // namespace

void registerGroupForms(FormRegistry& forms)
{
    forms.add<Groepen>(formNames::groepen);
    // The options are composed afresh for each look-up opened, so its headings take the category
    // names of that moment.
    forms.add(formNames::sergrp, [](Context& ctx) { return std::make_unique<KivBrowseSearch>(ctx, groupLookup(ctx)); });
}

} // namespace orbelin
