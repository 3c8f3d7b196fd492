#include "platform/report/run_scope.h"

#include <QScopedValueRollback>

namespace orbelin::report {
namespace {

constexpr int deepestDefinition = 20;
/// Each definition is worked out once a row, so that only a layout of extreme size reaches this many look-ups.
constexpr int mostDefinitionSteps = 10'000;

} // namespace

ColumnIndex::ColumnIndex(const std::vector<Column>& columns)
{
    // From the back, so that of two columns with one name the first is found.
    for (int position = int(columns.size()) - 1; position >= 0; --position) {
        const Column& column = columns[position];
        m_positions.insert(column.name.toLower(), position);
        if (!column.table.isEmpty())
            m_positions.insert((column.table + '.' + column.name).toLower(), position);
    }
}

RunScope::RunScope(const Plan& plan, const Data& data)
    : Scope(data.outer.get()), m_plan(plan), m_data(data), m_columns(data.rows.columns())
{
}

int RunScope::decimalsOf(const Formula& formula) const
{
    QString name = formula.soleName();
    for (int depth = 0; !name.isEmpty() && depth < deepestDefinition; ++depth) {
        if (name.startsWith(QLatin1String("sum.")) || name.startsWith(QLatin1String("total.")))
            name = name.section('.', 1);
        if (const int column = m_tableRow ? m_tableRow->columns.find(name) : -1; column >= 0)
            return m_tableRow->table.columns()[column].decimals;
        if (const int column = m_columns.find(name); column >= 0)
            return m_data.rows.columns()[column].decimals;
        const auto definition = m_plan.definitions.constFind(name);
        if (definition == m_plan.definitions.cend())
            return m_data.decimals.value(name, -1);
        name = definition->soleName();
    }
    return -1;
}

std::optional<Value> RunScope::value(const QString& name) const
{
    if (auto found = known(name))
        return found;
    if (auto found = ofTheRun(name))
        return found;
    return Scope::value(name);
}

std::optional<Value> RunScope::member(const QString& owner, const QString& name) const
{
    if (owner == u"sum" || owner == u"total") {
        const auto term = std::ranges::find(m_plan.summed, name, &Formula::soleName);
        if (term != m_plan.summed.end())
            return (owner == u"sum" ? sums() : m_moment->running).amounts[term - m_plan.summed.begin()];
    }
    if (auto found = known(owner + '.' + name))
        return found;
    return Scope::member(owner, name);
}

std::optional<Value> RunScope::cell(const QString& array, int row, int column) const
{
    const auto table = m_data.tables.constFind(array);
    if (table == m_data.tables.cend())
        return Scope::cell(array, row, column);
    Values values;
    const Rows::Reader next = table->read();
    for (int skipped = 0; skipped < row; ++skipped) {
        if (!next(values))
            return std::nullopt;
    }
    if (column < 1 || column > std::ssize(values))
        return std::nullopt;
    return values[column - 1];
}

std::optional<Value> RunScope::known(const QString& name) const
{
    if (const int column = m_tableRow ? m_tableRow->columns.find(name) : -1; column >= 0)
        return m_tableRow->values[column];
    if (const int column = m_columns.find(name); column >= 0)
        return (*m_moment->row)[column];
    if (const auto definition = m_plan.definitions.constFind(name); definition != m_plan.definitions.cend())
        return defined(*definition);
    if (const auto value = m_data.values.constFind(name); value != m_data.values.cend())
        return *value;
    return std::nullopt;
}

std::optional<Value> RunScope::ofTheRun(const QString& name) const
{
    if (name == u"_recno")
        return m_moment->number;
    if (name == u"_count")
        return sums().count;
    if (name == u"_last")
        return m_moment->isLast;
    if (name == u"_pageno")
        return page.number;
    if (name == u"_pagetotal")
        return page.total;
    if (name == u"_lastpage")
        return page.isLast;
    if (name == u"_letterhead")
        return page.hasLetterhead;
    if (name == u"_firm")
        return m_data.firm;
    if (name == u"_language")
        return m_data.language;
    return std::nullopt;
}

Value RunScope::defined(const Formula& definition) const
{
    if (m_definedOnPage != page) {
        forgetDefinitions();
        m_definedOnPage = page;
    }
    if (++m_definitionSteps > mostDefinitionSteps)
        definition.fail(QString("de definities vragen meer dan %1 stappen voor één rij").arg(mostDefinitionSteps));
    if (const auto kept = m_defined.constFind(&definition); kept != m_defined.cend())
        return *kept;
    const QScopedValueRollback deeper(m_definitionDepth, m_definitionDepth + 1);
    if (m_definitionDepth > deepestDefinition)
        definition.fail("de definitie verwijst naar zichzelf");
    Value value = definition.evaluate(*this);
    m_defined.insert(&definition, value);
    return value;
}

void RunScope::forgetDefinitions() const
{
    m_defined.clear();
    m_definitionSteps = 0;
}

} // namespace orbelin::report
