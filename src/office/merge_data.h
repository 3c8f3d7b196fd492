#pragma once

#include "platform/values/value.h"

#include <vector>

/// The rows that a letter is merged with: named, typed fields and one row per letter, or per line of a list.
namespace orbelin::office {

struct MergeField {
    QString name;
    ValueType type = ValueType::Text;
    int width = 50;
    int decimals = 0;
};

struct MergeData {
    std::vector<MergeField> fields;
    std::vector<std::vector<Value>> rows;

    /// Without regard to case; -1 when there is no such field.
    int indexOf(QStringView name) const;
    /// The value as a letter shows it.
    static QString text(const Value& value);
};

} // namespace orbelin::office
