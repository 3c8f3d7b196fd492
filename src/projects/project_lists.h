#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/query.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QDate>

// The project lists: the hour registrations per project, employee, fixed service or coordinator, the overview of the
// post-calculation, and the post-calculation of a period that sets the hours performed against what was invoiced.

namespace orbelin {

struct ProjectListSelection {
    enum class List { PerProject = 1, PerEmployee, PerService, PerCoordinator, Overview, PostCalculation };
    List list = List::PerProject;
    QString project;
    QString mod; ///< list 1: one module, or all when empty
    QDate datum_van;
    QDate datum_tot;
    QString sel_wkn;         ///< list 2
    QString sel_dienst;      ///< lists 3 and 6: one fixed service
    QString sel_coordinator; ///< list 4
    int sel_status = 1;      ///< list 5: 1 running, 2 delivered, 3 all
};

/// The first day of the period when the dialog opens for a project: the project's date, or a month ago.
QDate projectPeriodStart(Context& ctx, const QString& project);

/// The registrations of lists 1 to 5, each with its module, and in list 3 its fixed service, in lists 4 and 5 its
/// project, in the order in which the list groups them. The period runs as entered: an empty first date sets no lower
/// bound, an empty last date lets no dated registration through.
db::Query hourListQuery(const ProjectListSelection& selection);

/// The figures under the hour lists.
struct HourListTotals {
    /// List 1: the services and kilometres invoiced on the project.
    Decimal invoicedServices;
    Decimal invoicedKilometres;
    /// What the project plans for its services: fixed price and time and material.
    Decimal planned;
    /// What list 1 sets the profit against: the services invoiced, or with `againstPlanned` those planned.
    Decimal profitBase;
    /// Lists 4 and 5: what was invoiced on the coordinator's or the status's projects, as `bereken_gefactureerd`
    /// refreshes it.
    Decimal invoicedOnProjects;
};
HourListTotals hourListTotals(Context& ctx, const ProjectListSelection& selection, const db::Row& project,
                              bool againstPlanned);

/// One project of the post-calculation of a period.
struct PostCalculationRow {
    QString project;
    QString description; ///< cut to 50 characters
    Decimal performedPeriod;
    Decimal performedTotal;
    Decimal invoicedPeriod;
    Decimal invoicedTotal;
};

/// The projects, in their stored order, that have hours performed or services invoiced in the period. An empty last
/// date is today; without a first date the invoiced period amount covers every invoice. The service narrows the hours
/// only. One pass over the registrations and one over the documents, whatever the number of projects. A list that the
/// user stopped through `progress` has no rows.
std::vector<PostCalculationRow> postCalculation(Context& ctx, const ProjectListSelection& selection,
                                                Progress* progress = nullptr);

} // namespace orbelin
