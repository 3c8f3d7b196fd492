#include "devices/weighing_network.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "schema/weeg_commando.h"
#include "schema/weeg_register.h"
#include "schema/weegserver.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstdio>

namespace orbelin {

namespace {

constexpr int versions = 5;
constexpr int openAttempts = 11;

QString versionFile(int address, int version, const char* extension)
{
    return QString("weegserver_%1_v%2.%3").arg(address).arg(version).arg(extension);
}

int lastError(int fallback)
{
    return errno != 0 ? errno : fallback;
}

} // namespace

std::optional<WeightRecord> parseWeightRecord(const QString& text)
{
    if (text.split(' ', Qt::SkipEmptyParts).size() < 2)
        return std::nullopt;
    const QStringList fields = text.split(';');
    return WeightRecord{Decimal::parse(fields.value(0).trimmed()).value_or(Decimal(0)), fields.value(2)};
}

KivWeegNetwerk::KivWeegNetwerk(Context& ctx, KivGseCom& gse)
    : pauseBeforeRetry([] { QThread::msleep(500); }), m_ctx(ctx), m_gse(gse)
{
}

int KivWeegNetwerk::role() const
{
    return m_ctx.sysvar.__weegnetwerk_type;
}

bool KivWeegNetwerk::fileMode() const
{
    return m_ctx.sysvar.weegnetwerk_weegbestand;
}

QString KivWeegNetwerk::get_weegnetwerk_bestand() const
{
    return !m_ctx.sysvar.__weegnetwerk_weegbestand_path.isEmpty() ? m_ctx.sysvar.__weegnetwerk_weegbestand_path
                                                                  : m_ctx.sysvar.weegnetwerk_weegbestand_path;
}

QString KivWeegNetwerk::sharedFile(const QString& name) const
{
    const QString folder = get_weegnetwerk_bestand();
    // Without a folder there is no file: never one at the root of the file system.
    if (folder.isEmpty())
        return {};
    return folder.endsWith('/') || folder.endsWith('\\') ? folder + name : folder + "/" + name;
}

QString KivWeegNetwerk::weightRecord(const Decimal& weight, const QString& status) const
{
    return QString::number(weight.rounded(0).toInt()) + ";" + m_ctx.clock.now().toString("dd/MM/yyyy hh:mm:ss") + ";" +
           status + ";" + QString(20, ' ');
}

QString KivWeegNetwerk::stamp()
{
    // Three random characters tell this server's run from an earlier one; six of a counter make every call's own.
    static const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (m_stampRun.isEmpty())
        for (int i = 0; i < 3; ++i)
            m_stampRun += QChar(characters[QRandomGenerator::global()->bounded(36)]);
    m_stampCount = (m_stampCount + 1) % (36LL * 36 * 36 * 36 * 36 * 36);
    QString count;
    for (qint64 rest = m_stampCount, i = 0; i < 6; ++i, rest /= 36)
        count.prepend(QChar(characters[rest % 36]));
    return "_" + m_stampRun + count;
}

void KivWeegNetwerk::register_update_status(int kind)
{
    const QString path = kind == 1   ? m_ctx.appl.file_weeg_register_status
                         : kind == 2 ? m_ctx.appl.file_weeg_gewicht_status
                         : kind == 3 ? m_ctx.appl.file_weeg_commando_status
                                     : QString();
    if (path.isEmpty())
        return;
    // Renamed into place, so that a client reads a whole stamp; it is not flushed to disk, since a stamp lost in a
    // crash costs a client no more than the refresh that it makes each second anyway. A failure is left for the next
    // renewal: the server goes on.
    const QString temporary = path + ".tmp";
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stamp().toLatin1()) != 10) {
        file.remove();
        return;
    }
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(temporary);
}

int KivWeegNetwerk::writeRecord(const QString& path, const QByteArray& record, bool replace)
{
    if (path.isEmpty())
        return ENOENT;
    errno = 0;
    if (replace) {
        QSaveFile file(path);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly))
            return lastError(static_cast<int>(file.error()));
        if (file.write(record) != record.size()) {
            file.cancelWriting();
            return -1;
        }
        return file.commit() ? 0 : -1;
    }
    // One file per address is written over from its start, as its readers expect.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return lastError(static_cast<int>(file.error()));
    return file.write(record) == record.size() ? 0 : -1;
}

