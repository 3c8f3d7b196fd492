/*
 * Builds seven small maintenance windows, one constructor per table. Each hands its caption, table
 * and look-up name to the base class, sets limits on the key box where it needs them, and lays out
 * the fields with `setContent`. `masterKey()` gives the same box on each call, so the limits and
 * checks set on it first hold for the box placed in the layout. Reading and saving rows is left to
 * the base class.
 */
#include "reference/forms/code_table_forms.h"

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/ktpx.h"
#include "schema/oorspr.h"
#include "schema/popx.h"
#include "schema/rtpx.h"
#include "schema/sector.h"
#include "schema/stnc.h"
#include "schema/transp.h"
#include "ui/controls.h"

namespace orbelin {
namespace {

// Serves both as the longest input and as the exact length the check demands, so the two cannot
// drift apart.
constexpr int goodsCodeLength = 8;

} // namespace

Transporteurs::Transporteurs(Context& ctx)
    : KivCodeTableForm(
          ctx, {.caption = "Transporteursbestand"},
          {.table = transp::table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::sertransp}})
{
    using namespace transp;
    masterKey().upper().maxLength(6);
    // One input for two columns, postcode and municipality, which is why `item()` puts them in a
    // single row.
    PostcodeInput address = postcodeInput(*this, tr_pnr, tr_wpl);
    // `choicesOf` would show the bare caption; here the code is added, so an entry with caption
    // "Frans" and code "F" reads "Frans (F)" and stores "F".
    std::vector<Choice> languages;
    for (const CodeEntry& entry : lists::talen(ctx))
        languages.push_back({entry.caption + " (" + entry.code + ")", entry.code});
    setContent(Fields{{"Transporteur", masterKey()},
                      {"Naam", text(tr_naam)},
                      {"Straat", text(tr_straat)},
                      {"Gemeente", address.item()},
                      {"Telefoon", text(tr_tel)},
                      {"Fax", text(tr_fax)},
                      {"Info", memo(tr_info)},
                      {"Taal", combo(tr_taal, Choices(std::move(languages)))}});
}

IntrastatCodes::IntrastatCodes(Context& ctx)
    : KivCodeTableForm(ctx, {.caption = "Goederencodes intrastat"},
                       {.table = stnc::table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::serintr}})
{
    using namespace stnc;
    masterKey().maxLength(goodsCodeLength);
    // The maximum length stops longer codes; this check refuses shorter ones. Blanks at the ends
    // do not count: "1234567 " fills eight places but trims to seven, so the user gets the message
    // and the key is refused.
    masterKey().CheckOK([this] {
        if (masterKey().value().toString().trimmed().size() == goodsCodeLength)
            return true;
        context().prompt.tell("De code moet 8 karakters lang zijn");
        return false;
    });
    setContent(Fields{{"Goederencode", masterKey()},
                      {"Groep", text(st_groep).maxLength(16)},
                      {"Omschrijving", text(st_oms).maxLength(36)},
                      {"Aanvullende eenheid", text(st_eenh)}});
}

Sectors::Sectors(Context& ctx)
    : KivCodeTableForm(
          ctx, {.caption = "Sectoren"},
          {.table = sector::table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::sersect}})
{
    masterKey().upper();
    setContent(Fields{{"Code", masterKey()}, {"Omschrijving", text(sector::se_oms).maxLength(60)}});
}

Routings::Routings(Context& ctx)
    : KivCodeTableForm(ctx, {.caption = "Routings"},
                       {.table = rtpx::table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::serrout}})
{
    masterKey().maxLength(4);
    setContent(Fields{{"Routing code", masterKey()}, {"Omschrijving", text(rtpx::rt_oms).upper().maxLength(70)}});
}

OrderOrigins::OrderOrigins(Context& ctx)
    : KivCodeTableForm(
          ctx, {.caption = "Oorsprong order"},
          {.table = oorspr::table, .formfield = EditMode::Record, .lookup = {.opzform = formNames::seroor}})
{
    using namespace oorspr;
    masterKey().maxLength(3);
    // The two check boxes carry their own text, so their row captions stay empty.
    setContent(Fields{{"Code oorsprong", masterKey()},
                      {"Omschrijving", text(or_oms).upper().maxLength(30)},
                      {"", check("Portkosten?", or_port)},
                      {"", check("Geselecteerd?", or_sel)}});
}

// `formfield` is not set here, unlike in the other six windows, so the form keeps its default edit
// mode. The main index is named explicitly: the one on the postcode.
Postcodes::Postcodes(Context& ctx)
    : KivCodeTableForm(
          ctx, {.caption = "Postnummers"},
          {.table = popx::table, .keys = {.mainindex = &popx::tag::pocod}, .lookup = {.opzform = formNames::serpnr}})
{
    masterKey().mask("99999");
    setContent(Fields{{"Postnr", masterKey()}, {"Gemeente", text(popx::po_nam).upper()}});
}

CustomerTypes::CustomerTypes(Context& ctx)
    : KivCodeTableForm(ctx, {.caption = "Klant types"},
                       {.table = ktpx::table,
                        .formfield = EditMode::Record,
                        .keys = {.nulllead = true},
                        .lookup = {.opzform = formNames::serkltypes}})
{
    setContent(Fields{{"Type code", masterKey()}, {"Type omschrijving", text(ktpx::kt_oms)}});
}

} // namespace orbelin
