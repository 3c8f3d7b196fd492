#pragma once

#include "core/context.h"

#include <QString>

#include <exception>

namespace orbelin {

/// Where a call stands in the source, as std::source_location gives it; that one needs a compiler builtin that not
/// every compiler of the platform has.
struct SourcePlace {
    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                         const char* function = __builtin_FUNCTION(), int line = __builtin_LINE())
    {
        return {file, function, line};
    }

    const char* file;
    const char* function;
    int line;
};

/// The full description of a caught failure, with the place that caught it, for a message to the user.
QString tryErrorMessage(const std::exception& failure, SourcePlace place = SourcePlace::current());

/// A message that only shows while `appl.debug` is on.
void DSP_Debug(Context& ctx, const QString& message);

/// A trace point: in development mode the message goes to the standard error stream when the condition holds.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void SetAssert(const Context& ctx, bool condition, const QString& message);

/// Starts a damaged user log afresh, with one blank row.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void ErrorUserLog(Context& ctx);

} // namespace orbelin
