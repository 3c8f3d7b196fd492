#pragma once

#include "platform/values/value.h"

namespace orbelin::db {

class Table;

/// The hidden, rising, never reused number of a stored row; 0 for a row that is not stored.
using RowId = qint64;

/// A column of a table, whatever its type. There is one object per column, so its address identifies it.
struct AnyField {
    const Table* table;
    int index;
    const char* name;
    ValueType type;
    int width; ///< characters (0: a memo, of any length), or digits in all
    int decimals;

    bool isMemo() const { return type == ValueType::Text && width == 0; }

    /// The value as this field stores it: text cut and without trailing blanks, a number rounded.
    /// Throws TypeMismatch, or Error (Overflow) for a number with too many digits.
    Value fit(Value value) const;
    /// Whether fit() takes this number.
    bool holds(const Decimal& number) const;
};

/// A column whose C++ type is known, so that a wrong use does not compile.
template <class T>
struct Field : AnyField {
};

using TextField = Field<QString>;
using NumberField = Field<Decimal>;
using LogicalField = Field<bool>;
using DateField = Field<QDate>;
using DateTimeField = Field<QDateTime>;

QString withoutTrailingBlanks(QString text);
/// A text as both engines hold it, stored or compared: a NUL is a blank, and a surrogate without its other half is
/// U+FFFD, so that the engines, and the evaluation of a condition in memory, never read one text in two ways.
QString storableText(QString text);

} // namespace orbelin::db
