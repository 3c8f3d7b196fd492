/*
 * Supplies line codes in steps of 20 and the standard section row for invoices and credit notes.
 */
#include "core/document_sections.h"

#include "platform/db/database.h"
#include "platform/values/decimal.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/f_rfpx.h"

namespace orbelin {

QString LineCodes::next()
{
    // The step comes before the code is made, so the constructor takes the last code in use:
    // LineCodes(40) gives "000060" first, and 0 gives "000020".
    m_last += 20;
    return NullLead(Decimal(m_last), 6);
}

void writeInvoiceSection(Context& ctx, const QString& kind, const QString& number)
{
    using namespace f_rfpx;
    ctx.db.insert(db::Row(f_rfpx::table)
                      .set(rf_doc, kind)
                      .set(rf_nr, number)
                      .set(rf_rnr, codes::standardSection)
                      .set(rf_oms, "STANDAARD RUBRIEK")
                      .set(rf_afdpr, true)
                      .set(rf_afddet, true)
                      .set(rf_afdhf, false));
}

} // namespace orbelin
