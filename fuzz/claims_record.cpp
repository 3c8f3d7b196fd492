#include "fuzz_input.h"

#include "claims/mapping.h"
#include "claims/repeating_blocks.h"
#include "claims/result_file.h"
#include "platform/files/cp1252.h"
#include "platform/values/number_text.h"

// The block lines of a received dossier record. The working lines have their fixed widths, a received value takes the
// type of its field, and every calculation entry keeps its amounts as texts that read back as themselves.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QDate today(2026, 6, 15);
    const QStringList lines = claims::exchangeLines(cp1252::decode(fuzz::bytesOf(data, size)).left(40000));
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 300); ++i) {
        const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (claims::workingLine(lines[i], next).size() != 264)
            fuzz::broken("a working line has 264 characters", lines[i]);
        for (const ValueType type : {ValueType::Number, ValueType::Date, ValueType::Text}) {
            if (claims::importValue(lines[i].mid(2, 12), type, today).type() != type)
                fuzz::broken("a received value takes the type of its field", lines[i]);
        }
        const QString line = claims::repeatingLine(lines[i], next);
        for (const int block : {56, 57, 58}) {
            for (const db::Row& entry : claims::calculationEntries(block, line)) {
                for (const char* name : {"au_waarde", "au_ae", "au_prae", "au_prperc", "au_prond", "au_prijs"}) {
                    const db::AnyField* field = entry.table().findField(QString(name));
                    if (!field)
                        continue;
                    const QString amount = entry.value(*field).text();
                    const std::optional<Decimal> read = Decimal::parse(amount);
                    if (!amount.isEmpty() && (!read || xSTR(*read) != amount))
                        fuzz::broken("a stored amount reads back as itself", amount);
                }
            }
        }
    }
    return 0;
}
