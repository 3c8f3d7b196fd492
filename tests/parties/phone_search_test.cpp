/*
 * Runs the search by phone number and the search by contact name against a small, fixed set of
 * customers, suppliers and contacts. The fixture clears both contact tables and then stores
 * numbers in varied punctuation, so that each case can name the exact codes it expects. Both tests
 * reduce the parties found to a list of codes, which makes order and repetition part of the
 * expectation.
 */
#include "parties/phone_search.h"

#include "party_fixture.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"

namespace orbelin::test {

namespace {

class PhoneSearchTest : public PartyTest {
protected:
    PhoneSearchTest()
    {
        // The results are compared in full, so a contact that was already there could add a party
        // to them.
        ctx.db.remove(f_kppx::table, db::Expr());
        ctx.db.remove(f_kplvpx::table, db::Expr());
        addCustomer("000001", "ELEKTRO MAES");
        addCustomer("000002", "INSTALLATIE PEETERS");
        addCustomer("000003", "BOUWBEDRIJF ZWART");
        ctx.db.update(klpx::table, klpx::kl_cod == "000001", {assign(klpx::kl_tel, "056/21.33.44")});
        ctx.db.update(klpx::table, klpx::kl_cod == "000002",
                      {assign(klpx::kl_tel, "+32 56 21 33 44"), assign(klpx::kl_gsm, "0475-12 34 56")});
        ctx.db.update(klpx::table, klpx::kl_cod == "000003", {assign(klpx::kl_tel, "09 223 11 00")});
        contact("000002", "000020", "JAN PEETERS", "", "0476 99 88 77");
        // These are the digits of the phone of 000003, so one number leads to one party by its own
        // field and to another by a contact.
        contact("000002", "000040", "ANJA PEETERS", "09/223.11.00", "");
        contact("000003", "000020", "JANSSENS", "geen", "");

        addSupplier("000010", "KABELFABRIEK");
        ctx.db.update(lvpx::table, lvpx::lv_cod == "000010", {assign(lvpx::lv_tel, "03 444 55 66")});
        // The digits equal those of the mobile of customer 000002; only the kind asked for decides
        // which of the two is found.
        ctx.db.insert(db::Row(f_kplvpx::table)
                          .set(f_kplvpx::kp_ref, "000010")
                          .set(f_kplvpx::kp_cod, "000020")
                          .set(f_kplvpx::kp_nam, "Jan Kabel")
                          .set(f_kplvpx::kp_gsm, "0475 12 34 56"));
    }

    void contact(const QString& customer, const QString& code, const QString& name, const QString& phone,
                 const QString& mobile)
    {
        using namespace f_kppx;
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(kp_ref, customer)
                          .set(kp_cod, code)
                          .set(kp_nam, name)
                          .set(kp_tel, phone)
                          .set(kp_gsm, mobile));
    }

    // Keeps the order and the repeats of the result.
    static QStringList codes(const std::vector<FoundParty>& found)
    {
        QStringList shown;
        for (const FoundParty& party : found)
            shown << party.code;
        return shown;
    }
};

} // namespace

TEST_F(PhoneSearchTest, NumbersCompareByTheirDigitsInOneRead)
{
    struct Case {
        PartyKind kind;
        QString typed;
        QStringList found;
    };
    // "056/21.33.44" counts as 056213344 and is also found without its leading zero. "+32 56 21 33
    // 44" counts as 3256213344: it ends in the same eight digits, yet 56213344 does not find it.
    const Case cases[]{
        {PartyKind::Customers, "56213344", {"000001"}}, // the national form, without its zero
        {PartyKind::Customers, "056213344", {"000001"}},
        {PartyKind::Customers, "3256213344", {"000002"}},          // the international form is another number
        {PartyKind::Customers, "0476998877", {"000002"}},          // a contact's mobile
        {PartyKind::Customers, "092231100", {"000003", "000002"}}, // once each, by name; its own or a contact's number
        {PartyKind::Customers, "475123456", {"000002"}},
        {PartyKind::Suppliers, "475123456", {"000010"}},
        {PartyKind::Suppliers, "56213344", {}},
        {PartyKind::Customers, "", {"000003", "000001", "000002"}}, // each with a number without digits
        {PartyKind::Suppliers, "", {"000010"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        // The difference in this counter shows the cost: one statement must cover the parties and
        // their contacts together.
        const auto reads = ctx.db.activity().statements;
        EXPECT_EQ(codes(partiesByPhone(ctx, test.kind, test.typed)), test.found);
        EXPECT_EQ(ctx.db.activity().statements - reads, 1);
    }
    EXPECT_EQ(partiesByPhone(ctx, PartyKind::Customers, "56213344").front().name, "ELEKTRO MAES");
}

TEST_F(PhoneSearchTest, ContactNamesListTheirPartyOncePerContact)
{
    struct Case {
        PartyKind kind;
        QString typed;
        QStringList found;
    };
    // Case and surrounding spaces do not count. In "j?n*s" the ? stands for one character and the
    // * for any number, which fits JAN PEETERS as well as JANSSENS; a % is no wildcard and finds
    // nothing.
    const Case cases[]{
        {PartyKind::Customers, " peeters ", {"000002", "000002"}},
        {PartyKind::Customers, "jan", {"000003", "000002"}}, // by the party's name, then the contact's line
        {PartyKind::Customers, "j?n*s", {"000003", "000002"}},
        {PartyKind::Customers, "maes", {}}, // the customer's own name does not count
        {PartyKind::Customers, "", {"000003", "000002", "000002"}},
        {PartyKind::Customers, "%", {}},
        {PartyKind::Suppliers, "kabel", {"000010"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        EXPECT_EQ(codes(partiesByContact(ctx, test.kind, test.typed)), test.found);
    }
}

} // namespace orbelin::test
