/*
 * Compares the words written for money amounts, in French and in Dutch, with literal texts. One
 * table feeds each amount to mand in both languages, where FR. stands as the currency word; the
 * other tests give another word, leave it out through Letters, and pass the nine-digit limit.
 * Texts are compared exactly, so a double, leading or trailing space counts as much as a letter.
 */
#include "core/amount_words.h"

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

TEST(AmountWords, SpellAmountsInFrenchAndInDutch)
{
    struct Case {
        Decimal amount;
        const char* french;
        const char* dutch;
    };
    // The rows sit where the spelling turns. French QUATRE-VINGTS and CENTS lose their S before a
    // further number or MILLE: 200 is DEUX CENTS, 201 DEUX CENT UN. Dutch puts EN before a small
    // remainder: 1012 is DUIZEND EN TWAALF, 1013 DUIZEND DERTIEN. Cents below ten get a zero word,
    // and a minus sign is dropped, so -21 reads as 21.
    const Case cases[] = {
        {1, "UN FR.", "EEN FR."},
        {21, "VINGT ET UN FR.", "EENENTWINTIG FR."},
        {22, "VINGT-DEUX FR.", "TWEEENTWINTIG FR."},
        {71, "SEPTANTE ET UN FR.", "EENENZEVENTIG FR."},
        {80, "QUATRE-VINGTS FR.", "TACHTIG FR."},
        {81, "QUATRE-VINGT-UN FR.", "EENENTACHTIG FR."},
        {100, "CENT FR.", "HONDERD FR."},
        {101, "CENT UN FR.", "HONDERD EN EEN FR."},
        {113, "CENT TREIZE FR.", "HONDERD DERTIEN FR."},
        {200, "DEUX CENTS FR.", "TWEEHONDERD FR."},
        {201, "DEUX CENT UN FR.", "TWEEHONDERD EN EEN FR."},
        {1000, "MILLE FR.", "DUIZEND FR."},
        {1012, "MILLE DOUZE FR.", "DUIZEND EN TWAALF FR."},
        {1013, "MILLE TREIZE FR.", "DUIZEND DERTIEN FR."},
        {2000, "DEUX MILLE FR.", "TWEEDUIZEND FR."},
        {11000, "ONZE MILLE FR.", "ELF DUIZEND FR."},
        {20000, "VINGT MILLE FR.", "TWINTIGDUIZEND FR."},
        {21000, "VINGT ET UN MILLE FR.", "EENENTWINTIG DUIZEND FR."},
        {80000, "QUATRE-VINGT MILLE FR.", "TACHTIGDUIZEND FR."},
        {100000, "CENT MILLE FR.", "HONDERDDUIZEND FR."},
        {101000, "CENT UN MILLE FR.", "HONDERD EN EENDUIZEND FR."},
        {200000, "DEUX CENT MILLE FR.", "TWEEHONDERDDUIZEND FR."},
        {1000000, "UN MILLION FR.", "EENMILJOEN FR."},
        {1000001, "UN MILLION UN FR.", "EENMILJOEN  EEN FR."},
        {2000000, "DEUX MILLIONS FR.", "TWEEMILJOEN FR."},
        {20000000, "VINGT MILLIONS FR.", "TWINTIG MILJOEN FR."},
        {20010000, "VINGT MILLIONS DIX MILLE FR.", "TWINTIGMILJOEN TIENDUIZEND FR."},
        {200000000, "DEUX CENT MILLIONS FR.", "TWEEHONDERD MILJOEN FR."},
        {12.35_d, "DOUZE FR. TRENTE-CINQ CENT", "TWAALF FR. VIJFENDERTIG CENT"},
        {1.80_d, "UN FR. QUATRE-VINGTS CENT", "EEN FR. TACHTIG CENT"},
        {0.05_d, " FR. ZERO CINQ CENT", " FR. NUL VIJF CENT"},
        {12, "DOUZE FR.", "TWAALF FR."},
        {-21, "VINGT ET UN FR.", "EENENTWINTIG FR."},
        {999999999.99_d,
         "NEUF CENT NONANTE-NEUF MILLIONS NEUF CENT NONANTE-NEUF MILLE NEUF CENT NONANTE-NEUF FR. NONANTE-NEUF CENT",
         "NEGENHONDERD NEGENENNEGENTIG MILJOEN NEGENHONDERD NEGENENNEGENTIG DUIZEND NEGENHONDERD NEGENENNEGENTIG FR. "
         "NEGENENNEGENTIG CENT"},
    };
    for (const Case& item : cases) {
        // French is asked for with a capital and Dutch with a small letter; the next test's
        // capital N gives Dutch as well.
        EXPECT_EQ(mand(item.amount, "F"), item.french) << item.amount.toString().toStdString();
        EXPECT_EQ(mand(item.amount, "n"), item.dutch) << item.amount.toString().toStdString();
    }
}

TEST(AmountWords, WriteTheCurrencyWordGivenOrNone)
{
    EXPECT_EQ(mand(12.35_d, "N", "EUR"), "TWAALF EUR VIJFENDERTIG CENT");
    // Without a currency word its surrounding spaces remain: two before the cents, one at the end
    // of a whole amount.
    EXPECT_EQ(Letters(12.35_d, "F"), "DOUZE  TRENTE-CINQ CENT");
    EXPECT_EQ(Letters(12, "F"), "DOUZE ");
}

TEST(AmountWords, SpellNothingBeyondNineDigits)
{
    // The table above ends at 999999999.99, the last amount spelt; one cent more gives empty text.
    // The negative amount shows that size counts, not sign.
    for (const Decimal amount : {1000000000_d, -2500000000.50_d, 123456789012345678_d}) {
        EXPECT_EQ(mand(amount, "N"), "") << amount.toString().toStdString();
        EXPECT_EQ(Letters(amount, "F"), "") << amount.toString().toStdString();
    }
}

} // namespace
} // namespace orbelin::test
