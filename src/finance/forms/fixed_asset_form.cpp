/*
 * Lays out the card of one fixed asset and keeps its derived figures in step with what is typed.
 * Inputs are bound to fields of record(). When one that counts for the depreciation changes, its
 * handler updates the record and calls follow(), which runs a recompute function and redraws the
 * form. Locks on the inputs are conditions that read the same record, so they move with the card
 * on screen. The base form calls the overrides for a new card, a save and a deletion, and the menu
 * hands the card's number to the other depreciation forms.
 */
#include "finance/forms/fixed_asset_form.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "finance/fixed_assets.h"
#include "finance/form_names.h"
#include "parties/form_names.h"
#include "platform/values/fixed_text.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/afpx.h"
#include "schema/lvpx.h"
#include "schema/rkpx.h"
#include "ui/button_menu.h"
#include "ui/form_registry.h"

namespace orbelin {

using namespace afpx;

namespace {

const QString amountMask = QStringLiteral("999999999.99");
constexpr int cardNumberWidth = 6;

} // namespace

Afschrijvingen::Afschrijvingen(Context& ctx)
    : KivDataForm(ctx, {.caption = "Afschrijvingen", .sizeable = true},
                  {.table = table,
                   .formfield = EditMode::Record,
                   .keys = {.keyfield = &af_activa, .bestandscode = "AFS", .nulllead = true},
                   .lookup = {.opzform = formNames::seract},
                   .print = {.afdform = formNames::prtafs}})
{
    masterKey().mask("!!!!!!");
    masterKey().CheckOK([this] {
        // The check sees the number as NullLead returns it for six positions, not as typed. The
        // width equals the length of the mask above, so change the two together.
        const QString number = NullLead(masterKey().code(), cardNumberWidth);
        const QString refusal = newAssetNumberRefusal(this->ctx, number);
        if (refusal.isEmpty())
            return true;
        this->ctx.prompt.tell(refusal);
        return false;
    });

    // Tests the closing depreciation af_afeb. Once it is not zero, the inputs that use this
    // condition are locked, because the booked amounts rest on them. It reads record() at each
    // call and so holds for whichever card is current.
    const auto notYetDepreciated = [this] { return record()[af_afeb] == 0; };
    const auto amount = [this](const db::NumberField& field) -> TextBox& { return text(field).mask(amountMask); };
    const auto shown = [this](const db::NumberField& field) -> TextBox& { return display(field).mask(amountMask); };
    // The investment, depreciation and cost accounts share this setup, so all three are looked up
    // by the same index and searched with the same form.
    const auto account = [this](const db::TextField& field) -> KeyInput& {
        return key(field, {.mainindex = rkpx::tag::code, .opzform = formNames::serimp, .dataform = formNames::impu});
    };
    // A description box is as wide as 30 capitals; an account's name takes up to 40, and shows whole.
    const auto named = [](KeyInput& code, const db::TextField& name) -> Item {
        return Row{code, code.description(name).width(name.width)};
    };

    KeyInput& supplier = key(af_lev, {.mainindex = lvpx::tag::code,
                                      .opzform = formNames::serlev,
                                      .filtform = formNames::filtlev,
                                      .dataform = formNames::leveran,
                                      .nulllead = true});
    KeyInput& investment = account(af_reknr);
    // Choosing an investment account overwrites the depreciation and cost accounts with the two
    // that are kept on it. A code that matches no stored account leaves both as they were. The
    // redraw is needed because other boxes show the changed fields.
    investment.onChange([this, &investment] {
        const db::Row& chosen = investment.record();
        if (chosen.isStored())
            record().set(af_afrek, chosen[rkpx::rk_rvc2]).set(af_kostrek, chosen[rkpx::rk_rvc3]);
        refreshform();
    });

    TextBox& percentage = text(af_rente).mask("999.99");
    // Typing a percentage needs both the setting afpercent and a card without depreciation. With
    // the setting off, the percentage comes from the number of years.
    percentage.editOnlyIf([this, notYetDepreciated] { return this->ctx.sysvar.afpercent && notYetDepreciated(); })
        .onChange([this] {
            // The year-end figures are brought up to date first, then follow() recomputes the
            // depreciable amount and redraws once for both.
            recomputeEndOfYear(record());
            follow(recomputeDepreciable);
        });
    TextBox& years = text(af_aantjr);
    years.editOnlyIf(notYetDepreciated).onLeave([this] {
        // Where the percentage is typed, the years only propose one for a card that has none yet.
        const bool typed = this->ctx.sysvar.afpercent && record()[af_rente] != 0;
        // With afpercent on and a percentage of 20 on the card, changing the years to 4 leaves the
        // 20 alone. With a percentage of 0, or with afpercent off, the years decide. Zero years is
        // skipped, so no percentage is derived from it.
        if (record()[af_aantjr] != 0 && !typed) {
            record().set(af_rente, percentageFromYears(record()[af_methode], record()[af_aantjr]));
            follow(recomputeDepreciable);
        }
    });
    TextBox& bought = date(af_dat);
    bought.onChange([this] {
        // The months to depreciate follow from the purchase date, and replace a number typed
        // earlier. They must be in the record before follow() recomputes.
        record().set(af_aantmnd, monthsThisYear(this->ctx, record()));
        follow(recomputeDepreciable);
    });

    // The locks differ per input. Method, years and pieces close as soon as af_afeb is not zero,
    // the months only when this year has an increase or decrease, and the acquisition value when
    // there is an opening investment. A card with af_afeb at 500 and no movement this year
    // therefore still accepts other months.
    const Item card = Fields{
        {"Omschrijving", text(af_oms)},
        {"Datum", bought, "Faknr", text(af_faknr)},
        {"Leverancier", named(supplier, lvpx::lv_nam)},
        {"Investeringsrekening", named(investment, rkpx::rk_oms)},
        {"Afschrijvingsrekening", named(account(af_afrek), rkpx::rk_oms)},
        {"Kostenrekening", named(account(af_kostrek), rkpx::rk_oms)},
        {"Methode", combo(af_methode, choicesOf(Methode())).editOnlyIf(notYetDepreciated)},
        {"Afschr %", percentage, "Aantal jaren", years},
        {"Reeds afgeschreven",
         amount(af_beginaf).editOnlyIf(notYetDepreciated).onChange([this] { follow(recomputeDepreciable); })},
        {"# maanden af te schrijven huidig boekjaar",
         text(af_aantmnd)
             .editOnlyIf([this] { return record()[af_aftoe] == 0 && record()[af_afaf] == 0; })
             .onChange([this] { follow(recomputeDepreciable); })},
        {"Aanschaffingswaarde", amount(af_aw).editOnlyIf([this] { return record()[af_inbb] == 0; }).onChange([this] {
             // The acquisition value has its own recompute function, where the other inputs use
             // recomputeDepreciable.
             follow(takeAcquisitionValue);
         })},
        {"Aantal stuks", text(af_stuks).editOnlyIf(notYetDepreciated), "Aantal st buiten gebruik", display(af_buiten)},
        {"Aanschaffingsboekjaar", text(af_asjaar).editOnlyIf(notYetDepreciated)},
        {"", check("Afschrijving enkel te boeken via 'toevoegen op huidige fiche'", af_manueel)},
    };
    // The four fields have the same type, so swapped arguments would compile and show figures
    // under the wrong caption. Capturing by reference is enough here, as the lambda is called only
    // while the constructor runs.
    const auto movements = [&](const QString& title, const db::NumberField& start, const db::NumberField& increase,
                               const db::NumberField& decrease, const db::NumberField& end) {
        return Group(title, Fields{{"Begin boekjaar", shown(start)},
                                   {"Toename", shown(increase)},
                                   {"Afname", shown(decrease)},
                                   {"Einde boekjaar", shown(end)}});
    };
    const Item figures = Column{
        movements("INVESTERING", af_inbb, af_intoe, af_inaf, af_ineb),
        movements("AFSCHRIJVING", af_afbb, af_aftoe, af_afaf, af_afeb),
        Fields{{"Afschrijfbaar", shown(af_afbaar)},
               {"BOEKWAARDE", shown(af_boekw)},
               {"Afschr geboekt tot periode", display(af_per)}},
        Stretch(),
    };
    setContent(Column{Fields{{"Activafiche", masterKey(), "BOEKJAAR", display(af_bkj), "MUNT", display(af_munt)}},
                      Row{card, figures}});
    addActions();
}

bool Afschrijvingen::nvNew()
{
    // A book year of 0 counts as not filled in. Stopping before the base form starts the card
    // keeps SetKey() from writing that 0 as the card's year.
    if (assetBookYear(ctx) == 0) {
        ctx.prompt.tell("Gelieve het lopend boekjaar in te vullen in de systemminstellingen!");
        return false;
    }
    return KivDataForm::nvNew();
}

void Afschrijvingen::SetKey()
{
    // The current book year is also the first proposal for the year of acquisition, which stays
    // editable until the card has depreciation.
    record().set(af_bkj, assetBookYear(ctx)).set(af_asjaar, assetBookYear(ctx)).set(af_munt, "EUR");
}

void Afschrijvingen::InitValues()
{
    startAssetCard(ctx, record());
}

SaveCheck Afschrijvingen::controledata()
{
    return SaveCheck::of(assetCardRefusal(record()));
}

void Afschrijvingen::nvUpdDel(bool /*nomessage*/)
{
    // Takes the asset's lines along with the card, whatever the value of the unused flag.
    deleteAssetLines(ctx, record());
}

// Takes a plain function pointer, so a lambda with captures does not fit. The function must leave
// its results in the record, since the redraw shows what is there.
void Afschrijvingen::follow(void (*recompute)(Context&, db::Row&))
{
    recompute(ctx, record());
    refreshform();
}

/// The depreciation forms that work on cards; each is offered while a card is shown.
void Afschrijvingen::addActions()
{
    // The menu conditions say when an item is withheld, so true means not offered.
    const auto notBrowsing = [this] { return status() != FormStatus::Browse; };
    const auto opens = [this](const char* name) {
        // The asset number is read when the item is chosen, not when the menu is built, so the
        // form opens on the card then shown.
        return [this, name] { formsOf(ctx).open(name, {record()[af_activa]}); };
    };
    const auto withMethod = [this, notBrowsing](bool none) {
        // Two items carry the same caption, and this condition leaves one of them. For a card with
        // method none, withMethod(false) gives true and withholds AfAdd, while withMethod(true)
        // gives false and offers AfAddG. Any other method reverses this.
        return
            [this, notBrowsing, none] { return notBrowsing() || (record()[af_methode] == assetMethod::none) != none; };
    };
    KivButtonMenu& menu = actions();
    menu.addSeparator(notBrowsing)
        .addFormItem("Toevoegen afschrijving huidige fiche", formNames::AfAdd, opens(formNames::AfAdd),
                     withMethod(false))
        .addFormItem("Toevoegen afschrijving huidige fiche", formNames::AfAddG, opens(formNames::AfAddG),
                     withMethod(true))
        .addFormItem("Buiten gebruikstelling huidige fiche", formNames::AfBuit, opens(formNames::AfBuit), notBrowsing)
        .addFormItem("Schrappen afschrijving huidige fiche", formNames::AfDel, opens(formNames::AfDel), notBrowsing)
        .addSeparator(notBrowsing)
        .addFormItem("Toevoegen afschrijving alle fiches", formNames::AfAddAll, opens(formNames::AfAddAll), notBrowsing)
        .addFormItem("Schrappen afschrijving alle fiches", formNames::AfDelAll, opens(formNames::AfDelAll), notBrowsing)
        .addSeparator(notBrowsing)
        .addFormItem("Doorboeken afschrijving", formNames::AfDoorb, opens(formNames::AfDoorb), notBrowsing);
}

} // namespace orbelin
