#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace orbelin::test {

/// What a colleague could put between the programs and the firm's server: it listens on a port of this PC, passes
/// every connection on to the server that `address` names, and first asks each user's role (not the address's own
/// user, nor the login's role, which it lets through as they are) for its password in the clear, which it keeps. A
/// client that asks for encryption is told that there is none.
class PasswordRelay {
public:
    explicit PasswordRelay(const QString& address);
    ~PasswordRelay();

    /// What, added to a connection, leads it to the relay in place of the server.
    QString address() const;
    int connections() const;
    /// The passwords that reached it, as typed.
    QStringList passwords() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace orbelin::test
