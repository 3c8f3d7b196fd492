#include "core/postcodes.h"

#include "platform/db/database.h"
#include "schema/popx.h"

namespace orbelin {

QStringList municipalitiesOf(Context& ctx, const QString& postcode)
{
    using namespace popx;
    QStringList names;
    if (postcode.trimmed().isEmpty())
        return names;
    const db::Query query = db::Query(table)
                                .where(db::trimmed(po_num) == postcode.trimmed())
                                .orderBy({po_nam, db::rowId(table)})
                                .select({po_nam});
    ctx.db.each(query, [&](const db::Record& record) { names.append(record[po_nam]); });
    return names;
}

} // namespace orbelin
