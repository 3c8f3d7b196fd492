#pragma once

#include "platform/db/row.h"
#include "platform/values/value.h"

namespace orbelin {

/// A number without its leading zeros, for use in a sentence. Zeros alone stay as they are.
QString nullTrim(const QString& number);

/// The number of lines in a memo; a closing line end adds none. Lines end in CR LF or LF.
int xMEMLINES(const QString& text);
/// The first line is 1; empty when there is no such line.
QString xMLINE(const QString& text, int number);

/// Whether the value is a text with a character that does not belong in a key.
bool illegalChar(const Value& value);

/// "DE WITTE LELIE" becomes "De Witte Lelie".
QString LowerHL(const QString& name);

/// Drops the last character and the points before it.
QString Puntjes(const QString& text);

/// Every character on a line of its own.
QString textVertical(const QString& text);

QString Remove_Mailto(const QString& address);

/// The empty text in place of an empty value of any type.
Value CharEmpty(const Value& value);

/// The record with the trailing blanks of every text taken off, in place. A stored row never has them; a record that a
/// caller filled by hand may.
/// One of the named procedures that the program offers; nothing in the program calls it now.
db::Row& trim_object(db::Row& record);

} // namespace orbelin
