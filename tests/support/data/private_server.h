#pragma once

#include "platform/db/location.h"

#include <QTemporaryDir>

namespace orbelin::test {

/// A PostgreSQL server of a test's own, which it may stop and start.
class PrivateServer {
public:
    /// `options` are the server's own settings, given as its command line gives them ("-c ssl=on").
    explicit PrivateServer(QString options = {});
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
    QString m_options;
};

} // namespace orbelin::test
