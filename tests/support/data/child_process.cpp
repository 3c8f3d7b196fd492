#include "support/data/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orbelin::test {

ChildProcess::ChildProcess(const std::function<void(ChildProcess&)>& work)
{
    std::fflush(nullptr);
    if (pipe(m_pipe) != 0 || (m_pid = fork()) < 0)
        throw std::runtime_error("cannot start a child process");
    if (m_pid > 0) {
        close(m_pipe[1]);
        return;
    }

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        work(*this);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "in a child process: " << error.what();
    }
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0); // without destructors: what they would close is the parent's
}

ChildProcess::~ChildProcess()
{
    kill();
    close(m_pipe[0]);
}

void ChildProcess::ready()
{
    if (write(m_pipe[1], "!", 1) != 1)
        throw std::runtime_error("the parent process is gone");
}

bool ChildProcess::waitUntilReady()
{
    char signal = 0;
    return read(m_pipe[0], &signal, 1) == 1;
}

bool ChildProcess::wait()
{
    int status = 0;
    return m_pid > 0 && waitpid(std::exchange(m_pid, 0), &status, 0) > 0 && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void ChildProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    wait();
}

bool killOneOfTwo(const std::function<void()>& killed, const std::function<void()>& survivor, int pauseMs)
{
    ChildProcess first([&](ChildProcess& self) {
        self.ready();
        killed();
    });
    ChildProcess second([&](ChildProcess& self) {
        self.ready();
        survivor();
    });
    if (!first.waitUntilReady() || !second.waitUntilReady())
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    first.kill();
    return second.wait();
}

} // namespace orbelin::test
