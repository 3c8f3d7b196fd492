#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The headers of an e-mail that a user drops on a log, to name and date its stored copy.

namespace orbelin {

/// What the headers of an e-mail say.
struct MailHeaders {
    QString subject;
    /// The sender's name, or else the address.
    QString sender;
    QString recipients;
    QDateTime received;
};

/// Reads the headers of a message in the format of the internet (message/rfc822, as an .eml file holds it).
MailHeaders readMailHeaders(const QByteArray& message);

} // namespace orbelin
