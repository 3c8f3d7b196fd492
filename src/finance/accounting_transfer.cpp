/*
 * Moves open invoices and credit notes to the history and books them, in the dossier's own
 * accounting tables or in the directory's files. One Run caches lookups for the whole pass, first
 * over the invoice range and then over the credit notes. Each document is locked, read again and
 * handled in its own transaction by a DocumentTransfer, which checks it, writes its history, books
 * it and deletes its open rows. A refusal rolls back that document and is told to the user, after
 * which the next one follows. With a directory, the master data is exported last.
 */
#include "finance/accounting_transfer.h"

#include "core/currency.h"
#include "core/due_date.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "finance/accounting_directory.h"
#include "finance/accounting_periods.h"
#include "finance/sales_booking.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/dbpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/hfid.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"

#include <QHash>
#include <QSet>

#include <map>
#include <set>

namespace orbelin {

namespace {

using namespace f_hfpx;
using namespace f_dfpx;

// The largest number that fits in the six positions of bookingNumberWidth.
constexpr qint64 largestBookingNumber = 999999;
constexpr int bookingNumberWidth = 6;
constexpr int matchingCodeWidth = 7;
constexpr int paymentCustomerLine = 10;
constexpr char unknownForeignVatAccount[] = "999999";

QString documentName(const QString& kind, const QString& number)
{
    return (kind == codes::creditNoteLetter ? "Creditnota " : "Faktuur ") + number;
}

/// What a document needs beyond its own rows. The tables behind these change seldom and the documents of one run
/// share most of their values, so each is read once per run.
class Run {
public:
    Run(Context& ctx, QString accountingCurrency) : m_ctx(ctx), m_accountingCurrency(std::move(accountingCurrency)) {}

    /// Its abbreviation.
    const QString& accountingCurrency() const { return m_accountingCurrency; }
    /// Where the bookings go in place of the dossier's own accounting tables.
    AccountingDirectory* directory = nullptr;

    bool inAccountingCurrency(const QString& currency)
    {
        // Currencies are compared by their mt_munt, not by their code. The run ends early when the
        // accounting's own value is empty, so a currency with an empty mt_munt never counts as
        // equal.
        auto found = m_inAccountingCurrency.constFind(currency);
        if (found == m_inAccountingCurrency.cend())
            found = m_inAccountingCurrency.insert(
                currency, m_ctx.db.lookup(mntpx::tag::munt, {currency}, mntpx::mt_munt) == m_accountingCurrency);
        return *found;
    }

    std::optional<BookPeriod> bookPeriod(QDate date)
    {
        // A date without a period is remembered too: the search runs once, while each document on
        // that date still gets its own refusal.
        auto found = m_periods.find(date);
        if (found == m_periods.end())
            found = m_periods.emplace(date, findBookPeriod(m_ctx, date)).first;
        return found->second;
    }

    /// A missing rate is looked for again, so that each document that lacks it tells so.
    std::optional<ExchangeRate> exchangeRate(QDate date, const QString& currency)
    {
        const std::pair<QDate, QString> key{date, currency};
        if (const auto found = m_rates.find(key); found != m_rates.end())
            return found->second;
        std::optional<ExchangeRate> rate = ExchangeRate::find(m_ctx, date, currency);
        if (rate)
            m_rates.emplace(key, *rate);
        return rate;
    }

    /// The account of the country's foreign VAT, or the account of an unknown country.
    QString foreignVatAccount(const QString& country)
    {
        // The fallback account is for a country without a row; a country that has one gives its
        // ld_imp as it stands.
        auto found = m_foreignVatAccounts.constFind(country);
        if (found == m_foreignVatAccounts.cend()) {
            const std::optional<db::Row> land = m_ctx.db.find(ldpx::tag::ldcod, {country});
            found =
                m_foreignVatAccounts.insert(country, land ? (*land)[ldpx::ld_imp] : QString(unknownForeignVatAccount));
        }
        return *found;
    }

