/*
 * Gathers list texts in named cursors until they are printed, and loads waiting records into
 * `dataIn`. The cursors share one page counter, `printlijst_lijstnr`, which a print sets back to
 * 1.
 */
#include "claims/exchange.h"
#include "claims/form_names.h"
#include "core/context.h"
#include "platform/db/database.h"
#include "schema/dossiers_wacht.h"

namespace orbelin::claims {

const ListPrint KivInformex::korvelLists{"curKorvelLst", formNames::prtLstKorvel};
const ListPrint KivInformex::garageLists{"curInformexLst", formNames::prtinformex};

ListCursor& KivInformex::listCursor(const QString& name)
{
    // Held by pointer, so a reference handed out stays good when more cursors are added.
    std::unique_ptr<ListCursor>& cursor = m_cursors[name];
    if (!cursor)
        cursor = std::make_unique<ListCursor>(name);
    return *cursor;
}

void KivInformex::printlist(const QString& text, bool add, bool direct, int output)
{
    printlistTo(korvelLists, text, add, output != 0 ? Value(Decimal(output)) : Value(direct));
}

// With `add` the text waits in the open cursor and the call ends; a call without it prints what
// was gathered. After page 1 the next text is given page 2.
void KivInformex::printlistTo(const ListPrint& target, const QString& text, bool add, const Value& how,
                              const QString& project)
{
    ListCursor& cursor = listCursor(target.cursor);
    cursor.open();
    const int page = cursor.add(text, printlijst_lijstnr);
    if (add) {
        // The next list starts on a page of its own.
        printlijst_lijstnr = page + 1;
        return;
    }
    if (openListForm) {
        ListPrintRequest request{.cursor = &cursor, .form = target.form, .how = how, .project = project};
        openListForm(request);
    }
    // The print form closes its cursor; one that could not be shown leaves nothing for the next print either.
    cursor.close();
    printlijst_lijstnr = 1;
}

QString KivInformex::read_wacht()
{
    dataIn.clear();
    namespace dw = dossiers_wacht;
    ctx.db.each(db::Query(dw::table).where(dw::dw_read == true).select({dw::dw_id, dw::dw_list9s, dw::dw_record}),
                [&](const db::Record& waiting) {
                    // A waiting list goes just before its record; only the "R" entry carries the
                    // id.
                    if (const QString list = waiting[dw::dw_list9s]; !list.isEmpty())
                        dataIn.push_back({.type = "S", .lijstnr = 9, .data = list});
                    dataIn.push_back(
                        {.type = "R", .lijstnr = 9, .data = waiting[dw::dw_record], .id = waiting[dw::dw_id]});
                });
    return {};
}

bool KivInformex::removerecord(int recordNr)
{
    if (!getrecord(recordNr))
        return false;
    // Record numbers start at 1, and later ones move down by one: remove several from the highest
    // number down.
    dataIn.erase(dataIn.begin() + (recordNr - 1));
    return true;
}

} // namespace orbelin::claims
