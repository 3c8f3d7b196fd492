#pragma once

#include <functional>

namespace orbelin::test {

/// Runs a function in a forked process, as another user's program would. The child opens its own connections. SQLite
/// does not survive a fork, so the parent has no connection to the same file open while it starts a child.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& work);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    /// In the child: lets waitUntilReady() return.
    void ready();
    /// False when the child ended without calling ready().
    bool waitUntilReady();
    /// True when the function returned, without an exception or a failed expectation.
    bool wait();
    /// With SIGKILL; returns when the child is gone.
    void kill();

private:
    int m_pid = 0;
    int m_pipe[2] = {};
};

/// Starts two jobs at once, each in a child, and kills the first after `pauseMs` milliseconds, inside a transaction or
/// between two. True when both started and the second ended well.
bool killOneOfTwo(const std::function<void()>& killed, const std::function<void()>& survivor, int pauseMs);

} // namespace orbelin::test
