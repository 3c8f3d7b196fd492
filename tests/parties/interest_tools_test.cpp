/*
 * Tests two ways of changing the interests of customers, kept as a string with one character per
 * interest in which 1 means set. A bulk run takes a mask to set and a mask to clear; the editor of
 * one interest works with two lists of customers. Both must pass by a customer locked by another
 * user and name him in the result.
 */
#include "core/interests.h"
#include "parties/interest_codes.h"
#include "party_fixture.h"

namespace orbelin::test {
namespace {

using namespace klpx;

class InterestTools : public PartyTest {
protected:
    void withFlags(const QString& code, const QString& name, const QString& flags, const QString& agent = {})
    {
        addCustomer(code, name);
        ctx.db.update(table, kl_cod == code, {assign(kl_intresses, flags), assign(kl_agt, agent)});
    }
    QString flags(const QString& code) { return customer(code)[kl_intresses]; }
};

TEST_F(InterestTools, TheBulkToolSetsThenClearsAndPassesByCustomersThatAreOpen)
{
    withFlags("000001", "AERTS", "0100");
    withFlags("000002", "BOSMANS", "");
    withFlags("000003", "CLAES", "1111");
    TestUser bob(firm, "BOB");
    // The lock is held by this variable, so it has to live until the run is over.
    const db::EditLock bobEdits = bob.ctx.db.tryLock(customer("000003"));
    ASSERT_TRUE(bobEdits);

    // A category marked in both ends cleared.
    const InterestRun run = IntressesUpd(ctx, "1010", "0011");
    EXPECT_EQ(flags("000001"), "1100");
    EXPECT_EQ(flags("000002"), "1000");
    EXPECT_EQ(flags("000003"), "1111");
    EXPECT_EQ(run.changed, 2);
    EXPECT_EQ(run.skipped, QStringList{"000003 CLAES"});
    EXPECT_EQ(skippedMessage(run),
              "Deze klanten waren in gebruik door een andere gebruiker en werden niet aangepast:\n000003 CLAES");
    EXPECT_EQ(IntressesUpd(ctx, "", "").changed, 0);
}

TEST_F(InterestTools, TheEditorOfOneInterestWritesOnlyThatPositionOfTheMovedCustomers)
{
    withFlags("000001", "AERTS", "0010", "000001");
    withFlags("000002", "BOSMANS", "0000", "000001");
    withFlags("000003", "CLAES", "  1 ", "000001");
    withFlags("000004", "DE SMET", "0010", "000002");
    // Interest 3 is the third character, counted from one. AERTS and CLAES have it, BOSMANS does
    // not, and DE SMET falls out because he has another agent.
    InterestLists lists = selectForInterest(ctx, 3, "000001", "");
    ASSERT_EQ(lists.selected.size(), 2u);
    EXPECT_EQ(lists.selected[0].name, "AERTS");
    ASSERT_EQ(lists.notSelected.size(), 1u);

    // Bosmans moves to the selected list, Aerts away from it; Claes is open elsewhere.
    lists.notSelected[0].update = true;
    lists.selected[0].update = true;
    lists.selected[1].update = true;
    // Whole entries change places, marks included, so BOSMANS and CLAES are now selected and AERTS
    // is not.
    std::swap(lists.notSelected[0], lists.selected[0]);
    // This interest is set after the lists were read. The result 1010 shows that the save starts
    // from the string stored now.
    ctx.db.update(table, kl_cod == "000002", {assign(kl_intresses, "1000")});
    TestUser bob(firm, "BOB");
    const db::EditLock bobEdits = bob.ctx.db.tryLock(customer("000003"));

    const InterestRun run = saveInterest(ctx, 3, lists);
    EXPECT_EQ(flags("000001"), "0000");
    EXPECT_EQ(flags("000002"), "1010");
    EXPECT_EQ(flags("000003"), "  1");
    EXPECT_EQ(run.skipped, QStringList{"000003 CLAES"});
}

} // namespace
} // namespace orbelin::test
