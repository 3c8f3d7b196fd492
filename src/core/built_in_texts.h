#pragma once

#include <QString>

namespace orbelin {

// The texts that the program carries itself, by language letter and key in capitals; empty for an unknown key.

/// The texts of the start-up and the action menus, which no table can override.
QString systemText(const QString& language, const QString& key);

/// The words on documents and the framework's messages, for when the tables give none.
QString defaultText(const QString& language, const QString& key);

} // namespace orbelin
