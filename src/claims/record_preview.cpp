#include "claims/exchange.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "core/prompt.h"

namespace orbelin::claims {

void KivInformex::decodesim(const QString& text)
{
    curUpdInfDos.clear();
    record = DossierRecord();
    MappedRecord mapped({record.dossier.get(), &record.second});
    // The preview shows everything the record brings: no condition, empty values too, unknown parties unremarked; each
    // value is listed against the blank field.
    previewRecord(text, mapped, {.testCondition = false, .writeEmpty = true}, true);
}

void KivInformex::previewRecord(const QString& text, MappedRecord& mapped, ImportOptions options, bool blankOld)
{
    options.failed = [&](const QString& message) { ctx.prompt.tell(message); };
    options.changed = [&](const MappingRow& row, const MappedRecord::Place& place, const Value& old) {
        const Value now = place.row->value(*place.field);
        if (now.isEmpty())
            return;
        curUpdInfDos.push_back(Change::changed(row, blankOld ? Value::empty(place.field->type) : old, now));
    };
    const InformexMapping& mapping = importMapping();
    const QStringList lines = exchangeLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        applyImportLine(ctx, mapping, mapped, lines[i], i + 1 < lines.size() ? lines[i + 1] : QString(), options);
}

} // namespace orbelin::claims
