#pragma once

#include "platform/db/engine.h"
#include "platform/db/node.h"
#include "platform/db/query.h"
#include "platform/db/statement_shapes.h"

namespace orbelin::db {

/// A name in quotes.
std::string inQuotes(std::string_view name);
/// A text in quotes. Only for what the program itself declares; everything else is bound.
std::string textLiteral(const QString& text);
std::string shadowName(const Table& table);
std::string powerOfTen(int exponent);

/// Writes one statement from queries and expressions. Every value becomes a bound parameter. With `shapes` a statement
/// of a shape written before takes its SQL from there, and only its values are gathered.
class SqlWriter {
public:
    /// `withheld` names the columns that a whole row reads as empty, since the connection may not read them.
    explicit SqlWriter(const Dialect& dialect, StatementShapes* shapes = nullptr,
                       const WithheldColumns* withheld = nullptr)
        : m_dialect(dialect), m_shapes(shapes), m_withheld(withheld && !withheld->empty() ? withheld : nullptr)
    {
    }

    enum class Result { Nothing, Rows };

    Statement select(const Query& query);
    /// Whole rows of the main table: its fields, then the row id.
    Statement selectRows(const Query& query);
    Statement selectRows(const std::vector<Query>& queries, int limit);
    Statement count(const Query& query);
    Statement exists(const Query& query);
    /// The `computed` fields take the value of their expression in place of the row's; with `onlyWhen` the row goes in
    /// only where the server finds that it holds.
    Statement insert(const Row& row, bool onlyIfAbsent, const std::vector<Assignment>& computed = {},
                     const Expr& onlyWhen = {});
    /// New rows of `table`, one for each record of `source`, whose columns are the values of the assignments.
    Statement insertFrom(const Table& table, const std::vector<Assignment>& columns, const Query& source);
    Statement update(const Table& table, const Expr& where, const std::vector<Assignment>& assignments, Result result);
    Statement remove(const Table& table, const std::string& tableName, const Expr& where, Result result);
    /// Copies the rows that `where` finds into the table's shadow table, with their ids.
    Statement copyToShadow(const Table& table, const Expr& where);
    /// What follows the table's name in the CREATE INDEX of a tag.
    std::string indexDefinition(const Order& keys, bool unique, const Expr& where);
    /// A condition on one table's own fields with its values written out, as a rule of the table's definition takes it.
    std::string literalCondition(const Expr& condition);

private:
    enum class Columns { Selected, MainRow, None };

    Statement finish();
    /// One value that the server works out of the records of `selection`, written between `opening` and `closing`.
    Statement oneValueOf(StatementShape::Kind kind, const Query& selection, const char* opening, const char* closing,
                         ValueType type);
    /// The statement that `write` writes, or that of its shape, which `describe` gives, when that is known.
    template <class Describe, class Write>
    Statement written(StatementShape::Kind kind, const Row* row, const Describe& describe, const Write& write);
    void query(const Query& query, Columns columns, bool described);
    void branches(const Query& query);
    void selectList(const Query::Parts& parts, Columns columns, bool described);
    void wholeRow(const Table& table, bool qualified, bool described);
    void from(const Query::Parts& parts);
    /// From FROM to HAVING.
    void fromToHaving(const Query::Parts& parts);
    /// Notes the tables that the query joins optionally, whose fields then read as empty where no row joins; gives
    /// the list from before, to put back once the query is written.
    std::vector<const Table*> addOptionalJoins(const Query::Parts& parts);
    void condition(const char* keyword, const Expr& condition);
    /// The condition of an update or a delete, and the rows that it changed where they are asked for.
    void changedRows(const Table& table, const Expr& where, Result result);
    void order(const Order& order);
    void assignment(const Assignment& assignment);
    /// What the field is set to, fitted to it.
    void assignedValue(const Assignment& assignment);

    void expr(const Expr& expr) { scaled(expr, expr.node().scale); }
    void scaled(const Expr& expr, int scale);
    void operation(const Node& node);
    void column(const Table& table, const char* name, const Node& node);
    void constant(const Node& node, int scale);
    /// A bound value, and where a statement of the same shape finds its own: the constant `from`, as `fitted` stores
    /// it where given.
    void parameter(const Value& value, int scale, const Node& from, const AnyField* fitted = nullptr);
    void parameter(const Row& row, const AnyField& field);
    void recordSource(ParameterSource source);
    void infix(const Node& node, const char* sign);
    void call(const char* function, const Node& node, const std::string& moreArguments = {});
    void orEmpty(const Node& node, const std::function<void()>& write);

    struct BoundConstant {
        const Node* node;
        int scale;
        size_t number;
    };

    const Dialect& m_dialect;
    StatementShapes* m_shapes;
    const WithheldColumns* m_withheld;
    /// While a statement of a new shape is written: its constants, and where each parameter comes from.
    const StatementShape* m_shape = nullptr;
    std::vector<ParameterSource> m_sources;
    bool m_sourcesKnown = true;
    Statement m_statement;
    std::string& m_sql = m_statement.sql;
    bool m_literally = false;
    bool m_qualified = true;
    bool m_grouped = false;
    std::vector<const Table*> m_optionalTables;
    /// In a grouped query an expression must read the same wherever it stands, placeholders included.
    std::vector<BoundConstant> m_bound;
};

} // namespace orbelin::db
