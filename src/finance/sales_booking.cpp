/*
 * Turns the totals of a sales document into general-account lines for VAT, revenue, cash discount
 * and the per-kilogram levy. Booker first merges the VAT summary by code and gathers the charges
 * per code and account, and then books from those two lists. The VAT step also adds up the goods
 * value, from which the cash discount step later takes the booked revenue, so the steps depend on
 * their order. Amounts are converted and rounded one by one, and the remainders are placed on a
 * line so that the booking still balances.
 */
#include "finance/sales_booking.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/vat.h"

namespace orbelin {

namespace {

constexpr int cents = 2;
// VAT lines count from 2 and those of code "B" get 90 on top, so a first line of that code is
// number 92. The count runs on across both kinds: a domestic line after it is number 3.
constexpr int firstVatLine = 2;
constexpr int foreignVatLines = 90;
constexpr int firstRevenueLine = 21;

/// One account under one code of the VAT summary.
struct AccountAmount {
    QString code;
    QString account;
    Decimal amount;
};

// Serves for one booking: book() moves the result out, and the lists keep their contents. It holds
// references to its arguments, which must outlive it.
class Booker {
public:
    Booker(const Context& ctx, const SalesFigures& document, const DocumentTotals& totals, const BookingFacts& facts)
        : m_ctx(ctx), m_document(document), m_totals(totals), m_facts(facts)
    {
    }

    SalesBooking book()
    {
        // The merged rows must exist before VAT and revenue are booked, and the accounts before
        // revenue. The cash discount needs the goods value of bookVat and the revenue total of
        // bookRevenue.
        addUpByCode();
        collectAccounts();
        bookVat();
        bookRevenue();
        bookCashDiscount();
        bookKilogramLevy();
        return std::move(m_booking);
    }

private:
    /// The code of the VAT row that an amount of this code joins, as the summary opens them.
    QString rowCode(const QString& code) const
    {
        return m_document.header.fiscalRepresentation || code == "B" ? QString("B") : code;
    }

    // Finds the row of this code and account or appends an empty one, so m_accounts keeps the
    // order of first use. The reference holds only until the next row is appended, as the vector
    // may then move.
    AccountAmount& rowOf(const QString& code, const QString& account)
    {
        const auto found = std::ranges::find_if(
            m_accounts, [&](const AccountAmount& row) { return row.code == code && row.account == account; });
        return found == m_accounts.end() ? m_accounts.emplace_back(AccountAmount{code, account, {}}) : *found;
    }

    void add(const QString& code, const QString& account, const Decimal& amount)
    {
        // A zero charge opens no row, so an account without any charge cannot end up last and
        // receive the rounding remainder.
        if (!amount.isZero())
            rowOf(code, account).amount += amount;
    }

    Decimal rateOf(const QString& code) const
    {
        // The first row with the code decides. A code that is not in the summary has rate 0, which
        // leaves an amount unchanged when VAT is taken out of it.
        const auto found = std::ranges::find(m_totals.tFakBTW.rows, code, &VatRow::code);
        return found == m_totals.tFakBTW.rows.end() ? Decimal() : found->rate;
    }

    /// Under fiscal representation the summary can hold several rows of the code "B": each code is booked once.
    void addUpByCode()
    {
        for (const VatRow& row : m_totals.tFakBTW.rows) {
            const auto found = std::ranges::find(m_rows, row.code, &VatRow::code);
            if (found == m_rows.end()) {
                m_rows.push_back(row);
                continue;
            }
            found->base += row.base;
            found->vat += row.vat;
            found->cashDiscount += row.cashDiscount;
        }
    }

    bool pricesIncludeVat() const { return m_document.rules.pricesMayIncludeVat && m_ctx.ms.ms_fakinc; }

