#pragma once

#include "platform/db/error.h"
#include "platform/values/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::db {

/// A database of another program, outside the catalogue: opened from a connection string, read and written with
/// plain SQL in which every value is bound (`?`). Every failure is thrown as Error.
class OutsideDatabase {
public:
    /// "sqlite:" and a file's path for SQLite; else a libpq connection string. A string that holds a password is
    /// refused: the password belongs in the user's libpq password file. The file of SQLite must exist.
    explicit OutsideDatabase(const QString& connection);
    ~OutsideDatabase();
    OutsideDatabase(const OutsideDatabase&) = delete;
    OutsideDatabase& operator=(const OutsideDatabase&) = delete;

    /// The rows of a query, with the first `columns.size()` columns in those types.
    std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& values,
                                         const std::vector<ValueType>& columns);
    /// Returns the number of rows changed.
    qint64 execute(const std::string& sql, const std::vector<Value>& values);
    /// As `execute`, with raw bytes bound to the parameter that follows `values`.
    qint64 execute(const std::string& sql, const std::vector<Value>& values, const QByteArray& bytes);
    /// The first column of each row of a query, as raw bytes.
    std::vector<QByteArray> bytes(const std::string& sql, const std::vector<Value>& values);
    /// Runs `work` in one transaction; what it throws rolls back and passes on.
    void transaction(const std::function<void()>& work);

    /// Whether a connection string names a password of its own.
    static bool holdsPassword(const QString& connection);

    struct Engine;

private:
    std::unique_ptr<Engine> m_engine;
};

} // namespace orbelin::db
