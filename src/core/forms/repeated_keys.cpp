/*
 * Runs the search for repeated keys when the window opens and shows the result in a grid. The
 * content is set in initvar() and not in the constructor, because the columns follow from the
 * table of the rows found.
 */
#include "core/forms/repeated_keys.h"

#include "core/form_names.h"
#include "core/table_support.h"
#include "core/work_area.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {
namespace {

GridColumns everyField(const db::Table& table)
{
    GridColumns columns;
    for (const db::AnyField* field : table.fields())
        columns.emplace_back(QString(field->name).toUpper(), db::Expr(*field));
    return columns;
}

class KivRepeatedKeys : public KivForm {
public:
    explicit KivRepeatedKeys(Context& ctx) : KivForm(ctx, {.caption = "Curbst", .sizeable = true}) {}

protected:
    bool initvar() override
    {
        const WorkArea& repeats = CheckUnique(ctx, parameters().text(1), parameters().text(2));
        // Held in a member and filled before the grid is made from it, so that the rows last as
        // long as the window.
        m_rows = repeats.rows();
        KivBrowse& grid = make<KivBrowse>(*m_rows, everyField(m_rows->table()));
        grid.height(15).named("curbst");
        setContent(Column{grid, okButton()});
        return true;
    }

private:
    std::optional<db::RowSet> m_rows;
};

} // namespace

void registerRepeatedKeysForm(FormRegistry& forms)
{
    forms.add<KivRepeatedKeys>(formNames::checkunique);
}

} // namespace orbelin
