#include "core/currency.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/reads_together.h"
#include "platform/values/clock.h"
#include "platform/values/number_text.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"

namespace orbelin {

namespace {

constexpr int conversionDecimals = 4;

QDate dayOf(const Context& ctx, QDate date)
{
    return date.isValid() ? date : ctx.clock.today();
}

/// The latest rate on the day or before it, or else the earliest; of two rates on one date, the one added later.
std::vector<db::Query> rateQueries(const QDate& day, const QString& currency)
{
    using namespace koersen;
    const db::OrderKey lastAdded = descending(rowId(table));
    db::Query current(table);
    current.where(ks_munt == currency && ks_dat <= day).orderTotallyBy({descending(ks_dat), lastAdded});
    db::Query earliest(table);
    earliest.where(ks_munt == currency).orderTotallyBy({ks_dat, lastAdded});
    return {std::move(current), std::move(earliest)};
}

std::optional<db::Row> rateRow(Context& ctx, QDate date, const QString& currency)
{
    std::vector<db::Row> found = ctx.db.rows(rateQueries(dayOf(ctx, date), currency), 1);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

bool isStandard(const Context& ctx, const QString& currency)
{
    return currency.trimmed() == (ctx.appl.boek ? ctx.ms.ms_muntbh : ctx.ms.ms_munt).trimmed();
}

/// "BEF" or "EUR" in a sound dossier. Nothing when the accounting's currency does not exist.
std::optional<QString> standardAbbreviation(Context& ctx)
{
    if (!ctx.sysvar.eurodos)
        return "BEF";
    if (!ctx.appl.boek)
        return ctx.ms.ms_muntafk.trimmed();
    if (const auto accounting = ctx.db.find(mntpx::tag::munt, {ctx.ms.ms_muntbh}))
        return (*accounting)[mntpx::mt_munt];
    return std::nullopt;
}

QString standardCurrencyFault(const Context& ctx, const std::optional<QString>& standard)
{
    if (!standard)
        return "Onbekende standaardmunt boekhouding";
    if (standard == "BEF" || standard == "EUR")
        return {};
    return ctx.appl.boek ? "Ongeldige standaardmunt boekhouding" : "Ongeldige standaardmunt facturatie";
}

} // namespace

std::optional<ExchangeRate> ExchangeRate::find(Context& ctx, QDate date, const QString& currency)
{
    db::ReadsTogether reads(ctx.db);
    const ExchangeRateRead read(ctx, date, currency, reads);
    reads.run();
    return read.rate(ctx);
}

std::optional<ExchangeRate> ExchangeRate::of(Context& ctx, const QString& currency, const db::Row* rate)
{
    if (rate) {
        const std::optional<QString> standard = standardAbbreviation(ctx);
        if (const QString fault = standardCurrencyFault(ctx, standard); !fault.isEmpty()) {
            ctx.prompt.tell(fault);
            return std::nullopt;
        }
        const ExchangeRate found = standard == "BEF"
                                       ? ExchangeRate(Quotation::FrancsPerUnit, (*rate)[koersen::ks_coef])
                                       : ExchangeRate(Quotation::UnitsPerEuro, (*rate)[koersen::ks_coef2]);
        if (found.m_coefficient > 0)
            return found;
    }
    if (isStandard(ctx, currency))
        return ExchangeRate(Quotation::UnitsPerEuro, 1);

    const QString name = ctx.db.lookup(mntpx::tag::munt, {currency}, mntpx::mt_munt);
    ctx.prompt.warn("Geen wisselkoers ingevuld voor munt " + (name.isEmpty() ? currency : name));
    return std::nullopt;
}

const std::optional<ExchangeRate>& ExchangeRates::on(QDate day, const QString& currency)
{
    const std::pair key{dayOf(m_ctx, day), currency};
    auto found = m_rates.find(key);
    if (found == m_rates.end())
        found = m_rates.emplace(key, ExchangeRate::find(m_ctx, key.first, currency)).first;
    return found->second;
}

ExchangeRateRead::ExchangeRateRead(Context& ctx, QDate date, const QString& currency, db::ReadsTogether& reads)
    : m_currency(currency), m_day(dayOf(ctx, date))
{
    if (!currency.trimmed().isEmpty())
        m_found = &reads.rows(rateQueries(m_day, currency), 1);
}

std::optional<ExchangeRate> ExchangeRateRead::rate(Context& ctx) const
{
    if (!m_found)
        return ExchangeRate(ExchangeRate::Quotation::None, 1);
    return ExchangeRate::of(ctx, m_currency, m_found->empty() ? nullptr : &m_found->front());
}

Decimal ExchangeRate::PrMuntOmRek(Conversion direction, const Decimal& amount) const
{
    if (m_quotation == Quotation::None)
        return amount;
    // The standard currency and one at par, of most documents, take the amount as it is.
    if (m_coefficient == 1)
        return amount.rounded(conversionDecimals);
    const bool multiply = (m_quotation == Quotation::FrancsPerUnit) == (direction == Conversion::ToStandard);
    return (multiply ? amount * m_coefficient : amount / m_coefficient).rounded(conversionDecimals);
}

std::optional<Decimal> PrMunt(Context& ctx, QDate date, const QString& currency, const Decimal& amount,
                              Conversion direction)
{
    if (const std::optional<ExchangeRate> rate = ExchangeRate::find(ctx, date, currency))
        return rate->PrMuntOmRek(direction, amount);
    return std::nullopt;
}

Decimal PrMuntCoef(Context& ctx, QDate date, const QString& currency)
{
    const std::optional<db::Row> rate = rateRow(ctx, date, currency);
    const std::optional<QString> standard = standardAbbreviation(ctx);
    if (!rate || !standard)
        return 1;
    return (*rate)[standard->startsWith("BEF") ? koersen::ks_coef : koersen::ks_coef2];
}

Decimal Euro(Context& ctx, const QString& currency)
{
    return ctx.db.lookup(mntpx::tag::munt, {currency}, mntpx::mt_euro);
}

Decimal Euro(Context& ctx, const QString& currency, const Decimal& amount, bool fromEuro)
{
    const Decimal rate = Euro(ctx, currency);
    if (!rate.isZero())
        return (fromEuro ? amount * rate : amount / rate).rounded(conversionDecimals);
    if (ctx.db.exists(mntpx::tag::munt, {currency}))
        ctx.prompt.tell("opgelet : eurokoers niet ingevuld bij munt " + currency);
    return 0;
}

Decimal PCMnt2Mnt(Context& ctx, const QString& from, const QString& to, const Decimal& price)
{
    if (from == to)
        return price.rounded(conversionDecimals);
    return Euro(ctx, to, Euro(ctx, from, price, false), true);
}

QString ratesCurrency(const Context& ctx)
{
    return ctx.sysvar.eurodos ? "EUR" : "BEF";
}

RateRule ratesRule(const Context& ctx)
{
    return ctx.sysvar.eurodos ? RateRule::Divides : RateRule::Multiplies;
}

Amount inRatesCurrency(const Context& ctx, const Amount& amount, const Decimal& documentRate)
{
    return converted(amount, ratesCurrency(ctx), documentRate, ratesRule(ctx));
}

bool Afdruk2Prijs(Context& ctx, const QString& currency)
{
    if (ctx.ms.ms_munt2.trimmed().isEmpty() || ctx.ms.ms_munt2 == currency)
        return false;
    return ctx.ms.ms_euro || Euro(ctx, currency) > 0;
}

QString PrMask(const Context& ctx, const QString& currency)
{
    return (currency == ctx.ms.ms_munt ? ctx.ms.ms_prmaskstmunt : ctx.ms.ms_prmaskvrmunt).trimmed();
}

QString BerekMunt2(Context& ctx, const QString& currency, const Decimal& amount, std::optional<int> decimals,
                   std::optional<NumberStyle> numbers)
{
    const GlobalSettings& ms = ctx.ms;
    const bool ownIsEuro = ms.ms_muntafk == "EUR";
    const bool showInSecond = ownIsEuro ? currency == ms.ms_munt : currency != ms.ms_munt2;
    const bool showInFrancs = currency == (ownIsEuro ? ms.ms_munt : ms.ms_munt2);

    std::optional<Decimal> shown = amount;
    if (currency != ms.ms_munt)
        shown = PrMunt(ctx, {}, currency, amount, Conversion::ToStandard);
    if (shown && showInSecond)
        shown = PrMunt(ctx, {}, ms.ms_munt2, *shown, Conversion::FromStandard);
    if (!shown)
        return {};
    const QString figure =
        groupedNumber(*shown, decimals.value_or(showInFrancs ? 0 : 2), numbers.value_or(ctx.appl.numberStyle));
    return "(= " + (figure + ' ' + (showInSecond ? ms.ms_muntafk2 : ms.ms_muntafk)).trimmed() + " )";
}

} // namespace orbelin
