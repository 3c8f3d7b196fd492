/*
 * Runs a Python mail server as a child process, so that tests can deliver over real SMTP and read
 * back what arrived. The constructor writes the script to a temporary folder, makes a certificate
 * if the mode needs one, starts the server and waits for its port on standard output. The server
 * then stores each accepted message as a file, which messages() reads; the destructor ends it by
 * closing its input. It needs python3 with aiosmtpd, and openssl for the TLS modes.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace orbelin::test {

/// A real mail server on this machine, which keeps each message that it takes as a file. With TLS it has a
/// certificate of its own, which `certificate()` names for those who are to trust it.
class SmtpSink {
public:
    // StartTls begins unencrypted and demands the upgrade, while Tls is encrypted from the first
    // byte. Plain has neither and accepts a login without encryption.
    enum class Mode { Plain, StartTls, Tls };

    /// It refuses the recipients of `refused`, as a server does an unknown mailbox.
    explicit SmtpSink(Mode mode, const QStringList& refused = {})
    {
        const QString script = m_folder.filePath("smtp_sink.py");
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        // The script writes into this folder but does not create it.
        QDir(m_folder.path()).mkdir("mail");
        QStringList arguments = {script, m_folder.filePath("mail")};
        if (mode == Mode::Plain) {
            arguments << "plain";
        } else {
            QProcess openssl;
            // The key has no passphrase, because the server loads it unattended. The address is
            // also given as subjectAltName, since clients that connect to an IP address look for
            // it there.
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                      m_folder.filePath("key.pem"), "-out", certificate(), "-days", "2", "-subj",
                                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
            EXPECT_TRUE(openssl.waitForFinished(30000));
            EXPECT_EQ(openssl.exitCode(), 0);
            arguments << (mode == Mode::Tls ? "tls" : "starttls") << certificate() << m_folder.filePath("key.pem");
        }
        // Only the error channel is forwarded. Standard output has to stay readable here, as the
        // port arrives on it.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script splits this at the line breaks and drops empty names, so an empty list
        // refuses nobody. It must be set before the process starts.
        environment.insert("SMTP_SINK_REFUSE", refused.join('\n'));
        m_server.setProcessEnvironment(environment);
        m_server.start("/usr/bin/python3", arguments);
        // The script prints only once it is listening, so a client can connect as soon as this
        // returns. Without a line, the port below becomes 0.
        EXPECT_TRUE(m_server.waitForReadyRead(20000)) << "the mail server did not start";
        port = m_server.readLine().trimmed().toInt();
    }

    ~SmtpSink()
    {
        // The script blocks on reading its input, so the end of that input lets it stop its
        // controller. A server that is still running after five seconds is killed.
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }

    // The file exists only in the StartTls and Tls modes.
    QString certificate() const { return m_folder.filePath("cert.pem"); }

    /// The messages taken so far, in their order.
    QStringList messages() const
    {
        QStringList texts;
        const QDir mail(m_folder.filePath("mail"));
        // Names count up from 001.eml, so the order by name is the order of arrival up to 999. A
        // message is written as .part and renamed when complete, so this filter skips half-written
        // ones.
        for (const QString& name : mail.entryList({"*.eml"}, QDir::Files, QDir::Name)) {
            QFile file(mail.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(file.readAll());
        }
        return texts;
    }

    int port = 0;

private:
    // Each stored file starts with X-Envelope-From and X-Envelope-To, which show the real
    // envelope, and with X-Authenticated after a login; the message follows unchanged. Refused
    // recipients get a 550 and are left out of the envelope.
    static inline const QByteArray source =
        R"python("""A mail server for tests: it keeps every message it takes as a file, and prints its port when it listens.

smtp_sink.py FOLDER plain|starttls|tls [CERT KEY]
"""
import os
import socket
import warnings
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Keep:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.refused = set(name for name in os.environ.get("SMTP_SINK_REFUSE", "").split("\n") if name)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 no such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "%03d.eml" % self.count)
        with open(path + ".part", "wb") as out:
            out.write(b"X-Envelope-From: " + envelope.mail_from.encode() + b"\r\n")
            out.write(b"X-Envelope-To: " + ",".join(envelope.rcpt_tos).encode() + b"\r\n")
            if session.authenticated:
                out.write(b"X-Authenticated: yes\r\n")
            out.write(envelope.original_content)
        os.rename(path + ".part", path)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, data):
    if isinstance(data, LoginPassword) and data.login == b"ann" and data.password == b"geheim":
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


def main():
    warnings.simplefilter("ignore")
    folder, mode = sys.argv[1], sys.argv[2]
    context = None
    if mode in ("starttls", "tls"):
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    options = dict(hostname="127.0.0.1", port=port, authenticator=authenticate, auth_require_tls=True)
    if mode == "starttls":
        options.update(tls_context=context, require_starttls=True)
    elif mode == "tls":
        # The whole connection is encrypted, which the server's own check of STARTTLS does not see.
        options.update(ssl_context=context, auth_require_tls=False)
    else:
        options.update(auth_require_tls=False)
    controller = Controller(Keep(folder), **options)
    controller.start()
    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
)python";

    QTemporaryDir m_folder;
    // Declared after the folder, so it is destroyed first and the folder outlives the process
    // object.
    QProcess m_server;
};

} // namespace orbelin::test
