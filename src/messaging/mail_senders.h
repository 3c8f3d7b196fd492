#pragma once

#include "core/context.h"
#include "messaging/email.h"
#include "messaging/smtp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/// The small senders that mail without the e-mail object of the prints: a session on the mail server of the settings,
/// a message composed on it, and the senders built from the two.
namespace orbelin {

/// A session on the mail server of the settings.
class MailSession {
public:
    /// False when no mail server is set.
    bool signon(Context& ctx);
    void signoff();
    /// Above 0 while signed on.
    int sessionId() const { return m_id; }
    const SmtpServer& server() const { return m_server; }
    const QString& from() const { return m_from; }

private:
    SmtpServer m_server;
    QString m_from;
    int m_id = 0;
};

/// One message at a time, composed and sent over the session that it is bound to.
class MailComposer {
public:
    void bind(const MailSession& session) { m_session = &session; }
    /// Starts a new message.
    void compose();
    /// `address` is the display name when empty. An "SMTP:" in front is the address type, not part of it.
    void addRecipient(const QString& name, const QString& address = {});
    /// A file that does not exist is not attached.
    void addAttachment(const QString& path);
    QString subject;
    QString noteText;
    /// Fails when it is not bound to a signed-on session.
    SendResult send() const;
    const MailMessage& message() const { return m_message; }

private:
    const MailSession* m_session = nullptr;
    MailMessage m_message;
};

/// The session and the message, for a form that mails; only there while `sysvar.mailmapi` is on.
class KivMapi {
public:
    /// Null when `sysvar.mailmapi` is off.
    static std::unique_ptr<KivMapi> create(Context& ctx);

    MailSession MapiSession;
    MailComposer MapiMessage;

private:
    KivMapi() = default;
};

/// Sends one message to each address of a list, with up to two attachments, without a window.
class KivSendEmail {
public:
    /// Null when the session cannot sign on, as when no mail server is set.
    static std::unique_ptr<KivSendEmail> create(Context& ctx, const QString& to, const QString& subject,
                                                const QString& body, const QString& file = {},
                                                const QString& file2 = {});

    /// Each entry holding an at sign and a full stop, or "fax", is a message of its own; the others are skipped.
    /// Then signs off.
    void doemail();

    /// Lower case, without "mailto:".
    QString par_email;
    QString par_subject;
    QString par_body;
    QString par_filename;
    QString par_filename2;
    /// Failures go to `lasterrormessage` instead of to the user.
    bool silentmode = false;
    /// The report of every address that failed in the last `doemail`, one a line; empty when all were sent.
    QString lasterrormessage;
    /// How many messages the last `doemail` sent.
    int sent = 0;

private:
    explicit KivSendEmail(Context& ctx) : m_ctx(ctx) {}

    Context& m_ctx;
    MailSession m_session;
    MailComposer m_message;
};

/// The error data of the program, mailed to its maker after the user agreed.
class KivEmailError {
public:
    /// Null when the session cannot sign on.
    static std::unique_ptr<KivEmailError> create(Context& ctx, const QString& to, const QString& file,
                                                 const QString& subject);

    /// One message with the whole list as its one recipient. Throws `std::runtime_error` when it is not sent.
    void send();
    /// One message to each address of the list; a failure is shown and the next address tried.
    void doemail();

    QString par_email;
    QString par_filename;
    QString par_subject;

private:
    explicit KivEmailError(Context& ctx) : m_ctx(ctx) {}
    QString subject() const;
    QString note() const;
    void composeTo(const QString& recipient, const QString& subject);

    Context& m_ctx;
    MailSession m_session;
    MailComposer m_message;
};

/// Whether the desktop's mail program can be started.
bool desktopMailInstalled();

/// Hands the recipients of `to`, split at ";", to the desktop's mail program, where the user writes and sends the
/// message. False, after telling the user, when that program is missing or failed.
bool zendMail(Context& ctx, const QString& to,
              const std::function<bool(Context&, const DesktopMail&)>& open = KivEmail::openDesktopMail);

} // namespace orbelin
