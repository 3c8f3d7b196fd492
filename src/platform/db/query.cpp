/*
 * Builds up the description of a read in one Parts value; nothing here reaches a database. Each
 * setter changes the query in place and returns it, so calls can be chained. Conditions, joins and
 * branches add up, while columns, groups, order and limit replace what was set before.
 */
#include "platform/db/query.h"

#include "platform/db/node.h"

namespace orbelin::db {

Query::Query(const Table& table) : m_parts{.table = &table} {}

Query::Query(const Tag& tag, const Key& key)
    : m_parts{.table = tag.table, .where = tag.matches(key), .order = tag.keys, .orderIsTotal = tag.isUnique()}
{
}

Query& Query::where(const Expr& condition)
{
    m_parts.where = m_parts.where && condition;
    return *this;
}

Query& Query::join(const Table& table, Expr on)
{
    m_parts.joins.push_back({&table, std::move(on), false});
    return *this;
}

Query& Query::leftJoin(const Table& table, Expr on)
{
    m_parts.joins.push_back({&table, std::move(on), true});
    return *this;
}

Query& Query::select(std::vector<Expr> columns)
{
    m_parts.columns = std::move(columns);
    return *this;
}

Query& Query::groupBy(std::vector<Expr> groups)
{
    m_parts.groups = std::move(groups);
    return *this;
}

Query& Query::having(Expr condition)
{
    m_parts.having = std::move(condition);
    return *this;
}

Query& Query::distinct()
{
    m_parts.distinct = true;
    return *this;
}

Query& Query::orderBy(Order order)
{
    m_parts.order = std::move(order);
    // Both flags go back, so that an earlier orderTotallyBy() or inAnyOrder() does not outlive the
    // order it described.
    m_parts.orderIsTotal = false;
    m_parts.anyOrder = false;
    return *this;
}

Query& Query::orderBy(const Tag& tag)
{
    where(literally(tag.where));
    // A unique tag of a joined table does not make the order total: one joined row may go with
    // several main rows, which would then be equal.
    return tag.isUnique() && tag.table == m_parts.table ? orderTotallyBy(tag.keys) : orderBy(tag.keys);
}

Query& Query::orderTotallyBy(Order order)
{
    m_parts.order = std::move(order);
    m_parts.orderIsTotal = true;
    m_parts.anyOrder = false;
    return *this;
}

Query& Query::inAnyOrder()
{
    m_parts.order.clear();
    // Counts as total although it is empty, so that no key is added to it.
    m_parts.orderIsTotal = true;
    m_parts.anyOrder = true;
    return *this;
}

Query& Query::limit(qint64 rows)
{
    m_parts.limit = rows;
    return *this;
}

Query& Query::forUpdate()
{
    m_parts.forUpdate = true;
    return *this;
}

Query& Query::deletedRows()
{
    m_parts.deletedRows = true;
    return *this;
}

Query& Query::unionAll(Query branch)
{
    m_parts.branches.push_back(std::move(branch));
    return *this;
}

Query& Query::orderBranchesBy(Order columns)
{
    m_parts.branchOrder = std::move(columns);
    return *this;
}

} // namespace orbelin::db
