#pragma once

#include <QString>

#include <functional>

class QObject;

/// Handing documents and addresses to the programs that the user's desktop has for them.
namespace orbelin {

enum class OpenResult {
    Opened,
    NotFound,
    /// A program, script or launcher, or an address of a kind that could start one.
    Refused,
    /// The desktop has no program for it.
    Failed,
};

/// Shows a file or folder. It is never executed, whatever its name or its permissions say.
[[nodiscard]] OpenResult openDocument(const QString& path);

/// As `openDocument`; `ended` then runs once, from the event loop, when the desktop's opener is done with the file
/// (some openers wait for the program that shows it), unless `context` has gone by then.
[[nodiscard]] OpenResult openDocumentThen(const QString& path, const QObject& context, std::function<void()> ended);

/// Whether the path names a document to show rather than a program to run: an existing file that nobody may
/// execute and whose name and content are of no kind that runs.
bool isDocument(const QString& path);

/// Opens an http, https or mailto address. One without a scheme is taken as a web address.
[[nodiscard]] OpenResult openAddress(const QString& address);

/// Why `what` was not opened, fit to show. Empty for `Opened`.
QString openFailureText(OpenResult result, const QString& what);

} // namespace orbelin
