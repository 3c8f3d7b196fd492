#pragma once

#include <QString>

#include <array>
#include <vector>

namespace orbelin {

class Context;

/// Where a weighing cycle writes its history: the hosting form's `threadsData` page `page` (the step number that the
/// thread has just reached), whose `History` list takes the line.
class CycleHistory {
public:
    virtual ~CycleHistory() = default;
    virtual void addHistory(int page, const QString& line) = 0;
};

/// One step of a weighing cycle as the table `cyclus` lays it down.
struct CycleStep {
    QString code;
    QString text;
    std::array<QString, 5> parameters;
};

/// The skeleton of a weighing cycle laid down as data: the steps are the rows of `cyclus`, and up to ten threads run
/// side by side, each at its own step. Advancing a thread writes its step into the history and dispatches on the
/// step's code; the weighing program gives the codes their actions.
class KivWeighCyclus {
public:
    static constexpr int maxThreads = 10;
    /// The step codes that the dispatcher knows.
    enum class StepCode { None, PBT, OBR, RBD, WCD, RWG, PTK, SMS };

    /// Loads the steps and starts the first thread.
    KivWeighCyclus(Context& ctx, CycleHistory& history);
    virtual ~KivWeighCyclus() = default;

    /// Step n at index n - 1.
    std::vector<CycleStep> cyclus;
    /// The step of threads 1 to 10; 0 while a thread is not active. Index 0 is not used.
    std::array<int, maxThreads + 1> threads{};
    int ActiveThreads = 0;

    void Init();
    void startthread();
    void nextthread(int thread);
    /// Runs the thread's current step; the code it dispatched on, None for an unknown code or no step.
    StepCode execthread(int thread);

protected:
    /// The action of a known step code; none in the skeleton.
    virtual void runStep(int, StepCode, const CycleStep&) {}

private:
    static bool valid(int thread) { return thread >= 1 && thread <= maxThreads; }
    const CycleStep* stepOf(int thread) const;

    Context& m_ctx;
    CycleHistory& m_history;
};

} // namespace orbelin
