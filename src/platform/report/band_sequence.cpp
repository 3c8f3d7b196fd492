/*
 * Turns the rows of a job into steps, each a band with the moment it prints, and reads one row
 * ahead to know which groups end and which row is the last. Take `title()` first, then `nextRow()`
 * until `m_atEnd` is set; a call after that could give the summary again.
 */
#include "platform/report/band_sequence.h"

namespace orbelin::report {
namespace {

/// What a report without rows reads.
std::shared_ptr<const Values> emptyRow(const Rows& rows)
{
    auto row = std::make_shared<Values>();
    for (const Column& column : rows.columns())
        row->push_back(Value::empty(column.type));
    return row;
}

void add(Sums& sums, const std::vector<Decimal>& amounts)
{
    ++sums.count;
    for (size_t term = 0; term < amounts.size(); ++term)
        sums.amounts[term] += amounts[term];
}

} // namespace

BandSequence::BandSequence(const Plan& plan, const Job& job, RunScope& scope)
    : m_plan(plan), m_job(job), m_scope(scope), m_read(job.data.rows.read()), m_running(noSums()),
      m_groups(plan.groups.size(), noSums())
{
    readAhead();
    m_start =
        std::make_shared<Moment>(Moment{.row = m_ahead ? m_ahead : emptyRow(job.data.rows), .running = m_running});
}

std::vector<Step> BandSequence::title()
{
    std::vector<Step> steps;
    addBands(steps, BandKind::Title, 0, m_start);
    return steps;
}

std::vector<Step> BandSequence::nextRow()
{
    std::vector<Step> steps;
    std::shared_ptr<const Moment> after = m_start;
    if (m_ahead) {
        // Saved, as `readAhead()` overwrites `m_opens` with the groups that the next row opens.
        const size_t opens = m_opens;
        Moment moment{.row = m_ahead, .number = m_running.count + 1, .running = m_running};
        // Count before reading ahead, which numbers its row from `m_running.count`. `moment` still
        // holds the totals without this row, and the group headers see those; the detail and the
        // footers get them with it.
        count(moment);
        readAhead();
        moment.isLast = !m_ahead;

        for (size_t level = opens; level < m_groups.size(); ++level)
            addBands(steps, BandKind::GroupHeader, int(level + 1), std::make_shared<Moment>(moment));
        moment.running = m_running;
        after = std::make_shared<Moment>(moment);
        if (!m_job.summaryOnly)
            addBands(steps, BandKind::Detail, 0, after);
        // Closes from the inside out, down to the outermost group that changes. At the end
        // `m_opens` is 0, so every group closes; the exchange starts its sums anew.
        for (size_t level = m_groups.size(); level > m_opens; --level) {
            moment.group = std::exchange(m_groups[level - 1], noSums());
            addBands(steps, BandKind::GroupFooter, int(level), std::make_shared<Moment>(moment));
        }
    }
    m_atEnd = !m_ahead;
    if (m_atEnd && m_job.printSummary)
        addBands(steps, BandKind::Summary, 0, after);
    return steps;
}

void BandSequence::readAhead()
{
    auto row = std::make_shared<Values>();
    if (!m_read(*row)) {
        m_read = nullptr; // lets go of the database at once
        m_ahead = nullptr;
        m_opens = 0;
        return;
    }
    m_ahead = row;

    const Moment moment{.row = row, .number = m_running.count + 1, .running = m_running};
    m_scope.moveTo(moment);
    Values keys;
    for (const Formula& group : m_plan.groups)
        keys.push_back(group.evaluate(m_scope));
    // With keys (A, 1) followed by (A, 2) the mismatch is at 1, so only the second group changes.
    // For the first row `m_keys` is empty and all groups open.
    m_opens = std::ranges::mismatch(keys, m_keys).in1 - keys.begin();
    m_keys = std::move(keys);
}

void BandSequence::count(const Moment& moment)
{
    m_scope.moveTo(moment);
    std::vector<Decimal> amounts;
    for (const Formula& term : m_plan.summed)
        amounts.push_back(term.number(m_scope));
    add(m_running, amounts);
    for (Sums& group : m_groups)
        add(group, amounts);
}

void BandSequence::addBands(std::vector<Step>& steps, BandKind kind, int group,
                            const std::shared_ptr<const Moment>& moment)
{
    // `readAhead()` may have left the scope on the next row, so it is moved back before the
    // conditions are tested.
    m_scope.moveTo(*moment);
    for (const PlannedBand& planned : m_plan.bands) {
        if (planned.band.kind == kind && planned.band.group == group && planned.when.holds(m_scope))
            steps.push_back({&planned, moment});
    }
}

} // namespace orbelin::report
