/*
 * Hands one message to a mail server through libcurl and turns the outcome into a text for the
 * user, empty on success. The send first refuses what cannot succeed (no host, no recipient, an
 * unreadable attachment), then fills one curl handle with connection, envelope, headers and MIME
 * parts, and runs it. The envelope decides who receives the message and the headers only what is
 * shown, so the two are built apart. The local smart pointers own the lists and MIME parts and
 * must outlive the transfer, since curl keeps only pointers to them.
 */
#include "messaging/smtp.h"

#include "messaging/header_fields.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

#include <curl/curl.h>

#include <memory>

namespace orbelin {
namespace {

/// A line break in a header would let the text add headers or recipients of its own.
QString oneLine(const QString& text)
{
    QString line = text;
    // A whole run of breaks and tabs becomes one blank: "Jan\r\n\tPeeters" gives "Jan Peeters".
    line.replace(QRegularExpression("[\\r\\n\\t]+"), " ");
    return line.trimmed();
}

/// The address alone, as the envelope takes it: "Jan <jan@firma.be>" gives "<jan@firma.be>".
QByteArray envelopeAddress(const QString& address)
{
    const QString plain = oneLine(address);
    const qsizetype open = plain.lastIndexOf('<');
    const qsizetype close = plain.lastIndexOf('>');
    const QString bare = open >= 0 && close > open ? plain.mid(open + 1, close - open - 1) : plain;
    return '<' + bare.trimmed().toUtf8() + '>';
}

// One deleter for three kinds of curl object; the pointer's type picks the function that frees it.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

// Adds a copy of the line at the end. curl returns the head of the list, the same one unless the
// list was empty, so ownership is released first; otherwise reset would free the list it is about
// to hold.
void append(std::unique_ptr<curl_slist, CurlDeleter>& list, const QByteArray& line)
{
    list.reset(curl_slist_append(list.release(), line.constData()));
}

// The text for the first attachment that is no readable file, a folder included; empty when they
// all pass.
QString checkAttachments(const QStringList& attachments)
{
    for (const QString& path : attachments)
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            return QString("De bijlage %1 bestaat niet of kan niet gelezen worden.").arg(path);
    return {};
}

/// What the user is told of a failed send: the usual causes in words of the trade, the rest as the server said it.
QString failureText(const SmtpServer& server, int port, CURLcode result, const QString& detail)
{
    const QString host = server.host.trimmed();
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QString("De mailserver %1 is niet gekend.").arg(host);
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QString("De mailserver %1 is niet bereikbaar op poort %2.").arg(host).arg(port);
    case CURLE_LOGIN_DENIED:
        return QString("De mailserver %1 weigert de gebruiker en het paswoord.").arg(host);
    case CURLE_USE_SSL_FAILED:
        // Encryption is demanded by `secure` or by a log-in alone, so the advice differs: without
        // `secure` the user can still send without a log-in.
        if (server.secure)
            return QString("De mailserver %1 biedt geen beveiligde verbinding aan, en \"Secure (SSL)\" vraagt er een.")
                .arg(host);
        return QString("De mailserver %1 biedt geen beveiligde verbinding aan. Gebruiker en paswoord worden alleen "
                       "versleuteld verstuurd: zet \"Authenticatie\" op \"Geen\" om zonder aanmelding te versturen.")
            .arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QString("Het certificaat van de mailserver %1 kan niet vertrouwd worden: %2").arg(host, detail);
    default:
        return QString("De mailserver %1 nam het bericht niet aan: %2").arg(host, detail);
    }
}

} // namespace

SendResult sendSmtp(const SmtpServer& server, const MailMessage& message)
{
    if (server.host.trimmed().isEmpty())
        return {"Er is geen mailserver ingesteld."};
    if (message.to.isEmpty())
        return {"Het bericht heeft geen bestemmeling."};
    if (QString missing = checkAttachments(message.attachments); !missing.isEmpty())
        return {missing};

    // Done once per process, at the first send that gets this far; when it fails, later sends are
    // refused below as well.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const std::unique_ptr<CURL, CurlDeleter> curl(started ? curl_easy_init() : nullptr);
    if (!curl)
        return {"De verbinding met de mailserver kan niet worden voorbereid."};
    CURL* c = curl.get();

    // With `secure`, ports 465 and 0 mean TLS from the first byte, and another port means STARTTLS
    // unless `tlsFromStart` is set. So `secure` with port 0 gives smtps on 465, `secure` with 587
    // gives smtp with STARTTLS, and port 0 without `secure` gives smtp on 25.
    const bool implicitTls = server.secure && (server.tlsFromStart || server.port == 465 || server.port == 0);
    const int port = server.port > 0 ? server.port : (server.secure ? 465 : 25);
    const QByteArray url =
        QString("%1://%2:%3").arg(implicitTls ? "smtps" : "smtp", server.host.trimmed()).arg(port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.timeout.count()));
    // The whole transfer gets six times the connection's time and at least a minute: 30 s gives
    // 180, 5 s gives 60.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max<qint64>(server.timeout.count() * 6, 60)));
    // Keeps curl from using signals for its timeouts, which do not go together with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const bool logIn = !server.user.isEmpty();
    // A user name and password only ever travel encrypted; without a log-in plain SMTP stays allowed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(server.secure || logIn ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray trusted = server.trustedCertificates.toUtf8();
    if (!trusted.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, trusted.constData());
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    if (logIn) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = envelopeAddress(message.from);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, CurlDeleter> recipients;
    // The server delivers to the envelope's addresses, so cc and bcc stand here beside the first
    // recipients.
    for (const QString& address : message.to + message.cc + message.bcc)
        append(recipients, envelopeAddress(address));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    std::unique_ptr<curl_slist, CurlDeleter> headers;
    append(headers, "Date: " + dateField(message.date.isValid() ? message.date : QDateTime::currentDateTime()));
    append(headers, "From: " + addressField({message.from}));
    append(headers, "To: " + addressField(message.to));
    if (const QByteArray cc = addressField(message.cc); !cc.isEmpty())
        append(headers, "Cc: " + cc);
    append(headers, "Subject: " + unstructuredField(message.subject));
    const QByteArray domain = message.from.section('@', -1).remove('>').trimmed().toUtf8();
    append(headers, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
                        (domain.isEmpty() ? QByteArray("orbelin") : domain) + '>');
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        // The name as the part's own field, since a name of other characters than ASCII needs the extended form.
        // The file's data brings its name along, which would make curl write a field of its own.
        curl_mime_filename(part, nullptr);
        const QByteArray disposition = "Content-Disposition: " + attachmentField(QFileInfo(path).fileName());
        // The 1 hands the list over to the part, which then frees it, so no smart pointer holds it
        // here.
        curl_mime_headers(part, curl_slist_append(nullptr, disposition.constData()), 1);
        curl_mime_type(part,
                       path.endsWith(".pdf", Qt::CaseInsensitive) ? "application/pdf" : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return {};
    // The buffer says more than the general text of the code but can stay empty. The port passed
    // on is the one used, so the user reads 465 or 25 where the settings hold 0.
    return {failureText(server, port, result,
                        *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(result)))};
}

} // namespace orbelin
