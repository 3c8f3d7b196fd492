#pragma once

#include "printing/document_print_rows.h"

// The delivery note and the return slip, for the layouts `levbon` and `retbon`: the lines with their levies,
// programming and composition parts, the VAT summary and, on a delivery note, the postage.

namespace orbelin::printing {

/// What a line prints as its text: the numbers of "AfdArt".
enum class NoteWording { Description = 1, Code = 2, Both = 3 };

struct NotePrintOptions {
    QDate printDate;
    NoteWording wording = NoteWording::Description;
    /// "Prijzen".
    bool prices = false;
    /// "Totalen".
    bool totals = false;
    /// "' Voor waar en ..'": the certification formula.
    bool formula = false;
};

/// The choices with which a dialog opens on a note or slip of this customer: prices and totals by his delivery-note
/// price setting ("B" both, "N" prices only, "G" neither), the formula as his own flag.
NotePrintOptions customerNoteOptions(Context& ctx, const QString& customer, bool returnSlip);

/// Reads the delivery note; writes nothing. Every row comes under the note's first section.
DocumentPrint deliveryNotePrint(Context& ctx, const db::Row& note, const NotePrintOptions& options);

/// Reads the return slip; writes nothing. Each line comes under its own section; there is no postage.
DocumentPrint returnSlipPrint(Context& ctx, const db::Row& slip, const NotePrintOptions& options);

} // namespace orbelin::printing
