#include "core/permissions.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "schema/permis.h"

namespace orbelin {

bool PerUser(Context& ctx, const QString& user, const QString& module, bool edit)
{
    if (ctx.appl.kiv)
        return true;
    const std::optional<db::Row> right = ctx.db.find(permis::tag::code, {module, user});
    return !right || (*right)[edit ? permis::per_edit : permis::per_actief];
}

bool grantedExplicitly(Context& ctx, const QString& module)
{
    if (ctx.appl.kiv)
        return true;
    const std::optional<db::Row> right = ctx.db.find(permis::tag::code, {module, ctx.appl.user});
    return right && (*right)[permis::per_actief];
}

namespace {

bool orTellNoRight(Context& ctx, bool granted)
{
    if (!granted)
        ctx.prompt.tell(translated(ctx, "_SYSTEEM.Geen rechten"));
    return granted;
}

} // namespace

bool isAdministrator(Context& ctx)
{
    return ctx.appl.kiv || ctx.appl.advancedaccess || !ctx.appl.permissions;
}

bool requireAdministrator(Context& ctx)
{
    return orTellNoRight(ctx, isAdministrator(ctx));
}

bool mayDesignReports(Context& ctx)
{
    return grantedExplicitly(ctx, "DOC");
}

bool requireReportDesign(Context& ctx)
{
    return orTellNoRight(ctx, mayDesignReports(ctx));
}

} // namespace orbelin
