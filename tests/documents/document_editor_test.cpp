#include "document_fixture.h"

#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

namespace orbelin::test {
namespace {

using enum DocumentKind;

TEST_F(DocumentTest, AnOrderReservesAsItIsTypedAndSavesWithItsProject)
{
    auto order = started(Order);
    addLine(*order, gross, 7);
    EXPECT_EQ(reserved(gross), 7);
    prompt.takeTexts();
    EXPECT_FALSE(order->save());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Project ontbreekt"});
    order->header().set(f_hopx::ho_pj, project);
    EXPECT_TRUE(order->save());
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::table)), 1);
    EXPECT_EQ(reserved(gross), 7);
}

} // namespace
} // namespace orbelin::test
