#pragma once

#include "platform/db/field.h"
#include "platform/db/row.h"

#include <span>
#include <utility>

namespace orbelin {

/// A field that a conversion fills in the new document, and the field of the source whose value it takes. Both have
/// one type, or it does not compile.
struct FieldCopy {
    template <class T>
    constexpr FieldCopy(const db::Field<T>& to, const db::Field<T>& from) : to(&to), from(&from)
    {
    }

    const db::AnyField* to;
    const db::AnyField* from;
};
using FieldCopies = std::span<const FieldCopy>;

/// Copies the value of each source field into its field of `to`.
void copyFields(db::Row& to, const db::Row& from, FieldCopies fields);

// What each conversion takes from its source under the same meaning.
/// A delivery note from its order.
extern const FieldCopies noteFromOrder;
/// What a note made from a warehouse slip also takes from the order.
extern const FieldCopies noteFromSlipOrder;
/// A delivery-note line from its order line.
extern const FieldCopies noteLineFromOrderLine;
/// What a note line made from a warehouse slip also takes from the order line.
extern const FieldCopies noteLineFromSlipLine;
/// The note line that charges a cable reel, from the order line that it served.
extern const FieldCopies reelLineFromOrderLine;
/// An order line from its quote line.
extern const FieldCopies orderLineFromQuoteLine;
/// A counter invoice from its order.
extern const FieldCopies invoiceFromOrder;
/// A counter invoice line from its order line.
extern const FieldCopies invoiceLineFromOrderLine;
/// An invoice line from the delivery-note line that it bills.
extern const FieldCopies invoiceLineFromNoteLine;
/// The invoice of a run that bills several notes, from the first of them.
extern const FieldCopies invoiceFromNotes;
/// The invoice of one delivery note.
extern const FieldCopies invoiceFromNote;
/// A credit note from its return slip.
extern const FieldCopies creditNoteFromSlip;
/// A credit-note line from its return-slip line, when the slip is credited whole.
extern const FieldCopies creditLineFromSlipLine;
/// A credit-note line from a return slip taken into a credit note.
extern const FieldCopies creditLineFromTakenLine;
/// A credit-note line of a credit-note run over return slips.
extern const FieldCopies creditLineFromRunLine;

/// Every list above by its name, for checks.
std::span<const std::pair<const char*, FieldCopies>> fieldCopyCatalogue();

} // namespace orbelin
