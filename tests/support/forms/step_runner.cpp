/*
 * Lets a test go on while code that it called waits for a modal window, by giving that code its
 * own stack and switching with swapcontext. run() enters a step through resume(); a step that
 * reaches waitFor() switches back there and is kept in `m_waiting`. When a later step has hidden
 * the window, run() resumes the waiting one where it stopped.
 */
#include "support/forms/step_runner.h"

#include "ui/modal.h"

#include <QWidget>

#include <sys/mman.h>
#include <ucontext.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace orbelin::test {

namespace {

constexpr std::size_t stackBytes = 8 << 20;

struct Stack {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

Stack testStack;
// Lets the static start() find its runner, as makecontext passes on nothing but int arguments.
StepRunner* instance = nullptr;

/// The address sanitizer must be told of every change of stack.
void announceSwitch([[maybe_unused]] void** saved, [[maybe_unused]] Stack to)
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_start_switch_fiber(saved, to.bottom, to.size);
#endif
}

void confirmSwitch([[maybe_unused]] void* saved, [[maybe_unused]] Stack* from)
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_finish_switch_fiber(saved, from ? &from->bottom : nullptr, from ? &from->size : nullptr);
#endif
}

} // namespace

struct StepRunner::Step {
    ~Step()
    {
#ifdef __SANITIZE_ADDRESS__
        // Frames left on the stack may have marked parts of it as forbidden, which would trip
        // whatever is mapped at these addresses next.
        __asan_unpoison_memory_region(stack, stackBytes);
#endif
        munmap(stack, stackBytes);
    }

    std::function<void()> work;
    void* stack = mmap(nullptr, stackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    ucontext_t own{};
    ucontext_t test{};
    QWidget* awaited = nullptr;
    std::exception_ptr failure;
};

std::shared_ptr<StepRunner> StepRunner::shared()
{
    // Held weakly, so the runner goes with the last driver.
    static std::weak_ptr<StepRunner> existing;
    std::shared_ptr<StepRunner> runner = existing.lock();
    if (!runner) {
        runner.reset(new StepRunner);
        existing = runner;
    }
    return runner;
}

StepRunner::StepRunner()
{
    instance = this;
    setModalWait([this](QWidget& window) { waitFor(window); });
}

StepRunner::~StepRunner()
{
    setModalWait({});
}

void StepRunner::start()
{
    confirmSwitch(nullptr, &testStack);
    Step& step = *instance->m_running;
    try {
        step.work();
    } catch (...) {
        // An exception cannot unwind past the bottom of this stack, so it is kept for resume() to
        // rethrow on the test's.
        step.failure = std::current_exception();
    }
    // Null says that this stack is finished; returning then follows `uc_link` back into resume().
    announceSwitch(nullptr, testStack);
}

void StepRunner::run(std::function<void()> work)
{
    // Already on a step's stack, so a nested call just runs.
    if (m_running)
        return work();
    auto step = std::make_unique<Step>();
    step->work = std::move(work);
    getcontext(&step->own);
    step->own.uc_stack = {step->stack, 0, stackBytes};
    step->own.uc_link = &step->test;
    makecontext(&step->own, start, 0);
    resume(std::move(step));

    // Only the newest step is looked at, since windows close from the top down. One that opens a
    // second box is queued again with that box, which is shown, and the loop ends.
    while (isWaiting() && m_waiting.back()->awaited->isHidden()) {
        std::unique_ptr<Step> released = std::move(m_waiting.back());
        m_waiting.pop_back();
        resume(std::move(released));
    }
}

void StepRunner::resume(std::unique_ptr<Step> step)
{
    m_running = step.get();
    // Cleared so that, after the switch, it tells a step that waits again from one that ended.
    step->awaited = nullptr;
    void* saved = nullptr;
    announceSwitch(&saved, {step->stack, stackBytes});
    swapcontext(&step->test, &step->own);
    confirmSwitch(saved, nullptr);
    m_running = nullptr;

    if (step->awaited)
        m_waiting.push_back(std::move(step));
    else if (step->failure)
        std::rethrow_exception(step->failure);
}

void StepRunner::waitFor(QWidget& window)
{
    // On the test's own stack there is nothing to put aside, so the window is hidden rather than
    // waited for.
    if (!m_running) {
        ADD_FAILURE() << "The window \"" << window.windowTitle().toStdString()
                      << "\" was opened outside a step of the driver; use FormDriver::run.";
        return window.hide();
    }
    Step& step = *m_running;
    step.awaited = &window;
    void* saved = nullptr;
    announceSwitch(&saved, testStack);
    swapcontext(&step.own, &step.test);
    confirmSwitch(saved, &testStack);
}

} // namespace orbelin::test
