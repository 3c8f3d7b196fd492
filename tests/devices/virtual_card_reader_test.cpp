#include "devices/eid_card.h"
#include "scripted_card.h"
#include "support/data/child_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbelin::test {
namespace {

constexpr char pcscd[] = "/usr/sbin/pcscd";
constexpr char virtualReaderDriver[] = "/usr/lib/pcsc/drivers/serial/libifdvpcd.so";
constexpr int virtualReaderPort = 0x8C7B;

/// A mount and network namespace of this process's own, with its own loopback and its own folder for the PC/SC
/// service's socket, so that the service started here meets no other one on the machine.
bool enterPrivateNamespaces()
{
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    ::mkdir("/run/pcscd", 0755);
    if (::mount("tmpfs", "/run/pcscd", "tmpfs", 0, nullptr) != 0)
        return false;
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    bool up = ::ioctl(probe, SIOCGIFFLAGS, &loopback) == 0;
    loopback.ifr_flags |= IFF_UP;
    up = up && ::ioctl(probe, SIOCSIFFLAGS, &loopback) == 0;
    ::close(probe);
    return up;
}

/// The PC/SC service with the virtual reader alone, which waits for a card on its port.
pid_t startService(const QString& configuration)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
        const QByteArray folder = configuration.toLocal8Bit();
        ::execl(pcscd, "pcscd", "--foreground", "--config", folder.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool readAll(int socket, char* into, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(socket, into, size, 0);
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

/// The card in the virtual reader: it connects to the reader's port and answers each message, a length in two bytes
/// and its bytes, as the reader's driver sends them: one byte switches the card off (0), on (1), resets it (2) or asks
/// for its answer to reset (4); anything longer is a command.
class VirtualCard {
public:
    explicit VirtualCard(ScriptedCard card) : m_card(std::move(card)), m_thread([this] { run(); }) {}
    ~VirtualCard()
    {
        m_stop = true;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
    }

private:
    void run()
    {
        sockaddr_in reader{};
        reader.sin_family = AF_INET;
        reader.sin_port = htons(virtualReaderPort);
        reader.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int attempt = 0; attempt < 200 && !m_stop; ++attempt) {
            m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(m_socket, reinterpret_cast<sockaddr*>(&reader), sizeof reader) == 0)
                break;
            ::close(std::exchange(m_socket, -1));
            QThread::msleep(50);
        }
        unsigned char length[2];
        while (m_socket >= 0 && !m_stop && readAll(m_socket, reinterpret_cast<char*>(length), 2)) {
            QByteArray message(length[0] << 8 | length[1], '\0');
            if (!readAll(m_socket, message.data(), static_cast<size_t>(message.size())))
                break;
            QByteArray answer;
            if (message.size() == 1 && message[0] == 4)
                answer = QByteArray::fromHex("3B800181"); // T=1
            else if (message.size() > 1)
                answer = m_card.transmit(message);
            if (answer.isEmpty())
                continue;
            const QByteArray framed = QByteArray(1, char(answer.size() >> 8)) + char(answer.size()) + answer;
            if (::send(m_socket, framed.constData(), static_cast<size_t>(framed.size()), MSG_NOSIGNAL) != framed.size())
                break;
        }
    }

    ScriptedCard m_card;
    std::atomic<bool> m_stop = false;
    int m_socket = -1;
    std::thread m_thread;
};

TEST(VirtualCardReader, ThePcscServiceReadsTheHolderOfACardInAReader)
{
    if (!QFile::exists(pcscd) || !QFile::exists(virtualReaderDriver))
        GTEST_SKIP() << "needs the packages pcscd and vsmartcard-vpcd";
    QTemporaryDir configuration;
    QFile reader(QDir(configuration.path()).filePath("vpcd"));
    ASSERT_TRUE(reader.open(QIODevice::WriteOnly));
    reader.write(QString("FRIENDLYNAME \"Virtual PCD\"\nDEVICENAME /dev/null:%1\nLIBPATH %2\nCHANNELID %1\n")
                     .arg(virtualReaderPort)
                     .arg(virtualReaderDriver)
                     .toUtf8());
    reader.close();

    ChildProcess child([&](ChildProcess& self) {
        if (!enterPrivateNamespaces())
            return;
        self.ready();
        const pid_t service = startService(configuration.path());
        const auto readers = eidCardReader(pcscCardReaders());
        IdentityCardReader::Reading reading;
        {
            // Until the service runs and the reader has found the card, there is no reader, or no card.
            const VirtualCard card(ScriptedCard::of("85073003328", "Maes", "Jan", "Kerkstraat 1", "9000", "Gent"));
            for (int attempt = 0; attempt < 100 && reading.outcome != IdentityCardReader::Outcome::Read; ++attempt) {
                reading = readers->read();
                if (reading.outcome != IdentityCardReader::Outcome::Read)
                    QThread::msleep(100);
            }
        }
        ::kill(service, SIGTERM);
        ::waitpid(service, nullptr, 0);
        EXPECT_EQ(reading.outcome, IdentityCardReader::Outcome::Read);
        EXPECT_EQ(reading.holder.NationalIdNumber, "85073003328");
        EXPECT_EQ(reading.holder.city, "Gent");
    });
    if (!child.waitUntilReady())
        GTEST_SKIP() << "this machine gives a test no namespaces of its own";
    EXPECT_TRUE(child.wait());
}

} // namespace
} // namespace orbelin::test
