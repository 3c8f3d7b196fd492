#pragma once

#include "core/context.h"
#include "platform/values/amount.h"
#include "platform/values/decimal.h"
#include "platform/values/number_text.h"

#include <QDate>

#include <map>
#include <optional>
#include <utility>

namespace orbelin::db {
class ReadsTogether;
class Row;
} // namespace orbelin::db

namespace orbelin {

enum class Conversion { FromStandard, ToStandard };

/// The rate between a currency and the standard currency on one day. Look it up once to convert many amounts.
class ExchangeRate {
public:
    /// The latest rate on or before the date (empty: today), or else the earliest. No currency, and the standard
    /// currency without a rate, convert 1:1. Nothing, after a message, when there is no usable rate.
    static std::optional<ExchangeRate> find(Context& ctx, QDate date, const QString& currency);

    /// Rounded to 4 decimals.
    Decimal PrMuntOmRek(Conversion direction, const Decimal& amount) const;
    Decimal toStandard(const Decimal& amount) const { return PrMuntOmRek(Conversion::ToStandard, amount); }
    Decimal fromStandard(const Decimal& amount) const { return PrMuntOmRek(Conversion::FromStandard, amount); }

private:
    friend class ExchangeRateRead;
    enum class Quotation { None, FrancsPerUnit, UnitsPerEuro };

    /// From the rate as it was read.
    static std::optional<ExchangeRate> of(Context& ctx, const QString& currency, const db::Row* rate);

    ExchangeRate(Quotation quotation, Decimal coefficient) : m_quotation(quotation), m_coefficient(coefficient) {}

    Quotation m_quotation;
    Decimal m_coefficient;
};

/// Rates, each looked up once for its day and currency, so that a long run reads a rate once and the user hears only
/// once of a currency without one.
class ExchangeRates {
public:
    explicit ExchangeRates(Context& ctx) : m_ctx(ctx) {}
    /// As ExchangeRate::find() gives it; an empty day is today.
    const std::optional<ExchangeRate>& on(QDate day, const QString& currency);
    const std::optional<ExchangeRate>& today(const QString& currency) { return on({}, currency); }

private:
    Context& m_ctx;
    std::map<std::pair<QDate, QString>, std::optional<ExchangeRate>> m_rates;
};

/// A rate read together with other reads: made before they run, and asked for its rate after.
class ExchangeRateRead {
public:
    ExchangeRateRead(Context& ctx, QDate date, const QString& currency, db::ReadsTogether& reads);

    /// As ExchangeRate::find() gives it.
    std::optional<ExchangeRate> rate(Context& ctx) const;
    /// The day whose rate this is.
    QDate day() const { return m_day; }
    const QString& currency() const { return m_currency; }

private:
    QString m_currency;
    QDate m_day;
    const std::vector<db::Row>* m_found = nullptr; ///< null without a currency
};

/// Converts one amount, see ExchangeRate. Nothing means that the user was told why: keep what is stored.
[[nodiscard]] std::optional<Decimal> PrMunt(Context& ctx, QDate date, const QString& currency, const Decimal& amount,
                                            Conversion direction = Conversion::FromStandard);

/// The rate as a document header stores it; 1 for a currency without rates. It shows no message.
Decimal PrMuntCoef(Context& ctx, QDate date, const QString& currency);

/// The currency's fixed number of units for one euro; 0 when it has none.
Decimal Euro(Context& ctx, const QString& currency);
/// Converts at that fixed rate, to 4 decimals. Without one it gives 0, for a known currency after a message.
Decimal Euro(Context& ctx, const QString& currency, const Decimal& amount, bool fromEuro);

/// From one currency to another through the euro, to 4 decimals.
Decimal PCMnt2Mnt(Context& ctx, const QString& from, const QString& to, const Decimal& price);

/// The currency in which the dossier states the rates that its documents store: "BEF" in a dossier in francs, else
/// "EUR". Lists that total documents of several currencies total in it.
QString ratesCurrency(const Context& ctx);
/// How such a stored rate converts: multiplied in a dossier in francs, divided in one in euros.
RateRule ratesRule(const Context& ctx);
/// A document's amount in ratesCurrency() at its own stored rate, not rounded. A document without a rate counts as in
/// that currency already.
Amount inRatesCurrency(const Context& ctx, const Amount& amount, const Decimal& documentRate);

/// Whether a document in this currency also prints its amounts in the second currency.
bool Afdruk2Prijs(Context& ctx, const QString& currency);

/// The mask for prices in this currency.
QString PrMask(const Context& ctx, const QString& currency);

/// The amount in the other of the dossier's two currencies at today's rate, to print beside it: "(= 4.034 BEF )".
/// Empty when there is no rate. Its signs are `numbers`, or else those with which the session writes now
/// (core/date_format.h).
QString BerekMunt2(Context& ctx, const QString& currency, const Decimal& amount, std::optional<int> decimals = {},
                   std::optional<NumberStyle> numbers = {});

} // namespace orbelin
