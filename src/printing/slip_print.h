#pragma once

#include "printing/document_print_rows.h"

// The warehouse slip: the order lines to be picked, by warehouse location, with the stock of both warehouses, the
// cable reel and each line's delivery address, for the layout `magbon`.

namespace orbelin::printing {

/// Reads the slip, its lines and their orders; writes nothing.
DocumentPrint slipPrint(Context& ctx, const db::Row& slip, QDate printDate);

/// The printer and tray of this PC's list printer, on which direct deliveries print; nothing when it has none.
struct ListPrinter {
    QString printer;
    int tray = 0;
};
std::optional<ListPrinter> directDeliveryPrinter(Context& ctx);

} // namespace orbelin::printing
