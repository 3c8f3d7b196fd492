#include "statistics/forms/summed_runs.h"

#include "statistics/history_line_amount.h"

#include <stdexcept>

namespace orbelin {

namespace {

size_t columnOf(const std::vector<report::Column>& columns, const QString& name)
{
    for (size_t at = 0; at < columns.size(); ++at)
        if (columns[at].name == name)
            return at;
    throw std::logic_error(QString("The list lines have no column %1").arg(name).toStdString());
}

} // namespace

const Value& RunRow::operator[](const QString& name) const
{
    return m_values[columnOf(m_columns, name)];
}

bool eachSummedRun(const printing::PrintCursor& lines, const QStringList& keys, const QStringList& figures,
                   Progress* progress,
                   const std::function<void(const RunRow& last, const std::vector<Decimal>& sums)>& emit)
{
    const report::Rows rows = lines.rows();
    std::vector<size_t> keyAt, figureAt;
    for (const QString& key : keys)
        keyAt.push_back(columnOf(rows.columns(), key));
    for (const QString& figure : figures)
        figureAt.push_back(columnOf(rows.columns(), figure));

    const report::Rows::Reader read = rows.read();
    report::Values line, next;
    std::vector<Decimal> sums(figures.size());
    bool more = read(line);
    for (qint64 done = 1; more; ++done) {
        if (progress && done % stepLines == 0 && !progress->step())
            return false;
        for (size_t figure = 0; figure < figureAt.size(); ++figure)
            sums[figure] += line[figureAt[figure]].number();
        more = read(next);
        const bool last = !more || std::ranges::any_of(keyAt, [&](size_t key) { return next[key] != line[key]; });
        if (last) {
            emit(RunRow(rows.columns(), line), sums);
            sums.assign(figures.size(), Decimal(0));
        }
        std::swap(line, next);
    }
    return true;
}

} // namespace orbelin
