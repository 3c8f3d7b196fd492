#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {

/// A real FTP server on this machine, serving the folder `root()` to the user "ann" with the password "geheim". Its
/// listings may name files that it does not have, as a broken or hostile server would, and it notes every command
/// that it got, so that a test sees whether the client asked for passive or active transfers. With `tls` it offers
/// encryption with a certificate that nobody vouches for. With `cutAfter` every file it sends breaks off after that
/// many bytes, as a dropped line does. With `endlessListing` a listing of names never ends. With `trickle` every
/// transfer sends four bytes a second.
class FtpStandIn {
public:
    static constexpr char user[] = "ann";
    static constexpr char password[] = "geheim";

    explicit FtpStandIn(const QStringList& alsoListed = {}, bool tls = false, int cutAfter = 0,
                        bool endlessListing = false, bool trickle = false)
    {
        const QString script = m_folder.filePath("ftp_stand_in.py");
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        QDir(m_folder.path()).mkdir("root");
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = {script, root(), m_folder.filePath("commands.log"), alsoListed.join('\n')};
        if (tls) {
            QProcess openssl;
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                      m_folder.filePath("key.pem"), "-out", m_folder.filePath("cert.pem"), "-days", "2",
                                      "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
            EXPECT_TRUE(openssl.waitForFinished(30000));
            arguments << m_folder.filePath("cert.pem") << m_folder.filePath("key.pem");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FTP_STAND_IN_CUT", QString::number(cutAfter));
        environment.insert("FTP_STAND_IN_ENDLESS", endlessListing ? "1" : "0");
        environment.insert("FTP_STAND_IN_TRICKLE", trickle ? "1" : "0");
        m_server.setProcessEnvironment(environment);
        m_server.start("/usr/bin/python3", arguments);
        EXPECT_TRUE(m_server.waitForReadyRead(20000)) << "the FTP server did not start";
        port = m_server.readLine().trimmed().toInt();
    }

    ~FtpStandIn()
    {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }

    QString root() const { return m_folder.filePath("root"); }
    /// The folder beside the root, which nothing served may reach.
    QString outside() const { return m_folder.path(); }

    /// The commands so far, each with its argument, one a line; passwords are left out.
    QStringList commands() const
    {
        QFile log(m_folder.filePath("commands.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    int port = 0;

private:
    static inline const QByteArray source = R"python("""An FTP server for tests.

ftp_stand_in.py ROOT LOG ALSO_LISTED [CERT KEY]
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

root, log, also = sys.argv[1], sys.argv[2], [name for name in sys.argv[3].split("\n") if name]
cut = int(os.environ.get("FTP_STAND_IN_CUT", "0"))
endless = os.environ.get("FTP_STAND_IN_ENDLESS") == "1"
trickle = os.environ.get("FTP_STAND_IN_TRICKLE") == "1"


class Trickle(ThrottledDTPHandler):
    """Four bytes a second."""

    ac_out_buffer_size = 4
    write_limit = 4


class Endless:
    """Names without end, a thousand at a time."""

    def __init__(self):
        self.sent = 0

    def more(self):
        self.sent += 1000
        return b"".join(b"bestand%012d.txt\r\n" % (self.sent + i) for i in range(1000))


class Cut:
    """A file that breaks off after `cut` bytes."""

    def __init__(self, file):
        self.file, self.left = file, cut

    def read(self, size=-1):
        if self.left <= 0:
            raise OSError(5, "line dropped")
        data = self.file.read(min(size, self.left) if size > 0 else self.left)
        self.left -= len(data)
        return data

    def __getattr__(self, name):
        return getattr(self.file, name)


class Listing(AbstractedFS):
    def listdir(self, path):
        return super().listdir(path) + also

    def open(self, filename, mode):
        file = super().open(filename, mode)
        return Cut(file) if cut and "r" in mode else file


class Noting:
    abstracted_fs = Listing
    auth_failed_timeout = 0

    def pre_process_command(self, line, cmd, arg):
        with open(log, "a") as notes:
            notes.write((cmd if cmd == "PASS" else line) + "\n")
        super().pre_process_command(line, cmd, arg)

    def ftp_NLST(self, path):
        if not endless:
            return super().ftp_NLST(path)
        self.push_dtp_data(Endless(), isproducer=True, cmd="NLST")
        return path


class Handler(Noting, FTPHandler):
    pass


class TlsHandler(Noting, TLS_FTPHandler):
    pass


def main():
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user("ann", "geheim", root, perm="elradfmw")
    handler = Handler
    if len(sys.argv) > 5:
        handler = TlsHandler
        handler.certfile, handler.keyfile = sys.argv[4], sys.argv[5]
    handler.authorizer = authorizer
    handler.use_sendfile = not cut and not trickle
    if trickle:
        handler.dtp_handler = Trickle
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), server.close_all()), daemon=True).start()
    try:
        server.serve_forever(timeout=0.2, handle_exit=False)
    except Exception:
        pass


if __name__ == "__main__":
    main()
)python";

    QTemporaryDir m_folder;
    QProcess m_server;
};

} // namespace orbelin::test
