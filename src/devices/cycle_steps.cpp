/*
 * Loads the rows of a table as an ordered list of steps and moves numbered threads through it.
 * Init() fills the list and starts thread 1; startthread() takes a free slot, nextthread()
 * advances its counter, and execthread() turns the step's code into an enum value for runStep().
 * The counters in `threads` are the shared state that links these calls.
 */
#include "devices/cycle_steps.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/cyclus.h"

namespace orbelin {

namespace {

// Matching is exact and case-sensitive, so "PBT" is known but "pbt" gives None; callers trim the
// code first.
KivWeighCyclus::StepCode stepCode(const QString& code)
{
    using Code = KivWeighCyclus::StepCode;
    static const std::array<std::pair<const char*, Code>, 7> known{{{"PBT", Code::PBT},
                                                                    {"OBR", Code::OBR},
                                                                    {"RBD", Code::RBD},
                                                                    {"WCD", Code::WCD},
                                                                    {"RWG", Code::RWG},
                                                                    {"PTK", Code::PTK},
                                                                    {"SMS", Code::SMS}}};
    for (const auto& [name, value] : known)
        if (code == QLatin1String(name))
            return value;
    return Code::None;
}

} // namespace

KivWeighCyclus::KivWeighCyclus(Context& ctx, CycleHistory& history) : m_ctx(ctx), m_history(history)
{
    Init();
}

void KivWeighCyclus::Init()
{
    cyclus.clear();
    using namespace orbelin::cyclus;
    // The sort order decides the step numbers: the first row becomes step 1.
    for (const db::Row& row : m_ctx.db.rows(db::Query(table).orderBy(tag::code)))
        cyclus.push_back(
            {row[cyc_func], row[cyc_oms], {row[cyc_par1], row[cyc_par2], row[cyc_par3], row[cyc_par4], row[cyc_par5]}});
    // Must precede startthread(), which looks for a slot that holds 0.
    threads.fill(0);
    ActiveThreads = 0;
    startthread();
}

void KivWeighCyclus::startthread()
{
    for (int thread = 1; thread <= maxThreads; ++thread) {
        if (threads[thread] == 0) {
            ++ActiveThreads;
            nextthread(thread);
            return;
        }
    }
}

const CycleStep* KivWeighCyclus::stepOf(int thread) const
{
    const int step = threads[thread];
    // With three steps, counter 3 gives cyclus[2], while 0 and 4 give null.
    return step >= 1 && step <= static_cast<int>(cyclus.size()) ? &cyclus[step - 1] : nullptr;
}

void KivWeighCyclus::nextthread(int thread)
{
    if (!valid(thread))
        return;
    ++threads[thread];
    // Past the last step the counter has still gone up, but no line is written and execthread()
    // returns None.
    if (const CycleStep* step = stepOf(thread))
        m_history.addHistory(threads[thread], step->text.trimmed() + " [" + step->code.trimmed() + "] ...");
    execthread(thread);
}

KivWeighCyclus::StepCode KivWeighCyclus::execthread(int thread)
{
    if (!valid(thread))
        return StepCode::None;
    const CycleStep* step = stepOf(thread);
    if (!step)
        return StepCode::None;
    const StepCode code = stepCode(step->code.trimmed());
    if (code != StepCode::None)
        runStep(thread, code, *step);
    return code;
}

} // namespace orbelin
