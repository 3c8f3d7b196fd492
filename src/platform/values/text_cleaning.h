#pragma once

#include <QString>

namespace orbelin {

/// Trimmed and in capitals: the form in which typed and stored texts are compared.
QString UT(const QString& text);
/// Trimmed, in small letters, each word with a capital.
QString firstUpper(const QString& text);

/// Cut to `maxLength` (0: not cut), then on one line: each line break becomes ". ".
QString StripText(const QString& text, qsizetype maxLength = 0);
/// Without blanks or points, and padded back to its length.
QString StripSpaces(const QString& text);
QString StripPoints(const QString& text);
/// Without a leading "=", trimmed.
QString Strip_IsGelijkAan(const QString& text);
/// Each "&" becomes a blank.
QString Check_Xml_Waarde(const QString& text);

enum class ClearedCase { Kept = 1, Capitals = 2, Small = 3 };

/// Replaces accents and special signs, for message formats that take plain characters only.
QString clearText(const QString& text, ClearedCase kind = ClearedCase::Kept);

} // namespace orbelin
