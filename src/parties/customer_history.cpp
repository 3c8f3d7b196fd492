/*
 * Reads a customer's past sales in two ways: turnover per calendar year from the journal `hipx`,
 * and documents and lines from the invoice history. Turnover is grouped by the server and finished
 * here, where francs become euro. For the lines, one query serves both a whole customer and a
 * single document, and `historyDocuments` supplies the document names that select one.
 */
#include "parties/customer_history.h"

#include "core/amounts.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/hipx.h"
#include "schema/pepx.h"

namespace orbelin {

namespace {

constexpr Decimal francsPerEuro = 40.3399_d;

/// What the history reads of a line.
const std::vector<db::Expr>& historyColumns()
{
    using namespace f_fhpx;
    // `historyLinePrice` needs `fh_bedbf` and `fh_kor`, and the total in `salesHistory` needs
    // `fh_aan`, so these must stay in the list whatever is shown.
    static const std::vector<db::Expr> columns{fh_dok, fh_nrf, fh_dat, fh_gro,   fh_art,
                                               fh_oms, fh_aan, fh_ehc, fh_bedbf, fh_kor};
    return columns;
}

/// A filter as the pattern that finds it anywhere, in capitals; empty when there is none.
QString containsPattern(const QString& filter)
{
    const QString text = filter.trimmed().toUpper();
    return text.isEmpty() ? QString() : '*' + text + '*';
}

} // namespace

std::array<TurnoverYear, 5> turnoverTable(Context& ctx, const QString& customer)
{
    using namespace hipx;
    const int thisYear = ctx.clock.today().year();
    std::array<TurnoverYear, 5> years;
    // A year's place in the array is its distance from the current year; the grouped read below
    // finds its row the same way.
    for (int row = 0; row < 5; ++row)
        years[row].year = thisYear - row;

    // Lines in francs are converted one by one, so their amount is a step of the grouping; lines in euro all fall in
    // the group of amount 0 and are summed by the server.
    const db::Expr inFrancs = pepx::pe_per == 1 && !pepx::pe_euro;
    const db::Expr francs = iif(inFrancs, hi_zcf, 0);
    const db::Expr euro = sum(iif(inFrancs, 0, hi_zcf));
    const db::Expr bookedYear = year(hi_dat);
    const db::Expr lines = db::count();
    db::Query sales(hipx::table);
    // Only period 1 of the book year is joined, since a line would otherwise be counted once for
    // each matching period. The left join keeps lines whose book year has no such row.
    sales.leftJoin(pepx::table, pepx::pe_bkj == hi_bkj && pepx::pe_per == 1)
        .where(tag::kaljaar.matches({"K", customer}) &&
               between(hi_dat, QDate(thisYear - 4, 1, 1), QDate(thisYear, 12, 31)) && hi_typ == "V")
        .groupBy({bookedYear, hi_dok, francs})
        .select({bookedYear, hi_dok, francs, euro, lines});

    ctx.db.each(sales, [&](const db::Record& group) {
        const int row = thisYear - static_cast<int>(group.value(bookedYear).number().toInt());
        if (row < 0 || row >= 5)
            return;
        // One of the two terms is 0 in each group. Rounding comes before multiplying, as if each
        // line were converted alone: ten lines of 100 francs give 2.48 * 10 = 24.80, whereas
        // converting their sum of 1000 would give 24.79.
        const Decimal amount = group.value(euro).number() +
                               (group.value(francs).number() / francsPerEuro).rounded(2) * group.value(lines).number();
        TurnoverYear& turnover = years[row];
        // Documents of another kind count in the total but in neither part, so the two parts need
        // not add up to it.
        turnover.total += amount;
        if (group[hi_dok] == codes::invoiceLetter)
            turnover.invoices += amount;
        else if (group[hi_dok] == codes::creditNoteLetter)
            turnover.creditNotes += amount;
    });
    for (TurnoverYear& turnover : years)
        turnover.creditShare = BerekenPercent(turnover.invoices, -turnover.creditNotes, true);
    return years;
}

Decimal historyLinePrice(const db::Row& line)
{
    // The rounding is on the unit price, before any quantity: 10 less 5 percent is 9.5000.
    return MinPercent(line[f_fhpx::fh_bedbf], line[f_fhpx::fh_kor]).rounded(4);
}

SalesHistory salesHistory(Context& ctx, const HistorySelection& selection)
{
    using namespace f_fhpx;
    db::Query lines(f_fhpx::table);
    // A document is looked up by its first character and the rest, "F00012345" as "F" and
    // "00012345". The customer of the selection plays no part then.
    if (selection.document.isEmpty())
        lines.where(tag::klant.matches({selection.customer}));
    else
        lines.where(tag::code.matches({selection.document.left(1), selection.document.mid(1)}));
    if (const QString pattern = containsPattern(selection.filter); !pattern.isEmpty())
        lines.where(like(upper(fh_oms), pattern) || like(upper(fh_art), pattern));
    lines.select(historyColumns()).orderBy({db::descending(fh_dat), fh_dok, fh_nrf, fh_rnr, fh_det});

    SalesHistory history{db::RowSet(ctx.db, lines), 0};
    for (const db::Row& line : history.lines)
        history.total += line[fh_aan] * historyLinePrice(line);
    return history;
}

std::vector<HistoryDocument> historyDocuments(Context& ctx, const QString& customer)
{
    using namespace f_fhhpx;
    std::vector<HistoryDocument> documents;
    db::Query headers(f_fhhpx::table);
    headers.where(tag::klant.matches({customer}))
        .select({fhh_doc, fhh_nr, fhh_dat})
        .orderBy({db::descending(fhh_dat), db::descending(fhh_nr)});
    ctx.db.each(headers, [&](const db::Record& header) {
        // Kind and number are joined without a separator, the form that `salesHistory` takes apart
        // again.
        documents.push_back({header[fhh_doc] + header[fhh_nr], header[fhh_dat]});
    });
    return documents;
}

} // namespace orbelin
