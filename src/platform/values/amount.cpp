/*
 * Adds amounts of one currency and converts them between currencies.
 */
#include "platform/values/amount.h"

namespace orbelin {

CurrencyMismatch::CurrencyMismatch(const QString& left, const QString& right)
    : std::logic_error(QString("Bedragen in %1 en %2 opgeteld").arg(left, right).toStdString())
{
}

Amount& Amount::operator+=(const Amount& other)
{
    // Checked before the value changes, so a sum that throws is left as it was.
    if (other.m_currency != m_currency)
        throw CurrencyMismatch(m_currency, other.m_currency);
    m_value += other.m_value;
    return *this;
}

Amount converted(const Amount& amount, const QString& currency, const Decimal& rate, RateRule rule)
{
    if (rate <= 0)
        return {amount.value(), currency};
    // At a rate of 40, an amount of 100 becomes 4000 when multiplied and 2.5 when divided.
    return {rule == RateRule::Multiplies ? amount.value() * rate : amount.value() / rate, currency};
}

} // namespace orbelin