    QDate dueDate(const QString& term, QDate date)
    {
        // The due date follows from the term and the document date together, so both form the key.
        const std::pair<QString, QDate> key{term, date};
        auto found = m_dueDates.find(key);
        if (found == m_dueDates.end())
            found = m_dueDates.emplace(key, VVDAT(m_ctx, term, date)).first;
        return found->second;
    }

private:
    Context& m_ctx;
    QString m_accountingCurrency;
    QHash<QString, bool> m_inAccountingCurrency;
    std::map<QDate, std::optional<BookPeriod>> m_periods;
    std::map<std::pair<QDate, QString>, ExchangeRate> m_rates;
    QHash<QString, QString> m_foreignVatAccounts;
    std::map<std::pair<QString, QDate>, QDate> m_dueDates;
};

/// Each field of the history header beside the open header's field of the same name, if there is one.
const std::vector<std::pair<const db::AnyField*, const db::AnyField*>>& historyHeaderFields()
{
    // Built on the first call and kept from then on. The first four characters of a history
    // field's name give way to `hf_`, and a field without a counterpart in the open header is left
    // out, so writeHistory() does not set it.
    static const auto pairs = [] {
        std::vector<std::pair<const db::AnyField*, const db::AnyField*>> found;
        for (const db::AnyField* field : f_fhhpx::table.fields())
            if (const db::AnyField* open = f_hfpx::table.findField("hf_" + QString(field->name).mid(4)))
                found.emplace_back(field, open);
        return found;
    }();
    return pairs;
}

// Takes one document through its transfer and is used for one attempt. The steps of transfer()
// fill members that later steps read: check() sets the period, booking number and divisor,
// readCustomer() the country and name, and writeHistory() the articles sold. Their order therefore
// matters.
class DocumentTransfer {
public:
    // m_kind and m_number are read from m_header after it has taken over the row, which works
    // because m_header is declared before them.
    DocumentTransfer(Context& ctx, Run& run, db::Row header)
        : m_ctx(ctx), m_run(run), m_header(std::move(header)), m_kind(m_header[hf_doc]), m_number(m_header[hf_nr])
    {
    }

    /// Empty when the document was booked or was not to be booked; else why it stays open.
    std::optional<QString> refusal() const { return m_refusal; }

    /// Runs inside the transaction; false leaves everything as it was.
    bool transfer()
    {
        // Such a document is passed over without a message: m_refusal stays empty and the caller
        // has nothing to tell.
        if (m_header[hf_afd] != "*" || m_header[hf_blockeer])
            return false;
        if (!check())
            return false;
        // Loaded after the checks, so that a document refused there costs no reading of its lines.
        // The history and both ways of booking work from these lines and figures.
        m_loaded = loadPrintedInvoice(m_ctx, m_header);
        readCustomer();
        if (!writeHistory())
            return false;
        if (m_run.directory) {
            // The append goes to a file, which a rollback of the database does not undo, so it
            // comes after the checks and the history, which can still refuse. If the transaction
            // fails after it, the next run finds the booking in the file and post() does not
            // append it again.
            if (const std::optional<QString> refusal = m_run.directory->post(m_ctx, directoryDocument()))
                return refuse(*refusal);
        } else {
            book();
        }
        // The open rows go once the booking has succeeded; a later transfer then no longer finds
        // the header.
        m_ctx.db.remove(f_dfpx::table, df_doc == m_kind && df_nr == m_number);
        m_ctx.db.remove(m_header);
        recordLastSales();
        return true;
    }

private:
    // Returns false so that a caller can leave with the message and the failure in one statement;
    // that false makes the transaction roll back.
    bool refuse(const QString& message)
    {
        m_refusal = message;
        return false;
    }

    QString journal() const { return m_kind == codes::creditNoteLetter ? m_ctx.ms.ms_dbvkn : m_ctx.ms.ms_dbvkf; }
    bool creditNote() const { return m_kind == codes::creditNoteLetter; }
    QDate date() const { return m_header[hf_dat]; }

