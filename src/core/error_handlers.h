#pragma once

#include "core/context.h"

#include <exception>

// The error handlers that a risky command can hand its failure to, each by the number of the failure. The program
// catches its failures where they happen (docs/data-layer.md); these give a tool the rule of a handler by name.

namespace orbelin {

/// The numbers of failures that the handlers tell apart.
namespace errorNumbers {
inline constexpr int memoFile = 41;    ///< a memo that cannot be read
inline constexpr int fileInUse = 1705; ///< a file or row that another user holds
} // namespace errorNumbers

/// The number of a caught failure: `fileInUse` for a file or a row that another user holds, otherwise that of the
/// failure's kind as the error report gives it (core/diagnostics.h); 0 for a failure without kind.
int errorNumberOf(const std::exception& failure);

/// Keeps the number in `appl.lasterror`, whatever it is.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void ErrorProc(Context& ctx, int number);

/// Notes that the message server's connection failed: `appl.winsockerror`.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void WinsockError(Context& ctx, int number);

/// The handler of the database tools, which gives the interrupted tool its flag `boolok`: a file in use is told as
/// "Programma is momenteel in gebruik !" and gives false (the tool stops); any other failure gives true.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool ErrorDbtool(Context& ctx, int number);

/// The handler of packing tables: an unreadable memo is kept in `appl.lasterror`; other failures are passed over.
void ErrorPack(Context& ctx, int number);

} // namespace orbelin
