#pragma once

#include "platform/db/query.h"

#include <QString>

// What the supplier list, the supplier labels and the supplier card read: one query each over the suppliers with
// their reference tables and contacts, with the selections as bound values.

namespace orbelin {

/// The selections of "Afdrukken leverancierslijst"; an empty one selects everybody.
struct SupplierListSelection {
    QString land;
    QString taal;
    QString postnr;
    QString levtype;
    /// "G" also takes a blank status, "B" only suppliers out of use, another value any status.
    QString sel_status = "G";
    /// 1 "Naam", 2 "Code", 3 "Landcode + postnr"; any other by name.
    int order = 1;
};

/// Every field of the suppliers, their country, payment term and type.
db::Query supplierList(const SupplierListSelection& selection);

/// One supplier by his exact code with his country, once for each contact or once with empty contact fields.
db::Query supplierCard(const QString& code);

} // namespace orbelin
