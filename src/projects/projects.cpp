#include "projects/projects.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_pjhpx.h"
#include "schema/f_rgpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"

namespace orbelin {

namespace {

constexpr int moduleStep = 20;

} // namespace

void newProjectValues(Context& ctx, db::Row& project)
{
    project.set(f_pjhpx::ph_dat, ctx.clock.today()).set(f_pjhpx::ph_stat, "S");
}

void projectCustomerChosen(Context& ctx, db::Row& project)
{
    using namespace f_pjhpx;
    const QString code = project[ph_klt];
    const std::optional<db::Row> customer = code.isEmpty() ? std::nullopt : ctx.db.find(klpx::tag::klcode, {code});
    project.set(ph_klnam, customer ? (*customer)[klpx::kl_opv] : QString());
}

void fillSalesDescription(db::Row& project, const QString& text)
{
    if (project[f_pjhpx::ph_vkoms].isEmpty())
        project.set(f_pjhpx::ph_vkoms, text);
}

QString nextModuleNumber(Context& ctx, const QString& project)
{
    // Hours keep the number of a module that was deleted; a new module must not take them over.
    const Value modules =
        ctx.db.value(db::Query(pjrub::table).where(pjrub::pr_pj == project).select({maximum(pjrub::pr_det)}));
    const Value registered =
        ctx.db.value(db::Query(f_rgpx::table).where(f_rgpx::rg_pj == project).select({maximum(f_rgpx::rg_mod)}));
    const int highest = std::max(modules.text().toInt(), registered.text().toInt());
    return QString::number(highest + moduleStep).rightJustified(pjrub::pr_det.width, '0');
}

db::Row addModule(Context& ctx, const QString& project, db::Row values)
{
    ctx.db.transaction([&] {
        values.set(pjrub::pr_pj, project).set(pjrub::pr_det, nextModuleNumber(ctx, project));
        ctx.db.insert(values);
    });
    return values;
}

void saveModule(Context& ctx, db::Row module)
{
    ctx.db.save(module);
}

int addFixedServices(Context& ctx, const QString& project)
{
    using namespace rubrieken;
    int added = 0;
    ctx.db.transaction([&] {
        added = 0;
        for (const db::Row& service : ctx.db.rows(db::Query(rubrieken::table).orderBy({rowId(rubrieken::table)}))) {
            addModule(ctx, project,
                      db::Row(pjrub::table)
                          .set(pjrub::pr_oms, service[ru_oms])
                          .set(pjrub::pr_uur_tarief, service[ru_uur_tarief])
                          .set(pjrub::pr_verpl, service[ru_km_opvragen])
                          .set(pjrub::pr_rubriek_code, service[ru_code]));
            ++added;
        }
    });
    return added;
}

QString projectSaveRefusal(Context& ctx, const QString& project)
{
    if (ctx.db.exists(db::Query(pjrub::table).where(pjrub::pr_pj == project)))
        return {};
    return "Gelieve minstens 1 module aan te maken";
}

void removeModules(Context& ctx, const QString& project)
{
    ctx.db.remove(pjrub::table, pjrub::pr_pj == project);
}

QString ProjectRules::number() const
{
    return m_project[f_pjhpx::ph_nr];
}

void ProjectRules::InitValues()
{
    newProjectValues(m_ctx, m_project);
}

bool ProjectRules::beforesave()
{
    const QString refusal = projectSaveRefusal(m_ctx, number());
    if (refusal.isEmpty())
        return true;
    m_ctx.prompt.tell(refusal);
    return false;
}

void ProjectRules::afterundo(bool creation)
{
    if (creation)
        removeModules(m_ctx, number());
}

void ProjectRules::nvUpdDel(bool /*nomessage*/)
{
    removeModules(m_ctx, number());
}

db::Expr projectsWithStatus(const QString& status)
{
    return status.isEmpty() ? db::Expr() : db::Expr(f_pjhpx::ph_stat) == status;
}

} // namespace orbelin
