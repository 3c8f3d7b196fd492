#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <QDate>

#include <QString>

// The import engine: reads a file into one table as the table's import definition prescribes.

namespace orbelin::db {
struct AnyField;
}

namespace orbelin::exchange {

struct ImportResult {
    /// Empty when the import went through; else what stopped it, naming the table.
    QString message;
    qint64 imported = 0;
    /// Lines without a key.
    qint64 passedOver = 0;
    bool ok() const { return message.isEmpty(); }
};

/// `appl.importfile`. Each line updates the record of its key or becomes a new one; the value read is bound to "$"
/// in the field expressions and never becomes part of their text. Lines commit in batches, so that a break keeps
/// the batches before it; an import that empties the table first is one transaction, which a failure leaves as it
/// was.
ImportResult importFile(Context& ctx, const QString& table, const QString& set = "STANDAARD");

/// What the engine makes of a value read for a field of this type: a text keeps its letters, a number from a text
/// is the one it begins with, a date is read day, month, year, and a logical value is true for a number 1 or a text
/// that begins with "Y", "J" or "1".
Value importedValue(const Value& read, const db::AnyField& field, QDate today);

} // namespace orbelin::exchange
