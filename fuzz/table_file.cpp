#include "fuzz_input.h"

#include "platform/files/table_file.h"

// Table files that another program wrote: the header with its fields, then the records. What opens reads field by
// field, each value goes into a record of this file's own and reads back as itself, and an appended record is counted
// and read back as it was given.

namespace {

using namespace orbelin;

constexpr qint64 mostRecords = 200;

/// A value of the file set into a record of ours: as itself, or refused for a number that has more decimals or digits
/// than its field.
void checkValue(const TableFile& file, int field, const Value& value)
{
    TableRecord copy = file.blank();
    try {
        copy.set(field, value);
    } catch (const FileError&) {
        if (value.type() == ValueType::Number)
            return;
        fuzz::broken("a value that a field held can be set into it", file.fields()[field].name + value.toString());
    }
    const TableField& declared = file.fields()[field];
    if (value.type() == ValueType::Number && value.number().decimals() > declared.decimals)
        return;
    if (copy.value(field) != value)
        fuzz::broken("a value reads back as itself", declared.name + ": " + value.toString());
}

void checkAppend(TableFile& file, const TableRecord& record)
{
    const qint64 before = file.size();
    TableFile::Append append = file.append(QDate(2026, 12, 29));
    append.add(record);
    append.commit();
    const TableFile again = TableFile::open(file.path());
    if (again.size() != before + 1 || again.record(before).bytes() != record.bytes())
        fuzz::broken("an appended record is counted and reads back", QString::number(again.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TableFile file = TableFile::open(fuzz::scratchFile("table", fuzz::bytesOf(data, size)));
        std::optional<TableRecord> first;
        qint64 read = 0;
        file.read(0, [&](const TableRecord& record) {
            if (!first)
                first = record;
            for (int field = 0; field < int(file.fields().size()); ++field) {
                try {
                    checkValue(file, field, record.value(field));
                } catch (const FileError&) {
                }
            }
            return ++read < mostRecords;
        });
        checkAppend(file, first ? *first : file.blank());
    } catch (const FileError&) {
    }
    return 0;
}
