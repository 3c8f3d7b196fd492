#pragma once

#include <QString>

namespace orbelin::admin {

/// A line on standard output.
void say(const QString& line);

/// A new password or code, never an empty one. A terminal asks for it twice, without showing it; otherwise it is the
/// next line of standard input. Throws SetupError.
QString readSecret(const QString& what);

} // namespace orbelin::admin
