/*
 * Keeps the internal messages and the commands between programs as rows of one table and polls
 * that table. Every method first goes through openfile, which picks the database once and
 * remembers it. Rows addressed to "*" are commands: they stay in place for all programs to see,
 * and each program remembers the last one it took. Rows addressed to a user are claimed by
 * deliver, which marks them and, for a repeating message, writes the next one in the same
 * transaction. Answers to an identification request are rows addressed to the system sender.
 */
#include "messaging/message_store.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/dossier_beside.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "core/times.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/maintenance.h"
#include "platform/db/query.h"
#include "platform/values/clock.h"
#include "schema/berichten.h"
#include "schema/users.h"

#include <QDir>
#include <QRandomGenerator>

namespace orbelin {

using namespace berichten;

namespace {

// The fixed width matters: writtenBefore compares these texts as strings, and "09:05" sorts before
// "10:00" only thanks to the leading zero.
QString hoursAndMinutes(const QDateTime& moment)
{
    return moment.toString("HH:mm");
}

// A row without a delivery date is due at once, whatever its time says. A row whose minute has
// just come is due as well.
bool isDue(const Clock& clock, const db::Row& row)
{
    const QDate date = row[br_levdat];
    if (!date.isValid())
        return true;
    const QString time = row[br_levuur].trimmed();
    return MinutesFromNow(clock, date, time.isEmpty() ? QString("00:00") : time) <= 0;
}

/// Written before `cutoff`, counted in whole minutes as the row keeps its time.
bool writtenBefore(const db::Row& row, const QDateTime& cutoff)
{
    // With a cutoff of 10:05:40 a row of 10:04 is too old and one of 10:05 is not, as the seconds
    // are dropped. A command therefore lives between five and six minutes. A row without a date
    // sorts before any real date and counts as old.
    const QDate date = row[br_datzend];
    if (date != cutoff.date())
        return date < cutoff.date();
    return row[br_uurzend] < hoursAndMinutes(cutoff);
}

int repeatPart(const Decimal& value)
{
    return static_cast<int>(value.toInt());
}

} // namespace

// The days are added first, and the order matters: 30 January with one month and one day becomes
// 31 January and then the last day of February, whereas the other order would end on 1 March in a
// common year.
QDate nextDelivery(QDate from, int months, int days)
{
    // QDate::addMonths keeps the day where the month has it, else takes the month's last day.
    return from.addDays(days).addMonths(months);
}

// The store is kept in the context, so the chosen database and the last command seen last as long
// as that context does.
KivBerichten& berichtenOf(Context& ctx)
{
    if (!ctx.berichten)
        ctx.berichten = std::make_shared<KivBerichten>(ctx);
    return *ctx.berichten;
}

KivBerichten::KivBerichten(Context& ctx) : m_ctx(ctx) {}

// Defined here, where db::Database is a complete type, as the header only declares it and the
// unique_ptr member must be able to delete it.
KivBerichten::~KivBerichten() = default;

db::Database& KivBerichten::openfile()
{
    if (m_database != nullptr)
        return *m_database;
    // The session's own database is set first, so each early return and each failure below falls
    // back on it. That choice is remembered too: a message dossier that could not be opened is not
    // tried again by this object, and the user is told once.
    m_database = &m_ctx.db;
    KivApplicatie& appl = m_ctx.appl;
    QString name = appl.messagedossier.trimmed();
    if (name.isEmpty())
        return *m_database;
    if (!name.contains(".DOS")) {
        name += ".DOS";
        // The completed name goes back into the application's settings, so other readers of
        // messagedossier see the extension too.
        appl.messagedossier = name;
    }
    // The message dossier is the current one: the open connection serves, and no second one is
    // made.
    if (name.compare(appl.dossier, Qt::CaseInsensitive) == 0)
        return *m_database;

    const Dossier dossier(QDir(appl.exedir).filePath(name));
    const QString notFound = "Berichten bestand niet gevonden : " + QDir::toNativeSeparators(dossier.dataFolder());
    if (!dossier.hasDatabase()) {
        Dsp_Message(m_ctx, notFound);
        return *m_database;
    }
    try {
        std::unique_ptr<db::Database> opened = openSignedIn(m_ctx, dossier, {.patience = std::chrono::seconds(5)});
        // The table is brought up to date before the connection is adopted. If that fails,
        // `opened` is closed by the exception and the session's database stays in use.
        db::Maintenance maintenance(*opened);
        if (maintenance.needsUpdate(table))
            maintenance.update(table);
        // m_own holds the connection and m_database only points to it; when the session's database
        // is used, m_own stays empty.
        m_own = std::move(opened);
        m_database = m_own.get();
    } catch (const db::Error& error) {
        qWarning("De berichten van %s zijn niet bereikbaar: %s", qPrintable(name), error.what());
        Dsp_Message(m_ctx, notFound);
    }
    return *m_database;
}

// Draws an underscore and nine characters out of 36, such as "_7KQ2M0ZAB", until no row has that
// identifier. The bound of 36 also keeps the closing zero of the array from being drawn.
QString KivBerichten::newId(db::Database& database)
{
    static constexpr char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QRandomGenerator& random = *QRandomGenerator::system();
    for (;;) {
        QString id = "_";
        for (int i = 0; i < 9; ++i)
            id += QChar(characters[random.bounded(36)]);
        if (!database.exists(tag::id, {id}))
            return id;
    }
}

QString KivBerichten::zendbericht(const NewMessage& message)
{
    db::Database& database = openfile();
    QStringList addressees;
    if (message.voor.trimmed().isEmpty()) {
        // The users come from the session's database, even when the messages are kept in another
        // dossier.
        for (const db::Row& user : m_ctx.db.rows(db::Query(users::table).orderBy({users::us_naam})))
            addressees << user[users::us_naam];
    } else {
        addressees << message.voor;
    }
    // Taken once, so that all copies of one message carry the same moment of sending.
    const QDateTime now = m_ctx.clock.now();
    // One transaction for all addressees: either everybody gets a row or nobody does. The
    // identifier starts empty inside it, and stays so when there is no user to write to.
    return database.transaction([&] {
        QString id;
        for (const QString& addressee : addressees) {
            id = newId(database);
            database.insert(db::Row(table)
                                .set(br_type, "B")
                                .set(br_van, message.van)
                                .set(br_voor, addressee)
                                .set(br_onderwerp, message.onderwerp)
                                .set(br_bericht, message.bericht)
                                .set(br_levdat, message.levdat)
                                .set(br_levuur, message.levuur)
                                .set(br_hhmaand, Decimal(std::clamp(message.maand, 0, 99)))
                                .set(br_hhdagen, Decimal(std::clamp(message.dagen, 0, 99)))
                                .set(br_datzend, now.date())
                                .set(br_uurzend, hoursAndMinutes(now))
                                .set(br_id, id));
        }
        return id;
    });
}

bool KivBerichten::deliver(db::Database& database, const db::Row& row)
{
    const QDateTime now = m_ctx.clock.now();
    return database.transaction([&] {
        // The condition on br_getoond makes the update the claim itself: of two programs that read
        // the same open row, one changes it and counts 1, and the other counts 0.
        const qint64 taken = database.update(table, db::rowId(table) == db::Expr(row.id()) && !db::Expr(br_getoond),
                                             {db::assign(br_getoond, true), db::assign(br_datontvang, now.date()),
                                              db::assign(br_uurontvang, hoursAndMinutes(now))});
        if (taken != 1)
            return false; // another program of the same user was first
        const int months = repeatPart(row[br_hhmaand]);
        const int days = repeatPart(row[br_hhdagen]);
        if (months > 0 || days > 0) {
            // The next date is counted from the planned date, not from the day of reading. A
            // weekly message due on the 1st and read on the 5th comes back on the 8th.
            const QDate from = row[br_levdat].isValid() ? row[br_levdat] : now.date();
            // The copy keeps the sender, the texts and the repeat; what belongs to this delivery
            // is cleared, and it needs an identifier of its own.
            db::Row next = row.duplicate();
            next.set(br_getoond, false)
                .set(br_datontvang, QDate())
                .set(br_uurontvang, "")
                .set(br_id, newId(database))
                .set(br_levdat, nextDelivery(from, months, days));
            database.insert(next);
        }
        return true;
    });
}

std::optional<ReceivedMessage> KivBerichten::leesbericht()
{
    db::Database& database = openfile();
    const QString user = m_ctx.appl.username.trimmed();
    // The running command, if any, comes first in the order of the tag: one read serves the whole poll. It is made
    // once, as every poll asks the same.
    if (!m_due || m_dueFor != user) {
        // Built again only when the user name changes, as the name is part of the condition.
        m_due = db::Query(tag::open).where(db::isIn(br_voor, {Value(everyProgram), Value(user)}));
        m_dueFor = user;
    }
    const db::Query& due = *m_due;
    const QDateTime cutoff = m_ctx.clock.now().addSecs(-commandLifeSeconds);
    const std::vector<db::Row> rows = database.rows(due);
    for (const db::Row& command : rows) {
        // The first row that is no command ends this loop, which relies on the commands sorting
        // first.
        if (command[br_voor] != everyProgram)
            break;
        if (writtenBefore(command, cutoff)) {
            // A panel that died left it behind; left there it would close every program started afterwards. Where
            // only an administrator's program may remove it, the others pass over it.
            database.discard(table, db::rowId(table) == db::Expr(command.id()));
            continue;
        }
        // Only the first command still alive is weighed. One identifier is remembered, so going on
        // to a second command would make the polls hand out the two in turn. When it was already
        // taken, the user's messages get their chance.
        const QString id = command[br_id];
        if (id.trimmed() != lastsystemmessage.trimmed()) {
            lastsystemmessage = id;
            return ReceivedMessage{systemSender, command[br_onderwerp], command[br_bericht], id};
        }
        break;
    }
    for (const db::Row& row : rows) {
        // deliver stands last, because it changes the row: a message that is not yet due must stay
        // unmarked. When another program claimed the row first, the loop goes on to the next one.
        if (!user.isEmpty() && row[br_voor] == user && isDue(m_ctx.clock, row) && deliver(database, row))
            return ReceivedMessage{row[br_van], row[br_onderwerp], row[br_bericht], row[br_id]};
    }
    return std::nullopt;
}

// The row takes over the identifier of the request instead of drawing one with newId; that is what
// ties an answer to its question.
void KivBerichten::sendid(const QString& id)
{
    db::Database& database = openfile();
    database.insert(db::Row(table)
                        .set(br_van, m_ctx.appl.username)
                        .set(br_voor, systemSender)
                        .set(br_onderwerp, identify)
                        .set(br_bericht, workstationId())
                        .set(br_id, id));
}

// Checks no rights itself; the methods that call it do so first. The date and time it sets are
// what writtenBefore later measures the command's age by.
QString KivBerichten::writeCommand(const QString& command, const QString& text)
{
    db::Database& database = openfile();
    const QDateTime now = m_ctx.clock.now();
    return database.transaction([&] {
        const QString id = newId(database);
        database.insert(db::Row(table)
                            .set(br_van, systemSender)
                            .set(br_voor, everyProgram)
                            .set(br_onderwerp, command)
                            .set(br_bericht, text)
                            .set(br_datzend, now.date())
                            .set(br_uurzend, hoursAndMinutes(now))
                            .set(br_id, id));
        return id;
    });
}

QString KivBerichten::askid()
{
    // The answers list who works where: the sessions of others are the administrator's.
    if (!requireAdministrator(m_ctx))
        return {};
    db::Database& database = openfile();
    // Earlier answers are marked as shown in the same transaction that writes the new request, so
    // that one does not happen without the other.
    return database.transaction([&] {
        database.update(table, tag::open.matches({systemSender}) && db::Expr(br_onderwerp) == identify,
                        {db::assign(br_getoond, true)});
        return writeCommand(identify, {});
    });
}

QString KivBerichten::sendsystemmessage(const QString& bericht)
{
    // Every program shows it in front as the system administrator's.
    if (!requireAdministrator(m_ctx))
        return {};
    return writeCommand(urgent, bericht);
}

QString KivBerichten::sendclose()
{
    // It ends every program of the firm.
    if (!requireAdministrator(m_ctx))
        return {};
    return writeCommand(closeDown, {});
}

void KivBerichten::removesystemmessages()
{
    db::Database& database = openfile();
    // The first part matches the answers written by sendid, the second the commands of
    // writeCommand. Messages addressed to a user's name are left alone.
    database.discard(table, tag::open.matches({systemSender}) || tag::open.matches({everyProgram}));
}

bool KivBerichten::delmessage(const QString& id)
{
    db::Database& database = openfile();
    const std::optional<db::Row> row = database.find(tag::id, {id});
    if (!row)
        return false;
    // The lock is held until the method returns, so it covers the deletion as well.
    const db::EditLock lock = database.tryLock(*row);
    if (!lock)
        return false;
    // The count decides: when the row vanished after it was found, nothing is deleted and the
    // answer is false.
    return database.discard(table, db::rowId(table) == db::Expr(row->id())) > 0;
}

bool KivBerichten::hidemessage(const QString& id, bool received)
{
    db::Database& database = openfile();
    std::optional<db::Row> row = database.find(tag::id, {id});
    if (!row)
        return false;
    const db::EditLock lock = database.tryLock(*row);
    if (!lock)
        return false;
    // Only a flag is set, and the row itself remains even when both sides have deleted the
    // message.
    row->set(received ? br_voordel : br_vandel, true);
    database.save(*row);
    return true;
}

} // namespace orbelin
