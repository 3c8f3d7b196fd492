#include "purchasing/forms/purchase_order_enquiry.h"

#include "purchasing/enquiry_cursor.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/sample_orders.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

/// Stands for the list print, which is handed the lines that the enquiry shows.
class ListPrintSeen : public KivForm {
public:
    explicit ListPrintSeen(Context& ctx) : KivForm(ctx, {.caption = "Lijst", .modal = true}) { setContent(okCancel()); }
    static inline int lines = -1;

protected:
    bool initvar() override
    {
        const auto* rows = parameters().get<const db::RowSet*>();
        lines = rows ? (*rows)->size() : -1;
        return false;
    }
};

class PurchaseOrderEnquiryTest : public FormTest, public SampleOrders {
protected:
    PurchaseOrderEnquiryTest() : SampleOrders(ctx)
    {
        registerPurchasingForms(ui.forms());
        addOrder(1, "L1",
                 {{.article = "XVB3G25", .text = "Kabel 3G2,5", .quantity = 100},
                  {.article = "XVB3G2", .text = "Kabel 3G2", .quantity = 10, .received = 10, .closed = true}});
        addOrder(2, "L2", {{.article = "XVB3G2", .text = "Kabel 3G2", .quantity = 8, .received = 3}});
        addOrder(3, "L2", {{.text = "Vrije lijn", .quantity = 0}});
    }

    QStringList shown()
    {
        QStringList lines;
        for (const db::Row& row : ui.form<PurchaseOrderEnquiry>().lines())
            lines << row[cbstcon::bh_nr] + "/" + row[cbstcon::bd_det];
        return lines;
    }
};

TEST_F(PurchaseOrderEnquiryTest, EachFilterReadsTheLinesAgainAndTheListPrintGetsThem)
{
    ui.open("bestel_consultatie");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(2) + "/000020"}));
    ui.screenshot("purchase_order_enquiry");

    ui.click("PV_Annul");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(1) + "/000040", number(2) + "/000020"}));
    ui.click("PV_Annul");

    // A supplier chosen empties the order chosen before.
    auto& form = ui.form<PurchaseOrderEnquiry>();
    form.PV_Bst = number(1);
    form.loaddata();
    EXPECT_EQ(shown(), QStringList{number(1) + "/000020"});
    ui.fill("PV_Levc", "L2");
    EXPECT_EQ(form.PV_Levc, "L2");
    EXPECT_EQ(form.PV_Bst.trimmed(), "");
    EXPECT_EQ(shown(), QStringList{number(2) + "/000020"});
    ASSERT_NE(form.grid().current(), nullptr);
    EXPECT_EQ((*form.grid().current())[cbstcon::bd_saldo], 5);

    ui.fill("PV_Levc", "");
    ui.fill("PV_ART", "XVB3G");
    EXPECT_EQ(form.PV_ART, "XVB3G");
    EXPECT_EQ(shown(), (QStringList{number(1) + "/000020", number(2) + "/000020"})) << "the beginning of both codes";

    // The print stays dimmed until the list print is there; then it is handed the lines shown.
    EXPECT_FALSE(ui.control("Print").isEditable());
    ui.forms().add<ListPrintSeen>("prtbscon");
    ui.form<PurchaseOrderEnquiry>().refreshform();
    ui.click("Print");
    EXPECT_EQ(ListPrintSeen::lines, 2);
}

} // namespace
} // namespace orbelin::test
