#pragma once

#include "core/document_sections.h"
#include "docflow/flow_support.h"

#include <vector>

// What the conversions of orders and warehouse slips into delivery notes share.

namespace orbelin {

/// A delivery note being written, whose lines go into the database together.
class NoteWriter {
public:
    /// Inserts the header and its standard section. `header` has its number.
    NoteWriter(Context& ctx, db::Row header);

    const db::Row& header() const { return m_header; }
    const QString& number() const;
    /// A line with the next code and this text.
    db::Row& add(const QString& text = {});
    bool empty() const { return m_lines.empty(); }
    void write();

private:
    Context& m_ctx;
    db::Row m_header;
    LineCodes m_codes;
    std::vector<db::Row> m_lines;
};

/// The header of a note from the order it delivers; `fromSlip` takes what the slip's note takes.
db::Row noteHeaderOf(Context& ctx, const db::Row& order, const QString& number, bool fromSlip);

/// Links a note line to the order line that it comes from.
void linkToOrderLine(db::Row& noteLine, const db::Row& orderLine);

/// The article line of a note for an order line, of which `quantity` goes now.
void fillNoteLine(db::Row& line, const db::Row& orderLine, const Decimal& quantity, bool fromSlip);

/// The order history of a delivered line.
db::Row deliveryHistory(const db::Row& order, const db::Row& orderLine, const Decimal& quantity, const QString& note,
                        const QString& slip, QDate today);

/// What a delivery of `quantity` releases of the line's reservation: at most its balance; nothing once it is closed,
/// since a closed line holds no reservation.
Decimal releasedReservation(const db::Row& orderLine, const Decimal& quantity);

/// Brings the balance of a line down by what was delivered, and closes it when nothing is left.
void bookDelivery(db::Row& orderLine, const Decimal& quantity);

/// bookDelivery() in one statement for stored lines that each deliver their whole quantity to deliver now. Read them
/// for update: the change is worked out from what they hold.
void bookDeliveries(Context& ctx, const std::vector<Value>& lineIds);

/// "Order Nr" in the order's language.
QString orderLabel(Context& ctx, const QString& language);

} // namespace orbelin
