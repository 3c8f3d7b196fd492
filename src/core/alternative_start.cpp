/*
 * Fills a StartObjects with code lists and its two application objects, and releases them again.
 * appl_startUp can run on objects that are already filled: the lists are replaced, while an
 * existing appl and sysvar stay. appl_cleanUp may leave everything in place, depending on the
 * build and on a flag in appl.
 */
#include "core/alternative_start.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/sysvar.h"
#include "platform/db/database.h"

namespace orbelin {

namespace {

/// The captions filled with blanks to one width, as the start's lists show them.
CodeList padded(CodeList list, int width)
{
    // leftJustified does not cut here, so a caption longer than the width stays whole.
    for (CodeEntry& entry : list)
        entry.caption = entry.caption.leftJustified(width);
    return list;
}

/// The codes filled with blanks to two characters, but for `kept`.
CodeList codesOfTwo(CodeList list, const QString& kept = {})
{
    // "W" becomes "W ", while the kept code stays as it is; a comparison with these codes must
    // count the blank.
    for (CodeEntry& entry : list)
        if (entry.code != kept)
            entry.code = entry.code.leftJustified(2);
    return list;
}

} // namespace

// Defaulted here, where the included headers make KivApplicatie and KivSysvar complete, because
// destroying the owned objects needs their full types.
StartObjects::StartObjects() = default;
StartObjects::~StartObjects() = default;
StartObjects::StartObjects(StartObjects&&) noexcept = default;
StartObjects& StartObjects::operator=(StartObjects&&) noexcept = default;

void appl_startUp(StartObjects& objects)
{
    QHash<QString, CodeList>& tables = objects.tables;
    tables.insert("talen", padded({{"Nederlands", "N"}, {"Frans", "F"}, {"Engels", "E"}, {"Duits", "D"}}, 10));
    tables.insert("bezoeksoort", lists::bezoeksoort());
    // Its own captions, not those of the start program.
    tables.insert("fak", codesOfTwo(padded({{"Weekelijks", "W"}, {"Maandelijks", "M"}, {"Halfmaandelijks", "H"}}, 16)));
    tables.insert("vznfak", padded(lists::vznfak(), 23));
    tables.insert("vznpr", codesOfTwo(padded(lists::vznpr(), 28)));
    tables.insert("betaling", padded(lists::betaling(), 15));
    tables.insert("fakprj", padded(lists::fakprj(), 11));
    tables.insert("burg", padded(lists::burg(), 9));
    tables.insert("geslacht", padded(lists::geslacht(), 6));
    tables.insert("soort", codesOfTwo(padded(lists::soort(), 19), "V"));
    tables.insert("uursrt",
                  CodeList{{"Type 1", "1"}, {"Type 2", "2"}, {"Type 3", "3"}, {"Type 4", "4"}, {"Type 5", "5"}});
    if (!objects.appl)
        objects.appl = std::make_unique<KivApplicatie>();
    if (!objects.sysvar)
        objects.sysvar = std::make_unique<KivSysvar>();
}

void appl_cleanUp(StartObjects& objects, bool deliveredBuild)
{
    // This reset decides the next test: with the flag set appl is gone, and the clean-up goes on
    // in either build.
    if (objects.appl && objects.appl->isoktorelease)
        objects.appl.reset();
    // Outside a delivered build, a remaining appl keeps the lists, sysvar and the databases with
    // it; without one they are released.
    if (!deliveredBuild && objects.appl)
        return;
    objects.appl.reset();
    objects.tables.clear();
    objects.sysvar.reset();
    objects.databases.clear();
}

} // namespace orbelin
