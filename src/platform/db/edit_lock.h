#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace orbelin::db {

class LockTable;

/// Keeps other editors out of a row or a job for as long as it lives, also those of the same process, and dies with
/// its process. It never holds up a read or a write. Released inside a transaction, it lasts until that ends.
class EditLock {
public:
    /// Holds nothing.
    EditLock() = default;
    EditLock(EditLock&& other) noexcept;
    EditLock& operator=(EditLock&& other) noexcept;
    ~EditLock();

    /// Whether the lock was granted.
    explicit operator bool() const { return !m_locks.expired(); }
    void release();
    /// Releases them all, on a server in one exchange, and empties the list.
    static void release(std::vector<EditLock>& locks);
    /// The same, but inside a transaction they are given up with its COMMIT, on a server in the same exchange, or
    /// once it has failed for good: a try that runs again after a deadlock still holds them.
    static void releaseWithCommit(std::vector<EditLock>& locks);

    enum class State {
        Held,
        Retaken, ///< the connection was lost meanwhile, so another user may have changed the row
        Lost,    ///< another user has it now
    };
    /// To be asked before a save, inside its transaction.
    State confirm();

private:
    friend class LockTable;

    std::weak_ptr<LockTable> m_locks;
    qint64 m_key = 0;
};

} // namespace orbelin::db
