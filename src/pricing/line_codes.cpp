/*
 * Numbers a new row by taking the highest code of its owner, adding a fixed step and trying to
 * insert, with a further step for each number already taken.
 */
#include "pricing/line_codes.h"

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"

namespace orbelin {

namespace {

constexpr int lineStep = 20;

} // namespace

QString insertNextLineCode(Context& ctx, db::Row& row, const db::Tag& tag, const db::Key& owner,
                           const db::TextField& code)
{
    return ctx.db.transaction([&] {
        const Value highest = ctx.db.value(db::Query(tag, owner).select({db::maximum(code)}));
        // Without rows there is no text to read, so counting starts at 0 and the first code is
        // 000020.
        qint64 number = highest.type() == ValueType::Text ? xVAL(highest.text()).toInt() : 0;
        while (true) {
            // A retry goes on from the number just tried: after 000040 comes 000060, and if that
            // is taken, 000080.
            number += lineStep;
            row.set(code, NullLead(Decimal(number), 6));
            if (ctx.db.insertIfAbsent(row))
                return row[code];
        }
    });
}

} // namespace orbelin
