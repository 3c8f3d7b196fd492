#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orbelin::db::sqlite {

/// Copies the write-ahead log of a database file back into the file on a thread and a connection of its own, so that
/// the clerk who commits does not wait for those writes and their flush to disk. It never waits for a lock: what a
/// reader or another copy still holds is copied on a later turn, or by the committing connection itself once the log
/// has grown too long (see Connection).
class Checkpointer {
public:
    explicit Checkpointer(QString file);
    Checkpointer(const Checkpointer&) = delete;
    ~Checkpointer();

    /// Asks for a copy of the log's first `pages` pages, or more, soon; returns at once.
    void wake(int pages);
    /// How many pages of the log the last copy was asked to take; a log that started again since holds fewer.
    int asked() const { return m_asked; }
    /// Whether a copy is asked for or running.
    bool busy() const { return m_busy; }
    /// How many pages of the log the last finished copy had taken, of the log as it then stood.
    int copied() const { return m_copied; }
    /// For a log that the caller copies to its end itself, after which it starts again.
    void forgetCopied() { m_copied = 0; }

private:
    void work();

    const QString m_file;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wanted = false;
    bool m_stopping = false;
    std::atomic<int> m_asked = 0;
    std::atomic<bool> m_busy = false;
    std::atomic<int> m_copied = 0;
    std::thread m_thread;
};

} // namespace orbelin::db::sqlite
