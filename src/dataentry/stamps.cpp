/*
 * Fills a row's moment and user fields for one event by name, passing over fields that the table
 * lacks.
 */
#include "dataentry/stamps.h"

#include "core/appl.h"
#include "platform/values/clock.h"

#include <QStringList>

namespace orbelin {

void stamp(Context& ctx, db::Row& row, Stamp event)
{
    const auto fill = [&](const QString& name, const Value& value) {
        const db::AnyField* field = row.table().findField(name);
        // A field whose type differs from the value's is left untouched, so a table can use one of
        // these names for something else.
        if (field != nullptr && field->type == value.type())
            row.setValue(*field, value);
    };
    const QString name = event == Stamp::Created ? "created" : event == Stamp::Updated ? "updated" : "deleted";
    fill(name, ctx.clock.now());
    fill(name + "_user", ctx.appl.user);
}

bool isStampField(const db::AnyField& field)
{
    static const QStringList names{"created", "created_user", "updated", "updated_user", "deleted", "deleted_user"};
    return names.contains(QString(field.name), Qt::CaseInsensitive);
}

} // namespace orbelin
