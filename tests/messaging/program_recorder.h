#pragma once

#include "platform/files/whole_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {

/// A stand-in for a program of the desktop, first on the PATH while it lives: it notes each argument that it gets on
/// a line of its own.
class ProgramRecorder {
public:
    explicit ProgramRecorder(const QString& program)
    {
        QFile script(m_folder.filePath(program));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > %1\n").arg(recorded()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_folder.path().toUtf8() + ":/usr/bin:/bin");
    }
    ~ProgramRecorder() { qputenv("PATH", m_path); }

    /// As if the desktop had no such program.
    void remove() { qputenv("PATH", "/nowhere"); }
    /// The arguments of the last run, each followed by a line break.
    QByteArray arguments() const { return QFile::exists(recorded()) ? readFile(recorded()) : QByteArray(); }

private:
    QString recorded() const { return m_folder.filePath("recorded.txt"); }

    QByteArray m_path = qgetenv("PATH");
    QTemporaryDir m_folder;
};

} // namespace orbelin::test
