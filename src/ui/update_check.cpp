/*
 * Asks the user what to do when a record was changed by someone else in the meantime.
 * kivUpdateCheck() passes the conflicts as a form argument, initvar() copies them to a work table,
 * and the grid shows one row for each. The form is opened by its name, so registerUpdateCheck()
 * has to run first.
 */
#include "ui/update_check.h"

#include "core/context.h"
#include "ui/controls.h"
#include "ui/form_names.h"
#include "ui/grid/grid.h"
#include "ui/look.h"

namespace orbelin {

namespace {

/// Opened with the conflicts; accepted by Update, released by Annuleren.
class KivUpdateCheck : public KivForm {
public:
    explicit KivUpdateCheck(Context& ctx)
        : KivForm(ctx, {.caption = "Update Conflict", .modal = true, .permissions = false, .uservertaal = false})
    {
        setFont(smallFont());
        // The grid can refer to the rows and fields already, because the members below are
        // initialised before this body runs.
        auto& grid = make<KivBrowse>(m_rows, GridColumns{GridColumn("Veld", m_field).width(14),
                                                         GridColumn("Gelezen", m_read).width(24),
                                                         GridColumn("Andere gebruiker", m_current).width(24),
                                                         GridColumn("Uw waarde", m_own).width(24)});
        grid.named("conflicts").height(6);
        setContent(
            Column{label("Een andere gebruiker heeft dit record intussen gewijzigd."), grid,
                   Buttons{button("Update", [this] { accept(true); }).named("update").asDefault(), cancelButton()}});
    }

private:
    bool initvar() override
    {
        const auto* conflicts = parameters().get<std::vector<FieldConflict>>();
        // Opened without a list of conflicts the form has nothing to ask, so it gives up.
        if (!conflicts)
            return false;
        for (const FieldConflict& conflict : *conflicts) {
            db::Row& row = m_rows.append();
            row.setValue(m_field, conflict.field);
            // Values go in as text, so that numbers, dates and texts can share a column.
            row.setValue(m_read, conflict.read.toString());
            row.setValue(m_current, conflict.current.toString());
            row.setValue(m_own, conflict.own.toString());
        }
        return true;
    }

    db::WorkTable m_table{"curConflicts"};
    const db::AnyField& m_field = m_table.add("cf_veld", ValueType::Text, 30);
    const db::AnyField& m_read = m_table.add("cf_gelezen", ValueType::Text, 254);
    const db::AnyField& m_current = m_table.add("cf_huidig", ValueType::Text, 254);
    const db::AnyField& m_own = m_table.add("cf_eigen", ValueType::Text, 254);
    // Comes last because the columns must have been added before the row set is made from the
    // table.
    db::RowSet m_rows{m_table.table()};
};

} // namespace

std::optional<bool> kivUpdateCheck(Context& ctx, const std::vector<FieldConflict>& conflicts)
{
    // No answer at all differs from false: nothing could be asked, and the caller has to decide by
    // itself.
    if (!ctx.forms || !ctx.forms->isRegistered(formNames::kivupdatecheck))
        return std::nullopt;
    const FormResult result = ctx.forms->run(formNames::kivupdatecheck, FormArguments::with(conflicts));
    // True takes both an accepted form and the value that the Update button gives; Annuleren ends
    // in false.
    return result.accepted && result.value == Value(true);
}

void registerUpdateCheck(FormRegistry& forms)
{
    forms.add<KivUpdateCheck>(formNames::kivupdatecheck);
}

} // namespace orbelin
