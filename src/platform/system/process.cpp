/*
 * Runs a program to its end with `runProcess`, or lets it go its own way with `startProcess`. Both
 * take a `Command`, which `parse` can make from a stored line. `runProcess` hands over the input,
 * waits within the time limit and puts each failure into `error`, which is what `ok` looks at.
 */
#include "platform/system/process.h"

#include <QProcess>

namespace orbelin {

Command Command::parse(const QString& line)
{
    // `lpr -P "front desk"` gives the program `lpr` with the arguments `-P` and `front desk`. An
    // empty line gives an empty program, which neither function below can start.
    const QStringList parts = QProcess::splitCommand(line);
    return {.program = parts.value(0), .arguments = parts.mid(1)};
}

ProcessResult runProcess(const Command& command, const RunOptions& options)
{
    QProcess process;
    process.setWorkingDirectory(command.workingFolder);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted())
        return {.error = QString("Het programma %1 kan niet gestart worden.").arg(command.program)};
    process.write(options.input);
    // Tells the program that its input ends; one that reads to the end would otherwise wait until
    // the time limit.
    process.closeWriteChannel();

    ProcessResult result;
    // `waitForFinished` also returns false for a process that has already ended, so the state
    // tells that from a timeout.
    if (!process.waitForFinished(int(options.timeout.count())) && process.state() != QProcess::NotRunning) {
        process.kill();
        // Waits until the killed process is gone; what it wrote before is still returned.
        process.waitForFinished();
        result.error = QString("Het programma %1 antwoordt niet en werd gestopt.").arg(command.program);
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.error = QString("Het programma %1 werd afgebroken.").arg(command.program);
    } else {
        result.exitCode = process.exitCode();
    }
    result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    if (result.exitCode > 0) {
        // One call of `arg` fills all places at once, so a "%1" in the program's own message stays
        // as it is.
        result.error =
            QString("Het programma %1 eindigde met foutcode %2.\n%3")
                .arg(command.program, QString::number(result.exitCode), QString::fromUtf8(result.errorOutput))
                .trimmed();
    }
    return result;
}

bool startProcess(const Command& command)
{
    return !command.program.isEmpty() &&
           QProcess::startDetached(command.program, command.arguments, command.workingFolder);
}

} // namespace orbelin
