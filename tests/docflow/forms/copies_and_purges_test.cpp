#include "docflow/forms/register_forms.h"

#include "platform/db/database.h"
#include "schema/f_hopx.h"
#include "schema/f_ofhpx.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

class CopyAndPurgeForms : public FormTest {
protected:
    CopyAndPurgeForms() { registerDocflowForms(ui.forms()); }
};

TEST_F(CopyAndPurgeForms, CopyTheQuoteOnScreenAndPurgeOldQuotes)
{
    using namespace f_ofhpx;
    ctx.db.insert(db::Row(f_ofhpx::table).set(oh_nr, "00000042").set(oh_dat, QDate(2026, 1, 5)));
    ui.openModal("offerte_copy", {"00000042"});
    ui.click("OK");
    EXPECT_EQ(ui.result().text(), "00000001");
    EXPECT_EQ(ctx.db.count(db::Query(f_ofhpx::table)), 2);

    ui.openModal("offerte_clean");
    ui.screenshot("quote-purge");
    ui.click("OK");
    // The copy is dated today, sixty days after the default date.
    EXPECT_FALSE(ctx.db.exists(f_ofhpx::tag::ofcod, {"00000042"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_ofhpx::table)), 1);
}

TEST_F(CopyAndPurgeForms, TheOrderPurgeRemovesOrdersWithoutOpenLines)
{
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "00000001").set(f_hopx::ho_dat, QDate(2026, 1, 5)));
    ui.open("order_clean");
    ui.click("OK");
    EXPECT_FALSE(ctx.db.exists(f_hopx::tag::code, {"00000001"}));
}

} // namespace
} // namespace orbelin::test