    /// The accounts of the lines come first, in their order, then postage, levies and programming. Each amount loses
    /// the discounts that its row of the summary lost, in the same order; the postage loses none.
    void collectAccounts()
    {
        // lineAccounts needs an entry for every document line; at() throws when one is missing.
        for (size_t index = 0; index < m_totals.lines.size(); ++index)
            addCharges(index, Charge::Kind::Line, m_facts.lineAccounts.at(index));
        if (!m_totals.Port.isZero())
            rowOf(m_totals.PortBtw, m_ctx.ms.ms_impport); // its place; the amount follows without discounts
        for (size_t index = 0; index < m_totals.lines.size(); ++index)
            addCharges(index, Charge::Kind::Levy, m_ctx.sysvar.imprecup);
        for (size_t index = 0; index < m_totals.lines.size(); ++index)
            addCharges(index, Charge::Kind::Programming, m_ctx.sysvar.program_impnr);

        const HeaderFigures& header = m_document.header;
        const int decimals = m_document.currency.MntRND;
        for (AccountAmount& row : m_accounts) {
            // The global discount goes off first, and the cash discount is worked out on what is
            // left. Swapping them can change the amounts and break the match with the summary.
            row.amount -= globalDiscountOn(header, row.amount, decimals);
            if (m_ctx.ms.ms_btwber)
                row.amount -= cashDiscountOn(header, row.code, row.amount, decimals);
            // Takes the VAT out of a price that includes it: 121 at a rate of 21 becomes 121 * 100
            // / 121 = 100.
            if (pricesIncludeVat())
                row.amount = (row.amount * 100 / (100 + rateOf(row.code))).rounded(decimals);
        }
        // Added after the loop, so that neither discounts nor the removal of VAT touch the
        // postage. It lands in the row that was opened for it above.
        add(m_totals.PortBtw, m_ctx.ms.ms_impport, m_totals.Port.value());
    }

    void addCharges(size_t index, Charge::Kind kind, const QString& account)
    {
        for (const Charge& charge : m_totals.lines[index]) {
            if (charge.kind == kind)
                add(rowCode(charge.vatCode), account, charge.total);
        }
    }

    Decimal converted(const Decimal& amount) const
    {
        // Every amount is taken to be in the currency of the amount to pay. The result is rounded
        // to cents, so converted parts need not add up to the converted whole.
        const Amount own(amount, m_totals.tFakBTW.toPay.currency());
        return orbelin::converted(own, ratesCurrency(m_ctx), m_facts.divisor, m_facts.rule).value().rounded(cents);
    }
    /// Credit for an invoice, debit for a credit note.
    Decimal credited(const Decimal& amount) const { return m_facts.creditNote ? amount : -amount; }

    void bookVat()
    {
        int number = firstVatLine;
        for (const VatRow& row : m_rows) {
            const Decimal vat = converted(row.vat);
            // When the cash discount is not payable here, the base has already lost it and it is
            // added back to the goods. A base of 980 with a discount of 20 gives goods of 1000,
            // and bookCashDiscount later finds the 20; otherwise the goods stay 980.
            const bool payable = !m_ctx.ms.ms_btwber || pricesIncludeVat();
            const Decimal goods = row.base + (payable ? Decimal() : row.cashDiscount);
            m_goods += converted(goods);
            m_booking.total += vat;
            // Only the VAT line is skipped: the goods of this row are already counted above, and
            // no line number is used up.
            if (vat.isZero())
                continue;
            const bool foreign = row.code == "B";
            const QString account = foreign              ? m_facts.foreignVatAccount
                                    : m_facts.creditNote ? m_ctx.ms.ms_impvkn
                                                         : m_ctx.ms.ms_impvkf;
            m_booking.lines.push_back({.role = BookingLine::Role::Vat,
                                       .documentCode = row.code,
                                       .number = foreign ? number + foreignVatLines : number,
                                       .account = account,
                                       .vatCode = Conversie_Btw_code(m_ctx, row.code),
                                       .amount = credited(vat)});
            ++number;
            if (!foreign)
                m_booking.vat += vat;
        }
        // The customer's amount is built from the converted parts, not by converting the amount to
        // pay, so that it equals the lines booked against it.
        m_booking.total += m_goods;
        m_booking.documentTotal = m_totals.tFakBTW.toPay.value();
    }

