/*
 * Brings the tables of a database in line with their declarations. differs() tells whether a
 * table, its shadow, their indexes or its fields deviate, and align() repairs that. What the
 * columns look like is not asked of the engine but kept in a table of its own, with one row for
 * each field, which is written along with every change of a column. The table names are read once
 * and then only extended by create(), so tables that others make later go unnoticed.
 */
#include "platform/db/structure.h"

#include "platform/db/own_tables.h"
#include "platform/db/session.h"

#include <QCryptographicHash>

namespace orbelin::db {

namespace {

// Also serves to compare: matches() describes the field over a copy of the stored row and looks
// whether that changed anything.
Row& describe(Row& stored, const AnyField& field)
{
    return stored.set(stored_fields::table_name, field.table->name())
        .set(stored_fields::field_name, field.name)
        .set(stored_fields::value_type, static_cast<int>(field.type))
        .set(stored_fields::width, field.width)
        .set(stored_fields::decimals, field.decimals);
}

bool matches(Row stored, const AnyField& field)
{
    return !describe(stored, field).isChanged();
}

/// The rows whose value, stored as `old`, would not survive in `field`.
Expr wouldBeCut(const AnyField& old, const AnyField& field)
{
    // A memo has no width that could cut it.
    if (field.type == ValueType::Text)
        return field.isMemo() ? Expr(false) : length(old) > field.width;
    // With width 8 and decimals 2 the limit is 1000000. Going to 3 decimals at the same width
    // leaves 5 digits before the point instead of 6, so 100000 and more is refused. Fewer decimals
    // are caught by the rounding: 1.25 does not survive in 1 decimal.
    const Decimal limit = *Decimal::parse(powerOfTen(field.width - field.decimals));
    const bool losesDigits = field.width - field.decimals < old.width - old.decimals;
    return rounded(old, field.decimals) != old || (losesDigits ? abs(old) >= limit : Expr(false));
}

} // namespace

std::vector<std::string> storedNames(const Table& table)
{
    if (table.keepsDeletedRows())
        return {table.name(), shadowName(table)};
    return {table.name()};
}

Structure::Structure(Database& database)
    : m_database(database), m_tableNames(database.session().use([](Engine& engine) { return engine.tableNames(); }))
{
}

bool Structure::differs(const Table& table)
{
    for (const std::string& name : storedNames(table)) {
        if (!m_tableNames.contains(name.c_str()))
            return true;
        const Indexes wanted = wantedIndexes(table, name);
        const QStringList present = presentIndexes(name);
        // Index names are distinct, so equal numbers and every present one wanted make the two
        // sets equal.
        if (present.size() != std::ssize(wanted) ||
            !std::ranges::all_of(present, [&](const QString& index) { return wanted.contains(index); }))
            return true;
    }
    const std::map<QString, Row> stored = storedFields(table);
    // Only declared fields are looked at: a column that is no longer declared is no difference,
    // and align() leaves it where it is.
    return !std::ranges::all_of(table.fields(), [&](const AnyField* field) {
        return stored.contains(field->name) && matches(stored.at(field->name), *field);
    });
}

void Structure::align(const Table& table)
{
    makeOwnTables();
    // Only the tables that were there before need their columns changed; a new one is created with
    // all of them. For a new table alignFields() thus merely records the fields.
    std::vector<std::string> existing;
    for (const std::string& name : storedNames(table)) {
        if (m_tableNames.contains(name.c_str())) {
            existing.push_back(name);
            dropUnwantedIndexes(table, name);
        } else {
            create(table, name);
        }
    }
    // Comes after unwanted indexes are gone, so that they neither slow nor block the rewriting of
    // values, and before the missing ones are made, as these may cover new columns.
    alignFields(table, existing);
    for (const std::string& name : storedNames(table))
        createMissingIndexes(table, name);
}

void Structure::makeOwnTables()
{
    // These tables cannot go through align(), which itself reads the stored fields. The presence
    // of this one stands for both.
    if (has(stored_fields::table))
        return;
    m_database.session().use([](Engine& engine) { engine.prepareStructure(); });
    for (const Table* table : {&stored_fields::table, &stored_notes::table}) {
        create(*table, table->name());
        createMissingIndexes(*table, table->name());
    }
}

void Structure::create(const Table& table, const std::string& tableName)
{
    const Dialect& dialect = m_database.session().dialect();
    std::string sql = "CREATE TABLE " + inQuotes(tableName) + " (" + dialect.rowIdColumn;
    for (const AnyField* field : table.fields())
        sql += ", " + columnDefinition(*field);
    define(sql + ')' + dialect.tableOptions);
    m_tableNames << tableName.c_str();
}

std::string Structure::columnDefinition(const AnyField& field) const
{
    const Dialect& dialect = m_database.session().dialect();
    // Adding a NOT NULL column to a table with rows needs a default, and those rows get the
    // initial value. It also lets an INSERT leave out a column that is no longer declared.
    return inQuotes(field.name) + ' ' + dialect.columnType(field) + " NOT NULL DEFAULT " +
           dialect.literal(field.table->initialValues()[field.index], field.decimals);
}

std::map<QString, Row> Structure::storedFields(const Table& table)
{
    std::map<QString, Row> fields;
    for (const Row& row : m_database.rows(Query(stored_fields::tag::name, {table.name()})))
        fields.emplace(row[stored_fields::field_name], row);
    return fields;
}

void Structure::alignFields(const Table& table, const std::vector<std::string>& existing)
{
    std::map<QString, Row> stored = storedFields(table);
    std::vector<Row> added;
    for (const AnyField* field : table.fields()) {
        const auto found = stored.find(field->name);
        if (found == stored.end()) {
            for (const std::string& name : existing)
                define("ALTER TABLE " + inQuotes(name) + " ADD COLUMN " + columnDefinition(*field));
            describe(added.emplace_back(stored_fields::table), *field);
        } else if (!matches(found->second, *field)) {
            // The table and its shadow share one description. It must be overwritten after both
            // are resized, because resize() takes the old width and decimals from it.
            for (const std::string& name : existing)
                resize(*field, found->second, name);
            m_database.save(describe(found->second, *field));
        }
    }
    m_database.insertAll(added);
}

void Structure::resize(const AnyField& field, const Row& stored, const std::string& tableName)
{
    // A copy of the field as it was stored, so that the check below reads the values with their
    // old decimals.
    AnyField old = field;
    old.type = static_cast<ValueType>(stored[stored_fields::value_type].toInt());
    old.width = static_cast<int>(stored[stored_fields::width].toInt());
    old.decimals = static_cast<int>(stored[stored_fields::decimals].toInt());

    Query rows(*field.table);
    if (tableName != field.table->name())
        rows.deletedRows();
    // A change of type is refused even when the table is empty. The shadow comes after the table
    // itself, which may have been rewritten by then, so only the caller's transaction can undo
    // that.
    if (old.type != field.type || m_database.exists(rows.where(wouldBeCut(old, field))))
        throw Error(Error::WouldLoseData, QString("%1.%2").arg(field.table->name(), field.name));
    // Text columns have no width in the engines.
    if (field.type == ValueType::Number)
        m_database.session().use([&](Engine& engine) { engine.resizeNumber(tableName, field, old.decimals); });
}

/// An index is named after its definition, so tags that are alike share one and a changed tag gets a new one. A
/// plain tag with a unique twin, or whose keys begin another tag's, has that tag's: a second index that the other
/// already answers would only add to every write. A shadow table has only the primary key's, and there it is not
/// unique.
Structure::Indexes Structure::wantedIndexes(const Table& table, const std::string& tableName) const
{
    const bool isShadow = tableName != table.name();
    Indexes indexes;
    for (const Tag* tag : table.tags()) {
        // The primary tag of a shadow is kept even if another tag serves it in the table, since
        // that other one has no index there.
        if (isShadow ? tag->kind != Tag::Primary : tag->servedBy() != nullptr)
            continue;
        const bool unique = !isShadow && tag->kind != Tag::Plain;
        const std::string kind = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        const std::string definition = m_database.session().writer().indexDefinition(tag->keys, unique, tag->where);
        // The kind is hashed too, so a tag that becomes unique gets a new name. Any change in how
        // the writer spells a definition also renames the index, and align() then builds it again.
        const QByteArray hash = QCryptographicHash::hash(kind + definition, QCryptographicHash::Sha1);
        const std::string name = "ix_" + tableName + '_' + hash.toHex().left(8).toStdString();
        indexes[name.c_str()] = kind + inQuotes(name) + " ON " + inQuotes(tableName) + ' ' + definition;
    }
    return indexes;
}

/// Indexes that an administrator added under other names are left alone.
QStringList Structure::presentIndexes(const std::string& tableName)
{
    QStringList names = m_database.session().use([&](Engine& engine) { return engine.indexNames(tableName); });
    // An index that someone else named with this prefix counts as ours and is dropped when no tag
    // wants it.
    names.removeIf([](const QString& name) { return !name.startsWith("ix_"); });
    return names;
}

void Structure::dropUnwantedIndexes(const Table& table, const std::string& tableName)
{
    const Indexes wanted = wantedIndexes(table, tableName);
    for (const QString& name : presentIndexes(tableName))
        if (!wanted.contains(name))
            dropIndex(name);
}

void Structure::dropIndexes(const Table& table)
{
    // Takes the wanted ones as well, but leaves the shadow's alone.
    for (const QString& name : presentIndexes(table.name()))
        dropIndex(name);
}

void Structure::dropIndex(const QString& name)
{
    // The name comes from the database and not from a declaration, so it may contain quotes, which
    // SQL wants doubled.
    define("DROP INDEX " + inQuotes(QString(name).replace('"', "\"\"").toStdString()));
}

void Structure::createMissingIndexes(const Table& table, const std::string& tableName)
{
    // Asked anew, so that what was dropped just before counts as missing.
    const QStringList present = presentIndexes(tableName);
    for (const auto& [name, sql] : wantedIndexes(table, tableName))
        if (!present.contains(name))
            define(sql);
}

void Structure::define(const std::string& sql)
{
    m_database.session().use([&](Engine& engine) { engine.define(sql); });
}

} // namespace orbelin::db
