/*
 * Caches the property rows of one form by path and name. The first of() loads them all; store(),
 * toggle() and reset() write to the database and clear m_loaded, so that the next of() reads again
 * instead of patching the cache.
 */
#include "ui/stored_properties.h"

#include "core/user_properties.h"
#include "platform/db/database.h"
#include "schema/proper.h"
#include "schema/usergrp.h"

namespace orbelin {

using namespace proper;

void StoredProperties::load()
{
    m_byPath.clear();
    // "/" follows "." in the character set, so the range holds the form and all that is on it.
    const db::Expr onForm = prop_name >= m_formName && prop_name < QString(m_formName + '/');
    // Takes rows without a user. All three value columns are kept, because the type that counts is
    // known only in of().
    for (const db::Row& row : m_ctx.db.rows(db::Query(table).where(prop_user == QString() && onForm)))
        m_byPath[row[prop_name]].insert(row[prop_code], {row[prop_chrval], row[prop_numval], row[prop_logval]});
    m_loaded = true;
}

Properties StoredProperties::of(const QString& path, const Properties& present)
{
    if (!m_loaded)
        load();
    Properties found;
    const auto rows = m_byPath.value(path);
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (!present.contains(row.key()))
            continue;
        // The present value decides which column counts: for a logical one the text and the number
        // are passed over.
        for (const Value& value : {row->text, row->number, row->logical}) {
            if (value.type() == present[row.key()].type())
                found.insert(row.key(), value);
        }
    }
    return found;
}

void StoredProperties::store(const QString& path, const QString& name, const Value& value)
{
    db::Row row = m_ctx.db.findOrBlank(tag::propuser, {QString(), path, name});
    // A blank row has no key yet, so path and name are set in either case.
    row.set(prop_name, path).set(prop_code, name);
    if (value.type() == ValueType::Text)
        row.setValue(prop_chrval, value);
    else if (value.type() == ValueType::Number)
        row.setValue(prop_numval, value);
    else
        row.setValue(prop_logval, value);
    m_ctx.db.save(row);
    m_loaded = false;
}

void StoredProperties::toggle(const QString& path, const QString& name, bool shown)
{
    writeprop(m_ctx, path, name, shown);
    m_loaded = false;
}

void StoredProperties::reset(const QString& path, const Properties& present)
{
    m_ctx.db.transaction([&] {
        for (const db::Row& row : m_ctx.db.rows(db::Query(tag::prop, {path}))) {
            // On the path of the form itself a code that is also a user group may be a right, so
            // it stays even if a property has that name. Rows with a user go whatever their name.
            const bool mayBeRight = path == m_formName && m_ctx.db.exists(usergrp::tag::code, {row[prop_code]});
            if (!row[prop_user].isEmpty() || (present.contains(row[prop_code]) && !mayBeRight))
                m_ctx.db.remove(row);
        }
    });
    m_loaded = false;
}

} // namespace orbelin