void KivWeegNetwerk::publishToFiles(int address, const Decimal& weight, const QString& status, bool fromStatus)
{
    const QByteArray record = cp1252::encode(weightRecord(weight, status));
    const QString notWritten = "Write weight : bestand kan niet weggeschreven worden ";
    if (m_ctx.sysvar.weegnetwerk_weegbestand_1bestand) {
        if (writeRecord(sharedFile(QString("weegserver_%1.txt").arg(address)), record, false) == -1)
            m_ctx.prompt.notice(notWritten);
        return;
    }
    int& version = m_gse.weegserver_versie;
    version = version >= 1 && version < versions ? version + 1 : 1;
    const int written = version;
    const QString path = sharedFile(versionFile(address, written, "txt"));
    const int result = writeRecord(path, record, true);
    if (result > 0) {
        if (fromStatus)
            m_ctx.prompt.notice("Write status : bestand kan niet aangemaakt worden : " + path +
                                " - Error : " + QString::number(result).rightJustified(10));
        return;
    }
    if (result < 0) {
        if (!fromStatus)
            m_ctx.prompt.notice(notWritten);
        return;
    }
    const QString marker = sharedFile(versionFile(address, written, "ok"));
    QFile ok(marker);
    if (!ok.open(QIODevice::WriteOnly | QIODevice::Truncate) || ok.write("ok") != 2)
        return;
    ok.close();
    for (int other = 1; other <= versions; ++other)
        if (other != written)
            QFile::remove(sharedFile(versionFile(address, other, "ok")));
    weegserver_okfile[address] = marker;
}

bool KivWeegNetwerk::publishRow(int address, const std::function<bool(db::Row&)>& update,
                                const std::function<void(db::Row&)>& fill)
{
    using namespace weegserver;
    if (std::optional<db::Row> row = m_ctx.db.find(tag::adres, {address})) {
        const db::EditLock lock = m_ctx.db.tryLock(*row);
        if (!lock)
            return false;
        const bool change = update(*row);
        m_ctx.db.save(*row);
        return change;
    }
    db::Row fresh(table);
    fresh.set(ws_adres, address).set(ws_datetime, m_ctx.clock.now()).set(ws_online, true);
    fill(fresh);
    return m_ctx.db.insertIfAbsent(fresh);
}

void KivWeegNetwerk::writeweight(int address, const Decimal& weight)
{
    if (role() != 2 || !valid(address))
        return;
    if (fileMode()) {
        m_gse.Weight[address].weight = weight;
        publishToFiles(address, weight, m_gse.Weight[address].status == "S" ? "kg-" : "U-", false);
        return;
    }
    using namespace weegserver;
    const bool change = publishRow(
        address,
        [&](db::Row& row) {
            const bool changed = row[ws_gewicht] != weight.rounded(2);
            row.set(ws_gewicht, weight).set(ws_datetime, m_ctx.clock.now()).set(ws_online, true);
            return changed;
        },
        [&](db::Row& row) { row.set(ws_gewicht, weight); });
    if (change)
        register_update_status(2);
}

void KivWeegNetwerk::writestatus(int address, const QString& status, std::optional<Decimal> weight)
{
    if (role() != 2 || !valid(address))
        return;
    if (fileMode()) {
        CurrentWeight& current = m_gse.Weight[address];
        current.status = status == "kg-" ? "S" : "U";
        current.weight = weight ? *weight : current.weight;
        publishToFiles(address, current.weight, status, true);
        return;
    }
    using namespace weegserver;
    const bool change = publishRow(
        address,
        [&](db::Row& row) {
            bool changed = row[ws_status] != status || !row[ws_online];
            if (weight && row[ws_gewicht] != weight->rounded(2)) {
                row.set(ws_gewicht, *weight);
                changed = true;
            }
            row.set(ws_status, status).set(ws_datetime, m_ctx.clock.now()).set(ws_online, true);
            return changed;
        },
        [&](db::Row& row) {
            row.set(ws_status, status);
            if (weight)
                row.set(ws_gewicht, *weight);
        });
    if (change)
        register_update_status(2);
}

