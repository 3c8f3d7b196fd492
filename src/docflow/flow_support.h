#pragma once

#include "core/context.h"
#include "platform/db/edit_lock.h"
#include "platform/db/row.h"

#include <QDate>
#include <QString>

#include <functional>

// What the conversions between sales documents share: the texts they write, how they copy fields from one kind of
// document to another, and how they keep out of a document that someone is editing.

namespace orbelin {

/// A conversion refuses a source that another form or user is editing with this message.
inline constexpr const char* beingEditedMessage = "Record wordt gewijzigd door een andere gebruiker !";

/// The edit lock of a conversion's source; none, after telling the user, when another form or user edits it.
db::EditLock lockOrTell(Context& ctx, const db::Row& source);

/// The document that a conversion made of one source, which the user may print at once.
struct MadeDocument {
    QString number;     ///< empty when nothing was made
    bool print = false; ///< the user wants it printed at once
};

/// What a conversion does after its commit with each document it made, such as printing it. Empty does nothing.
using AfterCommit = std::function<void(const QString& number)>;

/// A date as the document texts write it: 05.03.24; the empty date gives the empty text.
QString shortDate(QDate date);

/// Whether the invoicing frequency of a customer (`kl_fak`) is due in a run of this kind: "W" takes daily
/// customers, "H" weekly and daily ones, "M" every customer.
bool frequencyFits(const QString& runKind, const QString& customerFrequency);

/// A reference that begins with "//" keeps a document out of every invoicing.
bool heldBack(const QString& reference);

/// Halves away from zero, right-aligned in 10 positions, as the sort keys of the runs hold percentages.
QString roundedKey(const Decimal& percent);

} // namespace orbelin
