/*
 * Drives the customer form's identity-card button with a fake reader and checks what reaches the
 * screen and the customer table. The fixture empties the customers and resets their numbering,
 * then registers the forms. A test puts a card in the form context, opens the form and clicks, so
 * the card must be in place before the click.
 */
#include "core/numbering.h"
#include "dataentry/identity_card.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace klpx;

/// A reader that holds one card, or none.
class CardInReader : public IdentityCardReader {
public:
    explicit CardInReader(Reading reading) : m_reading(std::move(reading)) {}
    Reading read() override { return m_reading; }

private:
    Reading m_reading;
};

/// The customer form with an identity-card reader that holds the card of the test.
class IdentityCardForm : public FormTest {
protected:
    IdentityCardForm()
    {
        ctx.db.remove(table, db::Expr());
        // The expected codes 000001 and 000002 depend on this reset as well as on the emptied
        // table.
        ResetNummer(ctx, "KLT");
        ctx.appl.bevcre = false;
        ctx.db.remove(users::table, users::us_init == "ANN");
        ctx.db.insert(
            db::Row(users::table).set(users::us_naam, "ANNA").set(users::us_init, "ANN").set(users::us_klgeg, true));
        registerPartyForms(ui.forms());
    }
    void insert(const CardHolder& holder)
    {
        // The reader sits in the context rather than in the form, so a test can swap the card
        // while the form stays open.
        ui.context().cardReader =
            std::make_shared<CardInReader>(IdentityCardReader::Reading{IdentityCardReader::Outcome::Read, holder});
    }
    qint64 customers() { return ctx.db.count(db::Query(table)); }
};

TEST_F(IdentityCardForm, ANewCardHolderBecomesACustomerOnceTheNumberIsConfirmedAndIsFoundAfterwards)
{
    insert({"85073003328", "Maes", "jan pieter", "Kerkstraat 1", "9000", "Gent"});
    ui.open("klanten");
    ui.click("kiveid");
    ASSERT_EQ(ui.form().status(), FormStatus::KeyEntry) << "the user confirms the proposed number";
    ui.type("<Enter>");
    EXPECT_EQ(ui.text("kl_cod"), "000001");
    // The family name comes first, then the given names, all in capitals: "Maes" and "jan pieter"
    // give MAES JAN PIETER.
    EXPECT_EQ(ui.text("kl_nam"), "MAES JAN PIETER");
    EXPECT_EQ(ui.text("kl_opv"), "MAES JAN PIETER");
    EXPECT_EQ(ui.text("kl_str"), "KERKSTRAAT 1");
    EXPECT_EQ(ui.text("kl_pnr"), "9000");
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);
    // The card's national number is stored in kl_rvc8; a customer made by hand keeps that field
    // empty.
    EXPECT_EQ(ctx.db.lookup(tag::code, {"000001"}, kl_rvc8), "85073003328");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"000001"}, kl_pnr), "9000");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"000001"}, kl_wpl), "GENT");

    // Another customer made by hand takes nothing of the card.
    ui.type("<F5><Enter>");
    EXPECT_EQ(ui.text("kl_nam"), "");
    ui.fill("kl_opv", "ANDERE KLANT");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.text("kl_cod"), "000002");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"000002"}, kl_rvc8), "");

    // The same card again shows its customer and makes none.
    ui.click("kiveid");
    EXPECT_EQ(ui.text("kl_cod"), "000001");
    EXPECT_EQ(customers(), 2);
}

TEST_F(IdentityCardForm, ACardWithoutANationalNumberIsReadAgainAndMakesNothing)
{
    // A national number of one blank counts as no number.
    insert({" ", "Maes", "Jan", "Kerkstraat 1", "9000", "Gent"});
    ui.open("klanten");
    ui.click("kiveid");
    EXPECT_EQ(ui.answer(), "Probeer opnieuw");
    EXPECT_EQ(ui.form().status(), FormStatus::Browse);
    EXPECT_EQ(customers(), 0);

    ui.context().cardReader =
        std::make_shared<CardInReader>(IdentityCardReader::Reading{IdentityCardReader::Outcome::NoCard, {}});
    ui.click("kiveid");
    EXPECT_EQ(ui.answer(), "Geen kaart gevonden");
    EXPECT_EQ(customers(), 0);
}

} // namespace
} // namespace orbelin::test
