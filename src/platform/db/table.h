#pragma once

#include "platform/db/expr.h"

#include <deque>

namespace orbelin::db {

/// A named order of a table, with an index behind it. Rows with equal keys follow their row id.
struct Tag {
    enum Kind { Plain, Unique, Primary };

    const Table* table;
    const char* name;
    Kind kind;
    Order keys;
    Expr where; ///< the tag holds only the rows for which this is true

    Key keyOf(const Row& row) const;
    /// The key as one text, each step but the last filled to its width.
    QString keyText(const Row& row) const;
    /// Splits such a text, or the beginning of one, into the steps it reaches.
    Key keyFromText(const QString& text) const;
    /// The condition "the key is `key`", which may give just the first steps. It includes the tag's own condition.
    Expr matches(const Key& key) const;
    /// For a plain tag, the unique tag of its table with the same keys and condition: no two rows share its key
    /// either, and the twin's index serves it.
    const Tag* uniqueTwin() const;
    /// The tag whose index serves this plain one, which then has none of its own: its unique twin, or else the
    /// longest tag of its table with the same condition whose keys begin with all of this one's. Rows with equal keys
    /// still follow their row id. Null for a tag with an index of its own.
    const Tag* servedBy() const;
    /// No two rows have the same key, so that the key alone orders them.
    bool isUnique() const { return kind != Plain || uniqueTwin() != nullptr; }
};

/// What becomes of a deleted row.
enum class Deleted {
    Gone,
    Kept, ///< in a shadow table until the next pack, where it guards its key and can be recalled
};

/// What the declaration of a table collects.
struct TableParts {
    std::vector<const AnyField*> fields;
    std::vector<const Tag*> tags;
    std::vector<Value> initialValues;
    /// Each plain tag that has no index of its own, with the tag whose index serves it.
    std::vector<std::pair<const Tag*, const Tag*>> servers;

    bool add(const AnyField& field);
    bool add(const Tag& tag);
    bool setInitial(const AnyField& field, Value value);
};

/// The structure of a table. Names are matched without regard to case.
class Table {
public:
    Table(const char* name, const TableParts& parts, Deleted deleted = Deleted::Gone);
    Table(const Table&) = delete;

    const char* name() const { return m_name; }
    const std::vector<const AnyField*>& fields() const { return m_parts.fields; }
    const std::vector<const Tag*>& tags() const { return m_parts.tags; }
    /// The values of a new row.
    const std::vector<Value>& initialValues() const { return m_parts.initialValues; }
    bool keepsDeletedRows() const { return m_deleted == Deleted::Kept; }
    /// A WorkTable's, which lives only as long as its owner; a declared table lives as long as the program.
    bool isTemporary() const { return m_temporary; }

    const AnyField* findField(QStringView name) const;
    const Tag* findTag(QStringView name) const;
    const Tag* primaryTag() const;
    /// See Tag::servedBy().
    const Tag* serverOf(const Tag& tag) const;
    /// These two throw Error (UnknownName).
    const AnyField& field(const QString& name) const;
    const Tag& tag(const QString& name) const;

private:
    friend class WorkTable;

    const char* m_name;
    const TableParts& m_parts;
    Deleted m_deleted;
    bool m_temporary = false;
};

/// A table whose fields are known only at run time, for row sets in memory. Add the fields before making rows.
class WorkTable {
public:
    explicit WorkTable(const QString& name);

    const AnyField& add(const QString& name, ValueType type, int width = 0, int decimals = 0);
    const Table& table() const { return m_table; }

private:
    std::deque<std::string> m_names;
    std::deque<AnyField> m_fields;
    TableParts m_parts;
    Table m_table;
};

} // namespace orbelin::db
