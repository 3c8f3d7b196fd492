/*
 * Moves a project to the register of closed projects: confirm, find, lock, then copy and delete in
 * one transaction. Each refusal before the transaction leaves the data untouched and returns its
 * own reason.
 */
#include "projects/project_closing.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjreg.h"
#include "schema/klpx.h"

namespace orbelin {

ProjectClosing PjAfSluit(Context& ctx, const QString& project)
{
    if (!ctx.prompt.ask("Wenst u Zeker dit project af te sluiten ?", Answer::No))
        return ProjectClosing::NotConfirmed;
    const std::optional<db::Row> found = ctx.db.find(f_pjhpx::tag::code, {project});
    if (!found)
        return ProjectClosing::NotFound;
    const db::EditLock lock = ctx.db.tryLock(*found);
    if (!lock) {
        ctx.prompt.tell("Project is momenteel in gebruik");
        return ProjectClosing::InUse;
    }
    return ctx.db.transaction([&] {
        // Read again under the lock, so that what an editor saved just before is what is kept.
        const std::optional<db::Row> current = ctx.db.findForUpdate(f_pjhpx::tag::code, {project});
        // The project can have been removed between the first lookup and the lock.
        if (!current)
            return ProjectClosing::NotFound;
        db::Row closed(f_pjreg::table);
        closed.assignFrom(*current);
        const QString customer = (*current)[f_pjhpx::ph_klt];
        // Without a customer code, or with one that is not found, the project is still closed and
        // the address is simply not filled in.
        if (const std::optional<db::Row> address =
                customer.isEmpty() ? std::nullopt : ctx.db.find(klpx::tag::klcode, {customer})) {
            closed.set(f_pjreg::ph_klstraat, (*address)[klpx::kl_str])
                .set(f_pjreg::ph_klpnr, (*address)[klpx::kl_pnr])
                .set(f_pjreg::ph_klwpl, (*address)[klpx::kl_wpl]);
        }
        closed.set(f_pjreg::ph_datsluit, ctx.clock.today());
        ctx.db.insert(closed);
        // Insert and removal share the transaction, so a failure cannot leave the project in both
        // tables or in neither.
        ctx.db.remove(*current);
        return ProjectClosing::Closed;
    });
}

} // namespace orbelin
