#include "fuzz_input.h"

#include "core/separated_text.h"
#include "exchange/price_file_import.h"
#include "exchange/text_imports.h"
#include "platform/values/date_text.h"

// The files that other dossiers and systems leave in `Import`, split into their records and fields as the imports
// split them. A line holds no line feed and does not end in a carriage return, a delivery-note record holds no end
// mark of its own, no record is blank, and every field reads as a number and a date without failing.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::exchange;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QDate today(2026, 6, 15);

    const QStringList lines = importRecords(bytes);
    if (lines.size() > qsizetype(size))
        fuzz::broken("each line takes at least one byte");
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.endsWith(u'\r'))
            fuzz::broken("a line holds no line end", line);
        if (line.trimmed().isEmpty())
            fuzz::broken("no line is blank", line);
        for (int number = 1; number <= 17; ++number) {
            const QString field = FieldNr(line, number);
            if (field.contains(u';'))
                fuzz::broken("a field holds no separator", field);
            priceFileNumber(field);
            parseDate(field.trimmed(), today);
        }
    }
    for (const QString& record : importRecords(bytes, RecordEnd::DeliveryNote)) {
        if (record.contains(QString::fromLatin1("\x04\x05")))
            fuzz::broken("a delivery-note record holds no end mark", record);
        if (record.trimmed().isEmpty())
            fuzz::broken("no record is blank", record);
    }
    return 0;
}
