/*
 * Drives the form "updboek" by keystrokes and clicks, then reads the database to see which
 * documents were booked. The constructor registers the finance forms before a test can open one. A
 * booked document is no longer open, so isOpen tells the transferred numbers from those left
 * alone.
 */
#include "finance/forms/register_forms.h"
#include "finance/transfer_fixture.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

class TransferForm : public TransferTest {
protected:
    TransferForm() { registerFinanceForms(ui.forms()); }

    FormDriver ui{ctx};
};

TEST_F(TransferForm, TransferTheTypedNumbersPaddedWithZeros)
{
    // Invoices 1 and 3 lie on both sides of the typed 2, so a range taken too wide would close one
    // of them.
    for (int number = 1; number <= 3; ++number)
        addDocument("F", number, {{.quantity = 1, .price = 10}});
    addDocument("K", 1, {{.quantity = 1, .price = 10}});

    ui.open("updboek");
    ui.type("2<Enter><Enter>1<Enter>");
    EXPECT_EQ(ui.value("vannrf"), Value("00000002"));
    ui.screenshot("transfer");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Overgeboekt naar de boekhouding: 1 factuur (00000002) en 1 creditnota (00000001)");

    EXPECT_TRUE(isOpen("F", 1));
    EXPECT_FALSE(isOpen("F", 2));
    EXPECT_TRUE(isOpen("F", 3));
    EXPECT_FALSE(isOpen("K", 1));
    // 10 plus 21 % VAT gives 12.10.
    EXPECT_EQ(journalTotal(model::invoiceJournal, 2), 12.10_d);
}

TEST_F(TransferForm, RefuseANumberThatIsNoOpenDocumentOfItsKind)
{
    // Only a credit note has number 5, so the same number typed as an invoice must be refused.
    addDocument("K", 5, {{.quantity = 1, .price = 10}});
    ui.open("updboek");
    ui.type("5<Enter>");
    EXPECT_EQ(ui.answer("OK"), "Ongeldige invoer !");
    EXPECT_NE(ui.focused(), "totnrf");
    ui.click("cancel");
    EXPECT_TRUE(isOpen("K", 5));
}

} // namespace
} // namespace orbelin::test
