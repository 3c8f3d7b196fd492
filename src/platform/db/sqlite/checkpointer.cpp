#include "platform/db/sqlite/checkpointer.h"
#include "platform/db/sqlite/gathered_log.h"

#include <QFile>

#include <sqlite3.h>

namespace orbelin::db::sqlite {

Checkpointer::Checkpointer(QString file) : m_file(std::move(file)), m_thread([this] { work(); }) {}

Checkpointer::~Checkpointer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_woken.notify_one();
    m_thread.join();
}

void Checkpointer::wake(int pages)
{
    m_asked = pages;
    {
        const std::lock_guard lock(m_mutex);
        m_wanted = true;
        m_busy = true;
    }
    m_woken.notify_one();
}

void Checkpointer::work()
{
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(m_file), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, gatheredLogFileSystem());
    // The copy flushes the log before it and the file after it, as the committing connection would.
    if (opened == SQLITE_OK)
        sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_woken.wait(lock, [this] { return m_wanted || m_stopping; });
        if (m_stopping)
            break;
        m_wanted = false;
        lock.unlock();
        if (opened == SQLITE_OK) {
            // A connection finds the log with its first read. A passive copy takes no lock that a writer needs, and a
            // busy or failed one is left to the next turn or to the committing connection: the log stays correct
            // whatever happens to this thread or process.
            sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr);
            int copied = 0;
            if (sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied) ==
                SQLITE_OK)
                m_copied = copied;
        }
        lock.lock();
        m_busy = m_wanted;
    }
    sqlite3_close_v2(connection);
}

} // namespace orbelin::db::sqlite
