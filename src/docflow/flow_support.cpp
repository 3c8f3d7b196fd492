#include "docflow/flow_support.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/values/decimal.h"
#include "platform/values/fixed_text.h"
#include "schema/f_rfpx.h"

namespace orbelin {

db::EditLock lockOrTell(Context& ctx, const db::Row& source)
{
    db::EditLock lock = ctx.db.tryLock(source);
    if (!lock)
        ctx.prompt.tell(beingEditedMessage);
    return lock;
}

QString shortDate(QDate date)
{
    return date.isValid() ? date.toString("dd.MM.yy") : QString();
}

QString LineCodes::next()
{
    m_last += 20;
    return NullLead(Decimal(m_last), 6);
}

bool frequencyFits(const QString& runKind, const QString& customerFrequency)
{
    if (runKind == "W")
        return customerFrequency == "W";
    if (runKind == "H")
        return customerFrequency == "H" || customerFrequency == "W";
    return true;
}

bool heldBack(const QString& reference)
{
    return reference.startsWith("//");
}

void writeInvoiceSection(Context& ctx, const QString& kind, const QString& number)
{
    using namespace f_rfpx;
    ctx.db.insert(db::Row(f_rfpx::table)
                      .set(rf_doc, kind)
                      .set(rf_nr, number)
                      .set(rf_rnr, "000020")
                      .set(rf_oms, "STANDAARD RUBRIEK")
                      .set(rf_afdpr, true)
                      .set(rf_afddet, true)
                      .set(rf_afdhf, false));
}

QString roundedKey(const Decimal& percent)
{
    return percent.rounded(0).toString().rightJustified(10);
}

} // namespace orbelin
