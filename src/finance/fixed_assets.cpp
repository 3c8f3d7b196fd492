/*
 * Calculates what a fixed asset may be depreciated in the book year of its card and what it is
 * still worth, and guards the creation, storing and deletion of cards. The functions pass values
 * through the fields of the card, so order counts: af_ineb must be up to date before
 * recomputeDepreciable reads it, and the book value follows last. The yearly amount comes from the
 * method, is cut down to the part of the year that counts and is then held against what is left to
 * depreciate. Changes are made in the row that is passed in; storing it is left to the caller.
 */
#include "finance/fixed_assets.h"

#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "schema/afpx.h"
#include "schema/bapx.h"
#include "schema/pepx.h"

namespace orbelin {

using namespace afpx;

namespace {

/// The declining method never takes more than this percentage of what is left.
const Decimal decliningCap = 40;
const Decimal hundred = 100;
constexpr int daysPerYear = 365;

// Euro cards are kept in cents, cards in another currency in whole units.
int precisionOf(const db::Row& card)
{
    return card[af_munt] == "EUR" ? 2 : 0;
}

// Comparing without signs lets the limits work for negative investments too: -120 is larger than
// -100.
bool isLarger(const Decimal& amount, const Decimal& than)
{
    return amount.abs() > than.abs();
}

/// A division by a count that may be 0 gives 0.
Decimal share(const Decimal& amount, const Decimal& count)
{
    return count == 0 ? Decimal() : amount / count;
}

/// The last day of a book year: the latest last day of its periods.
QDate lastDayOf(Context& ctx, int bookYear)
{
    return ctx.db.value(db::Query(pepx::table).where(pepx::pe_bkj == bookYear).select({maximum(pepx::pe_eda)})).date();
}

// Counting by days applies just in the book year in which the depreciation starts, and under the
// setting nietkmo; otherwise the months on the card decide.
bool firstYearByDays(const Context& ctx, const db::Row& card)
{
    return ctx.sysvar.nietkmo && card[af_asjaar] == card[af_bkj];
}

Decimal straightLineAmount(const Context& ctx, const db::Row& card, const Decimal& percentage)
{
    // Without the setting the percentage is ignored and the years count: 10000 over 5 years gives
    // 2000, just as 20% does with the setting.
    return ctx.sysvar.afpercent ? card[af_ineb] * percentage / hundred : share(card[af_ineb], card[af_aantjr]);
}

Decimal yearlyAmount(const Context& ctx, const db::Row& card)
{
    const QString& method = card[af_methode];
    if (method == assetMethod::straightLine)
        return straightLineAmount(ctx, card, card[af_rente]);
    // The declining amount is taken from what is left, and gives way once straight-line at half
    // the rate yields more. With afpercent set, 10000 at 40% gives 4000, then 2400; in the third
    // year 40% of 3600 is 1440, so the straight 2000 is used.
    const Decimal base = method == assetMethod::declining ? card[af_ineb] - card[af_afbb] - ReedsAf(card) : Decimal();
    const Decimal declining = base * std::min(card[af_rente], decliningCap) / hundred;
    const Decimal straight = straightLineAmount(ctx, card, card[af_rente] / 2);
    return declining.abs() < straight.abs() ? straight : declining;
}

Decimal partOfYear(Context& ctx, const db::Row& card, const Decimal& yearly)
{
    if (firstYearByDays(ctx, card) && card[af_dat].isValid()) {
        const QDate lastDay = lastDayOf(ctx, int(card[af_bkj].toInt()));
        // Both the purchase day and the last day count: from 1 to 31 December is 31 days, so a
        // yearly 3650 gives 310. A purchase after the year's end gives 0 days, not a negative
        // amount.
        const qint64 days = lastDay.isValid() ? std::max<qint64>(0, card[af_dat].daysTo(lastDay) + 1) : 0;
        return (yearly * days / daysPerYear).rounded(precisionOf(card));
    }
    return (yearly * card[af_aantmnd] / 12).rounded(precisionOf(card));
}

} // namespace

CodeList Methode()
{
    return {
        {"Lineair", assetMethod::straightLine}, {"Degressief", assetMethod::declining}, {"Geen", assetMethod::none}};
}

Decimal percentageFromYears(const QString& method, const Decimal& years)
{
    if (method == assetMethod::straightLine)
        return share(hundred, years);
    if (method == assetMethod::declining)
        return share(2 * hundred, years);
    return {};
}

Decimal ReedsAf(const db::Row& card)
{
    if (card[af_buiten] == 0)
        return card[af_beginaf];
    return share(card[af_beginaf] * card[af_buiten], card[af_stuks]).rounded(precisionOf(card));
}

void recomputeEndOfYear(db::Row& card)
{
    card.set(af_ineb, card[af_inbb] + card[af_intoe] - card[af_inaf]);
    recomputeBookValue(card);
}

void recomputeBookValue(db::Row& card)
{
    // When the depreciation before the card equals the acquisition value, the book value is 0
    // whatever the other fields say.
    const bool writtenOff = card[af_aw] == card[af_beginaf];
    card.set(af_boekw, writtenOff ? Decimal() : card[af_ineb] - card[af_afeb] - ReedsAf(card));
}

void recomputeDepreciable(Context& ctx, db::Row& card)
{
    if (card[af_methode] == assetMethod::none) {
        card.set(af_afbaar, Decimal());
        recomputeBookValue(card);
        return;
    }
    Decimal amount = partOfYear(ctx, card, yearlyAmount(ctx, card));
    // What is left before this year's depreciation is the ceiling: with 500 left, a calculated
    // 2000 becomes 500.
    const Decimal remainder = card[af_ineb] - ReedsAf(card) - card[af_afbb];
    if (isLarger(amount, remainder))
        amount = remainder;
    // In the year after the last full one, whatever is left goes. A card without years has no such year.
    const bool lastYear = card[af_aantjr] != 0 && card[af_bkj] == card[af_asjaar] + card[af_aantjr];
    // A start in year 1 over 5 years makes year 6 the closing one: with 300 calculated and 500
    // left, the full 500 goes.
    if (lastYear && isLarger(remainder, amount))
        amount = remainder;
    card.set(af_afbaar, card[af_aw] == card[af_beginaf] ? Decimal() : amount);
    recomputeBookValue(card);
}

void takeAcquisitionValue(Context& ctx, db::Row& card)
{
    card.set(af_rw, card[af_aw]).set(af_intoe, card[af_aw]);
    // This sets af_ineb, from which the next call calculates, so the two cannot change places.
    recomputeEndOfYear(card);
    recomputeDepreciable(ctx, card);
}

int lastPeriodOf(Context& ctx, int bookYear)
{
    using namespace pepx;
    const db::Query periods = db::Query(pepx::table)
                                  .where(pe_bkj == bookYear && !db::isEmpty(pe_bda) && !db::isEmpty(pe_eda))
                                  .select({db::maximum(pe_per)});
    return int(ctx.db.value(periods).number().toInt());
}

int monthsThisYear(Context& ctx, const db::Row& card)
{
    const int bookYear = int(card[af_bkj].toInt());
    const QDate bought = card[af_dat];
    if (!firstYearByDays(ctx, card) || !bought.isValid())
        return lastPeriodOf(ctx, bookYear);
    const QDate lastDay = lastDayOf(ctx, bookYear);
    // Bought after the book year ended, the asset has no months in it; without a known last day
    // there is nothing to count towards.
    if (!lastDay.isValid() || bought > lastDay)
        return 0;
    // The month of purchase, and each month that begins after the purchase and before the year's last day.
    int months = 1;
    // Starting from the first of the month keeps the steps on month beginnings. Bought on 10
    // October with a year ending 31 December: October, November and December make 3.
    for (QDate first = QDate(bought.year(), bought.month(), 1).addMonths(1); first < lastDay;
         first = first.addMonths(1))
        ++months;
    return months;
}

int assetBookYear(const Context& ctx)
{
    return int(xVAL(ctx.ms.ms_afslbj).toInt());
}

void startAssetCard(Context& ctx, db::Row& card)
{
    const int bookYear = assetBookYear(ctx);
    card.set(af_bkj, bookYear).set(af_asjaar, bookYear).set(af_munt, "EUR");
    for (const db::NumberField* amount :
         {&af_inbb, &af_inaf, &af_intoe, &af_ineb, &af_afbaar, &af_afbb, &af_afaf, &af_aftoe, &af_afeb, &af_boekw})
        card.set(*amount, Decimal());
    // One year and one piece are starting values that keep the divisions by these fields from
    // falling back to 0.
    card.set(af_aantjr, 1).set(af_stuks, 1).set(af_aantmnd, lastPeriodOf(ctx, bookYear));
}

QString newAssetNumberRefusal(Context& ctx, const QString& number)
{
    // The key is number plus book year, so a number used in another year is not refused.
    return ctx.db.exists(tag::code, {number, assetBookYear(ctx)}) ? QStringLiteral("Nummer bestaat reeds") : QString();
}

QString assetCardRefusal(const db::Row& card)
{
    // The first reason found is the one returned, so missing accounts are reported before a
    // missing number of pieces, which ReedsAf divides by.
    if (card[af_reknr].isEmpty() || card[af_afrek].isEmpty() || card[af_kostrek].isEmpty())
        return QStringLiteral("Gelieve de rekeningnummers in te vullen!");
    if (card[af_stuks] == 0)
        return QStringLiteral("Gelieve het aantal stuks in te geven!");
    return {};
}

void deleteAssetLines(Context& ctx, const db::Row& card)
{
    const QString& number = card[af_activa];
    // The lines are found by number alone, for whatever year. The card's own book year is left out
    // of the test, so the answer is the same before and after the card itself is removed.
    if (ctx.db.exists(db::Query(table).where(af_activa == number && af_bkj != card[af_bkj])))
        return;
    ctx.db.remove(bapx::table, bapx::ba_activa == number);
}

} // namespace orbelin
