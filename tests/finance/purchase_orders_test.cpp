/*
 * Checks how VVDAT turns an invoice date and a payment term into a due date. The terms are first
 * stored in bwpx with their kind, number of days and fixed day, because VVDAT looks them up by
 * code.
 */
#include "core/due_date.h"
#include "platform/db/database.h"
#include "schema/bwpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class PaymentTerms : public EmptyFirmTest {};

TEST_F(PaymentTerms, FindTheDueDateOfAPaymentTerm)
{
    using namespace bwpx;
    struct Term {
        const char* code;
        const char* kind;
        int days;
        int fixedDay;
    };
    for (const Term& term :
         {Term{"N30", "N", 30, 0}, Term{"E30", "E", 30, 0}, Term{"E60", "E", 60, 0}, Term{"E0", "E", 0, 0},
          Term{"E45", "E", 45, 0}, Term{"E360", "E", 360, 0}, Term{"N30D10", "N", 30, 10}, Term{"N0D25", "N", 0, 25}}) {
        ctx.db.insert(db::Row(bwpx::table)
                          .set(bw_cod, term.code)
                          .set(bw_periode, term.kind)
                          .set(bw_dagen, term.days)
                          .set(bw_rvn1, term.fixedDay));
    }
    // N30 simply adds 30 days. E30 and E60 end on the last day of a month, leap years included,
    // while E45 counts 45 days from 30 April to 14 June. With a fixed day, 11 January plus 30 days
    // is 10 February, which moves on to 10 March: the due date falls after the day reached. An
    // unknown code returns the date unchanged.
    const std::tuple<const char*, QDate, QDate> cases[] = {
        {"N30", QDate(2026, 1, 15), QDate(2026, 2, 14)},    {"E30", QDate(2026, 1, 15), QDate(2026, 2, 28)},
        {"E30", QDate(2028, 1, 15), QDate(2028, 2, 29)},    {"E60", QDate(2026, 1, 15), QDate(2026, 3, 31)},
        {"E0", QDate(2026, 1, 15), QDate(2026, 1, 31)},     {"E45", QDate(2026, 4, 10), QDate(2026, 6, 14)},
        {"E360", QDate(2026, 3, 5), QDate(2027, 1, 31)},    {"N30D10", QDate(2026, 1, 11), QDate(2026, 3, 10)},
        {"N30D10", QDate(2026, 1, 9), QDate(2026, 2, 10)},  {"N0D25", QDate(2026, 12, 28), QDate(2027, 1, 25)},
        {"ONBEKEND", QDate(2026, 1, 9), QDate(2026, 1, 9)},
    };
    for (const auto& [term, date, due] : cases)
        EXPECT_EQ(VVDAT(ctx, term, date), due) << term << " " << date.toString().toStdString();
    // Without a date the answer is today by the context's clock, and the 30 days are not added.
    EXPECT_EQ(VVDAT(ctx, "N30", QDate()), ctx.clock.today());
}

} // namespace
} // namespace orbelin::test
