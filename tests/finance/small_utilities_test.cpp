#include "core/global_settings.h"
#include "finance/column_letters.h"
#include "finance/container_code.h"
#include "finance/week_numbers.h"
#include "finance/xml_value.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class WeekNumbers : public EmptyFirmTest {
protected:
    WeekNumbers() { ctx.ms.ms_eersteweek = QDate(2023, 1, 2); }
};

TEST_F(WeekNumbers, CountWeeksFromTheFirmsFirstWeek)
{
    struct Case {
        QDate date;
        int week;
        int year;
    };
    const Case cases[] = {
        {QDate(2023, 1, 2), 1, 2023},
        {QDate(2023, 1, 8), 1, 2023},
        {QDate(2023, 1, 9), 2, 2023},
        {QDate(2022, 12, 30), 1, 2023},  // three days before: truncated to week 1, then December belongs to next year
        {QDate(2022, 12, 23), 0, 2023},  // ten days before: week 0, the week before week 1 of 2023
        {QDate(2022, 12, 12), -2, 2023}, // further back the count goes below 0, still toward 2023
        {QDate(2022, 11, 28), -4, 2022}, // a day before December keeps its calendar year
        {QDate(2023, 12, 31), 52, 2023},
        {QDate(2024, 1, 1), 53, 2023},  // a week above 50 in January belongs to the year before
        {QDate(2027, 1, 4), 158, 2027}, // week 210, in a year after the clock's: 52 off
        {QDate(), 0, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.date.toString(Qt::ISODate).toStdString());
        const WeekOfYear found = Datum2WeekJaar(ctx, item.date);
        EXPECT_EQ(found.week, item.week);
        EXPECT_EQ(found.year, item.year);
    }
}

TEST_F(WeekNumbers, GoFromAWeekBackToItsFirstDay)
{
    EXPECT_EQ(WeekJaar2Datum(ctx, 1, 2023), QDate(2023, 1, 2));
    EXPECT_EQ(WeekJaar2Datum(ctx, 10, 2023), QDate(2023, 3, 6));
    // The setting starts 2023 only: another year counts from its Monday on or before 1 January.
    EXPECT_EQ(WeekJaar2Datum(ctx, 1, 2025), QDate(2024, 12, 30));
    EXPECT_EQ(WeekJaar2Datum(ctx, 0, 2023), QDate());
    EXPECT_EQ(WeekJaar2Datum(ctx, 3, 0), QDate());
    // A first day in December starts the next year.
    ctx.ms.ms_eersteweek = QDate(2025, 12, 29);
    EXPECT_EQ(WeekJaar2Datum(ctx, 2, 2026), QDate(2026, 1, 5));

    EXPECT_EQ(BeginDatum_Week(1, 2025), QDate(2025, 1, 1));
    EXPECT_EQ(BeginDatum_Week(2, 2025), QDate(2025, 1, 6)); // 2025 begins on a Wednesday
    EXPECT_EQ(BeginDatum_Week(2, 2024), QDate(2024, 1, 8)); // and 2024 on a Monday
}

TEST(SmallUtilities, NameSpreadsheetColumns)
{
    const std::pair<qint64, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {28, "AB"}, {52, "AZ"},
                                                    {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""},    {-4, ""}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(ExcelColumnLetter(column), letters) << column;
}

TEST(SmallUtilities, AppendTheCheckDigitOfAShippingContainerCode)
{
    EXPECT_EQ(sscc_controle_toevoegen("00614141123456789"), "006141411234567890");
    EXPECT_EQ(sscc_controle_toevoegen("37610425002123456"), "376104250021234569");
    EXPECT_EQ(sscc_controle_toevoegen("0061414112345678X"), "0061414112345678X7"); // a letter counts as 0
    EXPECT_EQ(sscc_controle_toevoegen("12345"), "123450");
    EXPECT_EQ(sscc_controle_toevoegen(""), "0");
}

TEST(SmallUtilities, ReadAValueOutOfAnXmlLine)
{
    EXPECT_EQ(get_xml_waarde("<artikel><prijs>12.50</prijs></artikel>", "prijs"), "12.50");
    EXPECT_EQ(get_xml_waarde("<prijs>1</prijs><prijs>2</prijs>", "prijs"), "1");
    EXPECT_EQ(get_xml_waarde("<prijs>12.50</prijs>", "korting"), "");
    EXPECT_EQ(get_xml_waarde("<prijs>12.50", "prijs"), "");
    EXPECT_EQ(get_xml_waarde("<Prijs>12.50</Prijs>", "prijs"), "");
    EXPECT_EQ(get_xml_waarde("</prijs><prijs>", "prijs"), "");
}

} // namespace
} // namespace orbelin::test