    /// The customer's country and name, in one read.
    void readCustomer()
    {
        const std::vector<db::Record> customer = m_ctx.db.records(
            db::Query(klpx::tag::code, {m_header[hf_klt]}).select({klpx::kl_lnd, klpx::kl_nam}).limit(1));
        // A customer that is not found leaves country and name empty and does not stop the
        // transfer.
        if (!customer.empty())
            m_customer = {customer.front()[klpx::kl_lnd], customer.front()[klpx::kl_nam]};
    }

    bool check()
    {
        // Nothing is written before all these checks pass. The period is found before the
        // accounting is searched, because the key of a booking starts with its book year.
        if (m_ctx.db.exists(f_fhhpx::tag::code, {m_kind, m_number}))
            return refuse(documentName(m_kind, m_number) + " komt reeds voor in de historiek");
        // Text that is not a number converts to 0 and is refused with the numbers out of range:
        // "12345" passes, while "A12" and "1000000" do not.
        m_bookingNumber = m_number.trimmed().toLongLong();
        if (m_bookingNumber <= 0 || m_bookingNumber > largestBookingNumber)
            return refuse(documentName(m_kind, m_number) + " heeft een te groot nummer voor het dagboek");
        const std::optional<BookPeriod> period = m_run.bookPeriod(date());
        if (!period)
            return refuse("Periode voor faktuur " + m_number + " niet gevonden");
        m_period = *period;
        if (m_ctx.db.exists(hipx::tag::hi_i4, {Decimal(m_period.year), journal(), Decimal(m_bookingNumber), 1}))
            return refuse(documentName(m_kind, m_number) + " komt reeds voor in de boekhouding");
        return findDivisor();
    }

    /// The rate of the document date, or else the currency's earliest.
    bool findDivisor()
    {
        using namespace koersen;
        const QString currency = m_header[hf_mnt];
        m_inAccountingCurrency = m_run.inAccountingCurrency(currency);
        // The divisor keeps its initial value of 1.
        if (m_inAccountingCurrency)
            return true;
        // The latest rate on or before the document date. With rates of 1 and 15 March, a document
        // of 10 March takes that of 1 March and one of 20 March that of 15 March. A document of
        // February finds none here and takes the earliest, 1 March.
        std::optional<db::Row> rate = m_ctx.db.first(
            db::Query(koersen::table).where(ks_munt == currency && ks_dat <= date()).orderBy({db::descending(ks_dat)}));
        if (!rate)
            rate = m_ctx.db.first(db::Query(koersen::tag::mntdat, {currency}));
        // A coefficient of zero or less is refused like a missing rate, since it is passed on as a
        // divisor.
        if (!rate || !((*rate)[ks_coef2] > 0))
            return refuse("Geen koers voor munt " + currency.trimmed() + " bij " + documentName(m_kind, m_number));
        m_divisor = (*rate)[ks_coef2];
        return true;
    }

    BookingFacts facts()
    {
        // Needs check() and readCustomer() to have run. The divisor comes from the rate table,
        // while the exchange coefficient is the one stored on the document itself.
        BookingFacts facts{.creditNote = creditNote(),
                           .divisor = m_divisor,
                           .inAccountingCurrency = m_inAccountingCurrency,
                           .exchangeCoefficient = m_header[hf_omr]};
        facts.foreignVatAccount = m_run.foreignVatAccount(m_customer.country);
        for (const db::Row& line : m_loaded.lines) {
            // One entry for each loaded line, in line order and with repeats.
            facts.lineAccounts.push_back(line[df_imp]);
            // The weight is added up only when ms_vetk is set, which otherwise spares an article
            // lookup per line. Lines with one of these four VAT codes do not count.
            if (m_ctx.ms.ms_vetk && !QStringList{"E", "N", "A", "B"}.contains(line[df_btw]))
                facts.kilograms += kilograms(line);
        }
        return facts;
    }

