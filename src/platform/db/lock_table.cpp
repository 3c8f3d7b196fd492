/*
 * Hands out exclusive locks on names, so that a form holds a name against other connections
 * through the engine and against this connection's other forms through a map of keys. A granted
 * EditLock carries just a weak reference to the table and a key; destroying or releasing it marks
 * the map entry. Inside a transaction that mark waits: the session must call releasePending()
 * afterwards, or settle the entries left for the COMMIT with committed() or
 * releaseLeftForCommit().
 */
#include "platform/db/lock_table.h"

#include "platform/db/session.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace orbelin::db {

namespace {

/// A positive number of 62 bits, which serves as an advisory lock and as a file offset. 0 is for exclusive use.
qint64 keyOf(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    // Big-endian reading gives each machine the same key for a name. The final bit is forced to 1
    // so that no name gets 0; leading bytes worth 8 and 12 thus both give 3, and names with one
    // key share one lock.
    return static_cast<qint64>(qFromBigEndian<quint64>(hash.constData()) >> 2) | 1;
}

} // namespace

EditLock LockTable::tryLock(const QString& name)
{
    const qint64 key = keyOf(name);
    if (const auto entry = m_entries.find(key); entry != m_entries.end()) {
        // A released entry is still held by the engine until the transaction ends, so clearing the
        // mark takes it back. Without the mark another EditLock owns it.
        if (!std::exchange(entry->second.released, false)) {
            m_session.noteRefusedEditLock();
            return {};
        }
    } else if (take(key)) {
        m_entries[key] = {m_session.engine().connectionNumber()};
    } else {
        m_session.noteRefusedEditLock();
        return {};
    }
    return granted(key);
}

// The table must be owned by a shared_ptr, else the weak reference is empty and the lock counts as
// lost.
EditLock LockTable::granted(qint64 key)
{
    EditLock lock;
    lock.m_locks = weak_from_this();
    lock.m_key = key;
    return lock;
}

std::vector<EditLock> LockTable::tryLock(const QStringList& names)
{
    // Those that this connection holds already are settled here; the others go to the engine together.
    std::vector<EditLock> locks(names.size());
    std::vector<qint64> asked;
    // For each asked key, its place in `names`. With A, B, A, C and B in use, `asked` holds the
    // keys of A and C, `askedFor` holds 0 and 3, and the second A is refused.
    std::vector<qsizetype> askedFor;
    for (qsizetype at = 0; at < names.size(); ++at) {
        const qint64 key = keyOf(names[at]);
        if (const auto entry = m_entries.find(key); entry != m_entries.end()) {
            if (std::exchange(entry->second.released, false))
                locks[at] = granted(key);
            else
                m_session.noteRefusedEditLock();
        } else if (std::ranges::find(asked, key) == asked.end()) {
            asked.push_back(key);
            askedFor.push_back(at);
        } else {
            m_session.noteRefusedEditLock();
        }
    }
    if (asked.empty())
        return locks;
    const std::vector<bool> taken = m_session.use([&](Engine& engine) { return engine.tryLock(asked); });
    for (size_t each = 0; each < asked.size(); ++each) {
        if (!taken[each]) {
            m_session.noteRefusedEditLock();
            continue;
        }
        m_entries[asked[each]] = {m_session.engine().connectionNumber()};
        locks[askedFor[each]] = granted(asked[each]);
    }
    return locks;
}

bool LockTable::take(qint64 key)
{
    return m_session.use([key](Engine& engine) { return engine.tryLock(key); });
}

EditLock::State LockTable::confirm(qint64 key)
{
    Engine& engine = m_session.engine();
    if (!m_session.inTransaction())
        engine.revive();
    Entry& entry = m_entries.at(key);
    // Another connection number means that the engine's lock went with the old connection, so it
    // must be taken anew. The entry then stays marked as retaken, since others could have had the
    // lock in between.
    if (entry.connection != engine.connectionNumber()) {
        if (!take(key))
            return EditLock::State::Lost;
        entry = {.connection = engine.connectionNumber(), .retaken = true};
    }
    return entry.retaken ? EditLock::State::Retaken : EditLock::State::Held;
}

void LockTable::release(qint64 key)
{
    m_entries.at(key).released = true;
    // Within a transaction the engine keeps the lock, so nobody else can start editing before the
    // changes are committed.
    if (!m_session.inTransaction())
        releasePending();
}

bool LockTable::inTransaction() const
{
    return m_session.inTransaction();
}

void LockTable::releasePending()
{
    Engine& engine = m_session.engine();
    std::vector<qint64> held;
    std::erase_if(m_entries, [&](const auto& keyAndEntry) {
        const auto& [key, entry] = keyAndEntry;
        // An entry from an earlier connection is just dropped: the present one has nothing to
        // unlock for it.
        if (entry.released && entry.connection == engine.connectionNumber())
            held.push_back(key);
        return entry.released;
    });
    if (!held.empty())
        engine.unlock(held);
}

std::vector<qint64> LockTable::keysForCommit() const
{
    std::vector<qint64> keys;
    for (const auto& [key, entry] : m_entries)
        if (entry.atCommit && entry.connection == m_session.engine().connectionNumber())
            keys.push_back(key);
    return keys;
}

void LockTable::committed()
{
    std::erase_if(m_entries, [](const auto& keyAndEntry) { return keyAndEntry.second.atCommit; });
}

void LockTable::releaseLeftForCommit()
{
    bool any = false;
    // Turns what no COMMIT gave up into ordinary releases.
    for (auto& [key, entry] : m_entries)
        if (std::exchange(entry.atCommit, false))
            any = entry.released = true;
    if (any)
        releasePending();
}

EditLock::EditLock(EditLock&& other) noexcept : m_locks(std::move(other.m_locks)), m_key(other.m_key) {}

EditLock& EditLock::operator=(EditLock&& other) noexcept
{
    if (this != &other) {
        // Gives up the lock held so far; the self-check above keeps an assignment to itself from
        // losing it.
        release();
        m_locks = std::move(other.m_locks);
        m_key = other.m_key;
    }
    return *this;
}

EditLock::~EditLock()
{
    release();
}

void EditLock::release()
{
    // Emptying the reference first makes a second release, or the destructor after it, do nothing.
    if (const auto locks = std::exchange(m_locks, {}).lock())
        locks->release(m_key);
}

void EditLock::release(std::vector<EditLock>& locks)
{
    std::vector<std::shared_ptr<LockTable>> tables;
    for (EditLock& lock : locks) {
        if (const auto table = std::exchange(lock.m_locks, {}).lock()) {
            // Marks everything first, so that each table unlocks its keys in one call.
            table->markReleased(lock.m_key);
            if (std::ranges::find(tables, table) == tables.end())
                tables.push_back(table);
        }
    }
    locks.clear();
    for (const auto& table : tables)
        if (!table->inTransaction())
            table->releasePending();
}

void EditLock::releaseWithCommit(std::vector<EditLock>& locks)
{
    for (EditLock& lock : locks)
        if (const auto table = lock.m_locks.lock(); table && table->inTransaction()) {
            table->giveUpWithCommit(lock.m_key);
            // Drops the reference without releasing: the entry must stay for keysForCommit().
            lock.m_locks.reset();
        }
    release(locks); // those outside a transaction at once
}

EditLock::State EditLock::confirm()
{
    const auto locks = m_locks.lock();
    return locks ? locks->confirm(m_key) : State::Lost;
}

} // namespace orbelin::db
