#pragma once

#include "platform/db/activity.h"

#include <QFile>
#include <QString>

#include <cstdio>

// The steps of a working day, one line each, written by every clerk as they happen so that the steps of a killed
// program count too; and the figures that the day's report makes of them.

namespace orbelin::soak {

/// The kinds of step that a clerk takes, in the order of the report.
inline constexpr const char* stepKinds[] = {"order", "delivery", "slip", "invoicing", "transfer"};

/// Appends to the day's log in the installation folder; each line is written in one piece.
class StepLog {
public:
    explicit StepLog(const QString& home);

    void write(int kind, bool done, qint64 startedAt, qint64 milliseconds, const db::Activity& activity);

private:
    QFile m_file;
};

/// Prints per kind of step the count, the mean, median, 95th percentile and longest time, the statements, round
/// trips and commits per step and the waits for locks. Steps that ran during the minute after the server's restart
/// are left out of a second table when the day had a restart. Returns false when nothing was logged.
bool printReport(const QString& home, std::FILE* out);

} // namespace orbelin::soak
