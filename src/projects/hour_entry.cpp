#include "projects/hour_entry.h"

#include "core/times.h"
#include "platform/db/database.h"
#include "projects/hours.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"

namespace orbelin {

using namespace f_rgpx;

QString DayHours::totalText() const
{
    return "Totale werktijd: " + Min2Uur(minutes, true);
}

DayHours dayHours(Context& ctx, const QString& employee, QDate day)
{
    const db::Query query = db::Query(f_rgpx::table)
                                .leftJoin(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj)
                                .leftJoin(klpx::table, klpx::kl_cod == f_pjhpx::ph_klt && f_pjhpx::ph_klt != "")
                                .leftJoin(pjrub::table, pjrub::pr_pj == rg_pj && pjrub::pr_det == rg_mod)
                                .where(rg_wkn == employee && rg_dat == day)
                                .orderBy({rg_bw});
    DayHours day_;
    for (const db::Record& record : ctx.db.records(query)) {
        db::Row registration = record.row(f_rgpx::table);
        day_.minutes = day_.minutes + Uur2Min(registration[rg_werktijd]);
        day_.names.insert(registration.id(), {record[f_pjhpx::ph_oms], record[pjrub::pr_oms], record[klpx::kl_opv]});
        day_.registrations.push_back(std::move(registration));
    }
    return day_;
}

db::Row newRegistration(Context& ctx, const QString& employee, QDate day)
{
    db::Row registration(f_rgpx::table);
    registration.set(rg_wkn, employee).set(rg_dat, day).set(rg_cod, nextLineCode(ctx, employee, day));
    return registration;
}

void takeEmployeeCost(Context& ctx, db::Row& registration)
{
    const std::optional<db::Row> employee = ctx.db.find(f_pnpx::tag::code, {registration[rg_wkn]});
    if (employee)
        registration.set(rg_kp, (*employee)[f_pnpx::pn_uurkost]).set(rg_kpu, (*employee)[f_pnpx::pn_uurkost]);
}

void takeModuleRate(Context& ctx, db::Row& registration)
{
    const std::optional<db::Row> module = ctx.db.find(pjrub::tag::code, {registration[rg_pj], registration[rg_mod]});
    if (!module)
        return;
    registration.set(rg_vkp, (*module)[pjrub::pr_uur_tarief]);
    if (!(*module)[pjrub::pr_verpl])
        return;
    const QString customer = ctx.db.lookup(f_pjhpx::tag::code, {registration[rg_pj]}, f_pjhpx::ph_klt);
    const Decimal distance = customer.isEmpty() ? Decimal() : ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_km);
    registration.set(rg_kms, distance * 2);
}

QString clockText(const QString& typed, bool keepBlank)
{
    if (keepBlank && isBlankTime(typed))
        return typed;
    const auto twoDigits = [](const QString& part) { return part.trimmed().rightJustified(2, u'0'); };
    return twoDigits(typed.section(':', 0, 0)) + ':' + twoDigits(typed.section(':', 1, 1));
}

bool saveRegistration(Context& ctx, db::Row& registration, bool isNew)
{
    if (isNew) {
        ctx.db.insert(registration);
        return true;
    }
    // Last writer wins: every field of the dialog goes back over the row, but a row deleted meanwhile stays deleted.
    std::vector<db::Assignment> fields;
    for (const db::AnyField* field : f_rgpx::table.fields())
        fields.push_back(db::assign(*field, registration.value(*field)));
    if (ctx.db.update(f_rgpx::table, db::rowId(f_rgpx::table) == registration.id(), fields) == 0)
        return false;
    registration.forgetChanges();
    return true;
}

void removeRegistration(Context& ctx, db::RowId id)
{
    ctx.db.remove(f_rgpx::table, db::rowId(f_rgpx::table) == id);
}

} // namespace orbelin
