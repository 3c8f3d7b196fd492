#include "exchange/script_watch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace orbelin::exchange {

struct ScriptWatch::Entry {
    const std::atomic<unsigned>& beats;
    void (*poke)(void*);
    void* data;
    pthread_t thread;
    /// The watcher's own: the count it saw last, and since when.
    unsigned seen = 0;
    std::chrono::steady_clock::time_point seenAt;
};

namespace {

/// The innermost script that runs on this thread, for the signal handler; of the program's own thread storage, which
/// a signal handler may read.
thread_local ScriptWatch::Entry* running __attribute__((tls_model("initial-exec"))) = nullptr;

int pokeSignal()
{
    return SIGRTMIN + 5;
}

void onPoke(int)
{
    const int saved = errno;
    if (ScriptWatch::Entry* entry = running)
        entry->poke(entry->data);
    errno = saved;
}

/// Every script that runs, on any thread, and the thread that looks at them.
class Watcher {
public:
    static Watcher& instance()
    {
        // It lives as long as the program: a script may run until the very end.
        static Watcher* const watcher = new Watcher;
        return *watcher;
    }

    void add(ScriptWatch::Entry* entry)
    {
        entry->seen = entry->beats.load(std::memory_order_relaxed);
        entry->seenAt = std::chrono::steady_clock::now();
        {
            const std::lock_guard lock(m_mutex);
            m_entries.push_back(entry);
        }
        m_wake.notify_one();
    }

    void remove(ScriptWatch::Entry* entry)
    {
        const std::lock_guard lock(m_mutex);
        std::erase(m_entries, entry);
    }

private:
    Watcher()
    {
        struct sigaction action {};
        action.sa_handler = onPoke;
        // A call that the signal interrupts goes on as if nothing happened.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(pokeSignal(), &action, nullptr);
        std::thread([this] { watch(); }).detach();
    }

    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Nothing to look at: no waking up until a script starts.
            m_wake.wait(lock, [this] { return !m_entries.empty(); });
            m_wake.wait_for(lock, ScriptWatch::quiet / 2);
            const auto now = std::chrono::steady_clock::now();
            for (ScriptWatch::Entry* entry : m_entries) {
                const unsigned beats = entry->beats.load(std::memory_order_relaxed);
                if (beats != entry->seen) {
                    entry->seen = beats;
                    entry->seenAt = now;
                } else if (now - entry->seenAt >= ScriptWatch::quiet) {
                    // Under the lock, so the entry, and its thread, are still there.
                    pthread_kill(entry->thread, pokeSignal());
                    entry->seenAt = now;
                }
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<ScriptWatch::Entry*> m_entries;
};

} // namespace

ScriptWatch::ScriptWatch(const std::atomic<unsigned>& beats, void (*poke)(void*), void* data)
    : m_entry(std::make_unique<Entry>(Entry{beats, poke, data, pthread_self()})), m_outer(running)
{
    Watcher& watcher = Watcher::instance();
    running = m_entry.get();
    watcher.add(m_entry.get());
}

ScriptWatch::~ScriptWatch()
{
    Watcher::instance().remove(m_entry.get());
    // A signal already on its way pokes the outer script, if any, which only asks its question a little sooner.
    running = m_outer;
}

} // namespace orbelin::exchange
