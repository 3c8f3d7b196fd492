#pragma once

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace orbelin::test {

/// Runs each step of a test on a stack of its own. When the step comes to wait for a modal window, it is put aside
/// and the test goes on; it is taken up again once that window is hidden. All on one thread.
class StepRunner {
public:
    /// The one runner that all drivers share. While it lives it replaces the wait of `runModal`.
    static std::shared_ptr<StepRunner> shared();
    ~StepRunner();

    /// Returns when the step, and every step that it lets go on, has ended or waits.
    void run(std::function<void()> step);
    bool isWaiting() const { return !m_waiting.empty(); }

private:
    struct Step;

    StepRunner();
    static void start();
    void resume(std::unique_ptr<Step> step);
    void waitFor(QWidget& window);

    std::vector<std::unique_ptr<Step>> m_waiting;
    Step* m_running = nullptr;
};

} // namespace orbelin::test
