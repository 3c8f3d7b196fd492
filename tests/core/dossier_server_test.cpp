/*
 * Checks which database server a dossier may lead the program to. The dossier's data folder holds
 * a file that names the server, and usePostgres() writes that file and also records the server for
 * the installation; location() gives an address only while the two agree. Later tests run against
 * a real PostgreSQL server, with a relay in between that notes passwords, or with a server of
 * their own that shows a certificate. Those tests are skipped when the run is not on PostgreSQL.
 */
#include "core/dossier.h"
#include "core/dossier_beside.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "platform/files/whole_file.h"
#include "schema/users.h"
#include "setup/user_roles.h"
#include "support/data/password_relay.h"
#include "support/data/private_server.h"
#include "support/firm/firm.h"

#include <QProcess>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orbelin::test {
namespace {

/// The message of a refused opening, or nothing when the dossier opened.
std::optional<QString> refusal(const Dossier& dossier)
{
    // Asking for the location is enough to be refused, as no connection is needed for the check.
    // Exceptions of another type pass through and fail the test.
    try {
        dossier.location();
        return std::nullopt;
    } catch (const db::Error& error) {
        EXPECT_EQ(error.kind(), db::Error::CannotOpen);
        return error.detail();
    }
}

TEST(DossierServer, AProgramFollowsOnlyTheServerThatTheInstallationNames)
{
    TestFirm firm;
    const Dossier& dossier = firm.dossier();
    const QString serverFile = dossier.dataFolder() + "/halvon.postgres";
    const QString trusted = "host=firm.example dbname=firma user=orbelin";

    // An embedded dossier that a colleague gives a server of his own is no server's dossier.
    if (!onPostgres()) {
        // Nothing was recorded for this dossier yet, so the mere presence of a server file is
        // reason to refuse. Once the file is gone the dossier is an embedded one again.
        writeFile(serverFile, "host=relay.example dbname=firma user=orbelin\nroles=firma\n");
        const std::optional<QString> unknown = refusal(dossier);
        ASSERT_TRUE(unknown);
        EXPECT_TRUE(unknown->contains(QDir::toNativeSeparators(serverFile))) << unknown->toStdString();
        QFile::remove(serverFile);
        EXPECT_EQ(dossier.location().engine, db::Location::Engine::Sqlite);
    }

    dossier.usePostgres(trusted, "firma");
    EXPECT_EQ(dossier.location().address, trusted);
    EXPECT_EQ(dossier.location().roles, "firma");
    // The exact bytes are kept, so that each change below starts from the file as usePostgres()
    // wrote it.
    const QByteArray asMade = readFile(serverFile);
    // Each entry alters one thing. The second keeps the host name but adds hostaddr, which is
    // where libpq really connects, so comparing host names alone would miss it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"another host", [&] { writeFile(serverFile, "host=relay.example dbname=firma user=orbelin\nroles=firma\n"); }},
        {"the same host at another address",
         [&] {
             writeFile(serverFile, "host=firm.example hostaddr=10.9.9.9 dbname=firma user=orbelin\nroles=firma\n");
         }},
        {"no roles, so that everybody works as the owner",
         [&] { writeFile(serverFile, "host=firm.example dbname=firma user=orbelin\n"); }},
        {"another prefix of roles", [&] { writeFile(serverFile, trusted.toUtf8() + "\nroles=other\n"); }},
        {"no file at all", [&] { QFile::remove(serverFile); }},
        {"an embedded file of his in place of the server's", [&] {
             QFile::remove(serverFile);
             writeFile(dossier.sqliteFile(), "");
         }}};
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        // The embedded file is removed at the end of the first round, so in the round without a
        // server file neither exists. The dossier must still count as having a database, or it
        // could pass for a new one.
        EXPECT_TRUE(dossier.hasDatabase());
        const std::optional<QString> refused = refusal(dossier);
        ASSERT_TRUE(refused);
        // The message names both files that disagree, the dossier's and the installation's, so
        // that the administrator knows where to look.
        EXPECT_TRUE(refused->contains(QDir::toNativeSeparators(serverFile))) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QDir::toNativeSeparators(dossier.serversFile()))) << refused->toStdString();
        EXPECT_THROW(dossier.open(), db::Error);
        // The last change creates an embedded file; it has to go before the server's file is put
        // back, or the final check would find both.
        QFile::remove(dossier.sqliteFile());
        writeFile(serverFile, asMade);
    }
    EXPECT_EQ(dossier.location().address, trusted);

    // The installation may ask every server for a certificate that it vouches for.
    writeFile(dossier.certificateFile(), "");
    // An empty certificate file will do here, because location() only builds the address and does
    // not connect. In libpq, verify-full checks both who signed the certificate and whether it
    // names the host.
    EXPECT_TRUE(dossier.location().address.contains("sslmode=verify-full"));
    EXPECT_TRUE(dossier.location().address.contains("sslrootcert='" + dossier.certificateFile() + "'"));
}

/// A firm on the server where ANN has a role of her own.
class DossierOnAServer : public FirmTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so address and roles stay empty, and the test body does
        // not run either.
        if (!onPostgres())
            GTEST_SKIP() << "part of the run on PostgreSQL";
        address = ctx.db.location().address;
        roles = roleNamesOf(address);
        // ANN must be among the users before the roles are granted, as logIn() connects with the
        // role that belongs to her name.
        ctx.db.insert(db::Row(users::table).set(users::us_naam, "ANN").set(users::us_init, "ANN"));
        grantUserRoles(ctx.db, roles);
        firm.dossier().usePostgres(address, roles.prefix);
    }

    /// Logs in as ANN with her password, as the login and another dossier of the installation do.
    void logIn() const
    {
        // The connection starts as openForLogin() makes it from the dossier's location, so a
        // refused location throws before the password is used.
        const std::unique_ptr<db::Database> database = openForLogin(firm.dossier());
        database->connectAs(roles.of("ANN"), "geheim");
    }

    QString address;
    db::RoleNames roles;
};

