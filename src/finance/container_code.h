#pragma once

#include <QString>

namespace orbelin {

/// A serial shipping container code of 17 characters with its GS1 check digit appended. A character that is no digit
/// counts as 0; a code of another length gets "0".
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString sscc_controle_toevoegen(const QString& code);

} // namespace orbelin