    /// A code's base goes to its accounts; the last of them takes what rounding leaves.
    void bookRevenue()
    {
        m_nextLine = firstRevenueLine;
        for (const VatRow& row : m_rows) {
            Decimal rest = converted(row.base);
            std::vector<const AccountAmount*> accounts;
            for (const AccountAmount& account : m_accounts) {
                if (account.code == row.code)
                    accounts.push_back(&account);
            }
            for (size_t at = 0; at < accounts.size(); ++at) {
                // The last account gets the remainder instead of its own amount: a base of 100.00
                // over three accounts of 33.33 books 33.33, 33.33 and 33.34. A single account gets
                // the whole base.
                const Decimal amount = at + 1 == accounts.size() ? rest : converted(accounts[at]->amount);
                rest -= amount;
                revenueLine(accounts[at]->account, row.code, amount);
            }
        }
    }

    void revenueLine(const QString& account, const QString& code, const Decimal& amount)
    {
        // A zero amount takes no line number, so the numbers stay consecutive.
        if (amount.isZero())
            return;
        m_booking.revenue += amount;
        m_booking.lines.push_back({.role = BookingLine::Role::Revenue,
                                   .documentCode = code,
                                   .number = m_nextLine++,
                                   .account = account,
                                   .vatCode = Conversie_Btw_code(m_ctx, code),
                                   .amount = credited(amount),
                                   .dueDate = true});
    }

    void bookCashDiscount()
    {
        // Besides the discount, this holds the base of any code that has no account and the
        // differences from converting goods and base separately. Leaving it out would unbalance
        // the booking.
        const Decimal discount = m_goods - m_booking.revenue;
        if (discount.isZero())
            return;
        m_booking.lines.push_back({.role = BookingLine::Role::CashDiscount,
                                   .number = m_nextLine++,
                                   .account = m_ctx.ms.ms_impkort,
                                   .vatCode = "V",
                                   .amount = credited(discount)});
    }

    void bookKilogramLevy()
    {
        if (!m_ctx.ms.ms_vetk)
            return;
        // Rounded to a whole amount: 250.4 kilograms at 2 give 501.
        const Decimal levy = (m_facts.kilograms * m_ctx.ms.ms_vetkper).rounded(0);
        if (levy.isZero())
            return;
        m_booking.total += levy;
        // A coefficient of 0 would mean dividing by zero, so the document total then stays without
        // the levy. A levy of 400 with a coefficient of 40 adds 10.
        if (!m_facts.inAccountingCurrency && !m_facts.exchangeCoefficient.isZero())
            m_booking.documentTotal += (levy / m_facts.exchangeCoefficient).rounded(m_document.currency.MntRND);
        m_booking.lines.push_back({.role = BookingLine::Role::KilogramLevy,
                                   .number = m_nextLine++,
                                   .account = m_ctx.ms.ms_impivk,
                                   .vatCode = "G",
                                   .amount = credited(levy),
                                   .inFrancs = true});
    }

    const Context& m_ctx;
    const SalesFigures& m_document;
    const DocumentTotals& m_totals;
    const BookingFacts& m_facts;
    std::vector<VatRow> m_rows; ///< of the summary, one for each code
    std::vector<AccountAmount> m_accounts;
    SalesBooking m_booking;
    Decimal m_goods;
    int m_nextLine = firstRevenueLine;
};

} // namespace

SalesBooking salesBooking(const Context& ctx, const SalesFigures& document, const DocumentTotals& totals,
                          const BookingFacts& facts)
{
    return Booker(ctx, document, totals, facts).book();
}

} // namespace orbelin
