/*
 * Checks helpers for customer data: interest flags kept as a text of zeros and ones, the match of
 * a postcode with its municipality, the warning for a phone number that another customer has, and
 * the language of a badge. The flag tests need no database; the address tests first empty the
 * tables they read, so only their own rows can match.
 */
#include "core/address_checks.h"
#include "core/appl.h"
#include "core/interests.h"
#include "platform/db/database.h"
#include "schema/badges.h"
#include "schema/klpx.h"
#include "schema/popx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

TEST(Interests, MatchingASelectionByEachOption)
{
    // The results follow from the flags within the party's length: option 1 wants a selected flag
    // the party has, 2 wants all selected ones, 3 wants none of them, 4 wants both texts equal. A
    // blank counts as 0. An empty party has nothing to compare, so all but option 1 hold.
    const struct {
        QString party, selection;
        std::array<bool, 4> byOption;
    } cases[] = {
        {"0101", "0100", {true, true, false, false}},
        {"0101", "0010", {false, false, true, false}},
        {"0101", "0101", {true, true, false, true}},
        // Only the party's own positions count.
        {"01", "0101", {true, true, false, true}},
        {"", "0101", {false, true, true, true}},
        {QString(), "1", {false, true, true, true}},
        {"0 1", "001", {true, true, false, true}},
        {"0101", QString(128, '0'), {false, true, true, false}},
        {"0000", QString(128, '0'), {false, true, true, true}},
    };
    for (const auto& example : cases) {
        for (int option = 1; option <= 4; ++option) {
            EXPECT_EQ(intresseSelect(example.party, example.selection, option), example.byOption[option - 1])
                << example.party.toStdString() << " / " << example.selection.toStdString() << " option " << option;
        }
    }
    // Outside the four options the same matching flags pass with 0 and fail with 5.
    EXPECT_TRUE(intresseSelect("1", "1", 0));
    EXPECT_FALSE(intresseSelect("1", "1", 5));
}

TEST(Interests, NamingAndChangingFlags)
{
    // The second text switches on and the third off, in that order: 0100 becomes 1110, then 1100.
    // The third position is in both and ends off.
    EXPECT_EQ(applyInterests("0100", "1010", "0011"), "1100");
    EXPECT_EQ(applyInterests("", "001", ""), "001");
    // Positions count from 1, and a text that is too short is filled up with zeros.
    EXPECT_EQ(withInterest("", 3, true), "001");
    EXPECT_EQ(withInterest("111", 2, false), "101");
    // There are 128 positions, so 200 is dropped and two flags remain; position 128 is index 127.
    const QString confirmed = interestFlags({1, 128, 200});
    EXPECT_EQ(confirmed.size(), 128);
    EXPECT_EQ(confirmed.count('1'), 2);
    EXPECT_EQ(confirmed[127], '1');
}

class AddressChecks : public FirmTest {};

TEST_F(AddressChecks, APostcodeGivesItsMunicipalityOrMovesInFrontOfIt)
{
    ctx.db.remove(popx::table, db::Expr());
    const auto place = [&](const QString& code, const QString& name) {
        ctx.db.insert(db::Row(popx::table).set(popx::po_num, code).set(popx::po_nam, name));
    };
    place("9000", "GENT");
    place("9050", "GENTBRUGGE");
    place("9050", "LEDEBERG");
    // A known pair takes the table's spelling, and a known code fills in a missing name. If the
    // pair does not match, the code moves in front of the name as typed and the postcode is
    // emptied. Without a code nothing changes.
    const struct {
        QString postcode, municipality, wantPostcode, wantMunicipality;
    } cases[] = {
        {"9000", "gent", "9000", "GENT"},  {" 9000 ", "", "9000", "GENT"},    {"9050", "ledeberg", "9050", "LEDEBERG"},
        {"9050", "gent", "", "9050 GENT"}, {"9999", "gent", "", "9999 GENT"}, {"90A0", "gent", "", "90A0 GENT"},
        {"", "gent", "", "gent"},
    };
    for (const auto& example : cases) {
        // Copies, because gemeente changes both texts in place and the example's own are needed
        // for the failure message.
        QString postcode = example.postcode;
        QString municipality = example.municipality;
        gemeente(ctx, postcode, municipality);
        EXPECT_EQ(postcode, example.wantPostcode) << example.postcode.toStdString();
        EXPECT_EQ(municipality, example.wantMunicipality) << example.postcode.toStdString();
    }
}

TEST_F(AddressChecks, AnotherCustomerWithThatPhoneIsToldOfAndABadgeGivesItsLanguage)
{
    using namespace klpx;
    ctx.db.remove(table, db::Expr());
    ctx.db.insert(db::Row(table).set(kl_cod, "000042").set(kl_nam, "MAES ").set(kl_gsm, "0475/12.34.56"));
    // The numbers match although their separators differ. The answer is true even with a double,
    // so it is only told, not refused.
    EXPECT_TRUE(ControleTel(ctx, "0475 12 34 56", "000001"));
    EXPECT_EQ(prompt.notices, QStringList{"Klant 42 MAES heeft hetzelfde telefoonnummer"});
    EXPECT_TRUE(ControleTel(ctx, "0475 12 34 56", "000042"));
    // Neither the customer's own number nor a call without a customer code gives a notice, so the
    // count stays at one.
    EXPECT_TRUE(ControleTel(ctx, "0475 12 34 56", ""));
    EXPECT_EQ(prompt.notices.size(), 1);

    ctx.appl.taal = "N";
    ctx.db.insert(db::Row(badges::table).set(badges::bd_nr, "B1").set(badges::bd_taal, "F"));
    ctx.db.insert(db::Row(badges::table).set(badges::bd_nr, "B2"));
    EXPECT_EQ(BadgeTaal(ctx, "B1"), "F");
    // A badge without a language, an unknown badge and an empty number all fall back on the
    // session's language.
    EXPECT_EQ(BadgeTaal(ctx, "B2"), "N");
    EXPECT_EQ(BadgeTaal(ctx, "B3"), "N");
    EXPECT_EQ(BadgeTaal(ctx, ""), "N");
}

} // namespace
} // namespace orbelin::test
