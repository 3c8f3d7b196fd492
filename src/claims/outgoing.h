#pragma once

#include "claims/mapping.h"

#include <QByteArray>
#include <QString>

namespace orbelin {
class Context;
}

/// The text of the messages that go to the claims platform: fields of a code, "@", a value and "@", one after the
/// other.
namespace orbelin::claims {

/// One field of a message. A "@" in the value would end it and forge the fields after it: it goes out as "^".
QString messageField(const QString& code, QString value);

/// The header that opens a batch: "@H@INF", the intermediary number, password, approval number and station number,
/// each filled and cut to its width, and the sequence number in 6 digits.
QString messageHeader(Context& ctx, const QString& station, qint64 sequence);

/// The value of the dossier's key field: the dossier kind letter and the code when the platform has not numbered the
/// dossier yet, else its number in 7 digits.
QString dossierKey(const MappedRecord& record);

/// The calculation's fields of a dossier from its three calculation tables, in their stored order. An info pad writes
/// the decimal sign of the amounts as `decimalSign`.
QString audatexFields(Context& ctx, const QString& dossier, const QString& decimalSign = ".",
                      const std::function<void(const QString&)>& progress = {});

/// A batch as the export file holds it: in code page 1252, 80 bytes and CR LF at a time while more than 80 remain, then
/// the rest without a line end.
QByteArray exportFileContent(const QString& batch);

/// Takes the first field from a text that begins with "@": its code and value, trimmed; the text keeps the "@" that
/// closed the value, so that the next call finds the next field. A code or value without its closing "@" runs to the
/// end of the text. False, with nothing taken, for a text that does not begin with "@".
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool readkey(QString& text, QString& code, QString& value);

/// The remark codes of a string of pairs of digits, without "00", without pairs that are not two digits, and without a
/// last single character.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString checkaanmerk(const QString& codes);

/// A value of a record field by name; empty when the record has no such field.
Value recordValue(const MappedRecord& record, const QString& field);

} // namespace orbelin::claims
