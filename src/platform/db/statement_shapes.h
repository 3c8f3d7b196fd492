#pragma once

#include "platform/db/engine.h"
#include "platform/db/query.h"

#include <unordered_map>

namespace orbelin::db {

struct Node;

/// What a statement is made of, less the values that it binds: its kind, tables, columns, conditions and order, and
/// the types and decimals of its values. Statements of one shape have the same SQL; only their parameters differ.
/// Walking a query for its shape also gathers its constants, in an order of its own.
class StatementShape {
public:
    enum class Kind : char {
        Select,
        SelectRows,
        SelectRowsOf,
        Count,
        Exists,
        Insert,
        InsertFrom,
        Update,
        Remove,
        Shadow
    };

    explicit StatementShape(Kind kind);

    void add(const Query& query);
    void add(const Expr& expr);
    void add(const std::vector<Assignment>& assignments);
    void add(const Table& table);
    void add(const AnyField& field);
    void add(std::string_view name);
    void add(qint64 number);

    /// False for a statement whose SQL depends on more than its shape: a query that groups, merges equal rows or has
    /// branches compares expressions by their text, values included; a table made at run time may leave its address
    /// to another.
    bool isCachable() const { return m_cachable; }
    using Key = std::vector<quint64>;
    const Key& key() const { return m_key; }
    /// Each constant once, in the order of the walk.
    const std::vector<const Node*>& constants() const { return m_constants; }

private:
    void word(quint64 word) { m_key.push_back(word); }
    void node(const Node& node);

    Key m_key;
    std::vector<const Node*> m_constants;
    /// Inside a condition whose constants are written out.
    int m_literal = 0;
    bool m_cachable = true;
};

/// Where a parameter of a statement takes its value from.
struct ParameterSource {
    int constant = -1;                ///< that constant of the shape
    const AnyField* fitted = nullptr; ///< the constant as this field stores it
    int rowField = -1;                ///< that field of the row that an INSERT stores
    int scale = 0;
};

/// The SQL of each statement shape that a connection ran, written once; a statement of a known shape takes the SQL
/// and binds its own values. The engines prepare each text once per connection. Bounded: when full it starts again.
class StatementShapes {
public:
    struct Written {
        std::string sql;
        std::vector<ColumnType> columns;
        std::vector<ParameterSource> sources;
    };

    /// The statement of a known shape with the values of `shape`'s constants and of `row`; null when the shape is new.
    std::optional<Statement> find(const StatementShape& shape, const Row* row) const;
    void add(const StatementShape& shape, Written written);
    size_t size() const { return m_written.size(); }
    /// For a connection that may read other columns, whose whole rows are written otherwise.
    void forget() { m_written.clear(); }

private:
    static constexpr size_t mostShapes = 1000;

    struct Hash {
        size_t operator()(const StatementShape::Key& key) const
        {
            return std::hash<std::string_view>()(
                {reinterpret_cast<const char*>(key.data()), key.size() * sizeof(StatementShape::Key::value_type)});
        }
    };
    std::unordered_map<StatementShape::Key, Written, Hash> m_written;
};

} // namespace orbelin::db
