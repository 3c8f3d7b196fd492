#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>

/// Starting other programs. No shell is involved, so an argument is never read as a command.
namespace orbelin {

struct Command {
    QString program;
    QStringList arguments;
    QString workingFolder;

    /// Splits a stored command line at blanks; double quotes keep a part together.
    static Command parse(const QString& line);
};

struct RunOptions {
    QByteArray input;
    /// After this the program is killed.
    std::chrono::milliseconds timeout = std::chrono::minutes(1);
};

struct ProcessResult {
    /// -1 when the program did not start, crashed or took too long.
    int exitCode = -1;
    QByteArray output;
    QByteArray errorOutput;
    /// What went wrong, fit to show. Empty when the program ended with code 0.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

/// Runs a program to its end.
ProcessResult runProcess(const Command& command, const RunOptions& options = {});

/// Starts a program that lives on by itself. False when it could not be started.
[[nodiscard]] bool startProcess(const Command& command);

} // namespace orbelin
