/*
 * Reads and writes small remembered values, each found by a composed key in one of three tables.
 * The workstation's properties and the switches for all users share the table `proper` and differ
 * in the first key part, which is blank for the switches. The register and machine values have
 * tables of their own.
 */
#include "core/user_properties.h"

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/workstation.h"
#include "platform/values/letter_case.h"
#include "schema/f_usset.h"
#include "schema/proper.h"
#include "schema/register.h"

namespace orbelin {

namespace {

// Reading and writing both build their key here, so a path with other capitals or outer spaces
// still meets the same row.
db::Key propertyKey(const QString& property, const QString& objectPath)
{
    return fittedKey(proper::tag::propuser, {workstationId(), capitals(objectPath.trimmed()), capitals(property)});
}

} // namespace

QString userproperty_read(Context& ctx, const QString& property, const QString& objectPath)
{
    const std::optional<db::Row> stored = ctx.db.find(proper::tag::propuser, propertyKey(property, objectPath));
    // A stored empty text comes back empty, so "-1" tells a missing row from an empty value.
    return stored ? (*stored)[proper::prop_chrval] : "-1";
}

void userproperty_write(Context& ctx, const QString& property, const QString& value, const QString& objectPath)
{
    storeByKey(ctx.db, proper::tag::propuser, propertyKey(property, objectPath), proper::prop_chrval, value);
}

void writeprop(Context& ctx, const QString& objectPath, const QString& property, bool checked)
{
    using namespace proper;
    ctx.db.transaction([&] {
        // `checked` matters only when there is no row yet. With true and nothing stored, the row
        // starts as true and is saved as false; a stored row is switched from its own value.
        // Locking it before the switch keeps two users from both starting from the same old value.
        const db::Row unstored = rowWithKey(tag::propuser, {"", objectPath, property}).set(prop_logval, checked);
        db::Row row = lockOrInsert(ctx.db, tag::propuser, unstored);
        ctx.db.save(row.set(prop_logval, !row[prop_logval]));
    });
}

QString RegRead(Context& ctx, const QString& key, const QString& user)
{
    using namespace register_;
    // Without the register nothing is read, and RegSet likewise stores nothing and reports
    // nothing.
    if (!ctx.appl.sys_register)
        return {};
    return ctx.db.lookup(tag::code, fittedKey(tag::code, {key, user}), rg_value).trimmed();
}

void RegSet(Context& ctx, const QString& key, const QString& user, const QString& value)
{
    if (ctx.appl.sys_register)
        storeByKey(ctx.db, register_::tag::code, {key, user}, register_::rg_value, value);
}

QString MachineRegisterKey(Context& ctx, const QString& code)
{
    using namespace f_usset;
    const auto query = db::Query(tag::code, {ctx.appl.machine}).where(startsWith(uss_code, code)).select({uss_set1});
    return ctx.db.value(query).text().trimmed();
}

void MachineRegisterKey(Context& ctx, const QString& code, const QString& value)
{
    storeByKey(ctx.db, f_usset::tag::code, {ctx.appl.machine, code}, f_usset::uss_set1, value);
}

} // namespace orbelin
