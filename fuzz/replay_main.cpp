#include "fuzz_input.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// Without libFuzzer a target runs each file that it is given, or each file below a folder that it is given, once: so
// the seeds and every input that once broke a reader stay tests.
int main(int argc, char** argv)
{
    int count = 0;
    for (int argument = 1; argument < argc; ++argument) {
        QStringList paths;
        const QString given = QString::fromLocal8Bit(argv[argument]);
        if (QFileInfo(given).isDir()) {
            QDirIterator files(given, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
                paths << files.next();
            paths.sort();
        } else {
            paths << given;
        }
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "Cannot read %s\n", qUtf8Printable(path));
                return 1;
            }
            const QByteArray input = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                   static_cast<std::size_t>(input.size()));
            ++count;
        }
    }
    std::printf("%d inputs read\n", count);
    return count > 0 ? 0 : 1;
}
