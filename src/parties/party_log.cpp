#include "parties/party_log.h"

#include "core/appl.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/klant_log.h"
#include "schema/leveran_log.h"
#include "schema/users.h"

namespace orbelin {

namespace {

constexpr int codeStep = 20;

QString codeAfter(const QString& code)
{
    return QString::number(code.toInt() + codeStep).rightJustified(6, '0');
}

/// The next code after the highest of the owner that is not in use; also skips what other users hold uncommitted.
QString freeCode(Context& ctx, const PartyLog& log, const QString& owner, QString code)
{
    while (ctx.db.exists(log.code, {owner, code}))
        code = codeAfter(code);
    return code;
}

} // namespace

const PartyLog& customerLog()
{
    using namespace klant_log;
    static const PartyLog log{table,  tag::code, kl_klant, kl_det,     kl_type,  kl_datum,
                              kl_uur, kl_user,   kl_oms,   kl_bestand, "Klanten"};
    return log;
}

const PartyLog& supplierLog()
{
    using namespace leveran_log;
    static const PartyLog log{table,  tag::code, ll_leveran, ll_det,     ll_type,       ll_datum,
                              ll_uur, ll_user,   ll_oms,     ll_bestand, "Leveranciers"};
    return log;
}

QString addLogLine(Context& ctx, const PartyLog& log, const QString& owner, const LogEntry& entry)
{
    return ctx.db.transaction([&] {
        db::Row line(log.table);
        line.set(log.owner, owner)
            .set(log.type, entry.type)
            .set(log.datum, entry.date)
            .set(log.uur, entry.time)
            .set(log.user, loginName(ctx))
            .set(log.oms, entry.text)
            .set(log.bestand, entry.file);
        QString code = newDetail(ctx, log.code, owner);
        // The pair is unique: a clash with another user's line, committed or not, moves on to the next code.
        while (true) {
            line.set(log.det, code);
            if (ctx.db.insertIfAbsent(line))
                return code;
            code = codeAfter(code);
        }
    });
}

QString loginName(Context& ctx)
{
    return ctx.db.lookup(users::tag::code, {ctx.appl.user}, users::us_naam);
}

LineSettings logLines(const PartyLog& log, std::function<db::Key()> owner)
{
    return {.basefile = log.table,
            .hoofd = {log.owner},
            .masterfield = std::move(owner),
            .detail = &log.det,
            .storage = LineStorage::Offline,
            .requery_gobottom = true,
            .allowinsert = false,
            .updaterecalways = true,
            .sqlupdate = true,
            .sqlupdatenewfields = true,
            .detmainindex = &log.code,
            .lastlinefilter = log.oms == ""};
}

LineHooks logLineHooks(Context& ctx, const PartyLog& log, std::function<QString()> owner)
{
    LineHooks hooks;
    // A line added with values of its own keeps them; a typed one starts as a telephone call of now.
    hooks.setkey = [&ctx, &log, owner](db::Row& line) {
        line.set(log.owner, owner());
        if (line[log.datum].isNull())
            line.set(log.datum, ctx.clock.today());
        if (line[log.uur].isEmpty())
            line.set(log.uur, ctx.clock.now().time().toString("HH:mm:ss"));
        if (line[log.user].isEmpty())
            line.set(log.user, ctx.appl.username);
        if (line[log.type].isEmpty())
            line.set(log.type, "F");
    };
    // A file dropped meanwhile may have taken the code of a typed line: that line then takes the next free one.
    hooks.updaterecproc = [&ctx, &log](db::Row& line, const db::Row& loaded) {
        if (loaded.isStored() || line[log.owner].isEmpty())
            return false;
        const QString code = freeCode(ctx, log, line[log.owner], line[log.det]);
        if (code == line[log.det])
            return false;
        line.set(log.det, code);
        return true;
    };
    return hooks;
}

LogEntry noteOfNow(Context& ctx, const QString& text, const QString& type)
{
    return {.type = type.trimmed().isEmpty() ? "I" : type,
            .date = ctx.clock.today(),
            .time = ctx.clock.now().time().toString("HH:mm:ss"),
            .text = text};
}

void KlantLog_Add(Context& ctx, const QString& customer, const QString& text, const QString& type)
{
    addLogLine(ctx, customerLog(), customer, noteOfNow(ctx, text, type));
}

} // namespace orbelin
