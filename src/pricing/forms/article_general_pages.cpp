/*
 * Lays out the two pages with the general data of an article and binds each input to a field of
 * the current record. Most inputs only store their value. Three do more: the sales unit has its
 * translation updated, the packing quantity proposes discount thresholds, and the reel box can
 * refuse a change. The callbacks fetch the record when they run, so they work on whichever article
 * the form shows at that moment.
 */
#include "pricing/forms/article_form.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "parties/form_names.h"
#include "pricing/article_record.h"
#include "pricing/form_names.h"
#include "pricing/forms/code_keys.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/lvpx.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"
#include "schema/rkpx.h"
#include "schema/stnc.h"

// The pages "Gegevens" and "Gegevens2": what the article is, how it is sold and where it lies.

namespace orbelin {

using namespace f_arpx;

Page& Artikels::generalPage()
{
    // The input stores only the supplier's code. The search form and the data form named here are
    // opened from it, and the supplier's name beside it is looked up through the same index.
    KeyInput& supplier = key(ar_lev, {.mainindex = lvpx::tag::lvcod,
                                      .opzform = formNames::serlev,
                                      .dataform = formNames::leveran,
                                      .nulllead = true});
    KeyInput& account =
        key(ar_imp, {.mainindex = rkpx::tag::code, .opzform = formNames::serimp, .dataform = formNames::impu});
    account.upper();
    KeyInput& unit = programmingUnitKey(*this, ar_progeenh);

    ComboBox& salesUnit = combo(ar_nve, unitChoices());
    // The unit may be left empty, and translateUnit runs for that change too.
    salesUnit.allowEmpty().onChange([this] { translateUnit(ctx, record()); });
    // The list is given as a function of the context, so the choices come from the settings and
    // not from a copy made here.
    ComboBox& vat = combo(ar_btw, codeChoices([](Context& ctx) { return ctx.ms.tbtw; }));
    ComboBox& kind = combo(ar_type, codeChoices([](Context&) { return lists::tArtType(); }));
    CheckBox& reelArticle = check("Bobijnartikel", ar_bobijn);
    // The answer of the callback decides: false refuses the change.
    reelArticle.onChange([this] { return reelArticleSwitched(); });
    TextBox& packing = text(ar_verp);
    packing.onInput([this, &packing] {
        // The typed value goes into the record first, because proposeThresholds is given the
        // record and not the input. In the other order it would work with the previous quantity.
        record().setValue(ar_verp, packing.value());
        proposeThresholds(record());
    });

    // The fields made with display are filled by the program and cannot be typed in: who created
    // and changed the article and when, and its last sale.
    const Fields left{
        {"Omschrijving", text(ar_omn)},
        {"Oms. Frans", text(ar_omf)},
        {"Leverancier", supplier.described(lvpx::lv_nam)},
        {"Eenheid", salesUnit},
        {"Btwpercent", vat},
        {"", check("Stockartikel", ar_voorraad)},
        {"Creatie", display(ar_creatie), display(ar_datc)},
        {"Gewijzigd ", display(ar_wijzig), display(ar_datw)},
        {"Laatste verkoop", display(ar_datv)},
    };
    // The check boxes carry their own caption, so their rows have an empty one. The three levies
    // are separate fields of the article, each with its own key input.
    const Fields right{
        {"Fabricagecode", text(ar_fabcode)},
        {"Rekeningnr", account.described(rkpx::rk_oms)},
        {"Type", kind},
        {"Magazijnplaats", text(ar_magazijn)},
        {"Magazijnplaats 2 ", text(ar_magazijn2)},
        {"", reelArticle},
        {"Verpakt per", packing},
        {"Bijdrage1", levyKey(*this, ar_recupel).described(recupel::re_oms)},
        {"Bijdrage2", levyKey(*this, ar_bijdrage2).described(recupel::re_oms)},
        {"Bijdrage3", levyKey(*this, ar_bijdrage3).described(recupel::re_oms)},
        {"Program eenh", unit.described(progeenh::pr_oms)},
    };
    // Kept in a member, because nvNew brings this page to the front for a new article.
    m_general = &articlePage("Gegevens", Column{Row{left, right}, Stretch()});
    return *m_general;
}

/// A reel article stays one while reels of it exist.
bool Artikels::reelArticleSwitched()
{
    // The record already holds the new value here: true means that the box was just ticked, which
    // is always allowed. Only when it was cleared are the reels looked up, and one that still
    // exists refuses the change.
    if (record()[ar_bobijn] || !hasReels(ctx, record()))
        return true;
    ctx.prompt.tell("Er zijn nog bobijnen aanwezig voor dit artikel!");
    return false;
}

Page& Artikels::moreDataPage()
{
    KeyInput& intrastat =
        key(ar_intra, {.mainindex = stnc::tag::stnc_i1, .opzform = formNames::serintr, .dataform = formNames::intgoed});
    // Codes are keyed in capitals, as with the account number on the first page.
    intrastat.upper();
    TextBox& barcode = text(ar_barcode);
    // With the barcode setting on, the mask is twelve nines, one for each digit; with it off the
    // mask is empty and the input takes free text.
    barcode.maskFrom([this] { return ctx.ms.ms_barcode ? QString(12, '9') : QString(); });
    return articlePage("Gegevens2", Column{Fields{
                                               {"Oms. Engels", text(ar_ome)},
                                               {"Oms. Duits", text(ar_omd)},
                                               {"Merk", text(ar_merk)},
                                               {"Intrastatcode", intrastat},
                                               {"Barcode", barcode},
                                               {"Info", text(ar_info)},
                                           },
                                           Stretch()});
}

} // namespace orbelin