    Decimal kilograms(const db::Row& line)
    {
        // A line sold in the unit ms_ivkeh has its kilograms as its quantity. Otherwise the
        // quantity is multiplied by the article's ar_gew: 10 pieces at 2.5 give 25. A line whose
        // article is not found adds nothing.
        if (line[df_vke] == m_ctx.ms.ms_ivkeh)
            return line[df_aant];
        const std::optional<db::Row> article = m_ctx.db.find(f_arpx::tag::artikel, {line[df_grc], line[df_art]});
        return article ? line[df_aant] * (*article)[f_arpx::ar_gew] : Decimal();
    }

    DirectoryDocument directoryDocument()
    {
        // The header and figures are passed by reference, so the result may not outlive this
        // object.
        return {.header = m_header,
                .figures = m_loaded.figures,
                .facts = facts(),
                .period = m_period,
                .journal = journal(),
                .bookingNumber = m_bookingNumber,
                .dueDate = m_run.dueDate(m_header[hf_bvw], date())};
    }

    /// Line `number` of booking `booking` in a journal of that type, in the document's period and on its date.
    db::Row historyLine(const QString& type, const QString& journalCode, qint64 booking, int number,
                        const QString& kind)
    {
        using namespace hipx;
        // Sets what the sales and the payment bookings have in common; accounts and amounts are
        // left to the caller. The booking number goes into both hi_bnr and hi_stn, and the
        // document date into both date fields.
        db::Row row(hipx::table);
        row.set(hi_bkj, m_period.year)
            .set(hi_per, m_period.period)
            .set(hi_typ, type)
            .set(hi_afk, journalCode)
            .set(hi_bnr, booking)
            .set(hi_lnr, number)
            .set(hi_cde, kind)
            .set(hi_stn, booking)
            .set(hi_bda, date())
            .set(hi_dat, date());
        return row;
    }

    db::Row salesLine(int number, const QString& lineKind)
    {
        db::Row row = historyLine("V", journal(), m_bookingNumber, number, lineKind);
        row.set(hipx::hi_dok, m_kind);
        return row;
    }

    void book()
    {
        using namespace hipx;
        const QDate due = m_run.dueDate(m_header[hf_bvw], date());
        const DocumentTotals totals = documentTotals(m_ctx, m_loaded.figures);
        const SalesBooking booking = salesBooking(m_ctx, m_loaded.figures, totals, facts());
        // Applied to the document's totals below, so a credit note with a total of 121 puts -121
        // on the customer line. The amounts of booking.lines are written as salesBooking() gives
        // them.
        const Decimal sign = creditNote() ? -1 : 1;

        std::vector<db::Row> rows;
        for (const BookingLine& line : booking.lines) {
            // The reference holds until the vector grows again, so each row is completed within
            // its own pass.
            db::Row& row = rows.emplace_back(salesLine(line.number, "A"));
            row.set(hi_ark, line.account)
                .set(hi_drk, line.account)
                .set(hi_mnt, line.inFrancs ? QString("BEF") : m_ctx.ms.ms_muntbh)
                .set(hi_bbf, line.amount)
                .set(hi_bvm, line.amount)
                .set(hi_cbtw, line.vatCode);
            if (line.dueDate)
                row.set(hi_vvd, due);
        }

        // Drawn before bookPayment() because the document's customer line and the payment's
        // customer line must carry the same code to be matched.
        const QString matching = NullLead(Decimal(NieuwNummer(m_ctx, "AFP")), matchingCodeWidth);
        // For a foreign currency hi_bbf holds the accounting's amount and hi_bvm the document's
        // own. In the accounting's currency both take booking.total.
        const Decimal inCurrency = m_inAccountingCurrency ? booking.total : booking.documentTotal;
        db::Row customer = salesLine(1, "K");
        customer.set(hi_ark, m_ctx.ms.ms_impklt)
            .set(hi_drk, m_header[hf_klt])
            .set(hi_vvd, due)
            .set(hi_inf, m_header[hf_bh])
            .set(hi_mnt, m_header[hf_mnt])
            .set(hi_bbf, sign * booking.total)
            .set(hi_bvm, sign * inCurrency)
            .set(hi_zcf, sign * booking.revenue)
            .set(hi_btw, sign * booking.vat);
        // The customer line stays outside the vector until here, because bookPayment() appends to
        // it and could move its rows. It is marked as matched only when a payment was really
        // booked.
        if (bookPayment(booking, matching, rows))
            customer.set(hi_aaz, "1").set(hi_afp, matching);
        rows.push_back(std::move(customer));
        m_ctx.db.insertAll(rows);

        using namespace hvkd;
        db::Row journalRow(hvkd::table);
        // One row per document in the sales journal; its total is the same signed amount as hi_bvm
        // on the customer line.
        journalRow.set(hv_bkj, m_period.year)
            .set(hv_afk, journal())
            .set(hv_nr, NullLead(Decimal(m_bookingNumber), bookingNumberWidth))
            .set(hv_per, m_period.period)
            .set(hv_klt, m_header[hf_klt])
            .set(hv_naam, m_customer.name)
            .set(hv_datum, date())
            .set(hv_vvdat, due)
            .set(hv_munt, m_header[hf_mnt])
            .set(hv_totaal, sign * inCurrency)
            .set(hv_ref, m_header[hf_ref]);
        m_ctx.db.insert(journalRow);
    }

