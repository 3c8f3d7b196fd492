#pragma once

#include "core/context.h"
#include "core/currency.h"
#include "platform/db/expr.h"
#include "platform/db/record.h"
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

/// The lines that eachInvoicedLine visits, open and transferred in one statement so that they are read as they stand
/// at one moment: for a list that reads them as a stage of its own (HistoryList::read), each handed to an
/// InvoicedLineReader.
db::Cells invoicedLines(Context& ctx, const InvoicedScope& scope);

/// Makes of each line of invoicedLines() the amounts that it adds, and hands them to its visit.
class InvoicedLineReader {
public:
    InvoicedLineReader(Context& ctx, InvoicedLineVisit visit);
    void operator()(const db::Cells& line);

private:
    /// A price of an open document in the standard currency (see invoiced.cpp).
    Decimal inStandard(QDate day, const QString& currency, const Decimal& price);

    Context& m_ctx;
    InvoicedLineVisit m_visit;
    ExchangeRates m_rates;
};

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
