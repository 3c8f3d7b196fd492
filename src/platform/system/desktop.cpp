/*
 * Checks a path or an address and passes what may be shown to `xdg-open`. Paths go through
 * `showable`, which follows links and turns down what could run; addresses are held to a short
 * list of schemes. Both then reach `handToDesktop`, which waits briefly to learn whether the
 * opener failed and otherwise leaves it running. The outcome is an `OpenResult`, which
 * `openFailureText` puts into words for the user.
 */
#include "platform/system/desktop.h"

#include "platform/files/paths.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace orbelin {
namespace {

/// Desktops go by a file's name or by its content, so neither may be that of something that runs.
bool couldRun(const QFileInfo& file)
{
    static const QStringList suffixes = {"appimage", "bat", "cmd", "com", "desktop", "exe", "jar", "jnlp", "js",
                                         "lnk",      "msi", "pif", "ps1", "run",     "scr", "sh",  "vbs"};
    static const QStringList types = {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
                                      "application/x-shellscript", "application/x-ms-dos-executable"};
    // Only the last suffix counts, in either case: "brief.pdf.EXE" gives "EXE" and is caught here.
    if (suffixes.contains(file.suffix(), Qt::CaseInsensitive))
        return true;
    const QMimeDatabase database;
    // Name and content are looked up apart, so a shell script named "brief.pdf" is still caught by
    // its content. `inherits` also covers types derived from the listed ones.
    const QMimeType byName = database.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    const QMimeType byContent = database.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    return std::ranges::any_of(types,
                               [&](const QString& type) { return byName.inherits(type) || byContent.inherits(type); });
}

/// The opener fails at once when it knows no program, but may stay as long as the viewer does.
OpenResult handToDesktop(const QString& target, const QObject* context = nullptr, std::function<void()> ended = {})
{
    constexpr int failsWithinMs = 700;
    auto opener = std::make_unique<QProcess>();
    // Nobody reads the opener's output, which QProcess would otherwise keep in memory for as long
    // as the viewer runs.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // The target is one argument of its own and starts with "/" or a scheme, so it is not taken
    // for an option.
    opener->start("xdg-open", {target});
    if (!opener->waitForStarted())
        return OpenResult::Failed;
    if (opener->waitForFinished(failsWithinMs)) {
        const OpenResult result = opener->exitCode() == 0 ? OpenResult::Opened : OpenResult::Failed;
        // The process has already finished here, so its signal will not come again. The timer
        // makes `ended` run after the caller has received the result, as it does in the slower
        // case.
        if (result == OpenResult::Opened && context && ended)
            QTimer::singleShot(0, context, std::move(ended));
        return result;
    }

    // Destroying the object would kill the viewer, so it removes itself when that ends.
    QProcess* running = opener.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    // With `context` as receiver, Qt drops the connection when that object is destroyed, and
    // `ended` is then not called.
    if (context && ended)
        QObject::connect(running, &QProcess::finished, context, [ended = std::move(ended)] { ended(); });
    return OpenResult::Opened;
}

/// The file that `path` names, when it may be shown: links followed, and nothing that could run.
std::optional<QFileInfo> showable(const QString& path, OpenResult& refusal)
{
    // The canonical path is empty for a missing file or a dangling link, which then counts as not
    // found. The checks below see the link's target: a link "brief.pdf" to "setup.sh" is refused.
    const QFileInfo file(QFileInfo(resolvePath(path)).canonicalFilePath());
    if (!file.exists()) {
        refusal = OpenResult::NotFound;
        return std::nullopt;
    }
    // Folders pass without further checks; devices, pipes and sockets are neither folder nor file
    // and are refused.
    if (!file.isDir() && (!file.isFile() || couldRun(file))) {
        refusal = OpenResult::Refused;
        return std::nullopt;
    }
    return file;
}

} // namespace

OpenResult openDocument(const QString& path)
{
    OpenResult refusal = OpenResult::Failed;
    const std::optional<QFileInfo> file = showable(path, refusal);
    return file ? handToDesktop(file->absoluteFilePath()) : refusal;
}

OpenResult openDocumentThen(const QString& path, const QObject& context, std::function<void()> ended)
{
    OpenResult refusal = OpenResult::Failed;
    const std::optional<QFileInfo> file = showable(path, refusal);
    return file ? handToDesktop(file->absoluteFilePath(), &context, std::move(ended)) : refusal;
}

bool isDocument(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo file(QFileInfo(resolvePath(path)).canonicalFilePath());
    // Stricter than `openDocument`: a folder or a file with execute permission gives false here,
    // though `openDocument` may show it.
    return file.isFile() && !file.isExecutable() && !couldRun(file);
}

OpenResult openAddress(const QString& address)
{
    if (address.trimmed().isEmpty())
        return OpenResult::NotFound;
    // An absolute path becomes a "file" address here, which the list of schemes then refuses. QUrl
    // puts the scheme in lower case, so "HTTP" matches too.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme()))
        return OpenResult::Refused;
    return handToDesktop(url.toString(QUrl::FullyEncoded));
}

QString openFailureText(OpenResult result, const QString& what)
{
    switch (result) {
    case OpenResult::NotFound:
        return QString("%1 werd niet gevonden.").arg(what);
    case OpenResult::Refused:
        return QString("%1 is geen document en wordt niet geopend.").arg(what);
    case OpenResult::Failed:
        return QString("Er is geen programma om %1 te openen.").arg(what);
    case OpenResult::Opened:
        break;
    }
    return {};
}

} // namespace orbelin
