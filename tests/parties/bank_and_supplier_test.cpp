/*
 * Checks how a party's account number and IBAN are validated and complete each other, and how a
 * supplier is created, stamped, saved and deleted. The bank tests run over tables of cases: each
 * case builds a row in memory, calls the check, and calls the fill where the check should pass.
 * supplierFields and customerFields tell those functions which columns to use, so the first test
 * works on lv_ fields and the second on kl_ fields. The supplier test drives one record through a
 * RecordEditor, each step building on the rows the earlier ones left.
 */
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "parties/bank_details.h"
#include "party_fixture.h"
#include "schema/bic.h"
#include "schema/f_bshpx.h"
#include "schema/f_kplvpx.h"
#include "schema/hipx.h"
#include "schema/leveran_log.h"

namespace orbelin::test {
namespace {

// Leaves 539 as the sole bank code on file, so the first three digits of an account number decide
// whether its bank is known.
class BankDetails : public PartyTest {
protected:
    BankDetails()
    {
        ctx.db.remove(bic::table, db::Expr());
        ctx.db.insert(
            db::Row(bic::table).set(bic::bi_nr, "539").set(bic::bi_code, "HBKABE22").set(bic::bi_bank, "Hello bank!"));
    }
};

// A Belgian account number ends in the remainder of its first ten digits divided by 97: 5390075470
// gives 34, so 539-0075470-34 passes and 539-0075470-35 does not.
TEST_F(BankDetails, TheAccountNumberAndTheIbanOfABelgianPartyCheckAndCompleteEachOther)
{
    using namespace lvpx;
    const PartyFields& supplier = supplierFields();
    struct Case {
        QString prefix, bank, iban, swift;
        bool bankPasses;
        QString wantIban, wantSwift, wantName;
    };
    // Under prefix NL the number ending in 35 passes, but fills nothing. In the last case the IBAN
    // is that of another account, and then the BIC and name stay empty too, although 539 is known.
    const Case cases[] = {
        // A known bank code fills the IBAN, BIC and name; an unknown one nothing, not even the IBAN.
        {"BE", "539-0075470-34", "", "", true, "BE68 5390 0754 7034", "HBKABE22", "Hello bank!"},
        {"BE", "001-0000001-77", "", "", true, "", "", ""},
        {"BE", "539-0075470-35", "", "", false, "", "", ""},
        {"NL", "539-0075470-35", "", "", true, "", "", ""},
        // What is filled already stays.
        {"BE", "539-0075470-34", "", "KREDBEBB", true, "BE68 5390 0754 7034", "KREDBEBB", "Hello bank!"},
        {"BE", "539-0075470-34", "BE71 0961 2345 6769", "", true, "BE71 0961 2345 6769", "", ""},
    };
    for (const Case& example : cases) {
        db::Row row(table);
        row.set(lv_eeg, example.prefix)
            .set(lv_bank, example.bank)
            .set(lv_iban, example.iban)
            .set(lv_swift, example.swift);
        EXPECT_EQ(checkAccountNumber(ctx, supplier, row), example.bankPasses) << example.bank.toStdString();
        if (example.bankPasses)
            fillFromAccountNumber(ctx, supplier, row);
        EXPECT_EQ(row[lv_iban], example.wantIban) << example.bank.toStdString();
        EXPECT_EQ(row[lv_swift], example.wantSwift);
        EXPECT_EQ(row[lv_bankgeg1], example.wantName);
    }
    // Six cases, one message: the number ending in 35 is reported under BE and not under NL.
    EXPECT_EQ(prompt.texts(), QStringList{"Ongeldig rekeningnr"});
}

TEST_F(BankDetails, AnIbanIsWrittenInGroupsAndGivesTheAccountNumber)
{
    using namespace klpx;
    const PartyFields& customer = customerFields();
    struct Case {
        QString prefix, typed;
        bool passes;
        QString stored, bank, swift;
    };
    // BE41 is the right IBAN check for 539007547035: with the country code moved behind it as
    // 111400 the remainder by 97 is 57, and 98 - 57 = 41. It is still refused, because the account
    // number inside should end in 34. An empty IBAN passes and brings nothing.
    const Case cases[] = {
        {"BE", "be68539007547034", true, "BE68 5390 0754 7034", "539-0075470-34", "HBKABE22"},
        {"BE", "BE 68539007547034", false, "BE 68539007547034", "", ""},
        {"BE", "68539007547034", false, "68539007547034", "", ""},
        {"BE", "NL91ABNA0417164300", false, "NL91ABNA0417164300", "", ""},
        {"BE", "BE41 5390 0754 7035", false, "BE41 5390 0754 7035", "", ""},
        {"BE", "", true, "", "", ""},
        // Another prefix checks nothing, and a Belgian IBAN still gives the account number, without bank.
        {"NL", "BE68 5390 0754 7034", true, "BE68 5390 0754 7034", "539-0075470-34", ""},
    };
    for (const Case& example : cases) {
        db::Row row(table);
        row.set(kl_eeg, example.prefix).set(kl_iban, example.typed);
        EXPECT_EQ(checkIban(ctx, customer, row), example.passes) << example.typed.toStdString();
        // In the refused cases stored equals typed, so checkIban may not reformat an IBAN it turns
        // down.
        if (example.passes)
            fillFromIban(ctx, customer, row);
        EXPECT_EQ(row[kl_iban], example.stored);
        EXPECT_EQ(row[kl_bank], example.bank) << example.typed.toStdString();
        EXPECT_EQ(row[kl_swift], example.swift);
    }
}

// Members are built in order of declaration, and rules needs an existing editor, so editor comes
// first. The test never calls rules by name; it works through the editor.
class SupplierRecord : public PartyTest {
protected:
    RecordEditor editor{ctx, supplierOptions()};
    SupplierRules rules{editor};
};

TEST_F(SupplierRecord, ANewSupplierItsStampsAndWhatKeepsItFromBeingDeleted)
{
    using namespace lvpx;
    ctx.ms.ms_munt = "000020";
    ctx.sysvar.bvwlev = "000030";
    // editor.key() is the number nvNew proposed, accepted unchanged. All that follows needs the
    // open record, hence the ASSERT.
    ASSERT_TRUE(editor.nvNew() && editor.acceptKey(editor.key()));
    EXPECT_EQ(editor.record()[lv_cod], "000001");
    EXPECT_EQ(editor.record()[lv_lvstatus], "G");
    EXPECT_EQ(editor.record()[lv_eeg], "BE");
    EXPECT_EQ(editor.record()[lv_bvw], "000030");
    EXPECT_EQ(editor.record()[lv_rvdat1], QDate(2026, 6, 15));
    editor.record().set(lv_nam, "KABELFABRIEK");
    ASSERT_TRUE(editor.nvSave());
    EXPECT_EQ(ctx.db.lookup(tag::lvcod, {"000001"}, lv_userw), "ANN");

    // A contact, a log line and an order. The order stops the delete; in the end the contact goes
    // with the supplier and the log line stays.
    ctx.db.insert(db::Row(f_kplvpx::table).set(f_kplvpx::kp_ref, "000001").set(f_kplvpx::kp_cod, "000020"));
    ctx.db.insert(
        db::Row(leveran_log::table).set(leveran_log::ll_leveran, "000001").set(leveran_log::ll_det, "000020"));
    ctx.db.insert(db::Row(f_bshpx::table).set(f_bshpx::bh_nr, "00000001").set(f_bshpx::bh_lev, "000001"));
    // The guards refuse before the supplier is locked and the user asked, also while someone else edits it.
    {
        // A second user of the same firm holds the supplier in edit. His editor ends with this
        // block, before the delete that has to succeed.
        TestUser bob(firm);
        RecordEditor bobs(bob.ctx, supplierOptions());
        bobs.showLast();
        ASSERT_TRUE(bobs.nvEdit());
        // Empties the collected texts, so the comparison below also proves that the delete
        // question was not asked.
        prompt.takeTexts();
        EXPECT_FALSE(editor.nvDelete());
        EXPECT_EQ(prompt.takeTexts(), QStringList{"Er zijn nog bestellingen bij deze leverancier"});
    }

    ctx.db.remove(f_bshpx::table, db::Expr());
    // Counted from book year 2026, a booking of 2022 falls within the five years and the one of
    // 2020 further down does not.
    ctx.ms.ms_lbj = "2026";
    ctx.db.insert(
        db::Row(hipx::table).set(hipx::hi_bkj, Decimal(2022)).set(hipx::hi_cde, "L").set(hipx::hi_drk, "000001"));
    EXPECT_FALSE(editor.nvDelete());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Deze leverancier heeft de afgelopen 5 jaar nog boekingen verricht!"});

    ctx.db.remove(hipx::table, db::Expr());
    ctx.db.insert(
        db::Row(hipx::table).set(hipx::hi_bkj, Decimal(2020)).set(hipx::hi_cde, "L").set(hipx::hi_drk, "000001"));
    prompt.willAnswer(Answer::Yes);
    EXPECT_TRUE(editor.nvDelete());
    EXPECT_EQ(count(f_kplvpx::table), 0);
    EXPECT_EQ(count(leveran_log::table), 1);
}

} // namespace
} // namespace orbelin::test
