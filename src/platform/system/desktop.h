#pragma once

#include <QString>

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

/// Opens an http, https or mailto address. One without a scheme is taken as a web address.
[[nodiscard]] OpenResult openAddress(const QString& address);

/// Why `what` was not opened, fit to show. Empty for `Opened`.
QString openFailureText(OpenResult result, const QString& what);

} // namespace orbelin
