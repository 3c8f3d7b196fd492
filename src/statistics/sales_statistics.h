#pragma once

#include "core/context.h"
#include "core/periods.h"
#include "core/prompt.h"
#include "platform/values/decimal.h"

#include <QDate>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

// Twelve columns of sales from the invoice history: per article, or per customer and article under the customer's
// agent; twelve months from a date, or the twelve weeks up to a week; net amounts or quantities.

namespace orbelin {

namespace db {
class Cells;
}
class HistoryLineAmount;
class HistoryList;

struct StatisticsSelection {
    enum class Rows { Articles, Customers };
    Rows rows = Rows::Articles;
    StatisticsPeriod period = StatisticsPeriod::Months;
    QDate sel_dat;    ///< the first day of the months
    int sel_week = 0; ///< the last of the weeks
    QString sel_grc;  ///< empty: every group
    QString sel_art;  ///< within the group
    QString sel_klt;  ///< of the customer rows; empty: all
    QString sel_agent;
    bool sel_aant = false; ///< quantities in place of amounts
};

/// A figure of the statistic, rounded to cents. A statistic has a row for every article sold, so its figures are kept
/// small.
class StatisticsFigure {
public:
    StatisticsFigure() = default;
    static StatisticsFigure fromCents(qint64 cents)
    {
        StatisticsFigure figure;
        figure.m_cents = cents;
        return figure;
    }

    qint64 cents() const { return m_cents; }
    bool isZero() const { return m_cents == 0; }
    Decimal value() const { return Decimal::fromUnits(m_cents, 2); }
    operator Decimal() const { return value(); }
    friend bool operator==(StatisticsFigure, StatisticsFigure) = default;

private:
    qint64 m_cents = 0;
};

struct StatisticsRow {
    QString ST_Klant;
    QString ST_KlantNaam;
    QString ST_Grc;
    QString ST_Art; ///< group and article code
    QString ST_Oms;
    QString ST_GrOms;
    std::array<StatisticsFigure, 12> columns; ///< the first month or week first
    StatisticsFigure ST_Tot;
    QString ST_Agent;
    QString St_AgNaam;
};

struct SalesStatistics {
    QDate reference; ///< the first day of the months, or the last day of the weeks
    std::vector<StatisticsRow> rows;
};

/// The rows of the statistic, in the order of the list: by article, or by agent, customer name and article. A week or
/// a date that gives no valid day gives no rows, and neither does a statistic that the user stopped through `progress`.
SalesStatistics salesStatistics(Context& ctx, StatisticsSelection selection, Progress* progress = nullptr);

/// What the statistic reads of one line of the history, as the engine gives it: valid while the line is added.
struct StatisticsLine {
    qint64 id = 0;   ///< its row id: the line first in the history names its row
    qint64 date = 0; ///< `fh_dat` as yyyymmdd
    std::string_view klt, gro, art, oms, ehc, dok;
    const Decimal& aan;
    const Decimal& bedbf;
    const Decimal& kor;
    const Decimal& glkort;
};

/// The statistic being added up, one line of the history after another.
class SalesStatisticsRun {
public:
    /// `reference` is that of SalesStatistics.
    SalesStatisticsRun(Context& ctx, const StatisticsSelection& selection, QDate reference);
    ~SalesStatisticsRun();
    SalesStatisticsRun(const SalesStatisticsRun&) = delete;
    SalesStatisticsRun& operator=(const SalesStatisticsRun&) = delete;

    /// The statistic's rule of a line's figure, which the list pipeline binds to the lines that it reads.
    HistoryLineAmount& amounts();
    /// Adds a line of the selection, in any order; a text line, without an article, adds nothing.
    void add(const StatisticsLine& line);
    /// As the list pipeline hands the lines in: finds the fields once, then adds each line.
    void bind(const db::Cells& lines);
    void keep(const db::Cells& lines);
    /// The rows in the order of the list, once every line is added: they join the customers, agents and groups by key
    /// and are put in order through the stages of `list`, and there are none once the user stopped it.
    std::vector<StatisticsRow> rows(HistoryList& list);
    std::vector<StatisticsRow> rows();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orbelin
