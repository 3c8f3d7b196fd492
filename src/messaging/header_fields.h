#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

/// The header fields of an outgoing message as the internet's mail format writes them: only 7-bit text on lines of
/// at most 78 characters, words of other characters encoded in UTF-8, every address plain so that a mail program
/// finds it. Each result is the field's body, to follow "Name: "; its continuation lines start with a blank.
namespace orbelin {

/// A subject or other free text: on one line, and as encoded words of at most 75 characters each when it holds more
/// than plain ASCII.
QByteArray unstructuredField(const QString& text);

/// Recipients or a sender, each "Name <address>", "\"Name\" <address>" or a bare address: the names encoded or quoted
/// where they need it, the addresses and the commas between them left plain.
QByteArray addressField(const QStringList& addresses);

/// "attachment; filename=..." for a file of that name: a plain name quoted, one of other characters in UTF-8 as the
/// parameter's extended form writes it, cut into numbered pieces so that no line grows too long for a reader.
QByteArray attachmentField(const QString& fileName);

/// "Tue, 13 Jan 2026 09:05:00 +0100": the moment with its offset from UTC in figures, which every reader knows.
QByteArray dateField(const QDateTime& moment);

} // namespace orbelin
