#include "messaging/mail_senders.h"

#include "core/appl.h"
#include "core/date_texts.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace orbelin {

namespace {

QString withoutMailto(const QString& text)
{
    return text.startsWith("mailto:", Qt::CaseInsensitive) ? text.mid(7) : text;
}

bool isAddress(const QString& entry)
{
    return entry.contains('@') && entry.contains('.');
}

} // namespace

bool MailSession::signon(Context& ctx)
{
    m_server = storedSmtpServer(ctx);
    m_from = ctx.sysvar.email_cdo_from.trimmed();
    m_id = m_server.host.isEmpty() ? 0 : 1;
    return m_id > 0;
}

void MailSession::signoff()
{
    m_id = 0;
}

void MailComposer::compose()
{
    m_message = {};
    subject.clear();
    noteText.clear();
}

void MailComposer::addRecipient(const QString& name, const QString& address)
{
    QString plain = address.isEmpty() ? name : address;
    if (plain.startsWith("SMTP:", Qt::CaseInsensitive))
        plain = plain.mid(5);
    m_message.to << plain.trimmed();
}

void MailComposer::addAttachment(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_message.attachments << path;
}

SendResult MailComposer::send() const
{
    if (!m_session || m_session->sessionId() <= 0)
        return {"Er is geen verbinding met de mailserver."};
    MailMessage message = m_message;
    message.from = m_session->from();
    message.subject = subject;
    message.body = noteText;
    return sendSmtp(m_session->server(), message);
}

std::unique_ptr<KivMapi> KivMapi::create(Context& ctx)
{
    if (!ctx.sysvar.mailmapi)
        return nullptr;
    return std::unique_ptr<KivMapi>(new KivMapi);
}

std::unique_ptr<KivSendEmail> KivSendEmail::create(Context& ctx, const QString& to, const QString& subject,
                                                   const QString& body, const QString& file, const QString& file2)
{
    std::unique_ptr<KivSendEmail> sender(new KivSendEmail(ctx));
    sender->par_email = withoutMailto(to.toLower());
    sender->par_subject = subject;
    sender->par_body = body;
    sender->par_filename = file;
    sender->par_filename2 = file2;
    if (!sender->m_session.signon(ctx))
        return nullptr;
    sender->m_message.bind(sender->m_session);
    return sender;
}

void KivSendEmail::doemail()
{
    // Every failed address stays in the report: a later success does not make an earlier failure read as sent.
    lasterrormessage.clear();
    sent = 0;
    for (const QString& part : par_email.trimmed().toLower().split(';')) {
        const QString entry = part.trimmed();
        if (!isAddress(entry) && !entry.contains("fax"))
            continue;
        m_message.compose();
        m_message.addRecipient(entry, "SMTP:" + entry);
        m_message.subject = par_subject;
        m_message.noteText = par_body;
        m_message.addAttachment(par_filename);
        m_message.addAttachment(par_filename2);
        const SendResult result = m_message.send();
        if (result.ok()) {
            ++sent;
            continue;
        }
        if (silentmode)
            lasterrormessage += (lasterrormessage.isEmpty() ? "" : "\n") + entry + ": " + result.error;
        else
            Dsp_Message(m_ctx, "Email kon niet worden verzonden\n" + result.error, MessageKind::Warning);
    }
    m_session.signoff();
    m_ctx.appl.restoredefault();
}

std::unique_ptr<KivEmailError> KivEmailError::create(Context& ctx, const QString& to, const QString& file,
                                                     const QString& subject)
{
    std::unique_ptr<KivEmailError> sender(new KivEmailError(ctx));
    sender->par_email = to;
    sender->par_filename = file;
    sender->par_subject = subject;
    if (!sender->m_session.signon(ctx))
        return nullptr;
    sender->m_message.bind(sender->m_session);
    return sender;
}

QString KivEmailError::subject() const
{
    return m_ctx.ms.ms_fnaam.trimmed() + " - " + m_ctx.appl.username;
}

QString KivEmailError::note() const
{
    return xDTOC(m_ctx.clock.today()) + " - " + m_ctx.appl.username;
}

void KivEmailError::composeTo(const QString& recipient, const QString& subjectText)
{
    m_message.compose();
    m_message.addRecipient(recipient);
    m_message.subject = subjectText;
    m_message.noteText = note();
    m_message.addAttachment(par_filename);
}

void KivEmailError::send()
{
    // The whole list is the one recipient, which the server's side resolves into its addresses: one message.
    m_message.compose();
    for (const QString& address : recipientList(par_email))
        m_message.addRecipient(address);
    m_message.subject = subject();
    m_message.noteText = note();
    m_message.addAttachment(par_filename);
    const SendResult result = m_message.send();
    m_session.signoff();
    if (!result.ok())
        throw std::runtime_error(("Email kon niet worden verstuurd: " + result.error).toStdString());
}

void KivEmailError::doemail()
{
    const QString subjectText = par_subject.trimmed().isEmpty() ? subject() : subject() + " - " + par_subject.trimmed();
    for (const QString& part : par_email.trimmed().split(';')) {
        const QString entry = part.trimmed();
        if (!isAddress(entry))
            continue;
        composeTo(entry, subjectText);
        if (const SendResult result = m_message.send(); !result.ok())
            Dsp_Message(m_ctx, "Email kon niet worden verstuurd", MessageKind::Warning);
    }
    m_session.signoff();
    m_ctx.appl.restoredefault();
}

bool desktopMailInstalled()
{
    return !QStandardPaths::findExecutable("xdg-email").isEmpty();
}

bool zendMail(Context& ctx, const QString& to, const std::function<bool(Context&, const DesktopMail&)>& open)
{
    if (!desktopMailInstalled()) {
        Dsp_Message(ctx, "It does not appear that you have a mail program (xdg-email) installed. Mail could not be "
                         "run.");
        Dsp_Message(ctx, "Fout bij verzenden e-mail");
        return false;
    }
    DesktopMail mail;
    for (const QString& entry : to.split(';'))
        if (!entry.trimmed().isEmpty())
            mail.to << entry.trimmed();
    return open(ctx, mail);
}

} // namespace orbelin
