#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace orbelin::bench {

/// Stands between the program and a database server on this machine and delays every message by `oneWay` in each
/// direction, as a network between office and server room does: a round trip costs twice that.
class DelayingProxy {
public:
    /// To the server that listens on the Unix socket `serverSocket`.
    DelayingProxy(const QString& serverSocket, std::chrono::microseconds oneWay);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;

    /// The TCP port on 127.0.0.1 to connect to in place of the server.
    int port() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orbelin::bench
