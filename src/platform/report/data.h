#pragma once

#include "platform/report/rows.h"

#include <QHash>

namespace orbelin::db {
class Row;
}
namespace orbelin::expr {
class Functions;
class Scope;
} // namespace orbelin::expr

namespace orbelin::report {

/// Everything that a layout's expressions can read. Names are matched in any case.
struct Data {
    /// One detail band is printed for each, in this order; groups expect them sorted.
    Rows rows;
    /// Chooses among a layout's fixed texts: "N", "F", "E" or "D".
    QString language = "N";
    /// The firm's name and the moment of printing, for the head of a list: `_firm` and `DATE()`.
    QString firm;
    QDateTime now = QDateTime::currentDateTime();
    /// Asked for names that nothing here has, such as settings.
    std::shared_ptr<const expr::Scope> outer;
    /// What expressions may call in place of the built-in functions alone, such as `libraryFunctions(ctx)`.
    std::shared_ptr<const expr::Functions> functions;

    /// A single value: "PV_Copie", "printForm.titel".
    Data& set(const QString& name, Value value);
    /// Every field of the row, as `kl_nam` and as `klpx.kl_nam`.
    Data& set(const db::Row& row);
    /// A second, short list, such as a VAT summary, for items that are repeated `"over"` it.
    Data& setTable(const QString& name, Rows table);

    /// By their names in small letters.
    QHash<QString, Value> values;
    QHash<QString, int> decimals;
    QHash<QString, Rows> tables;
};

} // namespace orbelin::report
