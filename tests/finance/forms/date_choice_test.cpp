/*
 * Checks that the calendar dialog hands back the day picked with the keys, or a null date when it
 * is cancelled.
 */
#include "finance/forms/date_choice.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class DateChoice : public EmptyFirmTest {
protected:
    FormDriver ui{ctx};
};

TEST_F(DateChoice, GiveTheDayPickedInTheCalendarOrNoneWhenCancelled)
{
    QDate chosen;
    ui.run([&] { chosen = Kies_Datum(ui.context(), QDate(2026, 3, 10)); });
    EXPECT_EQ(ui.value("datum"), Value(QDate(2026, 3, 10)));
    // Right moves one day and Down one week: 10 + 1 + 7 = 18 March.
    ui.type("<Right><Down>");
    ui.click("ok");
    EXPECT_EQ(chosen, QDate(2026, 3, 18));

    ui.run([&] { chosen = Kies_Datum(ui.context()); });
    EXPECT_EQ(ui.value("datum"), Value(QDate(2026, 6, 15))) << "without a date, today";
    ui.click("cancel");
    EXPECT_EQ(chosen, QDate());
}

} // namespace
} // namespace orbelin::test
