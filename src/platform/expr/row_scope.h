#pragma once

#include "platform/expr/scope.h"

namespace orbelin::db {
class Row;
struct AnyField;
} // namespace orbelin::db

namespace orbelin::expr {

/// The fields of a row, as `field`, `.field` and `table.field`. The row must outlive the scope.
class RowScope : public Scope {
public:
    explicit RowScope(const db::Row& row, const Scope* outer = nullptr) : Scope(outer), m_row(row) {}
    explicit RowScope(db::Row&&, const Scope* = nullptr) = delete;

    std::optional<Value> value(const QString& name) const override;
    std::optional<Value> member(const QString& owner, const QString& name) const override;

protected:
    virtual Value valueOf(const db::AnyField& field) const;

private:
    const db::Row& m_row;
};

} // namespace orbelin::expr
