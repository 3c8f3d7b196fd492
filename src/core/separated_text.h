#pragma once

#include "core/context.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace orbelin {

// Lines of fields with a separator between them. A blank separator means ";". Quotes do not protect a separator.

/// The first field is 1. It comes without trailing blanks and without quotes around it; empty beyond the last.
QString FieldNr(const QString& line, int number, QChar separator = u';');

/// The line with that field replaced, or its last field when it has fewer.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString SetFieldNr(const QString& line, int number, const QString& text, QChar separator = u';');

/// The position of a name in a list with commas, from 1 and in any case. 100 when it is not there, but for an empty
/// name the number of items.
int FieldPos(const QString& name, const QString& list);

/// A whole file as rows of equally many fields. Nothing when it is missing or empty, or the user stopped the reading.
/// `dropEmptyTail` also drops closing lines of separators alone, as spreadsheets write them.
/// One of the named procedures that the program offers; nothing in the program calls it now.
std::optional<std::vector<QStringList>> csvToArray(Context& ctx, const QString& path, QChar separator = u';',
                                                   bool dropEmptyTail = false);

} // namespace orbelin
