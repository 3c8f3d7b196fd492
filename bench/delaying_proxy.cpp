/*
 * Relays connections from a loopback TCP port to a Unix domain socket and holds the data back by a
 * fixed time in each direction. An acceptor thread creates a Connection per client, with one
 * DelayedPipe for each direction. In a pipe, a reader thread queues pieces with the time they are
 * due, and a writer thread sends them in order. The end of the input travels the same way, after
 * the queued data. Destruction must stop the acceptor first and then shut down the sockets, so
 * that blocked reads return.
 */
#include "delaying_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orbelin::bench {

namespace {

using Clock = std::chrono::steady_clock;

/// One direction of one connection: a reader that stamps what arrives, and a writer that passes it on when its time
/// has come, so that a long answer in many pieces is delayed once and not once per piece.
class DelayedPipe {
public:
    DelayedPipe(int from, int to, std::chrono::microseconds delay)
        : m_from(from), m_to(to), m_delay(delay), m_reader([this] { read(); }), m_writer([this] { write(); })
    {
    }
    ~DelayedPipe()
    {
        m_reader.join();
        m_writer.join();
    }

private:
    struct Piece {
        Clock::time_point due;
        std::vector<char> bytes;
    };

    void read()
    {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t got = ::read(m_from, buffer.data(), buffer.size());
            // The lock is taken after the read, so the writer can empty the queue while the reader
            // waits for data.
            const std::lock_guard lock(m_mutex);
            // Zero is the end of the stream and a negative result an error; both end this
            // direction.
            if (got <= 0) {
                m_closed = true;
                m_ready.notify_one();
                return;
            }
            // With a delay of 5 ms, pieces that arrive at 0, 1 and 2 ms are due at 5, 6 and 7 ms.
            m_pieces.push_back({Clock::now() + m_delay, std::vector<char>(buffer.begin(), buffer.begin() + got)});
            m_ready.notify_one();
        }
    }

    void write()
    {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [&] { return m_closed || !m_pieces.empty(); });
                // After the wait, an empty queue means that the reader has finished. Pieces still
                // queued are sent first; then the half-close passes on the end of the data and
                // leaves the other direction open.
                if (m_pieces.empty()) {
                    ::shutdown(m_to, SHUT_WR);
                    return;
                }
                piece = std::move(m_pieces.front());
                m_pieces.pop_front();
            }
            // Sleeping without the lock lets the reader go on stamping arrivals. A time already
            // past does not delay at all.
            std::this_thread::sleep_until(piece.due);
            // A write may take just part of the bytes, so the rest is offered again.
            for (std::size_t sent = 0; sent < piece.bytes.size();) {
                const ssize_t put = ::write(m_to, piece.bytes.data() + sent, piece.bytes.size() - sent);
                // Once the target takes no more, shutting down the source for reading wakes the
                // reader, which would otherwise stay blocked and hold up the join.
                if (put <= 0) {
                    ::shutdown(m_from, SHUT_RD);
                    return;
                }
                sent += static_cast<std::size_t>(put);
            }
        }
    }

    int m_from;
    int m_to;
    std::chrono::microseconds m_delay;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Piece> m_pieces;
    bool m_closed = false;
    // The threads are declared last because they start during construction and use the mutex, the
    // queue and the flag above.
    std::thread m_reader;
    std::thread m_writer;
};

struct Connection {
    // Both directions are delayed, so with 500 microseconds one way, a request and its answer take
    // at least 1 ms longer.
    Connection(int client, int server, std::chrono::microseconds delay)
        : client(client), server(server), up(client, server, delay), down(server, client, delay)
    {
    }
    ~Connection()
    {
        ::close(client);
        ::close(server);
    }
    int client;
    int server;
    // The pipes join their threads before the sockets close.
    DelayedPipe up;
    DelayedPipe down;
};

int connectToServer(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // The path needs a closing zero, which the zero-initialised address supplies as long as the
    // name is shorter than the array.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        throw std::runtime_error("the server's socket path is too long");
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

struct DelayingProxy::State {
    QString serverSocket;
    std::chrono::microseconds delay;
    int listener = -1;
    int port = 0;
    // A list never moves its elements, and the running threads hold pointers into them.
    std::list<Connection> connections;
    std::thread acceptor;

    void accept()
    {
        for (;;) {
            const int client = ::accept(listener, nullptr, nullptr);
            // This is also how the loop ends on destruction: shutting down the listener makes the
            // waiting accept fail.
            if (client < 0)
                return;
            // Without this, TCP could hold back small writes and add to the delay that was asked
            // for.
            const int on = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const int server = connectToServer(serverSocket);
            if (server < 0) {
                ::close(client);
                continue;
            }
            connections.emplace_back(client, server, delay);
        }
    }
};

DelayingProxy::DelayingProxy(const QString& serverSocket, std::chrono::microseconds oneWay)
    : m_state(std::make_unique<State>())
{
    m_state->serverSocket = serverSocket;
    m_state->delay = oneWay;
    m_state->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_state->listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_state->listener, 16) != 0 ||
        ::getsockname(m_state->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the delaying proxy cannot listen");
    m_state->port = ntohs(address.sin_port);
    // Started last, when the listener and the port are set. The state is on the heap, so the
    // captured pointer stays valid until the destructor has joined the thread.
    m_state->acceptor = std::thread([state = m_state.get()] { state->accept(); });
}

DelayingProxy::~DelayingProxy()
{
    ::shutdown(m_state->listener, SHUT_RDWR);
    // The list of connections has no lock, so the acceptor must have ended before the loop below
    // goes through it.
    m_state->acceptor.join();
    ::close(m_state->listener);
    for (Connection& connection : m_state->connections) {
        ::shutdown(connection.client, SHUT_RDWR);
        ::shutdown(connection.server, SHUT_RDWR);
    }
    m_state->connections.clear();
}

int DelayingProxy::port() const
{
    return m_state->port;
}

} // namespace orbelin::bench
