#pragma once

#include "platform/db/location.h"

#include <QTemporaryDir>

namespace orbelin::test {

/// A PostgreSQL server of a test's own, which it may stop and start.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();

    /// Of a database that the test still has to create.
    db::Location location() const;
    void start();
    /// As a crash would.
    void stop();
    /// Runs a statement as the server's owner, in the database named in `location()`. Throws when it fails.
    void execute(const QString& sql) const;

private:
    bool run(const QString& program, QStringList arguments) const;

    QTemporaryDir m_folder;
};

} // namespace orbelin::test
