#pragma once

#include "platform/db/edit_lock.h"

#include <QString>

#include <map>

namespace orbelin::db {

class Session;

/// The edit locks of one connection. The engine keeps other connections out, this table the connection's own forms.
class LockTable : public std::enable_shared_from_this<LockTable> {
public:
    explicit LockTable(Session& session) : m_session(session) {}

    EditLock tryLock(const QString& name);
    /// The same for each name, with the engine asked once.
    std::vector<EditLock> tryLock(const QStringList& names);
    EditLock::State confirm(qint64 key);
    void release(qint64 key);
    /// Marks the lock released without giving it up yet; releasePending() does that.
    void markReleased(qint64 key) { m_entries.at(key).released = true; }
    bool inTransaction() const;
    /// Gives up the locks that were released during the transaction that has just ended.
    void releasePending();

    // Locks that the COMMIT of the outermost transaction gives up.

    void giveUpWithCommit(qint64 key) { m_entries.at(key).atCommit = true; }
    /// The keys for the engine to give up with the COMMIT.
    std::vector<qint64> keysForCommit() const;
    /// The COMMIT has given them up.
    void committed();
    /// After the transaction's last try, those that no COMMIT gave up.
    void releaseLeftForCommit();

private:
    struct Entry {
        int connection;
        bool retaken = false;
        bool released = false;
        bool atCommit = false;
    };

    bool take(qint64 key);
    EditLock granted(qint64 key);

    Session& m_session;
    std::map<qint64, Entry> m_entries;
};

} // namespace orbelin::db
