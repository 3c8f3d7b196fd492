#include "claims/garage_exchange.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/f_pjpx.h"

namespace orbelin::claims {

namespace {

constexpr int lineWidth = 250;

} // namespace

void KivInformexPontel::decodesim(const QString& text)
{
    curUpdInfDos.clear();
    projectRecord = db::Row(f_pjpx::table);
    MappedRecord mapped({&projectRecord});
    // The preview shows every value the record brings: no condition, no rule for empty values, no look-ups.
    previewRecord(text, mapped,
                  {.testCondition = false, .writeEmpty = true, .logicalFromY = true, .partyNumbers = false}, false);
}

void KivInformexPontel::printlist(const QString& text, bool add, bool direct, const QString& projectCode)
{
    listOpen = true;
    int page = printlijst_lijstnr;
    for (QString line : exchangeLines(text)) {
        // The platform starts a new page with a form feed at the head of a line.
        if (line.startsWith(QChar(12))) {
            ++page;
            line.remove(0, 1);
        }
        curInformexLst.push_back({.cur_pagina = page, .cur_lijn = line.left(lineWidth)});
    }
    if (add) {
        printlijst_lijstnr = page + 1;
        return;
    }
    if (printLists)
        printLists(*this, direct, projectCode);
    // The print closes the cursor; the next list starts anew on page 1.
    curInformexLst.clear();
    listOpen = false;
    printlijst_lijstnr = 1;
}

} // namespace orbelin::claims
