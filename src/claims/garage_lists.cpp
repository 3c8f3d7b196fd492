#include "claims/dossier_record.h"
#include "claims/garage_exchange.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "core/prompt.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/f_pjpx.h"
#include "schema/informex.h"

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
    ImportOptions options{.testCondition = false, .writeEmpty = true, .logicalFromY = true, .partyNumbers = false};
    options.failed = [&](const QString& message) { ctx.prompt.tell(message); };
    options.changed = [&](const MappingRow& row, const MappedRecord::Place& place, const Value& old) {
        const Value now = place.row->value(*place.field);
        if (now.isEmpty())
            return;
        curUpdInfDos.push_back({.dossier = {},
                                .oms = row.row[informex::if_oms].left(200),
                                .oldValue = changeText(old).left(100),
                                .newValue = changeText(now).left(100),
                                .error = false,
                                .informex = row.code});
    };
    const InformexMapping& mapping = importMapping();
    const QStringList lines = exchangeLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        applyImportLine(ctx, mapping, mapped, lines[i], i + 1 < lines.size() ? lines[i + 1] : QString(), options);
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
