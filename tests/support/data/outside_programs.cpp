#include "support/data/outside_programs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace orbelin::test {

bool installed(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                      const QStringList& environment)
{
    QProcess process;
    if (!environment.isEmpty()) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment)
            variables.insert(entry.section('=', 0, 0), entry.section('=', 1));
        process.setProcessEnvironment(variables);
    }
    process.start(program, arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

std::optional<QStringList> dutchBelgianDesktop(const QString& folder)
{
    const QString compiled = QDir(folder).filePath("nl_BE.UTF-8");
    if (!QFileInfo::exists(compiled) &&
        runProgram("localedef", {"-i", "nl_BE", "-f", "UTF-8", compiled}, 60000).exitCode != 0)
        return std::nullopt;
    return QStringList{"LOCPATH=" + folder, "LC_ALL=nl_BE.UTF-8", "LANGUAGE=nl"};
}

namespace {

/// Not one that the user put first on the path, which lacks the packages of the system.
const QString python = "/usr/bin/python3";

} // namespace

bool pythonHas(const QString& module)
{
    return runProgram(python, {"-c", "import " + module}, 60000).exitCode == 0;
}

QJsonDocument pythonJson(const QString& script, const QStringList& arguments)
{
    const ProgramRun run = runProgram(python, QStringList{"-c", script} + arguments, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
    return QJsonDocument::fromJson(run.output);
}

std::optional<QStringList> readThroughTag(const QString& table, const QString& index, const QString& tag,
                                          const QString& from, const QString& field, const QString& type)
{
    if (runProgram("perl", {"-MXBase", "-e", "1"}, 60000).exitCode != 0)
        return std::nullopt;
    const ProgramRun run = runProgram("perl",
                                      {"-MXBase", "-e", R"(
my ($table, $index, $tag, $from, $field, $type) = @ARGV;
my $file = XBase->new($table) or die XBase->errstr;
my $cursor = $file->prepare_select_with_index([$index, $tag, $type], $field) or die $file->errstr;
$cursor->find_eq($from);
while (my @record = $cursor->fetch) { print "$record[0]\n"; }
)",
                                       table, index, tag, from, field, type},
                                      60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
    return QString::fromLatin1(run.output).split('\n', Qt::SkipEmptyParts);
}

std::optional<QString> officeConvert(const QString& file, const QString& format, const QString& folder,
                                     const QString& filter)
{
    // A profile of its own, so that an office suite that the user has open, or another test's, is not asked.
    const QTemporaryDir profile;
    QStringList arguments{"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                          "--norestore"};
    if (!filter.isEmpty())
        arguments << "--infilter=" + filter;
    arguments << "--convert-to" << format << "--outdir" << folder << file;
    const ProgramRun run = runProgram("soffice", arguments, 180000);
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
    const QString extension = format.section(u':', 0, 0);
    const QString result = QDir(folder).filePath(QFileInfo(file).completeBaseName() + '.' + extension);
    EXPECT_TRUE(QFileInfo::exists(result)) << run.output.toStdString() << run.errors.toStdString();
    if (!QFileInfo::exists(result))
        return std::nullopt;
    return result;
}

} // namespace orbelin::test
