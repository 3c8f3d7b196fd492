#pragma once

#include "printing/document_print_rows.h"

// The quote: the letter with its addressee, opening and closing text, and the sections with their lines, levies and
// programming at net prices, for the layout `offerte`. A quote has no VAT summary and no postage.

namespace orbelin::printing {

struct QuotePrintOptions {
    /// The date printed on the quote.
    QDate datum;
    /// "Prijs per detaillijn afdrukken".
    bool detailPrices = true;
    /// "Afdrukken fabricagecode".
    bool print_fabcode = true;
};

/// Reads the quote; writes nothing. Nothing, after the message "Munt niet gevonden", when its currency is unknown.
std::optional<DocumentPrint> quotePrint(Context& ctx, const db::Row& quote, const QuotePrintOptions& options);

} // namespace orbelin::printing
