// Deleting rows: the delete rules and the shadow tables.

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace orbelin::db {

namespace {

// Tables are compared by address. The pointers lead into the catalogue's own list and keep its
// order.
std::vector<const DeleteRule*> rulesOf(const Catalogue& catalogue, const Table& parent)
{
    std::vector<const DeleteRule*> rules;
    for (const DeleteRule& rule : catalogue.deleteRules)
        if (rule.parent.table == &parent)
            rules.push_back(&rule);
    return rules;
}

/// An empty child field refers to nothing, also when a parent has an empty key.
Expr childrenOf(const Row& parent, const DeleteRule& rule)
{
    const Value& key = parent.original(rule.parent);
    // Expr(false) matches no row, so for an empty key usedBy() finds no user and a cascade removes
    // nothing.
    return key.isEmpty() ? Expr(false) : rule.child == key;
}

} // namespace

bool Database::remove(const Row& row)
{
    return remove(row.table(), rowId(row.table()) == row.id()) > 0;
}

qint64 Database::remove(const Table& table, const Expr& where)
{
    const std::vector<const DeleteRule*> rules = rulesOf(m_catalogue, table);
    // Nothing to check or keep, so one statement does it and no row is read back.
    if (rules.empty() && !table.keepsDeletedRows())
        return discard(table, where);
    if (rules.empty() && !m_session->dialect().forUpdate) {
        // With one writer at a time the copy finds the rows that the delete then removes, and the rows do not pass
        // through the program.
        return transaction([&] {
            // The copy has to come first: after the delete, `where` would find nothing to copy.
            m_session->run(m_session->writer().copyToShadow(table, where));
            return discard(table, where);
        });
    }

    return transaction([&]() -> qint64 {
        // The rows go before their rules are looked at, so a row that refers to itself does not
        // block its own delete, and cascades in a circle end: A removes B, B looks for A, finds it
        // gone and stops.
        const std::vector<Row> removed =
            m_session->rows(table, m_session->writer().remove(table, table.name(), where, SqlWriter::Result::Rows));
        for (const Row& row : removed) {
            // The exception leaves the transaction, so a refusal deep in a cascade also brings
            // back the parents deleted before it.
            if (const Table* user = usedBy(row))
                throw Error(Error::DeleteRefused, user->name());
            for (const DeleteRule* rule : rules)
                if (rule->action == DeleteRule::Cascade)
                    remove(*rule->child.table, childrenOf(row, *rule));
        }
        if (table.keepsDeletedRows() && !removed.empty())
            m_session->use([&](Engine& engine) { engine.load(shadowName(table), removed, true); });
        // Counts this table's rows only: one parent with three cascaded children gives 1.
        return std::ssize(removed);
    });
}

qint64 Database::discard(const Table& table, const Expr& where)
{
    return m_session->run(m_session->writer().remove(table, table.name(), where, SqlWriter::Result::Nothing));
}

const Table* Database::usedBy(const Row& row)
{
    for (const DeleteRule* rule : rulesOf(m_catalogue, row.table()))
        if (rule->action == DeleteRule::Refuse && exists(Query(*rule->child.table).where(childrenOf(row, *rule))))
            return rule->child.table;
    return nullptr;
}

bool Database::isDeleted(const Tag& tag, const Key& key)
{
    return tag.table->keepsDeletedRows() && exists(Query(tag, key).deletedRows());
}

bool Database::recall(const Table& table, RowId id)
{
    if (!table.keepsDeletedRows())
        return false;
    try {
        // The catch stands outside attempt(), because the exception has to pass through it: that
        // undoes the removal from the shadow table when the load meets a taken key, and a
        // surrounding transaction can go on.
        return attempt([&] {
            const std::vector<Row> rows =
                m_session->rows(table, m_session->writer().remove(table, shadowName(table), rowId(table) == id,
                                                                  SqlWriter::Result::Rows));
            if (!rows.empty())
                m_session->use([&](Engine& engine) { engine.load(table.name(), rows, true); });
            return !rows.empty();
        });
    } catch (const Error& error) {
        if (error.kind() != Error::DuplicateKey)
            throw;
        return false;
    }
}

} // namespace orbelin::db
