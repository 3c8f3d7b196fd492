#pragma once

#include "core/prompt.h"
#include "printing/print_cursor.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace orbelin {

/// The last row of a run of list lines, read by column name.
class RunRow {
public:
    RunRow(const std::vector<report::Column>& columns, const report::Values& values)
        : m_columns(columns), m_values(values)
    {
    }
    /// Throws std::logic_error for a column that the lines lack.
    const Value& operator[](const QString& name) const;

private:
    const std::vector<report::Column>& m_columns;
    const report::Values& m_values;
};

/// One pass over list lines that come ordered by `keys`, each line made once: for each run of lines that agree on
/// those columns, `emit` gets the run's last line and the sums of the columns `figures` over the run, in their order.
/// With `progress` the user can stop the pass, which then returns false.
bool eachSummedRun(const printing::PrintCursor& lines, const QStringList& keys, const QStringList& figures,
                   Progress* progress,
                   const std::function<void(const RunRow& last, const std::vector<Decimal>& sums)>& emit);

} // namespace orbelin
