/*
 * Checks that a value typed in a box beside a list of lines is held apart from the line until
 * take() fetches it. The fixture builds an offline line engine on a document of two lines, and the
 * test binds one box to the quantity. It then moves between the lines, setting, reading and taking
 * the value.
 */
#include "dataentry/forms/line_binding.h"

#include "dataentry/line_engine.h"
#include "schema/f_dopx.h"
#include "support/forms/form_test.h"
#include "ui/form.h"

namespace orbelin {
namespace {

using namespace f_dopx;

class TypedLineValueTest : public test::FormTest {
protected:
    TypedLineValueTest()
    {
        for (const auto& [code, quantity] : {std::pair{"000020", 5}, std::pair{"000040", 8}})
            ctx.db.insert(
                db::Row(table).set(do_nr, "A").set(do_rnr, "000020").set(do_det, code).set(do_aant, quantity));
        // The engine was built as a member, before these rows were inserted, so it has to read
        // them now.
        lines.requery();
    }

    KivForm form{ctx, {.caption = "Lijnen"}};
    // Declared ahead of lines, which receives its address and is destroyed first.
    MasterState master;
    KivPageControl lines{ctx,
                         {.basefile = table,
                          .hoofd = {do_nr},
                          .masterfield = [] { return db::Key{QString("A")}; },
                          .detail = &do_det,
                          .storage = LineStorage::Offline},
                         &master};
};

TEST_F(TypedLineValueTest, ATypedValueWaitsOnItsOwnLineUntilItIsTaken)
{
    TypedLineValue typed;
    Binding box = typed.binding(lines, do_aant);
    ASSERT_TRUE(lines.goTo(0));
    EXPECT_EQ(box.get(form), Value(Decimal(5)));

    box.set(form, Value(Decimal(12)));
    EXPECT_EQ(box.get(form), Value(Decimal(12))) << "the box shows what waits";
    EXPECT_EQ(lines.line()[do_aant], 5) << "the line is untouched";

    // On another line the value typed on the first is not that line's.
    ASSERT_TRUE(lines.goTo(1));
    EXPECT_EQ(box.get(form), Value(Decimal(8)));
    // Nothing was typed on this line, so take() falls back on its own 8, not on the 12 typed on
    // the other.
    EXPECT_EQ(typed.take(), Value(Decimal(8)));

    ASSERT_TRUE(lines.goTo(0));
    box.set(form, Value(Decimal(3)));
    EXPECT_EQ(typed.take(), Value(Decimal(3)));
    EXPECT_EQ(box.get(form), Value(Decimal(5))) << "once taken, the line's own";
    EXPECT_EQ(typed.take(), Value(Decimal(5))) << "nothing typed is the line's value, never an empty one";
}

} // namespace
} // namespace orbelin
