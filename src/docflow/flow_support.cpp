#include "docflow/flow_support.h"

#include "platform/db/table.h"
#include "platform/values/decimal.h"
#include "platform/values/fixed_text.h"

namespace orbelin {

QString shortDate(QDate date)
{
    return date.isValid() ? date.toString("dd.MM.yy") : QString();
}

void copySuffixes(db::Row& to, const QString& toPrefix, const db::Row& from, const QString& fromPrefix,
                  std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes)
        to.setValue(toPrefix + suffix, from.value(fromPrefix + suffix));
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

QString roundedKey(const Decimal& percent)
{
    return percent.rounded(0).toString().rightJustified(10);
}

} // namespace orbelin
