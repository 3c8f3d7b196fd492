/*
 * These helpers turn one input into what a reader needs: parts in memory, or files in a temporary
 * folder that is made at first use and shared by the whole run. A helper that cannot do its work
 * ends in broken, so callers get no error to handle.
 */
#include "fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace orbelin::fuzz {

QList<QByteArray> partsOf(const QByteArray& input, int most)
{
    // The list starts with one empty part, so parts[0] exists even for empty input.
    QList<QByteArray> parts{QByteArray()};
    bool startOfPart = true;
    for (const QByteArray& line : input.split('\n')) {
        // Once `most` parts exist, a further "--" is kept as text: with most 2, "a\n--\nb\n--\nc"
        // gives "a" and "b\n--\nc".
        if (line == "--" && parts.size() < most) {
            parts.append(QByteArray());
            startOfPart = true;
            continue;
        }
        if (!startOfPart)
            parts.last() += '\n';
        parts.last() += line;
        startOfPart = false;
    }
    return parts;
}

QString scratchFolder()
{
    static const QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/orbelin-fuzz-XXXXXX"
                                                                : QDir::tempPath() + "/orbelin-fuzz-XXXXXX");
    if (!folder.isValid())
        broken("a scratch folder can be made", folder.errorString());
    return folder.path();
}

QString scratchFile(const QString& name, const QByteArray& content)
{
    const QString path = scratchFolder() + '/' + name;
    QFile file(path);
    // Opening creates the file but no folder, so a folder within `name` must exist already.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        broken("a scratch file can be written", path);
    return path;
}

void broken(const char* promise, const QString& detail)
{
    std::fprintf(stderr, "Broken: %s\n%s\n", promise, qUtf8Printable(detail));
    std::abort();
}

} // namespace orbelin::fuzz
