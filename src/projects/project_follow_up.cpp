/*
 * Builds the filter, order and count line of the project follow-up list; the count uses the same
 * condition as the filter.
 */
#include "projects/project_follow_up.h"

#include "core/code_lists.h"
#include "platform/db/database.h"
#include "schema/f_pjhpx.h"

namespace orbelin {

db::Expr FollowUpChoices::condition() const
{
    using namespace f_pjhpx;
    // "07/2025" stays a choice, while "  /2025" has a blank week part and is dropped, year and
    // all.
    const QString week = sel_voorzien.left(2).trimmed().isEmpty() ? QString() : sel_voorzien;
    const std::pair<const db::TextField*, QString> choices[] = {
        {&ph_klt, sel_klant},           {&ph_stat, sel_status},     {&ph_type, sel_type},
        {&ph_slaagkans, sel_slaagkans}, {&ph_coordinator, sel_wkn}, {&ph_voorzien, week},
    };
    db::Expr condition;
    for (const auto& [field, choice] : choices) {
        // Trimming only decides whether a choice is filled; the comparison uses the text as given.
        // With nothing filled the condition stays empty.
        if (!choice.trimmed().isEmpty())
            condition = condition && db::Expr(*field) == choice;
    }
    return condition;
}

db::Order followUpOrder()
{
    // The row id settles the order within one date.
    return {db::descending(f_pjhpx::ph_dat), db::descending(rowId(f_pjhpx::table))};
}

QString followUpCount(Context& ctx, const FollowUpChoices& choices)
{
    return "Aantal Projecten: " + QString::number(ctx.db.count(db::Query(f_pjhpx::table).where(choices.condition())));
}

QString statusDescription(const QString& code)
{
    return lists::tProject_Status().captionOf(code);
}

} // namespace orbelin
