#include "support/data/password_relay.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orbelin::test {

namespace {

constexpr quint32 encryptionRequest = 80877103;
constexpr quint32 gssRequest = 80877104;

bool readAll(int socket, char* into, size_t length)
{
    while (length > 0) {
        const ssize_t got = ::recv(socket, into, length, 0);
        if (got <= 0)
            return false;
        into += got;
        length -= size_t(got);
    }
    return true;
}

bool writeAll(int socket, const char* from, size_t length)
{
    while (length > 0) {
        const ssize_t sent = ::send(socket, from, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        from += sent;
        length -= size_t(sent);
    }
    return true;
}

/// A message of the start, whose first four bytes tell its length.
std::optional<std::string> readStartPacket(int socket)
{
    char head[4];
    if (!readAll(socket, head, 4))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(head);
    if (length < 8 || length > 10'000)
        return std::nullopt;
    std::string packet(head, 4);
    packet.resize(length);
    if (!readAll(socket, packet.data() + 4, length - 4))
        return std::nullopt;
    return packet;
}

/// The value of `key` among the start packet's pairs.
std::string startValue(const std::string& packet, const std::string& key)
{
    size_t at = 8;
    while (at < packet.size()) {
        const size_t keyEnd = packet.find('\0', at);
        if (keyEnd == std::string::npos || keyEnd == at)
            break;
        const size_t valueEnd = packet.find('\0', keyEnd + 1);
        if (valueEnd == std::string::npos)
            break;
        if (packet.compare(at, keyEnd - at, key) == 0)
            return packet.substr(keyEnd + 1, valueEnd - keyEnd - 1);
        at = valueEnd + 1;
    }
    return {};
}

void pipe(int one, int other, const std::atomic<bool>& stopping)
{
    pollfd sides[2] = {{one, POLLIN, 0}, {other, POLLIN, 0}};
    char buffer[16384];
    while (!stopping) {
        if (::poll(sides, 2, 200) < 0)
            return;
        for (int side = 0; side < 2; ++side) {
            if (sides[side].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = ::recv(sides[side].fd, buffer, sizeof buffer, 0);
                if (got <= 0 || !writeAll(sides[1 - side].fd, buffer, size_t(got)))
                    return;
            }
        }
    }
}

} // namespace

struct PasswordRelay::State {
    std::string serverSocket;
    std::string ownUser;
    int listening = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::vector<std::thread> workers;
    mutable std::mutex mutex;
    int connections = 0;
    QStringList passwords;

    void serve(int client)
    {
        std::optional<std::string> start = readStartPacket(client);
        while (start && start->size() == 8 &&
               (qFromBigEndian<quint32>(start->data() + 4) == encryptionRequest ||
                qFromBigEndian<quint32>(start->data() + 4) == gssRequest)) {
            if (!writeAll(client, "N", 1))
                break;
            start = readStartPacket(client);
        }
        const std::string user = start ? startValue(*start, "user") : std::string();
        if (start && user != ownUser && !user.ends_with(".login")) {
            const char ask[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
            char type = 0;
            char head[4];
            if (writeAll(client, ask, sizeof ask) && readAll(client, &type, 1) && type == 'p' &&
                readAll(client, head, 4)) {
                const quint32 length = qFromBigEndian<quint32>(head);
                std::string password(length > 4 && length < 10'000 ? length - 4 : 0, '\0');
                if (readAll(client, password.data(), password.size())) {
                    const std::lock_guard lock(mutex);
                    passwords << QString::fromUtf8(password.c_str());
                }
            }
        }
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un place{};
        place.sun_family = AF_UNIX;
        std::snprintf(place.sun_path, sizeof place.sun_path, "%s", serverSocket.c_str());
        if (start && server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&place), sizeof place) == 0 &&
            writeAll(server, start->data(), start->size()))
            pipe(client, server, stopping);
        if (server >= 0)
            ::close(server);
        ::close(client);
    }

    static void acceptAll(const std::shared_ptr<State>& self)
    {
        State& state = *self;
        state.acceptLoop(self);
    }

    void acceptLoop(const std::shared_ptr<State>& self)
    {
        while (!stopping) {
            pollfd waiting{listening, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int client = ::accept(listening, nullptr, nullptr);
            if (client < 0)
                continue;
            {
                const std::lock_guard lock(mutex);
                ++connections;
            }
            workers.emplace_back([self, client] { self->serve(client); });
        }
    }
};

PasswordRelay::PasswordRelay(const QString& address) : m_state(std::make_shared<State>())
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        throw std::runtime_error("not a connection");
    }
    std::string host = "/tmp";
    std::string port = "5432";
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val)
            continue;
        if (std::string(option->keyword) == "host")
            host = option->val;
        else if (std::string(option->keyword) == "port")
            port = option->val;
        else if (std::string(option->keyword) == "user")
            m_state->ownUser = option->val;
    }
    PQconninfoFree(options);
    m_state->serverSocket = host + "/.s.PGSQL." + port;

    m_state->listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in here{};
    here.sin_family = AF_INET;
    here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof here;
    if (m_state->listening < 0 || ::bind(m_state->listening, reinterpret_cast<sockaddr*>(&here), size) != 0 ||
        ::listen(m_state->listening, 16) != 0 ||
        ::getsockname(m_state->listening, reinterpret_cast<sockaddr*>(&here), &size) != 0)
        throw std::runtime_error("the relay cannot listen");
    m_state->port = ntohs(here.sin_port);
    m_state->acceptor = std::thread([state = m_state] { State::acceptAll(state); });
}

PasswordRelay::~PasswordRelay()
{
    m_state->stopping = true;
    m_state->acceptor.join();
    ::shutdown(m_state->listening, SHUT_RDWR);
    ::close(m_state->listening);
    for (std::thread& worker : m_state->workers)
        worker.detach();
}

QString PasswordRelay::address() const
{
    return QString(" host=127.0.0.1 port=%1").arg(m_state->port);
}

int PasswordRelay::connections() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->connections;
}

QStringList PasswordRelay::passwords() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->passwords;
}

} // namespace orbelin::test
