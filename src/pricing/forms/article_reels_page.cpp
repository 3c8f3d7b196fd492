/*
 * Builds the page on which the reels of the shown article are entered, and checks their numbers.
 * The grid ties each reel line to the article by group and code, and the boxes beside it edit the
 * current line. Adding a line raises m_creatie; checkReelNumber() reads that flag when the number
 * is validated, and leaving the number box lowers it again. A valid date out closes the boxes of a
 * reel.
 */
#include "pricing/forms/article_form.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "parties/form_names.h"
#include "platform/values/clock.h"
#include "pricing/article_record.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/lvpx.h"

// The page "Bobijnen": the numbered cable reels of a reel article, each stored as soon as it is added or left.

namespace orbelin {

using namespace bobijn;

Page& Artikels::reelsPage()
{
    m_reels =
        &make<KivDataDetail>(LineSettings{.basefile = table,
                                          .hoofd = {bob_grc, bob_art},
                                          .masterfield =
                                              [this] {
                                                  // The key is read from the record when the callback
                                                  // runs, so the lines follow the article shown. Its
                                                  // two parts have to stand in the order of hoofd:
                                                  // group, then article code.
                                                  return db::Key{record()[f_arpx::ar_grc], record()[f_arpx::ar_cod]};
                                              },
                                          .detail = &bob_det,
                                          .storage = LineStorage::Live,
                                          .order = {bob_nr, bob_det},
                                          .allowinsert = false},
                             GridColumns{{"Bobijn nr", bob_nr}});
    LineHooks& hooks = m_reels->hooks();
    // The flag goes up before a number is typed, so that the number check searches for duplicates
    // on a new line even if bob_nr does not count as changed.
    hooks.new_before = [this](LineCommand) {
        m_creatie = true;
        if (record()[f_arpx::ar_bobijn])
            return true;
        ctx.prompt.tell("Dit artikel is geen bobijnartikel!");
        return false;
    };
    hooks.setkey = [this](db::Row& reel) { reel.set(bob_datin, ctx.clock.today()); };
    m_reels->btDtNew().toolTip("Nieuwe bobijn toevoegen").mouseOnly();
    m_reels->btDtDel().toolTip("Schrap deze bobijn").mouseOnly();

    // A reel that went out is history.
    const Condition inWarehouse = [this] { return !m_reels->line()[bob_datuit].isValid(); };
    // The same condition is put on the date out itself, so a valid date there closes its own box
    // along with the others.
    const auto reelText = [&](const db::AnyField& field) -> TextBox& { return text(field).editOnlyIf(inWarehouse); };
    TextBox& number = reelText(bob_nr);
    // The check has to see m_creatie still raised, which is why the flag is lowered on leaving the
    // box and not inside the check. The grid is redrawn because its one column shows this number.
    number.onValidate([this] { return checkReelNumber(); }).onLeave([this] {
        m_creatie = false;
        m_reels->grid().refreshgrid();
    });
    KeyInput& supplier = key(bob_lev, {.mainindex = lvpx::tag::lvcod,
                                       .opzform = formNames::serlev,
                                       .dataform = formNames::leveran,
                                       .nulllead = true});
    supplier.editOnlyIf(inWarehouse);
    Label& currency = label("").captionFrom([this] { return ctx.ms.ms_muntafk; });
    m_reels->firstInput(number);

    return articlePage("Bobijnen",
                       Row{*m_reels, Column{Fields{
                                                {"Bobijn nr", number},
                                                {"Type (NL)", reelText(bob_typenl)},
                                                {"Type (F)", reelText(bob_typefr)},
                                                {"Leverancier", supplier,
                                                 supplier.description(lvpx::lv_nam, m_reels->field(bob_lvnam))},
                                                {"Plaats", reelText(bob_plaats).mask("X/999")},
                                                {"Diameter", reelText(bob_diamet).mask("9999999.99")},
                                                {"Prijs", reelText(bob_prijs).mask("9999999.99"), currency},
                                                {"Lengte", reelText(bob_lengte).mask("9999999")},
                                                {"Datum in", date(bob_datin).editOnlyIf(inWarehouse)},
                                                {"Datum uit", date(bob_datuit).editOnlyIf(inWarehouse)},
                                            },
                                            Stretch()}});
}

/// A reel number is required, and no other reel may have it.
bool Artikels::checkReelNumber()
{
    db::Row& reel = m_reels->line();
    const QString number = reel[bob_nr];
    if (number.isEmpty()) {
        ctx.prompt.tell("Geef een bobijnnummer in!");
        return false;
    }
    // An existing reel that keeps number 12 needs no search. Renamed from 12 to 15 it does, and so
    // does a new line, whatever isChanged() says.
    if ((m_creatie || reel.isChanged(bob_nr)) && reelNumberTaken(ctx, number, reel)) {
        ctx.prompt.tell("Dit bobijnnummer bestaat reeds bij een ander artikel!");
        return false;
    }
    return true;
}

} // namespace orbelin
