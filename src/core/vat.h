#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <span>

namespace orbelin {

/// The percentage of a VAT code; 0 for the letter codes and for a code that does not exist.
Decimal vatRate(const Context& ctx, const QString& code);

/// The amount without its VAT, to 2 decimals. Without a code it is unchanged; an unknown code gives 0.
Decimal ExclBTW(const Context& ctx, const Decimal& amount, const QString& code);

/// The accounting's code for a VAT code. The further rates "4" to "9" go by their percentage, as the first three do.
QString Conversie_Btw_code(const Context& ctx, const QString& code);

/// The description of a VAT code in a language; empty when it has none.
QString KiesBtw(Context& ctx, const QString& language, const QString& code);

/// One row of the VAT summaries of a print run.
struct VatSummaryRow {
    QString document;
    QString code;
    Decimal base;
    Decimal discount;
};

/// A figure of a document's VAT summary, with VAT in whole units. Functions 1 to 5 give the rate's text, the base, the
/// discount, the net amount and the VAT of one row; 11 to 15 the totals of base, discount, net, VAT and net plus VAT.
Value DocumentTot(const Context& ctx, std::span<const VatSummaryRow> tfakbtw, const QString& document, int function,
                  int row = 1);

} // namespace orbelin
