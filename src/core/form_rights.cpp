/*
 * Reads and writes the rights that user groups hold on a form, one row for a form and a group
 * together. Both functions pass the form name through capitals() before they use it as a key, so
 * rights are found again whatever the case in which a caller writes the name. The list that the
 * reader returns can be edited and handed back to the writer.
 */
#include "core/form_rights.h"

#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/proper.h"
#include "schema/usergrp.h"

namespace orbelin {

std::vector<GroupRights> rightsOnForm(Context& ctx, const QString& form)
{
    using namespace usergrp;
    std::vector<GroupRights> all;
    for (const db::Row& group : ctx.db.rows(db::Query(usergrp::tag::code))) {
        const QString code = group[ug_code];
        // A stored row counts as a whole: four false flags in it still override a group whose
        // defaults are true.
        if (const auto stored = ctx.db.find(proper::tag::code, {capitals(form), code}))
            all.push_back({code, (*stored)[proper::prop_open], (*stored)[proper::prop_edit],
                           (*stored)[proper::prop_del], (*stored)[proper::prop_add]});
        else
            all.push_back({code, group[ug_defopen], group[ug_defedit], group[ug_defdel], group[ug_defadd]});
    }
    return all;
}

void storeRights(Context& ctx, const QString& form, const std::vector<GroupRights>& rights)
{
    using namespace proper;
    ctx.db.transaction([&] {
        for (const GroupRights& group : rights) {
            // Starts from the row that is there, so that storing again changes it instead of
            // adding a second one.
            db::Row row = ctx.db.find(tag::code, {capitals(form), group.group}).value_or(db::Row(table));
            row.set(prop_name, capitals(form))
                .set(prop_code, group.group)
                .set(prop_open, group.open)
                .set(prop_edit, group.edit)
                .set(prop_del, group.remove)
                .set(prop_add, group.add);
            ctx.db.save(row);
        }
    });
}

} // namespace orbelin
