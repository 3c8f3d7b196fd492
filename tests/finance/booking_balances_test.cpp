/*
 * Checks on random documents that a sales booking balances to the cent and carries the total that
 * the document prints. The first test works in memory, passing generated figures through
 * documentTotals and salesBooking. The second stores documents, transfers them and reads the
 * journal back from the database. Both draw from RandomDocuments with a fixed seed, so a failure
 * comes back at the same document on the next run.
 */
#include "finance/sales_booking.h"
#include "finance/sales_document.h"
#include "transfer_fixture.h"

#include <QRandomGenerator>

namespace orbelin::test {
namespace {

/// Random documents of every shape, so that rounding, discounts and odd VAT rows all get their turn.
class RandomDocuments {
public:
    // The seed fixes the whole sequence. Since every draw takes the next number from the same
    // generator, adding, removing or moving one changes all documents after it.
    explicit RandomDocuments(quint32 seed) : m_random(seed) {}

    int below(int limit) { return static_cast<int>(m_random.bounded(limit)); }
    bool chance(int percent) { return below(100) < percent; }
    /// Up to `units`, with `decimals` decimals.
    Decimal amount(int units, int decimals)
    {
        const int scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
        return Decimal(below(units * scale + 1)) / scale;
    }
    // Code 3 is listed twice, so it comes up in about one line in three. The bound given to below
    // must equal the length of the list.
    QString vatCode() { return QStringList{"1", "2", "3", "3", "E", "B"}.at(below(6)); }
    QString account() { return QStringList{model::salesAccount, model::programmingAccount, "700100"}.at(below(3)); }

    HeaderFigures header()
    {
        // A braced list is evaluated from left to right, so the order of the fields is also the
        // order of the draws.
        return {.vatStatus = chance(10) ? "E" : "3",
                .fiscalRepresentation = chance(10),
                .fiscalRate = 21,
                .reduction = chance(20) ? amount(10, 1) : Decimal(),
                .globalDiscount = chance(40) ? amount(15, 2) : Decimal(),
                .cashDiscount = chance(40) ? amount(3, 1) : Decimal(),
                .noProgramming = chance(20),
                .chargesTransport = chance(30),
                .storedPostage = amount(25, 2)};
    }

    LineFigures line()
    {
        return {.quantity = chance(10) ? Decimal() : amount(40, chance(20) ? 3 : 0),
                .unit = chance(20) ? model::metre : model::piece,
                .price = amount(400, 2),
                .discount = chance(40) ? amount(40, 1) : Decimal(),
                .vatCode = vatCode(),
                .levies = {chance(20) ? amount(3, 2) : Decimal(), Decimal(), chance(10) ? amount(1, 2) : Decimal()},
                .programmingUnits = chance(10) ? amount(5, 0) : Decimal(),
                .programmingTariff = amount(20, 2)};
    }

private:
    QRandomGenerator m_random;
};

class BookingBalances : public TransferTest {};

TEST_F(BookingBalances, EveryBookingSumsToZeroAndBooksThePrintedTotal)
{
    RandomDocuments random(20260615);
    for (int document = 0; document < 4000; ++document) {
        ctx.ms.ms_btwber = random.chance(50);
        SalesFigures figures{.rules = totalsRules::booking, .header = random.header()};
        BookingFacts facts{.creditNote = random.chance(30)};
        // Counts down to and including 0, so a document has 1 to 12 lines and is never empty.
        for (int line = random.below(12); line >= 0; --line) {
            figures.lines.push_back(random.line());
            // Accounts are matched to lines by position, so each line needs exactly one entry
            // here.
            facts.lineAccounts.push_back(random.account());
        }
        const DocumentTotals totals = documentTotals(ctx, figures);
        const SalesBooking booking = salesBooking(ctx, figures, totals, facts);

        // The booking total has no sign for the kind of document, but the lines do. For an invoice
        // of 121 the lines must add up to -121, for a credit note of 121 to +121.
        Decimal sum = facts.creditNote ? -booking.total : booking.total;
        for (const BookingLine& line : booking.lines)
            sum += line.amount;
        ASSERT_EQ(sum, 0) << "document " << document;
        ASSERT_EQ(booking.total, totals.tFakBTW.toPay.value()) << "document " << document;
        ASSERT_EQ(booking.documentTotal, totals.tFakBTW.toPay.value()) << "document " << document;
    }
}

TEST_F(BookingBalances, TheJournalHoldsThePrintedTotalOfEachDocument)
{
    RandomDocuments random(7);
    std::map<QString, Decimal> printed;
    ctx.db.transaction([&] {
        // Invoices and credit notes share one run of numbers, so no number occurs twice among the
        // 300 documents.
        for (int number = 1; number <= 300; ++number) {
            const QString kind = random.chance(30) ? "K" : "F";
            std::vector<Line> lines;
            for (int line = random.below(8); line >= 0; --line) {
                // Only the first levy is passed on to the stored line.
                const LineFigures figures = random.line();
                lines.push_back({.quantity = figures.quantity,
                                 .price = figures.price,
                                 .vatCode = figures.vatCode,
                                 .account = random.account(),
                                 .discount = figures.discount,
                                 .levy = figures.levies[0],
                                 .programmingUnits = figures.programmingUnits,
                                 .programmingTariff = figures.programmingTariff});
            }
            db::Row header = addDocument(kind, number, lines);
            const HeaderFigures figures = random.header();
            using namespace f_hfpx;
            header.set(hf_fisk, figures.fiscalRepresentation)
                .set(hf_fiskbtw, figures.fiscalRate)
                .set(hf_vermind, kind == "K" ? figures.reduction : Decimal())
                .set(hf_glkort, figures.globalDiscount)
                .set(hf_kkon, figures.cashDiscount)
                .set(hf_geen_programmatie, figures.noProgramming)
                .set(hf_transkost, figures.chargesTransport)
                .set(hf_port, figures.storedPostage);
            ctx.db.save(header);
            // The expected total is computed from the document as loaded back, so it rests on the
            // same stored fields as the transfer.
            const Decimal toPay = documentTotals(ctx, loadInvoice(ctx, header).figures).tFakBTW.toPay.value();
            // Credit notes are kept as negative amounts, the way the sales journal holds them.
            printed[kind + header[hf_nr]] = kind == "K" ? -toPay : toPay;
        }
    });
    ASSERT_EQ(transferAll().booked.size(), 300);

    using namespace hipx;
    std::map<QString, Decimal> sums;
    // Journal and number together identify a booking. All its rows, the customer's included, must
    // cancel out.
    for (const db::Row& row : ctx.db.rows(db::Query(hipx::table)))
        sums[row[hi_afk] + NullLead(row[hi_bnr], 8)] += row[hi_bbf];
    EXPECT_EQ(sums.size(), 300);
    for (const auto& [booking, sum] : sums)
        EXPECT_EQ(sum, 0) << booking.toStdString();

    for (const db::Row& row : ctx.db.rows(db::Query(hvkd::table))) {
        const QString kind = row[hvkd::hv_afk] == model::creditNoteJournal ? "K" : "F";
        // NullLead has to give the number the same form as hf_nr, or at() throws for a key it
        // cannot find.
        EXPECT_EQ(row[hvkd::hv_totaal], printed.at(kind + NullLead(row[hvkd::hv_nr], 8)))
            << row[hvkd::hv_nr].toStdString();
    }
}

} // namespace
} // namespace orbelin::test