    /// A document paid in cash, booked as paid in the financial journal, when that journal is in the accounting's
    /// currency.
    bool bookPayment(const SalesBooking& booking, const QString& matching, std::vector<db::Row>& rows)
    {
        using namespace dbpx;
        using namespace hipx;
        // Returning false from this method refuses nothing: the document is booked all the same,
        // with its customer line left unmatched.
        if (!m_ctx.sysvar.autboek || !m_header[hf_voldaan])
            return false;
        // Read for update because the next number and the balance both come from this row and are
        // written back below; two payments at once would otherwise take the same number.
        std::optional<db::Row> journalRow = m_ctx.db.findForUpdate(dbpx::tag::code, {"F", m_ctx.sysvar.findb});
        if (!journalRow || (*journalRow)[db_mnt] != m_ctx.ms.ms_muntbh)
            return false;

        // With 41 as the last number used, this payment becomes 42.
        const qint64 number = (*journalRow)[db_lnr].toInt() + 1;
        const Decimal sign = creditNote() ? -1 : 1;
        // A returned row must be completed before the next call, since adding another may move it.
        const auto paymentLine = [&](int line, const QString& kind) -> db::Row& {
            return rows.emplace_back(historyLine("F", m_ctx.sysvar.findb, number, line, kind))
                .set(hi_mnt, m_ctx.ms.ms_muntbh);
        };
        paymentLine(paymentCustomerLine, "K")
            .set(hi_ark, m_ctx.ms.ms_impklt)
            .set(hi_drk, m_header[hf_klt])
            .set(hi_dok, "B")
            .set(hi_aaz, "1")
            .set(hi_afp, matching)
            .set(hi_bbf, -sign * booking.total)
            .set(hi_bvm, -sign * booking.documentTotal);
        paymentLine(1, "A")
            .set(hi_ark, (*journalRow)[db_ark])
            .set(hi_drk, (*journalRow)[db_ark])
            .set(hi_bbf, sign * booking.total)
            .set(hi_bvm, sign * booking.documentTotal);

        // The balance moves by the amount in the accounting's currency: 1000 becomes 1121 after an
        // invoice of 121, or 879 after a credit note of 121. The journal row below records both
        // values, so each payment continues from the balance that the previous one left.
        const Decimal before = (*journalRow)[db_sal];
        const Decimal after = before + sign * booking.total;
        using namespace hfid;
        m_ctx.db.insert(db::Row(hfid::table)
                            .set(hfi_bkj, m_period.year)
                            .set(hfi_afk, m_ctx.sysvar.findb)
                            .set(hfi_nr, NullLead(Decimal(number), bookingNumberWidth))
                            .set(hfi_per, m_period.period)
                            .set(hfi_datum, date())
                            .set(hfi_begsal, before)
                            .set(hfi_einsal, after));
        // The new number and balance are saved together in the transaction of the booking, so a
        // rollback gives both back.
        journalRow->set(db_lnr, number).set(db_sal, after);
        m_ctx.db.save(*journalRow);
        return true;
    }

