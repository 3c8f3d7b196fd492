#pragma once

#include "core/context.h"
#include "platform/db/expr.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QHash>

#include <functional>

// What has been invoiced on projects: the service lines (group "900", with the programming cost) and the kilometre
// lines (group "902") of their invoices and credit notes, open and transferred, in the standard currency. It is the one
// rule of the invoiced amount, for every project list and for the amount stored on the project.

namespace orbelin {

struct InvoicedAmounts {
    Decimal services;
    Decimal kilometres;
};

/// Which projects and documents count. An empty project and an empty condition take every project.
struct InvoicedScope {
    QString project;
    /// On the fields of `f_pjhpx`.
    db::Expr projects;
    /// With a first date only the documents dated from it up to the last date count; without one, every document.
    QDate first;
    QDate last;
};

/// Each counted line of an invoice or credit note of a project, with the amounts that it adds (negative on a credit
/// note), in the standard currency.
using InvoicedLineVisit = std::function<void(const QString& project, QDate day, const InvoicedAmounts& line)>;
void eachInvoicedLine(Context& ctx, const InvoicedScope& scope, const InvoicedLineVisit& visit);

/// Per project number, read in one pass over open and transferred documents together, so that a document being
/// transferred counts once.
QHash<QString, InvoicedAmounts> invoicedPerProject(Context& ctx, const InvoicedScope& scope);

/// The services (type 1) or the kilometres (any other type) invoiced on the project.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal Gefactureerd_per_project(Context& ctx, const QString& project, int type, QDate first = {}, QDate last = {});

/// Which projects `bereken_gefactureerd` refreshes.
struct ProjectSelection {
    /// Lists 4: the projects of a coordinator; empty for all.
    QString coordinator;
    /// List 5: 1 running (any status but "O"), 2 delivered ("O"), 3 all; 0 looks at the coordinator alone.
    int status = 0;

    db::Expr condition() const;
};

/// Stores the invoiced services on each selected project where they changed, without waiting on edit locks, and gives
/// their sum.
Decimal bereken_gefactureerd(Context& ctx, const ProjectSelection& selection);

} // namespace orbelin