void KivWeegNetwerk::shutdown(int address)
{
    if (role() != 2 || !valid(address))
        return;
    if (fileMode()) {
        for (int version = 1; version <= versions; ++version)
            QFile::remove(sharedFile(versionFile(address, version, "ok")));
        weegserver_okfile[address].clear();
        return;
    }
    using namespace weegserver;
    if (std::optional<db::Row> row = m_ctx.db.find(tag::adres, {address})) {
        if (const db::EditLock lock = m_ctx.db.tryLock(*row)) {
            row->set(ws_online, false);
            row->set(ws_gewicht, Decimal(0));
            m_ctx.db.save(*row);
        }
    }
    register_update_status(2);
}

void KivWeegNetwerk::writeregister(int address, int number, int value)
{
    if (role() != 2 || !valid(address))
        return;
    using namespace weeg_register;
    bool change = false;
    if (std::optional<db::Row> row = m_ctx.db.find(tag::adres_register, {address, number})) {
        if ((*row)[wr_waarde_n] == value)
            return;
        const db::EditLock lock = m_ctx.db.tryLock(*row);
        if (!lock)
            return;
        row->set(wr_waarde_n, value);
        m_ctx.db.save(*row);
        change = true;
    } else {
        db::Row fresh(table);
        fresh.set(wr_aanduider, address).set(wr_register, number).set(wr_waarde_n, value);
        change = m_ctx.db.insertIfAbsent(fresh);
    }
    if (change)
        register_update_status(1);
}

void KivWeegNetwerk::publishCoils(int address, const QString& coils)
{
    if (role() != 2 || !valid(address))
        return;
    // Coils renew no status file.
    using namespace weegserver;
    const QString published = coils.left(255);
    publishRow(
        address,
        [&](db::Row& row) {
            row.set(ws_coils, published);
            return false;
        },
        [&](db::Row& row) { row.set(ws_gewicht, Decimal(0)).set(ws_coils, published); });
}

bool KivWeegNetwerk::readweight(int address, Decimal& weight, QString& status, bool& online)
{
    if (role() != 3 || !valid(address))
        return false;
    if (!fileMode()) {
        const ClientWeight& seen = m_gse.tWeightclient[address];
        weight = seen.weight;
        status = seen.status;
        online = seen.online;
        return true;
    }
    weight = 0;
    status.clear();
    online = false;
    // The lowest version that is marked complete.
    QString path;
    for (int version = 1; version <= versions && path.isEmpty(); ++version)
        if (QFile::exists(sharedFile(versionFile(address, version, "ok"))))
            path = sharedFile(versionFile(address, version, "txt"));
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QFile file(path);
    int failures = 0;
    while (!file.open(QIODevice::ReadOnly)) {
        if (++failures >= openAttempts) {
            m_ctx.prompt.notice("Read Weight : bestand kan niet worden geopend");
            return true;
        }
        pauseBeforeRetry();
    }
    const std::optional<WeightRecord> record = parseWeightRecord(cp1252::decode(file.readAll()));
    if (!record) {
        m_ctx.prompt.notice("Read Weight : ongeldig formaat");
        return true;
    }
    weight = record->weight;
    status = record->status;
    online = true;
    return true;
}

bool KivWeegNetwerk::setzero(int address)
{
    if (role() != 3 || !fileMode() || !valid(address))
        return false;
    try {
        writeFile(sharedFile(QString("weegserver_zero_%1.txt").arg(address)),
                  cp1252::encode(QString(m_ctx.appl.machine + " " + m_ctx.appl.user)));
    } catch (const FileError& error) {
        m_ctx.prompt.notice(QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

void KivWeegNetwerk::addCommand(int address, const QString& command)
{
    if (role() != 3)
        return;
    using namespace weeg_commando;
    db::Row row(table);
    row.set(wc_aanduider, address).set(wc_commando, command).set(wc_date, m_ctx.clock.now());
    m_ctx.db.insert(row);
    register_update_status(3);
}

int KivWeegNetwerk::countCommands(int address)
{
    return static_cast<int>(
        m_ctx.db.count(db::Query(weeg_commando::table).where(weeg_commando::wc_aanduider == Value(address))));
}

QString KivWeegNetwerk::publishedCoils(int address)
{
    return m_ctx.db.lookup(weegserver::tag::adres, {address}, weegserver::ws_coils);
}

} // namespace orbelin
