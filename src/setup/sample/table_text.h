#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin::sample {

/// Stores the rows of one of the files in `resources/demo`:
///
///     # A comment
///     [klpx kl_t=N]             the table, and values that all its rows start from
///     kl_cod | kl_nam | kl_t    the columns
///     000001 | MAES             an empty cell changes nothing
///
/// A logical is "J" or "N", a date is a number of days from today, and "\n" breaks a line. A row whose primary key
/// exists already is completed. Throws SetupError or db::Error for a fault in the file.
void loadTableText(Context& ctx, const QString& name);

} // namespace orbelin::sample
