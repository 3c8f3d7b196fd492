#include "docflow/flow_support.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/decimal.h"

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

QString roundedKey(const Decimal& percent)
{
    return percent.rounded(0).toString().rightJustified(10);
}

} // namespace orbelin
