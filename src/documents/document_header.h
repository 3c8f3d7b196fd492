#pragma once

#include "core/context.h"
#include "documents/document_kind.h"
#include "platform/db/row.h"

// What the header of a sales document takes when it is made and when its customer is chosen.

namespace orbelin {

/// The defaults of a new header that already has its number.
void initialValues(Context& ctx, DocumentKind kind, db::Row& header);

struct CustomerCheck {
    bool accepted = true;
    QString message; ///< shown either way when not empty
};

/// Whether a customer code may be chosen: a blocked customer is refused; where the kind's rules say so the customer's
/// notice is shown.
/// A code that is not a customer is for the look-up to handle.
CustomerCheck checkCustomer(Context& ctx, DocumentKind kind, const QString& code);

/// Copies the chosen customer's defaults. While the document has lines its currency and VAT status stay, since the
/// prices of the lines are in that currency.
void customerDefaults(Context& ctx, DocumentKind kind, db::Row& header, bool hasLines);

/// The document's language was chosen: its opening and closing texts and its total line, where the kind has them and
/// while they are still the standard ones of some language, become those of the document's language.
void languageChosen(Context& ctx, DocumentKind kind, db::Row& header);

/// The VAT status that a customer's VAT kind gives; the current one for a kind outside B, P, V, U and N.
QString vatStatusOfKind(const Context& ctx, const QString& customerKind, const QString& current);

/// The currency was chosen: its abbreviation follows, unless the currency does not exist.
void currencyChosen(Context& ctx, DocumentKind kind, db::Row& header);

/// An order from an origin that charges no postage charges none.
void originChosen(Context& ctx, DocumentKind kind, db::Row& header);

} // namespace orbelin
