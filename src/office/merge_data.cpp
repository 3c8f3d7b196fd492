/*
 * Looks up merge fields by name and turns typed values into the text that a letter shows.
 */
#include "office/merge_data.h"

#include "platform/values/date_text.h"
#include "platform/values/number_text.h"

namespace orbelin::office {

int MergeData::indexOf(QStringView name) const
{
    // With names that differ only in case, the first field wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (name.compare(fields[i].name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Logical values become "J" or "N", and dates leave out the century. A type outside these cases
// gives an empty text.
QString MergeData::text(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text:
        return value.text();
    case ValueType::Number:
        return xSTR(value.number(), 0, u',', true);
    case ValueType::Logical:
        return value.logical() ? "J" : "N";
    case ValueType::Date:
        return dateText(value.date(), {.century = false});
    case ValueType::DateTime:
        return dateTimeText(value.dateTime(), {.century = false});
    }
    return {};
}

} // namespace orbelin::office
