/*
 * Checks the control digits of Belgian account numbers, IBANs and enterprise numbers, and the
 * messages that go with them. The bank functions work on text alone. ControleBTW also takes the
 * firm's context, from which come the language of its notice and the customers among whom it looks
 * for the same number.
 */
#include "core/bank_numbers.h"
#include "core/enterprise_number.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

TEST(BankNumbers, BelgianAccountsAndReferences)
{
    // The last two digits are the rest of the number modulo 97, with 97 standing for 0: 5390075470
    // leaves 34, and 97 leaves 0, hence 97. Punctuation is skipped and empty text passes.
    for (const char* valid : {"539-0075470-34", "+++090/9337/55493+++", "0000000097 97", "", "97"})
        EXPECT_TRUE(Module97(valid)) << valid;
    for (const char* wrong : {"539-0075470-43", "0000000097 00", "abc", "11"})
        EXPECT_FALSE(Module97(wrong)) << wrong;
}

TEST(BankNumbers, IbansAgreeWithPublishedExamples)
{
    EXPECT_EQ(Reknr_to_Iban("BE", "539-0075470-34"), "BE68 5390 0754 7034");
    EXPECT_EQ(Reknr_to_Iban("BE", "096-1234567-69"), "BE71 0961 2345 6769");
    EXPECT_EQ(Iban_to_Reknr("BE68 5390 0754 7034"), "539-0075470-34");
    // The check number is 98 less the remainder, 98 - 96 = 2, written with two digits.
    EXPECT_EQ(Iban_controlegetal("96"), "02");

    for (const char* typed : {"be68539007547034", "BE68-5390-0754-7034 "})
        EXPECT_EQ(Controle_Belgisch_Iban(typed), "BE68 5390 0754 7034") << typed;
    // The last has the right check digits over account digits that fail their own check.
    for (const char* wrong :
         {"BE69 5390 0754 7034", "68 5390 0754 7034", "NL68 5390 0754 7034", "BE54", "BE41 5390 0754 7035"})
        EXPECT_FALSE(Controle_Belgisch_Iban(wrong)) << wrong;
    // Blank input gives empty text, not the refusal that a wrong number gets.
    EXPECT_EQ(Controle_Belgisch_Iban("  "), "");
}

using EnterpriseNumberTest = FirmTest;

TEST_F(EnterpriseNumberTest, OnlyBelgianNumbersAreChecked)
{
    // Numbers of well-known firms in the register, as they print them, and the smallest number of the new series.
    for (const char* valid : {"0203.201.340", "0202.239.951", "0214.596.464", "0462.920.226", "0400.378.485",
                              " 0308357159 ", "1000000021", ""})
        EXPECT_TRUE(ControleBTW(ctx, "be", valid)) << valid;
    // The last two digits are 97 less the first eight modulo 97: 02032013 leaves 57, so 40 is
    // right and 41 wrong. 2000000042 passes that sum but is refused for its first digit. The final
    // true keeps refusals silent, as the empty notices below confirm.
    for (const char* wrong : {"0203201341", "203201340", "BE0203201340", "2000000042", "0 20320134"})
        EXPECT_FALSE(ControleBTW(ctx, "BE", wrong, {}, true)) << wrong;
    EXPECT_TRUE(ControleBTW(ctx, "NL", "123"));
    EXPECT_TRUE(prompt.notices.isEmpty());

    ctx.appl.taal = "F";
    EXPECT_FALSE(ControleBTW(ctx, "BE", "123"));
    EXPECT_EQ(prompt.notices, QStringList{"N° TVA invalable"});
}

TEST_F(EnterpriseNumberTest, ANumberThatAnotherCustomerHasIsAcceptedWithAWarning)
{
    using namespace klpx;
    ctx.db.insert(db::Row(table).set(kl_cod, "000042").set(kl_nam, "MAES").set(kl_nbtw, "1000000021"));
    // The customer's own record does not count as a double. Only the call for 000043 warns, and it
    // still accepts the number; the dots do not hinder the match.
    EXPECT_TRUE(ControleBTW(ctx, "BE", "1000.000.021", "000042"));
    EXPECT_TRUE(ControleBTW(ctx, "BE", "1000.000.021", "000043"));
    EXPECT_EQ(prompt.texts(), QStringList{"Klant 42 MAES heeft hetzelfde Ondernemingsnummer"});
}

} // namespace orbelin::test