    bool writeHistory()
    {
        using namespace f_fhhpx;
        // A separate lookup from findDivisor(), used to convert the prices of the history lines.
        // It comes before the first write of this method.
        const std::optional<ExchangeRate> rate = m_run.exchangeRate(date(), m_header[hf_mnt]);
        if (!rate)
            return refuse("Geen koers voor munt " + m_header[hf_mnt].trimmed() + " bij " +
                          documentName(m_kind, m_number));

        db::Row history(f_fhhpx::table);
        for (const auto& [field, open] : historyHeaderFields())
            history.setValue(*field, m_header.value(*open));
        m_ctx.db.insert(history);

        // The dates of the last sale are written only where they change: a row that already has the day is not
        // locked, which spares the customers and articles that many clerks sell all day long.
        const QDate day = date();
        m_ctx.db.update(klpx::table, klpx::kl_cod == m_header[hf_klt] && klpx::kl_datv != day,
                        {db::assign(klpx::kl_datv, day)});
        // A line that the history already holds under its section and line code is not written again.
        QSet<QString> kept;
        for (const db::Record& row : m_ctx.db.records(
                 db::Query(f_fhpx::tag::code, {m_kind, m_number}).select({f_fhpx::fh_rnr, f_fhpx::fh_det})))
            kept.insert(row[f_fhpx::fh_rnr] + '/' + row[f_fhpx::fh_det]);
        std::vector<db::Row> rows;
        for (const db::Row& line : m_loaded.lines) {
            // A line skipped here also gets no programming row and does not count as a sale of its
            // article.
            if (!kept.isEmpty() && kept.contains(line[df_rnr] + '/' + line[df_det]))
                continue;
            // A line with neither group nor article code is no article sale. The set keeps an
            // article that occurs on several lines once.
            if (!line[df_grc].isEmpty() || !line[df_art].isEmpty())
                m_sold.emplace(line[df_grc], line[df_art]);
            rows.push_back(historyLine(line, *rate));
            // The programming row follows directly after its line, unless the header switches
            // programming off or the line has none.
            if (!m_header[hf_geen_programmatie] && !line[df_progeenh].isZero())
                rows.push_back(programmingLine(line, *rate));
        }
        m_ctx.db.insertAll(rows);
        return true;
    }

    /// Last in the transaction and in the articles' order, as the stock movements lock them.
    void recordLastSales()
    {
        // The set runs by group and then by code, which gives the fixed locking order.
        for (const auto& [group, code] : m_sold)
            m_ctx.db.update(f_arpx::table,
                            f_arpx::ar_grc == group && f_arpx::ar_cod == code && f_arpx::ar_datv != date(),
                            {db::assign(f_arpx::ar_datv, date())});
    }

