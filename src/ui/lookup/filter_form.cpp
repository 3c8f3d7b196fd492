/*
 * Builds a form with input boxes for each criterion and turns what was typed into one database
 * condition. The boxes are tied to the strings in `m_criteria`, which `ok` reads back. The
 * condition travels inside the form result, where `filterOf` picks it up.
 */
#include "ui/lookup/filter_form.h"

#include "ui/controls.h"

namespace orbelin {
namespace {

constexpr int longestCriterion = 18;

} // namespace

KivFilter::KivFilter(Context& ctx, FilterRows rows)
    : KivForm(ctx, {.caption = "Instellen van zoekcriteria", .modal = true})
{
    // All criteria go in before a box is made: the boxes hold on to strings inside this vector,
    // and a later `push_back` could move them.
    for (FilterRow& row : rows)
        m_criteria.push_back({std::move(row), {}, {}});

    const auto box = [this](QString& text, const QString& name) -> Item {
        return this->text(text).upper().maxLength(longestCriterion).named(name);
    };
    std::vector<std::vector<Item>> cells{{Item(), "Begint met ...", "Bevat..."}};
    for (Criterion& criterion : m_criteria) {
        // The heading row is already in `cells`, so the first criterion gets 1: `fl_begint1` and
        // `fl_bevat1`.
        const QString number = QString::number(cells.size());
        const bool equalsOnly = criterion.row.equalsOnly;
        cells.push_back({criterion.row.caption, box(criterion.begint, (equalsOnly ? "fl_is" : "fl_begint") + number),
                         equalsOnly ? Item() : box(criterion.bevat, "fl_bevat" + number)});
    }
    setContent(Column{Cells(cells), Buttons{okButton([this] { ok(); }).asDefault(), cancelButton()}});
}

void KivFilter::ok()
{
    // Starts without a condition; each filled box narrows it further, and a box with only blanks
    // adds nothing.
    db::Expr filter;
    for (const Criterion& criterion : m_criteria) {
        if (!criterion.begint.trimmed().isEmpty())
            filter = filter && db::startsWith(criterion.row.field, criterion.begint.trimmed());
        if (!criterion.bevat.trimmed().isEmpty())
            filter = filter &&
                     (criterion.row.literal ? db::contains(criterion.row.field, criterion.bevat.trimmed())
                                            : db::like(criterion.row.field, "*" + criterion.bevat.trimmed() + "*"));
    }
    accept(filter.isNone() ? QString() : filter.toString(), filter);
}

void KivFilter::closing()
{
    if (!result().accepted)
        result().value = "EXIT";
}

} // namespace orbelin
