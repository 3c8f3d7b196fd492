/*
 * Works out what a history line counts for: a net price from the price and its discounts, times a
 * signed quantity, with the rule deciding which steps apply. The overloads on plain figures do the
 * arithmetic; those on cells fetch the figures from the current row and pass them on, so bind()
 * must have found the columns first. The pieces of each price unit are kept between lines, which
 * makes one object serve a whole list.
 */
#include "statistics/history_line_amount.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "platform/db/record.h"
#include "schema/codes.h"
#include "schema/f_fhpx.h"

#include <stdexcept>

namespace orbelin {

using namespace f_fhpx;

namespace {
const Decimal one(1);
}

HistoryLineAmount::HistoryLineAmount(const Context& ctx, HistoryAmountRule rule)
    : m_ctx(ctx), m_rule(rule), m_decimals(rule.decimals.value_or(ctx.ms.ms_prtdec))
{
}

std::vector<db::Expr> HistoryLineAmount::fields()
{
    return {fh_bedbf, fh_kor, fh_glkort, fh_aan, fh_ehc, fh_dok};
}

// The result refers to m_lastPieces, which a call with another unit overwrites, so use it before
// asking for the next. Zero tells the caller not to divide.
const Decimal& HistoryLineAmount::piecesOf(std::string_view unit)
{
    // Most lines have the unit of the line before.
    if (m_hasLast && unit == m_lastUnit)
        return m_lastPieces;
    auto found = m_pieces.find(unit);
    if (found == m_pieces.end()) {
        // As PrEH reads a unit: only with `ms_aant` on does "100" mean a price per 100 pieces.
        const QString text = QString::fromUtf8(unit.data(), qsizetype(unit.size()));
        // The setting is read when a unit is first met; the kept number does not follow a later
        // change.
        const bool counts = m_ctx.ms.ms_aant || m_rule.piecesWhateverSetting;
        found = m_pieces.emplace(std::string(unit), counts ? piecesPerPrice(text) : Decimal(0)).first;
    }
    m_hasLast = true;
    m_lastUnit.assign(unit);
    m_lastPieces = found->second;
    return m_lastPieces;
}

// With the default rule and two decimals, a price of 200 per 100 less 10% and then 5% goes 180,
// 171.00 and finally 1.71 a piece.
Decimal HistoryLineAmount::netPrice(const Decimal& price, const Decimal& discount, const Decimal& globalDiscount,
                                    std::string_view unit)
{
    // Most lines have no discount to take off, which leaves the price as MinPercent() would: to 5 decimals.
    Decimal net = discount.isZero() ? price.rounded(5) : MinPercent(price, discount);
    if (m_rule.globalDiscount && !globalDiscount.isZero())
        net = MinPercent(net, globalDiscount);
    // Rounded per price unit, as the invoice printed it: 4.35 per 100 stays 4.35, and 1,000 pieces make 43.50.
    if (m_rule.roundedNetPrice)
        net = net.rounded(m_decimals);
    // With `piecesOnQuantity` amount() divides the quantity instead; dividing here too would take
    // the pieces off twice.
    if (!m_rule.perPiece || m_rule.piecesOnQuantity)
        return net;
    const Decimal& pieces = piecesOf(unit);
    return pieces.isZero() ? net : net / pieces;
}

Decimal HistoryLineAmount::perPiece(const Decimal& price, std::string_view unit)
{
    const Decimal& pieces = piecesOf(unit);
    return pieces.isZero() ? price : price / pieces;
}

Decimal HistoryLineAmount::signedQuantity(const Decimal& quantity, std::string_view kind)
{
    return kind == codes::invoiceLetter ? quantity : -quantity;
}

Decimal HistoryLineAmount::countedQuantity(const Decimal& quantity, std::string_view kind) const
{
    // The one replaces the zero before the sign is set, so an empty credit-note line counts as -1.
    const Decimal& counted = m_rule.zeroQuantityIsOne && quantity.isZero() ? one : quantity;
    // The two ways differ for a letter that is neither invoice nor credit note: positive here,
    // negative in signedQuantity().
    if (m_rule.creditNoteLetterOnly)
        return kind == codes::creditNoteLetter ? -counted : counted;
    return signedQuantity(counted, kind);
}

Decimal HistoryLineAmount::amount(const Decimal& price, const Decimal& discount, const Decimal& globalDiscount,
                                  std::string_view unit, const Decimal& quantity, std::string_view kind)
{
    const Decimal net = netPrice(price, discount, globalDiscount, unit);
    if (!m_rule.perPiece || !m_rule.piecesOnQuantity)
        return net * countedQuantity(quantity, kind);
    const Decimal& pieces = piecesOf(unit);
    // Zero must become one piece before the division: per 100 that is 0.01 price unit, whereas
    // countedQuantity() on its own would make it a whole one.
    const Decimal& counted = m_rule.zeroQuantityIsOne && quantity.isZero() ? one : quantity;
    // 300 pieces at 4.35 per 100 are 3 units, hence 13.05.
    const Decimal units = pieces.isZero() ? counted : counted / pieces;
    return net * countedQuantity(units, kind);
}

Decimal HistoryLineAmount::amount(const HistoryLineFigures& line)
{
    // Held in a local because the view passed on below points into its bytes.
    const QByteArray unit = line.unit.toUtf8();
    const std::string kind = line.kind.toStdString();
    return amount(line.price, line.discount, line.globalDiscount, std::string_view(unit.constData(), unit.size()),
                  line.quantity, kind);
}

void HistoryLineAmount::bind(const db::Cells& cells)
{
    m_bedbf = cells.indexOf(fh_bedbf);
    m_kor = cells.indexOf(fh_kor);
    m_glkort = cells.indexOf(fh_glkort);
    m_aan = cells.indexOf(fh_aan);
    m_ehc = cells.indexOf(fh_ehc);
    m_dok = cells.indexOf(fh_dok);
    // The -1 makes levies() return 0 without touching the cells.
    m_levies = m_rule.withLevies ? cells.indexOf(leviesSum()) : -1;
}

Decimal HistoryLineAmount::netPrice(const db::Cells& cells)
{
    // The price column stands for all of them, since bind() sets them together.
    if (m_bedbf < 0)
        throw std::logic_error("A history line amount read from a result that it was not bound to");
    return netPrice(cells.number(m_bedbf), cells.number(m_kor), cells.number(m_glkort), cells.utf8(m_ehc));
}

Decimal HistoryLineAmount::signedQuantity(const db::Cells& cells) const
{
    // Follows the rule, unlike the static overload of the same name, which looks only at the
    // letter.
    return countedQuantity(cells.number(m_aan), cells.utf8(m_dok));
}

Decimal HistoryLineAmount::amount(const db::Cells& cells)
{
    if (m_bedbf < 0)
        throw std::logic_error("A history line amount read from a result that it was not bound to");
    return amount(cells.number(m_bedbf), cells.number(m_kor), cells.number(m_glkort), cells.utf8(m_ehc),
                  cells.number(m_aan), cells.utf8(m_dok));
}

const db::Expr& HistoryLineAmount::leviesSum()
{
    // The query and bind() share this one expression, so that the column selected is the column
    // looked for.
    static const db::Expr sum = fh_recupel + fh_bijdrage2 + fh_bijdrage3;
    return sum;
}

Decimal HistoryLineAmount::levies(const db::Cells& cells) const
{
    return m_levies < 0 ? Decimal() : cells.number(m_levies);
}

// The levies join after discounts and rounding, so neither touches them: 1.50 net with 0.10 levies
// on a credit note of 3 gives -4.80. The net price has to be that of one piece, as the levies are.
Decimal HistoryLineAmount::amount(const db::Cells& cells, const Decimal& levies)
{
    Decimal unit = netPrice(cells);
    if (!levies.isZero())
        unit += levies;
    return unit * signedQuantity(cells);
}

} // namespace orbelin
