#include "statistics/lookup_tables.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/agpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"

namespace orbelin {

QHash<QString, QString> agentNames(Context& ctx)
{
    QHash<QString, QString> names;
    for (const db::Row& agent : ctx.db.rows(db::Query(agpx::table)))
        names.insert(agent[agpx::ag_cod], agent[agpx::ag_naam]);
    return names;
}

QHash<QString, QString> customerAgents(Context& ctx)
{
    QHash<QString, QString> agents;
    db::Cells rows = ctx.db.cells(db::Query(klpx::table).select({klpx::kl_cod, klpx::kl_agt}));
    const int code = rows.indexOf(klpx::kl_cod), agent = rows.indexOf(klpx::kl_agt);
    while (rows.next())
        agents.insert(rows.text(code), rows.text(agent));
    return agents;
}

QHash<QString, QString> groupDescriptions(Context& ctx)
{
    QHash<QString, QString> descriptions;
    for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::table)))
        descriptions.insert(group[f_grpx::gr_cod], group[f_grpx::gr_oms]);
    return descriptions;
}

} // namespace orbelin
