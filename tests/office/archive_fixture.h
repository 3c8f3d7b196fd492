#pragma once

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/outside_database.h"
#include "platform/files/whole_file.h"
#include "printing/print_fixture.h"
#include "printing/printer_settings.h"
#include "schema/nrpx.h"
#include "support/data/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace orbelin::test {

/// The archive's database, on the engine of the run: a SQLite file of the test's own, or a database of its own on
/// the test server. The stand-in archive program makes its tables.
class StandInTresk {
public:
    StandInTresk()
    {
        if (onPostgres()) {
            m_connection = freshPostgresAddress();
            const QString name = m_connection.section(" dbname=", 1);
            db::OutsideDatabase(m_connection.section(" dbname=", 0, 0) + " dbname=postgres")
                .execute(("CREATE DATABASE \"" + name + "\"").toStdString(), {});
        } else {
            writeFile(m_folder.filePath("archief.sqlite"), {});
            m_connection = "sqlite:" + m_folder.filePath("archief.sqlite");
        }
        EXPECT_EQ(takeIn(m_folder.filePath("leeg")), 0) << "the tables are made";
    }

    const QString& connection() const { return m_connection; }

    /// Runs the archive program once over `input`, as the firm's archive takes in what was filed.
    int takeIn(const QString& input)
    {
        QProcess product;
        product.setProcessChannelMode(QProcess::ForwardedChannels);
        product.start(QCoreApplication::applicationDirPath() + "/orbelin-archive-standin",
                      {input, m_connection, "--once"});
        product.waitForFinished(60000);
        return product.exitStatus() == QProcess::NormalExit ? product.exitCode() : -1;
    }

    db::OutsideDatabase& db()
    {
        if (!m_db)
            m_db = std::make_unique<db::OutsideDatabase>(m_connection);
        return *m_db;
    }
    void close() { m_db.reset(); }

    /// Stores a document as the archive would, with index entries of (name, value).
    qint64 store(const QString& name, const QString& text, const std::vector<std::pair<QString, QString>>& entries,
                 const QByteArray& content = "%PDF-")
    {
        const qint64 id = ++m_lastFile;
        db().execute(R"(INSERT INTO "file" (id, name, text, extension, utccreated, data) VALUES (?, ?, ?, ?, ?, ?))",
                     {Decimal(id), name, text, "pdf", "2026-03-0" + QString::number(id % 9 + 1)}, content);
        int sequence = 0;
        for (const auto& [key, value] : entries)
            db().execute(
                "INSERT INTO fileindex (id, fileid, name, data, sequence, utctimestamp) VALUES (?, ?, ?, ?, ?, ?)",
                {Decimal(++m_lastIndex), Decimal(id), key, value, Decimal(++sequence), "2026-03-01T10:00:00"});
        return id;
    }

    QStringList names()
    {
        QStringList found;
        for (const auto& row : db().rows(R"(SELECT name FROM "file" ORDER BY id)", {}, {ValueType::Text}))
            found << row[0].text();
        return found;
    }

private:
    QTemporaryDir m_folder;
    QString m_connection;
    std::unique_ptr<db::OutsideDatabase> m_db;
    qint64 m_lastFile = 1000;
    qint64 m_lastIndex = 1000;
};

} // namespace orbelin::test
