#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Corrects a postcode and the municipality typed beside it against the postcode table: a known postcode gives its
/// municipality, or among several the one typed; otherwise the postcode moves in front of the municipality and is
/// cleared. An empty postcode leaves the municipality as typed.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void gemeente(Context& ctx, QString& postcode, QString& municipality);

/// Tells the user, in passing, of another customer with the same digits as telephone or mobile number. Never refuses.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool ControleTel(Context& ctx, const QString& phone, const QString& customer);

/// The language of a badge's holder, or else that of the session.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString BadgeTaal(Context& ctx, const QString& badge);

} // namespace orbelin
