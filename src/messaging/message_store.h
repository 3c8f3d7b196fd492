#pragma once

#include "core/context.h"
#include "platform/db/query.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace orbelin {

namespace db {
class Database;
class Row;
} // namespace db

/// A message that a user writes to another, or to all users when `voor` is empty.
struct NewMessage {
    QString van;
    QString voor;
    QString onderwerp;
    QString bericht;
    /// Empty: at once.
    QDate levdat = {};
    /// "hh:mm"; empty counts as 00:00.
    QString levuur = {};
    /// Repeated every so many months and days; both 0: once.
    int maand = 0;
    int dagen = 0;
};

/// What a poll hands over: a due message, or a command of another program, whose sender is then `systemSender`.
struct ReceivedMessage {
    QString van;
    QString onderwerp;
    QString bericht;
    QString id;
};

/// The internal messages of one running program: users write each other, and programs send each other commands,
/// through the one table `berichten` that every program polls. Delivery marks a row only while it is undelivered,
/// so that a message reaches its addressee once however many of his programs poll at the same moment.
class KivBerichten {
public:
    /// The sender of commands, and the addressee of the answers to "*ID".
    static constexpr char systemSender[] = "_SYSTEEM";
    /// The addressee of commands: every running program.
    static constexpr char everyProgram[] = "*";
    static constexpr char identify[] = "*ID";
    static constexpr char urgent[] = "*MS";
    static constexpr char closeDown[] = "*CL";
    /// A command older than this is left behind by a panel that is gone: it is ignored and removed.
    static constexpr int commandLifeSeconds = 5 * 60;

    explicit KivBerichten(Context& ctx);
    ~KivBerichten();
    KivBerichten(const KivBerichten&) = delete;
    KivBerichten& operator=(const KivBerichten&) = delete;

    /// The database whose `berichten` this program uses: that of the message dossier when the installation names
    /// one, else the current dossier's. Decided at the first call; the user is told when the message dossier has no
    /// database.
    db::Database& openfile();

    /// Writes a message and returns its identifier; to all users one row each, and then the last row's identifier.
    QString zendbericht(const NewMessage& message);
    /// The next item for this program: a new command, else the first due message of the user, which is then
    /// delivered, leaving the next one behind when it repeats. Empty when there is nothing.
    std::optional<ReceivedMessage> leesbericht();
    /// Answers the identification request `id` with this workstation's name.
    void sendid(const QString& id);
    /// Asks every running program to identify itself; returns the request's identifier. Only for an administrator:
    /// for anybody else it tells that he has no right and returns an empty identifier, as sendclose() does.
    QString askid();
    /// An urgent message that every program shows in front, from the system administrator. Only for an
    /// administrator, as askid().
    QString sendsystemmessage(const QString& bericht);
    /// Closes every program of the firm.
    QString sendclose();
    /// Removes every command and every answer that is still running.
    void removesystemmessages();
    /// Deletes the row with this identifier; false when there is none or another program is editing it.
    bool delmessage(const QString& id);
    /// Marks the message with this identifier deleted on one side, the addressee's when `received`, else the sender's;
    /// the other side keeps it. False when there is none or another program is editing it.
    bool hidemessage(const QString& id, bool received);
    /// Delivers a message read earlier, with its next one when it repeats; false when another program delivered it
    /// meanwhile, which then wrote that next one.
    bool deliver(db::Database& database, const db::Row& row);

    /// The identifier of the last command that `leesbericht` returned in this program run.
    QString lastsystemmessage;

private:
    QString newId(db::Database& database);
    QString writeCommand(const QString& command, const QString& text);

    Context& m_ctx;
    std::unique_ptr<db::Database> m_own;
    std::optional<db::Query> m_due;
    QString m_dueFor;
    db::Database* m_database = nullptr;
};

/// The store of the session, made at the first use when the start-up did not make it.
KivBerichten& berichtenOf(Context& ctx);

/// When a repeated message is next due: `days` later, then `months` later; a day that the month lacks becomes its
/// last.
QDate nextDelivery(QDate from, int months, int days);

} // namespace orbelin
