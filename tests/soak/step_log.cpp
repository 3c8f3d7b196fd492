/*
 * Keeps one text line per step in a log that several programs append to, and turns those lines
 * into tables of averages and percentiles. StepLog::write and readSteps share the format of eleven
 * words split by blanks, so a change to one needs the same change in the other. printReport reads
 * the whole log, then has printTable print it once for all steps and, after a server restart, once
 * more without the steps around it.
 */
#include "step_log.h"

#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace orbelin::soak {

namespace {

QString logPath(const QString& home)
{
    return home + "/steps.log";
}

// The kind is an index into stepKinds. startedAt and milliseconds use the same unit, so that their
// sum is the moment the step ended.
struct Step {
    int kind;
    bool done;
    qint64 startedAt;
    qint64 milliseconds;
    db::Activity activity;
};

// A log that can't be opened gives no steps, which printReport answers with false.
std::vector<Step> readSteps(const QString& home)
{
    std::vector<Step> steps;
    QFile file(logPath(home));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return steps;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(' ');
        if (words.size() != 11)
            continue; // the last line of a program that was killed while writing it
        const auto number = [&](int at) { return words[at].toLongLong(); };
        // The log holds the name of the kind and not its index, so reordering stepKinds leaves old
        // logs readable; a name that is no longer there is skipped.
        const auto found = std::ranges::find(stepKinds, words[0]);
        if (found == std::end(stepKinds))
            continue;
        steps.push_back({static_cast<int>(found - std::begin(stepKinds)),
                         words[1] == "done",
                         number(2),
                         number(3),
                         {.statements = number(4),
                          .roundTrips = number(5),
                          .commits = number(6),
                          .lockWait = std::chrono::microseconds(number(7)),
                          .retries = number(8),
                          .retryTime = std::chrono::microseconds(number(9)),
                          .editLocksRefused = number(10)}});
    }
    return steps;
}

// The moment of the restart, on the same clock as startedAt. A missing file or unreadable number
// gives 0, which printReport takes as a day without a restart.
qint64 restartedAt(const QString& home)
{
    QFile file(home + "/restarted");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

void printTable(std::FILE* out, const std::vector<const Step*>& steps)
{
    std::fprintf(out, "%-10s %6s %6s %7s %7s %7s %8s %6s %6s %6s %9s %7s %8s %7s\n", "step", "done", "failed",
                 "mean ms", "median", "95%", "longest", "stmts", "trips", "commit", "lock ms", "retries", "retry ms",
                 "refused");
    for (int kind = 0; kind < std::ssize(stepKinds); ++kind) {
        std::vector<qint64> times;
        db::Activity sum;
        int failed = 0;
        for (const Step* step : steps) {
            if (step->kind != kind)
                continue;
            // Failed steps count in the times and the averages too; they are only shown apart in
            // the counts.
            times.push_back(step->milliseconds);
            failed += !step->done;
            const db::Activity& a = step->activity;
            sum.statements += a.statements;
            sum.roundTrips += a.roundTrips;
            sum.commits += a.commits;
            sum.lockWait += a.lockWait;
            sum.retries += a.retries;
            sum.retryTime += a.retryTime;
            sum.editLocksRefused += a.editLocksRefused;
        }
        // Without this, the averages would divide by 0 and times.back() would read from an empty
        // list.
        if (times.empty()) {
            std::fprintf(out, "%-10s %6d\n", stepKinds[kind], 0);
            continue;
        }
        std::ranges::sort(times);
        const double count = static_cast<double>(times.size());
        qint64 total = 0;
        for (const qint64 time : times)
            total += time;
        // Takes the time at the truncated position in the sorted list. Of 10 times, 0.5 gives
        // position 5, the sixth shortest, and 0.95 gives 9.5, cut to 9, the longest.
        const auto at = [&](double share) {
            return times[std::min(times.size() - 1, static_cast<size_t>(share * count))];
        };
        // Statements, trips, commits and lock wait are averages per step, while retries, retry
        // time and refusals are totals. The waits are summed in microseconds, hence the division
        // by 1000.
        std::fprintf(out, "%-10s %6lld %6d %7.0f %7lld %7lld %8lld %6.1f %6.1f %6.2f %9.1f %7lld %8.0f %7lld\n",
                     stepKinds[kind], static_cast<long long>(times.size()) - failed, failed, total / count, at(0.5),
                     at(0.95), times.back(), sum.statements / count, sum.roundTrips / count, sum.commits / count,
                     sum.lockWait.count() / 1000.0 / count, static_cast<long long>(sum.retries),
                     sum.retryTime.count() / 1000.0, static_cast<long long>(sum.editLocksRefused));
    }
}

} // namespace

StepLog::StepLog(const QString& home) : m_file(logPath(home))
{
    // Append puts each clerk's lines after those of the others, and Unbuffered leaves no line
    // waiting in memory, where it would be lost with a killed program.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw std::runtime_error("cannot write " + logPath(home).toStdString());
}

// The order of the words is the one that readSteps expects, with lockWait and retryTime in
// microseconds. `kind` must be a valid index into stepKinds.
void StepLog::write(int kind, bool done, qint64 startedAt, qint64 milliseconds, const db::Activity& activity)
{
    const QByteArray line = QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                                .arg(stepKinds[kind], done ? "done" : "failed")
                                .arg(startedAt)
                                .arg(milliseconds)
                                .arg(activity.statements)
                                .arg(activity.roundTrips)
                                .arg(activity.commits)
                                .arg(activity.lockWait.count())
                                .arg(activity.retries)
                                .arg(activity.retryTime.count())
                                .arg(activity.editLocksRefused)
                                .toUtf8();
    m_file.write(line);
}

bool printReport(const QString& home, std::FILE* out)
{
    const std::vector<Step> steps = readSteps(home);
    if (steps.empty())
        return false;
    std::vector<const Step*> all;
    // Both lists point into `steps`, which must not change while they are in use.
    for (const Step& step : steps)
        all.push_back(&step);
    std::fprintf(out, "All steps; per step: statements, round trips, commits and ms waiting for locks; retries "
                      "after a deadlock with their ms; edit locks refused\n");
    printTable(out, all);
    if (const qint64 restart = restartedAt(home)) {
        constexpr qint64 minute = 60'000;
        std::vector<const Step*> outside;
        // A step stays if it ended before the restart or began more than a minute after it. With a
        // restart at 100000, a step from 99000 that took 2000 is left out because it was running
        // at the restart; one begun at 160000 is left out too, and one begun at 160001 stays.
        for (const Step& step : steps)
            if (step.startedAt + step.milliseconds < restart || step.startedAt > restart + minute)
                outside.push_back(&step);
        std::fprintf(out, "Without the minute after the server's restart (%lld steps left out)\n",
                     static_cast<long long>(all.size() - outside.size()));
        printTable(out, outside);
    }
    return true;
}

} // namespace orbelin::soak
