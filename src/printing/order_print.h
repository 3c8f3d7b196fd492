#pragma once

#include "printing/document_print_rows.h"

// The order confirmation: an order's lines with their levies, programming and composition parts, the VAT summary and
// the postage, for the layout `order`.

namespace orbelin::printing {

struct OrderPrintOptions {
    /// "Afdruk detailprijzen": the unit prices of the lines.
    bool prices = true;
    QDate printDate;
};

/// Reads the order with its lines and what the layout shows of its customer; writes nothing. All lines come under
/// one section, "000020", in the order of their detail numbers.
DocumentPrint orderPrint(Context& ctx, const db::Row& order, const OrderPrintOptions& options);

} // namespace orbelin::printing
