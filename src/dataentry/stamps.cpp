#include "dataentry/stamps.h"

#include "core/appl.h"
#include "platform/values/clock.h"

namespace orbelin {

void stamp(Context& ctx, db::Row& row, Stamp event)
{
    const auto fill = [&](const QString& name, const Value& value) {
        const db::AnyField* field = row.table().findField(name);
        if (field != nullptr && field->type == value.type())
            row.setValue(*field, value);
    };
    const QString name = event == Stamp::Created ? "created" : event == Stamp::Updated ? "updated" : "deleted";
    fill(name, ctx.clock.now());
    fill(name + "_user", ctx.appl.user);
}

} // namespace orbelin
