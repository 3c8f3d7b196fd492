#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "platform/files/workbook.h"
#include "platform/values/decimal.h"

#include <array>

// Per article group the turnover of each month of a year and of the year before, and from it the EPO figure of each
// month: the average month from January up to it against the average month of the whole year before, as a ratio.
// Written into a workbook of monthly totals or one of monthly EPO figures.

namespace orbelin {

/// A row of `crEpo`. Every sum is rounded to two decimals each time a line is added to it; figures beyond the widths
/// of the columns are kept as computed.
struct EpoGroup {
    QString Groep;
    /// `gr_oms` of the group, shown beside its code in the workbooks; empty for a group that the groups lack.
    QString description;
    /// `Jan1` to `Dec1`: the months of the chosen year.
    std::array<Decimal, 12> months1;
    /// `Jan2` to `Dec2`: the months of the year before.
    std::array<Decimal, 12> months2;
    Decimal Tot1;
    Decimal Tot2;
    /// `Epo1` to `Epo12`; all 0 when the year before has no turnover.
    std::array<Decimal, 12> epo;
};

/// The groups of the history lines dated in `year` or the year before, in group-code order, each with its
/// description; lines without a group count nowhere, a credit note counts negative. The groups' descriptions are read
/// as a stage of the list, as its lines are. None when the user stopped the list through `progress`.
std::vector<EpoGroup> epoGroups(Context& ctx, int year, Progress* progress = nullptr);

/// The monthly totals: the chosen year beside the year before, landscape.
Workbook epoTotalsWorkbook(const std::vector<EpoGroup>& groups, int year);
/// The monthly EPO figures, portrait.
Workbook epoFiguresWorkbook(const std::vector<EpoGroup>& groups, int year);

} // namespace orbelin
