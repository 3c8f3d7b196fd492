#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <optional>
#include <vector>

namespace orbelin {

/// The table into which `ExcelToArray` takes a workbook: the table file named after the workbook (its name without
/// extension, ".dbf") in the session's temporary folder.
QString workbookTablePath(Context& ctx, const QString& workbook);

/// Takes the first sheet of a workbook in the binary format of the older spreadsheet programs (`.xls`) into a new
/// table named after the workbook (`workbookTablePath`), whose fields are named after the columns (A, B, ... IV):
/// a column of numbers only is a number field, of dates only a date field, of logical values only a logical field,
/// any other a text field. The rows of that table are then read one by one into the result. Nothing when the
/// workbook does not exist, and nothing after a message when it is no such workbook or the table cannot be made.
/// One of the named procedures that the program offers; nothing in the program calls it now.
std::optional<std::vector<std::vector<Value>>> ExcelToArray(Context& ctx, const QString& workbook);

} // namespace orbelin
