/*
 * Answers HTTP requests on a local port from a thread of its own, so that a test can use a real
 * connection without a network. The test thread fills the queue of replies and reads the noted
 * paths, while the serving thread takes replies and adds paths; one mutex guards both. Connections
 * are handled one after another, with one request each.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <thread>

namespace orbelin::test {

/// A stand-in for the EU's VAT-number service on the loopback interface: it answers each question with the next
/// reply in its queue, in the service's JSON, and notes the paths asked.
class ViesStandIn {
public:
    ViesStandIn()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system choose a free one; getsockname then tells
        // which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when the socket listens and the members that serve() uses exist.
        m_thread = std::thread([this] { serve(); });
    }
    // On Linux the shutdown makes a waiting accept() fail, which ends serve(). The join has to
    // follow before the queue and the mutex are destroyed, and a thread that is still joinable
    // would end the program.
    ~ViesStandIn()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    QString address() const { return QString("http://127.0.0.1:%1/rest-api").arg(m_port); }

    /// A verdict of the service: "VALID", "INVALID", or the code of a failure such as "MS_UNAVAILABLE".
    void willAnswer(const QString& verdict, const QString& name = "---", const QString& address = "---")
    {
        // A failure code also travels with status 200, as userError beside a false isValid;
        // another HTTP status needs queue().
        const bool valid = verdict == "VALID";
        queue(200, QString(R"({"isValid":%1,"requestDate":"2026-06-15T10:30:00.000Z","userError":"%2",)"
                           R"("name":"%3","address":"%4","requestIdentifier":"","vatNumber":"0123456749"})")
                       .arg(valid ? "true" : "false", verdict, name, address)
                       .toUtf8());
    }
    void queue(int status, QByteArray body)
    {
        std::lock_guard guard(m_mutex);
        m_replies.emplace_back(status, std::move(body));
    }
    // Gives a copy made under the lock, which later requests do not change.
    QStringList asked() const
    {
        std::lock_guard guard(m_mutex);
        return m_asked;
    }

private:
    void serve()
    {
        while (true) {
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0)
                return;
            QByteArray request;
            char buffer[4096];
            // A question has no body that matters here, so reading stops at the empty line after
            // the headers.
            while (!request.contains("\r\n\r\n")) {
                const ssize_t read = ::recv(connection, buffer, sizeof buffer, 0);
                if (read <= 0)
                    break;
                request.append(buffer, read);
            }
            // This is the reply when the queue is empty, so an unexpected request gets an error
            // instead of hanging.
            std::pair<int, QByteArray> reply{500, "{}"};
            {
                std::lock_guard guard(m_mutex);
                // The second word of "GET /path HTTP/1.1" is the path. It is noted before the
                // reply goes out, so a client that has its answer finds it in asked().
                m_asked.append(QString::fromUtf8(request.split(' ').value(1)));
                if (!m_replies.empty()) {
                    reply = m_replies.front();
                    m_replies.pop_front();
                }
            }
            const QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.first) +
                                        " OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                        "Content-Length: " +
                                        QByteArray::number(reply.second.size()) + "\r\n\r\n" + reply.second;
            ::send(connection, response.constData(), response.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
    // Mutable, because asked() is const and must lock too.
    mutable std::mutex m_mutex;
    std::deque<std::pair<int, QByteArray>> m_replies;
    QStringList m_asked;
};

} // namespace orbelin::test