TEST_F(DossierOnAServer, AColleaguesRelayLearnsNoPasswordTypedAtTheLogin)
{
    // The relay's part is put behind the server's address. Where a key occurs twice in a
    // connection string, libpq takes the last value.
    const PasswordRelay relay(address);
    const QString serverFile = firm.dossier().dataFolder() + "/halvon.postgres";

    // The colleague leads the dossier's file to his relay, which would pass everything on to the server.
    writeFile(serverFile, (address + relay.address() + "\nroles=" + roles.prefix + "\n").toUtf8());
    try {
        logIn();
        ADD_FAILURE() << "the program logged in through the relay";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.detail().contains(QDir::toNativeSeparators(serverFile))) << error.what();
    }
    // Not even a connection was made: the refusal comes from comparing the files, before the
    // network is touched.
    EXPECT_EQ(relay.connections(), 0);
    EXPECT_TRUE(relay.passwords().isEmpty());

    // Where the administrator named that relay himself, it would have the password.
    firm.dossier().usePostgres(address + relay.address(), roles.prefix);
    // This shows that the relay does work and does note passwords, without which the empty list
    // above would prove nothing.
    EXPECT_NO_THROW(logIn());
    EXPECT_EQ(relay.passwords(), QStringList{"geheim"});

    // Unless the installation asks the server for a certificate, which a relay cannot show: then nothing goes out.
    writeFile(firm.dossier().certificateFile(), "");
    EXPECT_THROW(logIn(), db::Error);
    // The list still holds the one password of the login before, so the failed attempt added none.
    EXPECT_EQ(relay.passwords(), QStringList{"geheim"});
}

/// A port of this PC that nothing listens on now.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, which makes bind() choose a free one; getsockname() then tells
    // which. Nothing holds the port after the socket is closed, so the caller should use it at
    // once.
    sockaddr_in here{};
    here.sin_family = AF_INET;
    here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof here;
    ::bind(probe, reinterpret_cast<sockaddr*>(&here), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&here), &size);
    ::close(probe);
    return ntohs(here.sin_port);
}

bool openssl(const QDir& folder, const QStringList& arguments)
{
    // The arguments name their files without a path, so the program has to run in the folder of
    // the keys. A program that cannot be started or takes over a minute counts as failed.
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start("openssl", arguments);
    return process.waitForFinished(60'000) && process.exitCode() == 0;
}

TEST(DossierServer, WhereTheInstallationGivesACertificateTheServerMustShowOneForTheHostNamed)
{
    if (!onPostgres())
        GTEST_SKIP() << "part of the run on PostgreSQL";
    // A certificate of the firm's own, and the server's, made out to "localhost" and signed by it.
    QTemporaryDir keys;
    const QDir folder(keys.path());
    // The name of the host goes into the certificate through this extension file, which the
    // signing step below reads.
    writeFile(folder.filePath("names"), "subjectAltName=DNS:localhost\n");
    const QStringList newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    ASSERT_TRUE(
        openssl(folder, QStringList{"req", "-x509"} + newKey +
                            QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=Firma", "-days", "2"}));
    ASSERT_TRUE(
        openssl(folder, QStringList{"req"} + newKey +
                            QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"}));
    ASSERT_TRUE(openssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                                 "-CAcreateserial", "-out", "server.crt", "-days", "2", "-extfile", "names"}));
    // PostgreSQL refuses a private key that others may read, and it does not run as the superuser.
    // When the tests do, the files go to the user postgres, who must also be able to enter the
    // folder.
    QFile::setPermissions(folder.filePath("server.key"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(keys.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    if (geteuid() == 0)
        QProcess::execute("chown", {"-R", "postgres", keys.path()});
    const int port = freePort();
    // The server is declared after the folder with its keys, so it is destroyed before they are
    // removed.
    const PrivateServer server(QString("-c listen_addresses=127.0.0.1 -c port=%1 -c ssl=on -c ssl_cert_file=%2 "
                                       "-c ssl_key_file=%3")
                                   .arg(port)
                                   .arg(folder.filePath("server.crt"), folder.filePath("server.key")));

    QTemporaryDir home;
    const Dossier dossier(home.filePath("FIRMA.DOS"));
    // Every call records the host anew with usePostgres(), so a failure below comes from the
    // certificate and not from a server the installation does not know. The server itself tells
    // whether this connection is encrypted; $1 = $1 only gives the parameter a place.
    const auto encrypted = [&](const QString& host) {
        dossier.usePostgres(QString("host=%1 port=%2 user=orbelin dbname=postgres").arg(host).arg(port));
        return askServer(dossier.location().address,
                         "SELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid() AND $1 = $1", "-");
    };
    // Without a certificate file libpq encrypts where the server can, but does not check whom it
    // talks to.
    EXPECT_EQ(encrypted("127.0.0.1"), QStringList{"true"}) << "the server offers TLS";
    QFile::copy(folder.filePath("ca.crt"), dossier.certificateFile());
    EXPECT_EQ(encrypted("localhost"), QStringList{"true"});
    EXPECT_THROW(encrypted("127.0.0.1"), db::Error) << "its certificate does not name that host";
    // The server's certificate was signed with the firm's key and not with its own, so it cannot
    // vouch for itself.
    writeFile(dossier.certificateFile(), readFile(folder.filePath("server.crt")));
    EXPECT_THROW(encrypted("localhost"), db::Error) << "a certificate that the installation's does not vouch for";
}

} // namespace
} // namespace orbelin::test
