/*
 * Lets the user pick cable reels for an order or slip line and puts the choice into that line. The
 * ReelChooser value given at registration decides what the window shows and is handed on to
 * ReelChoice, which holds the reels and the rules of choosing. initvar() builds that ReelChoice
 * from the opening arguments and copies its reels into a work table for the grid. Ticks go through
 * ReelChoice while the window is open, and confirm() writes into the caller's row.
 */
#include "docflow/forms/register_forms.h"

#include "core/form_names.h"
#include "docflow/form_names.h"
#include "stock/reels.h"
#include "ui/check_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <optional>

namespace orbelin {

namespace {

/// "Verwerking van bobijn": the reel of an order or slip line. It is opened with the line (FormArguments::with a
/// db::Row*) and the quantity asked for, and writes the choice into that line on OK.
class ReelChooserForm : public KivForm {
public:
    ReelChooserForm(Context& ctx, ReelChooser chooser)
        : KivForm(ctx, {.caption = "Verwerking van bobijn", .modal = true}), m_chooser(chooser)
    {
        // The empty-reel chooser has no "Gereserveerd" column, no coupe/reel options and no order
        // box.
        const bool withMode = chooser != ReelChooser::EmptyReels;
        GridColumns columns{GridColumn("Nummer", m_nr).width(12), GridColumn("Diameter", m_diamet)};
        if (withMode)
            columns.push_back(GridColumn("Gereserveerd", m_reserv));
        columns.push_back(GridColumn("Lengte", m_lengte));
        columns.push_back(GridColumn("", m_sel));
        auto& reels = make<KivBrowseList>(m_rows, std::move(columns));
        reels.selectfield(m_sel).onSelect([this, &reels] { tick(reels); }).named("bobijnen").height(8);

        std::vector<Item> column{Fields{{"Gevraagde hoeveelheid:", display(Binding(m_quantity).like(m_lengte))}}};
        if (withMode) {
            column.emplace_back(options(m_mode, {"Op coupe", "Op bobijn"}).horizontal());
        }
        column.emplace_back(reels);
        if (withMode)
            column.emplace_back(check("Bestellen (J/N) ?", m_order).showOnlyIf([this] { return m_hasOrderBox; }));
        column.emplace_back(okCancel([this] { confirm(); }));
        setContent(Column(std::move(column)));
    }

protected:
    bool initvar() override
    {
        // get() yields a pointer to the stored row pointer, so both the argument and the row it
        // points to may be missing; without a row there is nothing to write to and initvar() gives
        // false.
        m_line = parameters().get<db::Row*>() ? *parameters().get<db::Row*>() : nullptr;
        if (!m_line)
            return false;
        m_quantity = parameters().at(1).number();
        m_choice.emplace(ctx, m_chooser, *m_line, m_quantity);
        // The rows are appended in the order of reels(), because tick() uses the grid's row number
        // as the index into ReelChoice.
        for (const ReelRow& reel : m_choice->reels())
            m_rows.append()
                .setValue(m_nr, reel.nr)
                .setValue(m_diamet, reel.diamet)
                .setValue(m_reserv, reel.reserv)
                .setValue(m_lengte, reel.lengte)
                .setValue(m_sel, reel.sel);
        // The options count from 1: 1 is "Op coupe", 2 is "Op bobijn". confirm() turns the number
        // back, so the empty-reel chooser, which shows no options, returns onReel as it was.
        m_mode = m_choice->onReel ? 2 : 1;
        m_hasOrderBox = m_choice->hasOrderBox();
        return true;
    }

private:
    void tick(KivBrowseList& reels)
    {
        const int row = reels.index();
        if (row < 0)
            return;
        db::Row& shown = m_rows[row];
        // ReelChoice has the last word on a tick: the value it returns, not the one the user set,
        // ends up in the row.
        shown.setValue(m_sel, m_choice->tick(static_cast<std::size_t>(row), shown.value(m_sel).logical()));
        reels.refreshgrid();
    }

    void confirm()
    {
        // The mode and the order tick go into ReelChoice first, since its confirm() is what fills
        // the line.
        m_choice->onReel = m_mode == 2;
        m_choice->order = m_order;
        m_choice->confirm(*m_line);
        accept();
    }

    ReelChooser m_chooser;
    // The row belongs to the caller and has to live until the window closes.
    db::Row* m_line = nullptr;
    Decimal m_quantity;
    // Empty until initvar() knows the line; tick() and confirm() use it without a check.
    std::optional<ReelChoice> m_choice;
    int m_mode = 1;
    bool m_order = false;
    bool m_hasOrderBox = false;

    // The table comes before its fields and the row set, because members are initialised in the
    // order of declaration and the others are made from it.
    db::WorkTable m_table{"Bobijnen"};
    const db::AnyField& m_nr = m_table.add("nr", ValueType::Text, 25);
    const db::AnyField& m_diamet = m_table.add("diamet", ValueType::Number, 9, 2);
    const db::AnyField& m_reserv = m_table.add("reserv", ValueType::Number, 9);
    const db::AnyField& m_lengte = m_table.add("lengte", ValueType::Number, 9);
    const db::AnyField& m_sel = m_table.add("sel", ValueType::Logical, 1);
    db::RowSet m_rows{m_table.table()};
};

} // namespace

void registerReelForms(FormRegistry& forms)
{
    forms.add<ReelChooserForm>(formNames::bobord, ReelChooser::Order);
    forms.add<ReelChooserForm>(formNames::bobmag, ReelChooser::Slip);
    forms.add<ReelChooserForm>(formNames::bobleeg, ReelChooser::EmptyReels);
}

} // namespace orbelin
