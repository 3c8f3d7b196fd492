/*
 * Opens the form that lists rows whose key expression repeats an earlier row's, and checks which
 * rows it shows and that the grid has a column for every field of the table.
 */
#include "core/forms/repeated_keys.h"
#include "schema/f_arpx.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_rows.h"

namespace orbelin::test {
namespace {

class RepeatedKeysTest : public FormTest {
protected:
    RepeatedKeysTest() { registerRepeatedKeysForm(ui.forms()); }

    void addArticle(const QString& group, const QString& code, const QString& name)
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(table).set(ar_grc, group).set(ar_cod, code).set(ar_omn, name));
    }
};

TEST_F(RepeatedKeysTest, ShowTheRowsThatRepeatAKeyWithEveryField)
{
    addArticle("A", "1", "BC");
    // Joined without padding, A with BC and AB with C would both read ABC. Article 2 must stay out
    // of the list, so the key has to keep the fields apart.
    addArticle("AB", "2", "C");
    addArticle("A", "3", "BC");
    addArticle("A", "4", "BC");

    ui.open("checkunique", {"f_arpx", "ar_grc + ar_omn"});
    ASSERT_EQ(ui.activeName(), "checkunique");
    auto& grid = ui.control<KivBrowse>("curbst");
    EXPECT_EQ(grid.columnCount(), std::ssize(f_arpx::table.fields()));
    QStringList codes;
    for (const GridRows::Shown& shown : grid.rows().page())
        codes << (*shown.row)[f_arpx::ar_cod];
    EXPECT_EQ(codes, QStringList({"3", "4"})) << "the first row of each key is not a repeat";
}

} // namespace
} // namespace orbelin::test
