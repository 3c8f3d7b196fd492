#pragma once

#include "platform/values/decimal.h"

#include <QString>

#include <stdexcept>

// An amount of money together with the currency it is in, so that a total of documents of several currencies cannot
// add them up as if they were one.

namespace orbelin {

/// Two amounts of different currencies met in one sum: a fault of the program, which must convert one of them first.
struct CurrencyMismatch : std::logic_error {
    CurrencyMismatch(const QString& left, const QString& right);
};

/// How a rate that a document stores converts its amounts into the currency in which the dossier states its rates.
enum class RateRule {
    Divides,    ///< the rate is units of the document's currency for one unit of the other, as in a dossier in euros
    Multiplies, ///< the rate is units of the other currency for one of the document's, as in a dossier in francs
};

/// An exact amount and the code of its currency. A sum starts from a zero in a currency; adding an amount of another
/// currency throws CurrencyMismatch. Nothing rounds unless asked, as with a plain Decimal.
class Amount {
public:
    /// A zero without currency: only what a structure holds before it is filled.
    Amount() = default;
    /// Zero in that currency.
    explicit Amount(QString currency) : m_currency(std::move(currency)) {}
    Amount(const Decimal& value, QString currency) : m_value(value), m_currency(std::move(currency)) {}

    const Decimal& value() const { return m_value; }
    const QString& currency() const { return m_currency; }
    bool isZero() const { return m_value.isZero(); }

    Amount rounded(int decimals) const { return {m_value.rounded(decimals), m_currency}; }
    Amount operator-() const { return {-m_value, m_currency}; }
    Amount& operator+=(const Amount& other);
    Amount& operator-=(const Amount& other) { return *this += -other; }
    friend Amount operator+(Amount a, const Amount& b) { return a += b; }
    friend Amount operator-(Amount a, const Amount& b) { return a -= b; }
    /// A share, a sign or a count of the amount; the factor has no currency.
    friend Amount operator*(const Amount& a, const Decimal& factor) { return {a.m_value * factor, a.m_currency}; }

    friend bool operator==(const Amount&, const Amount&) = default;

private:
    Decimal m_value;
    QString m_currency;
};

/// The amount in `currency` at `rate` under `rule`, not rounded. A rate of 0 or less is no rate: the amount is taken
/// as it stands, as a document without a rate counts in the standard currency. The rate is the caller's: a document in
/// the standard currency stores 1.
Amount converted(const Amount& amount, const QString& currency, const Decimal& rate, RateRule rule);

} // namespace orbelin
