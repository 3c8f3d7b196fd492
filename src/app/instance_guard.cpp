#include "app/instance_guard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace orbelin {

namespace {

constexpr int answerMilliseconds = 2000;

/// A name fit for a file and a socket, one for each user of the system.
QString channelOf(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QString("orbelin-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

} // namespace

InstanceGuard::InstanceGuard(std::function<void()> raise) : m_raise(std::move(raise)) {}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::nameOf(const QString& caption)
{
    QString name = caption;
    return name.remove(' ');
}

bool InstanceGuard::claim(const QString& caption)
{
    const QString channel = channelOf(nameOf(caption));
    std::optional<FileLock> lock;
    try {
        lock = FileLock::tryLock(QDir::tempPath() + "/" + channel + ".lock");
    } catch (const FileError&) {
        // Without a lock file there is no guard; the program goes on.
        return true;
    }
    if (!lock) {
        QLocalSocket first;
        first.connectToServer(channel);
        if (first.waitForConnected(answerMilliseconds)) {
            first.write("raise\n");
            first.waitForBytesWritten(answerMilliseconds);
            first.disconnectFromServer();
        }
        return false;
    }
    m_lock = std::move(lock);
    QLocalServer::removeServer(channel);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* second = m_server->nextPendingConnection()) {
            QObject::connect(second, &QLocalSocket::disconnected, second, &QObject::deleteLater);
            if (m_raise)
                m_raise();
        }
    });
    m_server->listen(channel);
    return true;
}

} // namespace orbelin
