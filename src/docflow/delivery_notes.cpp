/*
 * Builds the rows of a delivery note from an order and books what the note delivers on the order
 * lines. NoteWriter queues the header and section at once, but gathers lines in memory until
 * write() is called. bookDelivery() changes a row in memory, while bookDeliveries() does the same
 * arithmetic on stored rows. fillNoteLine() and releasedReservation() read the balance that
 * booking lowers, so they must run on an order line before it is booked.
 */
#include "docflow/delivery_notes.h"

#include "core/texts.h"
#include "core/translation.h"
#include "docflow/field_copies.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_rlpx.h"
#include "schema/ordhist.h"

namespace orbelin {

using namespace f_dlpx;
using namespace f_dopx;
using namespace f_hopx;

NoteWriter::NoteWriter(Context& ctx, db::Row header) : m_ctx(ctx), m_header(std::move(header))
{
    using namespace f_rlpx;
    // Reads `m_header`, because the parameter `header` was already moved from in the initializer
    // list.
    ctx.db.insertLater(m_header);
    ctx.db.insertLater(db::Row(f_rlpx::table)
                           .set(rl_lnr, number())
                           .set(rl_rnr, codes::standardSection)
                           .set(rl_oms, "STANDAARD RUBRIEK")
                           .set(rl_afdpr, true)
                           .set(rl_afddet, true)
                           .set(rl_afdhf, false));
}

const QString& NoteWriter::number() const
{
    return m_header[f_hlpx::hl_nrl];
}

// The returned reference points into a vector: finish filling the line before the next add(),
// which may move the lines, and before write(), which clears them.
db::Row& NoteWriter::add(const QString& text)
{
    const QString code = m_codes.next();
    return m_lines.emplace_back(f_dlpx::table)
        .set(dl_nrl, number())
        .set(dl_rub, codes::standardSection)
        .set(dl_det, code)
        .set(dl_key, number() + codes::standardSection + code)
        .set(dl_oms, text);
}

// Lines that are added but not followed by write() are lost. The code counter is not reset, so
// lines added afterwards continue the numbering.
void NoteWriter::write()
{
    m_ctx.db.insertAllLater(m_lines);
    m_lines.clear();
}

db::Row noteHeaderOf(Context& ctx, const db::Row& order, const QString& number, bool fromSlip)
{
    using namespace f_hlpx;
    db::Row note(f_hlpx::table);
    note.set(hl_nrl, number).set(hl_dat, ctx.clock.today()).set(hl_bonnr, order[ho_nr]).set(hl_detail, true);
    copyFields(note, order, noteFromOrder);
    if (fromSlip) {
        note.set(hl_oms, "LEVERINGSBON VAN ORDER " + nullTrim(order[ho_nr]));
        copyFields(note, order, noteFromSlipOrder);
    } else {
        note.set(hl_oms, "LEVERINGSBON VAN BESTELLING " + nullTrim(order[ho_nr]) + " VAN " + shortDate(order[ho_dat]));
    }
    return note;
}

void linkToOrderLine(db::Row& noteLine, const db::Row& orderLine)
{
    noteLine.set(dl_bonnr, orderLine[do_nr]).set(dl_bonrub, orderLine[do_rnr]).set(dl_bondet, orderLine[do_det]);
}

void fillNoteLine(db::Row& line, const db::Row& orderLine, const Decimal& quantity, bool fromSlip)
{
    copyFields(line, orderLine, noteLineFromOrderLine);
    if (fromSlip)
        copyFields(line, orderLine, noteLineFromSlipLine);
    // With a balance of 10, delivering 4 leaves a back order of 6; delivering 12 gives -2, which
    // is stored as 0.
    const Decimal rest = orderLine[do_aant] - quantity;
    line.set(dl_aant, quantity).set(dl_backorder, rest < Decimal() ? Decimal() : rest);
    linkToOrderLine(line, orderLine);
}

db::Row deliveryHistory(const db::Row& order, const db::Row& orderLine, const Decimal& quantity, const QString& note,
                        const QString& slip, QDate today)
{
    using namespace ordhist;
    db::Row row(ordhist::table);
    row.set(or_order, orderLine[do_nr])
        .set(or_klant, order[ho_klt])
        .set(or_naam, order[ho_naam])
        .set(or_ref, order[ho_ref])
        .set(or_grc, orderLine[do_grc])
        .set(or_art, orderLine[do_art])
        .set(or_oms, orderLine[do_oms])
        .set(or_aantal, quantity)
        .set(or_datum, today)
        .set(or_levbon, note)
        .set(or_magbon, slip);
    return row;
}

// An open line with balance 5 releases 5 when 8 are delivered, and 3 when 3 are.
Decimal releasedReservation(const db::Row& orderLine, const Decimal& quantity)
{
    if (orderLine[do_afboekcode] == "J" || orderLine[do_aant] <= Decimal())
        return 0;
    return std::min(quantity, orderLine[do_aant]);
}

void bookDelivery(db::Row& orderLine, const Decimal& quantity)
{
    const Decimal rest = orderLine[do_aant] - quantity;
    // Balance 10 less 4 leaves 6 open. Delivering 12 closes the line with balance 0, yet
    // `do_gelev` still grows by the full 12.
    orderLine.set(do_aant, rest).set(do_gelev, orderLine[do_gelev] + quantity).set(do_nulev, 0);
    if (rest <= Decimal())
        orderLine.set(do_afboekcode, "J").set(do_aant, 0);
}

void bookDeliveries(Context& ctx, const std::vector<Value>& lineIds)
{
    if (lineIds.empty())
        return;
    // An SQL update works out its right-hand sides from the old row, so clearing `do_nulev` does
    // not disturb the sums that use it in the same statement.
    const db::Expr rest = do_aant - do_nulev;
    const db::Expr done = rest <= Decimal();
    ctx.db.updateLater(f_dopx::table, isIn(rowId(f_dopx::table), lineIds),
                       {db::assign(do_aant, iif(done, Decimal(), rest)), db::assign(do_gelev, do_gelev + do_nulev),
                        db::assign(do_nulev, Decimal()),
                        db::assign(do_afboekcode, iif(done, QString("J"), do_afboekcode))});
}

QString orderLabel(Context& ctx, const QString& language)
{
    return KiesTaal(ctx, language, "ORDNR");
}

} // namespace orbelin
