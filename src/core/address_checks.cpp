/*
 * Checks typed address and contact data against the database and looks up the language of a badge.
 * The three functions share no state: gemeente rewrites its two arguments, ControleTel gives at
 * most one notice per call, and BadgeTaal falls back on the session's language.
 */
#include "core/address_checks.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/values/character_classes.h"
#include "schema/badges.h"
#include "schema/klpx.h"
#include "schema/popx.h"

namespace orbelin {

void gemeente(Context& ctx, QString& postcode, QString& municipality)
{
    using namespace popx;
    postcode = postcode.trimmed();
    if (postcode.isEmpty())
        return;
    // Done before the lookup, so the typed name is compared in capitals, and a postcode that moves
    // also stands before a name in capitals.
    municipality = municipality.toUpper();
    const auto moveInFront = [&] {
        municipality = postcode + ' ' + municipality;
        postcode.clear();
    };
    // A postcode with other characters is not looked up: "B-1000" with "Brussel" gives "B-1000
    // BRUSSEL" and an empty postcode.
    if (!AllDigit(postcode))
        return moveInFront();

    const std::vector<db::Row> places = ctx.db.rows(db::Query(tag::ponr, {postcode}));
    if (places.empty())
        return moveInFront();
    if (places.size() == 1) {
        municipality = places.front()[po_nam];
        return;
    }
    const QString typed = municipality.trimmed();
    for (const db::Row& place : places) {
        if (place[po_nam].trimmed() == typed) {
            municipality = place[po_nam];
            return;
        }
    }
    moveInFront();
}

bool ControleTel(Context& ctx, const QString& phone, const QString& customer)
{
    using namespace klpx;
    // Comparing the digits alone makes "0470/12 34 56" equal to "0470123456".
    const QString digits = OnlyDigits(phone);
    if (digits.isEmpty() || customer.trimmed().isEmpty())
        return true;
    const db::Query others = db::Query(tag::code)
                                 .where(kl_cod != customer && (kl_tel != "" || kl_gsm != ""))
                                 .select({kl_cod, kl_nam, kl_tel, kl_gsm});
    bool told = false;
    ctx.db.each(others, [&](const db::Record& other) {
        // The walk goes on over the remaining customers, so `told` keeps a second match from
        // raising another notice.
        if (told || (OnlyDigits(other[kl_tel]) != digits && OnlyDigits(other[kl_gsm]) != digits))
            return;
        told = true;
        ctx.prompt.notice("Klant " + nullTrim(other[kl_cod]) + ' ' + other[kl_nam].trimmed() +
                          " heeft hetzelfde telefoonnummer");
    });
    return true;
}

QString BadgeTaal(Context& ctx, const QString& badge)
{
    if (badge.trimmed().isEmpty())
        return ctx.appl.taal;
    const QString language = ctx.db.lookup(badges::tag::badgenr, {badge.trimmed()}, badges::bd_taal);
    return language.trimmed().isEmpty() ? ctx.appl.taal : language;
}

} // namespace orbelin
