#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>

/// Handing one message straight to a mail server.
namespace orbelin {

struct SmtpServer {
    QString host;
    /// 0 for the usual port: 465 with `secure`, else 25.
    int port = 0;
    /// Without a user no log-in is tried.
    QString user;
    QString password;
    /// Demands an encrypted connection with a verified certificate: from the start on port 465, else by STARTTLS.
    /// A log-in demands STARTTLS even without it, so that a password never travels in the clear.
    bool secure = false;
    /// Encrypted from the first byte, as port 465 always is, in place of STARTTLS.
    bool tlsFromStart = false;
    std::chrono::seconds timeout{10};
    /// A file of certificates to trust in place of the system's, as for a firm's own authority.
    QString trustedCertificates;
};

struct MailMessage {
    QString from;
    QStringList to;
    QStringList cc;
    /// Recipients whom the others do not see: they are in the envelope only, never in a header.
    QStringList bcc;
    QString subject;
    QString body;
    /// Full paths. One that cannot be read makes the send fail.
    QStringList attachments;
    /// When it was written; the moment of sending when not set.
    QDateTime date;
};

struct [[nodiscard]] SendResult {
    /// Fit to show; empty when the server took the message.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

/// Sends the message, or says why the server did not take it.
SendResult sendSmtp(const SmtpServer& server, const MailMessage& message);

} // namespace orbelin
