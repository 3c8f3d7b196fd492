#pragma once

#include "setup/sample/sales_documents.h"

namespace orbelin::sample {

/// Books a document of the history in the sales journal, when it falls in an open book year. Most invoices that are
/// due get their payment in the cash journal too, and all of them when `settled`; what stays open counts in the
/// customer's balance.
void book(Market& market, const Sale& sale, const QString& kind, const QString& number, bool settled = false);

} // namespace orbelin::sample