    db::Row historyLine(const db::Row& line, const ExchangeRate& rate)
    {
        using namespace f_fhpx;
        db::Row row = commonHistoryLine(line);
        // fh_evv keeps the sales price in the document's currency; fh_bedbf holds the same price
        // after conversion, rounded to two decimals, and the purchase price is converted likewise.
        // An empty df_oorspr falls back on the header's value.
        row.set(fh_det, line[df_det])
            .set(fh_gro, line[df_grc])
            .set(fh_art, line[df_art])
            .set(fh_oms, line[df_oms])
            .set(fh_aan, line[df_aant])
            .set(fh_ehc, line[df_vke])
            .set(fh_evv, line[df_vkp])
            .set(fh_bedbf, rate.toStandard(line[df_vkp]).rounded(2))
            .set(fh_akp, rate.toStandard(line[df_akp]).rounded(2))
            .set(fh_kor, line[df_kort])
            .set(fh_omr, m_header[hf_omr])
            .set(fh_btw, line[df_btw])
            .set(fh_promotie, line[df_promotie])
            .set(fh_promo, line[df_promo])
            .set(fh_oorspr, line[df_oorspr].isEmpty() ? m_header[hf_oorspr] : line[df_oorspr])
            .set(fh_recupel, line[df_recupel])
            .set(fh_bijdrage2, line[df_bijdrage2])
            .set(fh_bijdrage3, line[df_bijdrage3])
            .set(fh_euro, m_ctx.ms.ms_muntafk.trimmed() == "EUR");
        return row;
    }

    /// The programming of a line, as a row of its own under the next line code.
    db::Row programmingLine(const db::Row& line, const ExchangeRate& rate)
    {
        using namespace f_fhpx;
        const QString vatStatus = m_header[hf_stbtw];
        db::Row row = commonHistoryLine(line);
        // A line with code 10 gets its programming under 11 in the same section, so that code
        // belongs to the programming row. The quantity is the line's units times its own quantity:
        // 2 units on 5 pieces give 10. VAT status "E" or "N" gives code "B", any other the
        // standard ms_btw.
        row.set(fh_det, NullLead(Decimal(line[df_det].toInt() + 1), bookingNumberWidth))
            .set(fh_gro, programmingGroup)
            .set(fh_oms, programmingText)
            .set(fh_aan, line[df_progeenh] * line[df_aant])
            .set(fh_evv, line[df_prog_tarief])
            .set(fh_bedbf, rate.toStandard(line[df_prog_tarief]).rounded(2))
            .set(fh_btw, vatStatus == "E" || vatStatus == "N" ? QString("B") : m_ctx.ms.ms_btw)
            .set(fh_oorspr, line[df_oorspr])
            .set(fh_euro, true);
        return row;
    }

    db::Row commonHistoryLine(const db::Row& line)
    {
        using namespace f_fhpx;
        // The fields that a line and its programming row share; the line code, article, quantity
        // and prices are left to the caller.
        db::Row row(f_fhpx::table);
        row.set(fh_dok, m_kind)
            .set(fh_nrf, m_number)
            .set(fh_rnr, line[df_rnr])
            .set(fh_klt, m_header[hf_klt])
            .set(fh_dat, m_header[hf_dat])
            .set(fh_glkort, m_header[hf_glkort])
            .set(fh_prkk, m_header[hf_kkon])
            .set(fh_mnt, m_header[hf_mnt])
            .set(fh_agent, m_header[hf_agent])
            .set(fh_agcom, line[df_kom])
            .set(fh_afddet, line[df_afddet]);
        return row;
    }

    struct Customer {
        QString country;
        QString name;
    };

