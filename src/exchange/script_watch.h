#pragma once

#include <atomic>
#include <chrono>
#include <memory>

// A script is asked whether to stop every so many instructions, but one instruction of Lua's machine may take long:
// comparing or hashing two long texts runs inside the machine, where nothing is counted, and thousands of such
// instructions may pass between two counts. So a thread of the program's own looks a few times a second at every
// script that runs, and where one has not come round to its count for a while, it signals that script's own thread,
// whose handler brings the count forward to the next instruction: that is what Lua allows in a signal handler.

namespace orbelin::exchange {

/// While it lives, the script that runs on this thread is watched.
class ScriptWatch {
public:
    /// How long a script may go without coming round to its count before it is poked.
    static constexpr std::chrono::milliseconds quiet{200};

    /// `beats` is counted up by the script each time it comes round. `poke` runs in a signal handler on this thread,
    /// with `data`: it may only do what such a handler may. A call that the signal interrupts goes on.
    ScriptWatch(const std::atomic<unsigned>& beats, void (*poke)(void*), void* data);
    ~ScriptWatch();
    ScriptWatch(const ScriptWatch&) = delete;
    ScriptWatch& operator=(const ScriptWatch&) = delete;

    struct Entry;

private:
    std::unique_ptr<Entry> m_entry;
    Entry* m_outer;
};

} // namespace orbelin::exchange
