#pragma once

#include <QString>

namespace orbelin {

/// The text between the first opening tag of that name and the closing tag after it, case-sensitive; empty when either
/// is missing. Reads one line of text only: nothing is parsed or built.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString get_xml_waarde(const QString& line, const QString& tag);

} // namespace orbelin
