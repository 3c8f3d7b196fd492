#pragma once

#include <QKeySequence>
#include <QString>

namespace orbelin {

/// The keys as the program names them to its users, in Dutch: "Ctrl+Pijl links", "Ctrl+Pagina omhoog".
QString dutchKeyName(const QKeySequence& keys);

} // namespace orbelin
