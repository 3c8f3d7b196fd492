#pragma once

#include "platform/db/database.h"

#include <QStringList>

namespace orbelin::db {

/// The table and, when it keeps deleted rows, its shadow table.
std::vector<std::string> storedNames(const Table& table);

/// Compares the tables of a database, as they are when it is made, with their declarations, and changes them.
class Structure {
public:
    explicit Structure(Database& database);

    bool has(const Table& table) const { return m_tableNames.contains(table.name()); }
    bool differs(const Table& table);
    /// Inside a transaction.
    void align(const Table& table);
    /// Inside a transaction; align() makes them again.
    void dropIndexes(const Table& table);

private:
    using Indexes = std::map<QString, std::string>; ///< the CREATE statement by name

    std::map<QString, Row> storedFields(const Table& table);
    Indexes wantedIndexes(const Table& table, const std::string& tableName) const;
    QStringList presentIndexes(const std::string& tableName);
    std::string columnDefinition(const AnyField& field) const;
    void makeOwnTables();
    void create(const Table& table, const std::string& tableName);
    void alignFields(const Table& table, const std::vector<std::string>& existing);
    void resize(const AnyField& field, const Row& stored, const std::string& tableName);
    void dropUnwantedIndexes(const Table& table, const std::string& tableName);
    void dropIndex(const QString& name);
    void createMissingIndexes(const Table& table, const std::string& tableName);
    void define(const std::string& sql);

    Database& m_database;
    QStringList m_tableNames;
};

} // namespace orbelin::db
