#include "parties/customer_log_lines.h"

#include "core/code_lists.h"
#include "schema/klant_log.h"

namespace orbelin {

using namespace klant_log;

db::Query customerLogLines(const QString& customer, const QString& type)
{
    // The kind's name, worked out by the engine from the list of kinds; a code that it lacks shows itself.
    db::Expr name = kl_type;
    const CodeList kinds = lists::tLogTypes();
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind)
        name = db::iif(kl_type == kind->code, kind->caption, name);
    db::Query query = db::Query(klant_log::table)
                          .where(kl_klant == customer)
                          .orderBy({kl_datum, kl_uur, kl_det})
                          .select({kl_klant, kl_det, kl_type, kl_datum, kl_uur, kl_user, kl_oms, kl_bestand, name});
    if (!type.trimmed().isEmpty())
        query.where(kl_type == type.trimmed());
    return query;
}

} // namespace orbelin
