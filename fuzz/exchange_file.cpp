#include "fuzz_input.h"

#include "exchange/definitions.h"
#include "exchange/import.h"
#include "platform/db/table.h"
#include "platform/files/cp1252.h"
#include "platform/values/number_text.h"

// A text file handed to an import, read as the fixed-width and delimited types read it, and a field-list file. Each
// line holds no line end, every value read takes the type of its field, and each field-list row has an expression and
// places within 0 to 999.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::exchange;
    const QByteArray bytes = fuzz::bytesOf(data, size);

    static db::WorkTable work("import");
    static const db::AnyField& text = work.add("text", ValueType::Text, 10);
    static const db::AnyField& number = work.add("number", ValueType::Number, 12, 2);
    static const db::AnyField& date = work.add("date", ValueType::Date);
    static const db::AnyField& logical = work.add("logical", ValueType::Logical);
    static const db::AnyField& moment = work.add("moment", ValueType::DateTime);
    const QDate today(2026, 6, 15);

    const QStringList lines = textLines(cp1252::decode(bytes));
    for (const QString& line : lines.mid(0, 50)) {
        if (line.contains(u'\n'))
            fuzz::broken("a line holds no line end", line);
        for (int field = 1; field <= 4; ++field) {
            const Value read = line.mid(field * 3, 5);
            for (const db::AnyField* target : {&text, &number, &date, &logical, &moment}) {
                try {
                    if (importedValue(read, *target, today).type() != target->type)
                        fuzz::broken("a value read takes the type of its field", read.toString());
                } catch (const std::runtime_error&) {
                    if (target != &number)
                        fuzz::broken("only a number can be too large for its field", read.toString());
                }
            }
        }
        const Decimal leading = leadingNumber(line);
        if (leading.decimals() <= 8 && leadingNumber(xSTR(leading)) != leading)
            fuzz::broken("a number read back reads as itself", line);
    }
    for (const FieldListRow& row : readFieldList(bytes)) {
        if (row.expression.isEmpty() || row.from < 0 || row.from > 999 || row.to < 0 || row.to > 999)
            fuzz::broken("a field-list row has an expression and places within 0 to 999", row.expression);
    }
    return 0;
}
