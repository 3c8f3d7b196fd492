/*
 * Pins down decimal arithmetic at its edges, such as halves, the last decimal and the largest
 * number, and the order in which values sort. Tables and single cases give exact results, and a
 * long random run then checks that operations undo each other.
 */
#include "platform/values/value.h"

#include <gtest/gtest.h>

#include <random>

namespace orbelin {
namespace {

// The top of the range: adding 0.4 is rounded away, while adding 0.5 or 1 throws.
constexpr Decimal largest = 9999999999999999999999999999999999999_d;

TEST(Decimal, RoundsHalfAwayFromZero)
{
    // Negative decimals round before the point: 1250 at -2 is 12.5 hundreds, which becomes 13 and
    // so "1300". What rounds to zero loses its minus sign.
    const std::tuple<Decimal, int, const char*> cases[] = {
        {2.675_d, 2, "2.68"},  {-2.675_d, 2, "-2.68"}, {2.67499_d, 2, "2.67"},
        {-0.004_d, 2, "0.00"}, {0.5_d, 0, "1"},        {999.995_d, 2, "1000.00"},
        {12, 3, "12.000"},     {1250, -2, "1300"},     {1250, -60, "0"},
    };
    for (const auto& [number, decimals, expected] : cases)
        EXPECT_EQ(number.toString(decimals), expected);

    // truncated and toInt cut towards zero, while floor goes down: -2.9 becomes -2, but -2.1
    // becomes -3.
    EXPECT_EQ((-2.679_d).truncated(2), -2.67_d);
    EXPECT_EQ((-2.1_d).floor(), -3);
    EXPECT_EQ((2.1_d).ceiling(), 3);
    EXPECT_EQ((-2.9_d).toInt(), -2);
    // -1.005 is -100.5 hundredths, and the half goes away from zero to -101.
    EXPECT_TRUE((-1.005_d).units(2) == -101);
    // Held in that many decimals: its units are the value itself; otherwise they are rounded.
    EXPECT_TRUE((-1.005_d).heldIn(3));
    EXPECT_FALSE((-1.005_d).heldIn(2));
    EXPECT_TRUE(Decimal(12).heldIn(0));
}

TEST(Decimal, ReadsOnlyPlainNumbers)
{
    EXPECT_EQ(Decimal::parse(QString("-0012.50")), -12.5_d);
    EXPECT_EQ(Decimal::parse(QString("+.5")), 0.5_d);
    // Decimals beyond what fits are rounded, not refused: forty nines become 1.
    EXPECT_EQ(Decimal::parse(QString("0.") + QString(40, u'9')), 1);
    for (const char* text : {"", "-", ".", "1.2.3", "1,5", " 1", "1e3", "10000000000000000000000000000000000000"})
        EXPECT_FALSE(Decimal::parse(QString(text))) << text;
}

TEST(Decimal, LosesOnlyTheLastDecimalsOfWhatDoesNotFit)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(Decimal(2) / 3, 0.6666666666666666666666666667_d);
    EXPECT_EQ(Decimal(-100) / 40.3399_d, -2.4789352477323939821367926048_d);
    EXPECT_EQ(Decimal(1) / 0.0000000000000000000000000001_d, 10000000000000000000000000000_d);
    // A larger whole part leaves room for fewer decimals, so the product ends earlier than the
    // quotient 2 / 3 does.
    EXPECT_EQ(Decimal(2) / 3 * 1000000000000.5_d, 666666666667.0000000000000000333333333_d);
    EXPECT_EQ(Decimal(2) / 3 - 100000000000000000000_d, -99999999999999999999.33333333333333333_d);
    EXPECT_EQ(largest + 0.4_d, largest);
    EXPECT_EQ(largest / largest, 1);
    EXPECT_GT(largest, 0.0000000000000000000000000001_d);
    EXPECT_LT(-largest, -0.0000000000000000000000000001_d);
}

TEST(Decimal, TheRemainderHasTheSignOfTheDivisor)
{
    // The quotient is rounded down: -7 is 3 x -3 + 2, and 7 is -3 x -3 - 2.
    EXPECT_EQ(Decimal(-7) % 3, 2);
    EXPECT_EQ(Decimal(7) % -3, -2);
    EXPECT_EQ(Decimal(-6) % 3, 0);
    EXPECT_EQ(Decimal(10) % 0.75_d, 0.25_d);
    // The product is too large for 64 bits, so the expected value is worked out from the
    // remainders of its factors.
    EXPECT_EQ(539007547034_d * 100000000000000000000_d % 97, 539007547034 % 97 * 73 % 97); // 10^20 % 97 is 73
}

TEST(Decimal, RefusesWhatItCannotHold)
{
    EXPECT_THROW(largest + 1, ArithmeticError);
    EXPECT_THROW(largest + 0.5_d, ArithmeticError);
    EXPECT_THROW(largest * largest, ArithmeticError);
    EXPECT_THROW(largest / 0.1_d, ArithmeticError);
    EXPECT_THROW(largest.toInt(), ArithmeticError);
    // In hundredths the number would be a hundred times as large, which no longer fits.
    EXPECT_THROW(largest.units(2), ArithmeticError);
    EXPECT_THROW(Decimal(1) / 0, ArithmeticError);
    EXPECT_THROW(Decimal(1) % 0, ArithmeticError);
}

TEST(Decimal, OperationsUndoEachOther)
{
    // The fixed seed draws the same numbers in every run, so a failure can be repeated.
    std::mt19937_64 random(1);
    const auto anyNumber = [&] {
        // The shift of 5 to 62 bits mixes long and short numbers. Units stay within 2^58 and
        // decimals within 14, so a product has at most 28 decimals and units up to 2^116, about
        // 8.3 x 10^34. It is therefore held exactly, and dividing gives a back.
        const auto units = static_cast<qint64>(random()) >> (5 + random() % 58);
        return Decimal::fromUnits(units, static_cast<int>(random() % 15));
    };
    for (int round = 0; round < 20'000; ++round) {
        const Decimal a = anyNumber();
        const Decimal b = anyNumber();
        ASSERT_EQ(a + b - b, a);
        ASSERT_EQ(a < b, (a - b).sign() < 0);
        ASSERT_EQ(Decimal::parse(a.toString()), a);
        ASSERT_TRUE(b.isZero() || a * b / b == a) << a << " and " << b;
    }
}

TEST(Value, SortsAsTheDatabaseDoes)
{
    EXPECT_LT(Value(QDate()), Value(QDate(1, 1, 1)));
    EXPECT_LT(Value(QDateTime()), Value(QDate(1900, 1, 1).startOfDay()));
    EXPECT_LT(Value("Z"), Value("a"));
    // Texts sort by code point. By UTF-16 units the second would come first, as its leading
    // surrogate D83D is below FFFD.
    EXPECT_LT(Value("\uFFFD"), Value("\U0001F600"));
    EXPECT_EQ(Value(1.50_d), Value(1.5_d));
    EXPECT_NE(Value(0), Value(false));
    EXPECT_THROW(Value("1").number(), TypeMismatch);
}

} // namespace
} // namespace orbelin
