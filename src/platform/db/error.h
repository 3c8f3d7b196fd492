#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin::db {

/// A failure of the data layer. It rolls back the transaction that it passes through.
class Error : public std::runtime_error {
public:
    enum Kind {
        CannotOpen,     ///< no such file, no server, or a file on a network share
        InUse,          ///< another program has the database for itself
        ConnectionLost, ///< the next statement outside a transaction connects again
        DiskFull,
        Busy,     ///< the engine's own lock was not granted in time
        Deadlock, ///< seen only after the retries have run out
        DuplicateKey,
        DeleteRefused, ///< a delete rule: the row is in use
        Conflict,      ///< the row is gone, or another user changed it
        Overflow,      ///< a number too large for its field
        UnknownName,   ///< of a table, field or tag
        WouldLoseData, ///< a change of structure that would cut a value
        Corrupt,
        NotAllowed, ///< the server does not let this user's role do it
        Other,
    };

    Error(Kind kind, QString detail = {});

    Kind kind() const { return m_kind; }
    /// The engine's own words, or the name concerned.
    const QString& detail() const { return m_detail; }
    /// For the user: what went wrong, in Dutch, followed by the detail.
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace orbelin::db