    Context& m_ctx;
    Run& m_run;
    db::Row m_header;
    QString m_kind;
    QString m_number;
    LoadedDocument m_loaded;
    Customer m_customer;
    BookPeriod m_period;
    qint64 m_bookingNumber = 0;
    bool m_inAccountingCurrency = false;
    Decimal m_divisor = 1;
    // Also empty for a document that was passed over without a message.
    std::optional<QString> m_refusal;
    // Group and code of the articles sold, gathered by writeHistory() and used by
    // recordLastSales().
    std::set<std::pair<QString, QString>> m_sold;
};

/// The open documents of one kind whose numbers lie in the range, compared as numbers.
std::vector<db::Row> documentsInRange(Context& ctx, const QString& kind, const QString& from, const QString& to)
{
    const qint64 first = from.trimmed().toLongLong();
    const qint64 last = to.trimmed().toLongLong();
    std::vector<db::Row> found;
    // The comparison of texts narrows what is read; the numbers decide below. Stopping at the
    // first number past the end relies on the code order being the order of the numbers within one
    // kind.
    const db::Query query = db::Query(f_hfpx::table).where(hf_doc == kind && hf_nr >= from).orderBy(f_hfpx::tag::code);
    for (db::Row& header : ctx.db.rows(query)) {
        const qint64 number = header[hf_nr].trimmed().toLongLong();
        if (number > last)
            break;
        if (number >= first)
            found.push_back(std::move(header));
    }
    return found;
}

void transferRange(Context& ctx, Run& run, const QString& kind, const QString& from, QString to,
                   const std::function<void(const QString&)>& afterEach, TransferResult& result)
{
    // An end that is empty or lies before the start means the one document at the start: from 500
    // with no end takes 500 alone. An empty start with an end given takes the documents up to that
    // end, and two empty bounds take none.
    if (to.trimmed().isEmpty() || to < from)
        to = from;
    if (from.trimmed().isEmpty() && to.trimmed().isEmpty())
        return;

    for (const db::Row& listed : documentsInRange(ctx, kind, from, to)) {
        // A document that someone else holds is passed over without a message and stays open. The
        // lock lasts to the end of this pass, so it covers the transaction and the callback.
        const db::EditLock lock = ctx.db.tryLock(listed);
        if (!lock)
            continue;
        std::optional<QString> refusal;
        // A transaction of its own that a refusal rolls back whole, without a savepoint, which would copy every page
        // that the document changes once more.
        const bool booked = ctx.db.attempt([&] {
            // A refusal from an earlier pass may not remain if the block runs again.
            refusal.reset();
            // Another transfer may have booked it since it was listed.
            std::optional<db::Row> header = ctx.db.findForUpdate(f_hfpx::tag::code, {kind, listed[hf_nr]});
            // A header that has gone in the meantime gives no refusal, so the document is passed
            // over silently.
            if (!header)
                return false;
            DocumentTransfer transfer(ctx, run, std::move(*header));
            const bool done = transfer.transfer();
            refusal = transfer.refusal();
            return done;
        });
        // Told after the attempt has ended, so that a message waiting for the user holds no
        // transaction open.
        if (refusal)
            ctx.prompt.tell(*refusal);
        if (!booked)
            continue;
        // Reached only for a document whose transaction succeeded; the callback gets the same kind
        // and number as the result.
        result.booked << kind + listed[hf_nr];
        if (afterEach)
            afterEach(kind + listed[hf_nr]);
    }
}

} // namespace

TransferResult transferToAccounting(Context& ctx, const TransferRanges& ranges,
                                    const std::function<void(const QString&)>& afterEach)
{
    TransferResult result;
    std::optional<AccountingDirectory> directory;
    // A blank ms_dirbh selects the dossier's own accounting. When a folder is named but cannot be
    // opened, the run ends with nothing booked instead of falling back on those tables; open() has
    // then told the user why.
    if (!ctx.ms.ms_dirbh.trimmed().isEmpty() && !(directory = AccountingDirectory::open(ctx)))
        return result;
    Run run(ctx, ctx.db.lookup(mntpx::tag::munt, {ctx.ms.ms_muntbh}, mntpx::mt_munt));
    // The run borrows the directory, which is declared before it and so outlives it.
    run.directory = directory ? &*directory : nullptr;
    // An empty value would match any currency whose own mt_munt is empty and book it without a
    // rate.
    if (run.accountingCurrency().isEmpty()) {
        ctx.prompt.tell("De munt van de boekhouding is onbekend; er werd niets overgedragen");
        return result;
    }
    transferRange(ctx, run, codes::invoiceLetter, ranges.fromInvoice, ranges.toInvoice, afterEach, result);
    transferRange(ctx, run, codes::creditNoteLetter, ranges.fromCreditNote, ranges.toCreditNote, afterEach, result);
    // Outside the documents' transactions, and also done when no document was booked.
    if (directory)
        directory->exportMasterData(ctx);
    return result;
}

} // namespace orbelin
