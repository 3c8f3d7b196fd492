/*
 * Reads and writes two groups of mail settings in the database: the log-in row of this machine,
 * and the mail texts on the master counter row of a document code. Both are changed under a lock
 * inside a transaction, on a row that is inserted when it is missing. Passwords are sealed before
 * that transaction opens, and reading them goes through mailLogInOf, which decides by the row's
 * owner whether the user gets anything and which key may open the password.
 */
#include "messaging/mail_settings.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/keyed_rows.h"
#include "core/own_secrets.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/system/secret_box.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"

namespace orbelin {

namespace {

// Locks the row or inserts it, so it is called inside a transaction by those that read or change
// the log-in.
db::Row logInRow(Context& ctx)
{
    using namespace f_usset;
    return lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, "EML"}));
}

// Reads without locking and without making a row, so it can tell whether the numbering of a code
// has begun.
std::optional<db::Row> counterOf(Context& ctx, const QString& code)
{
    using namespace nrpx;
    return ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
}

db::Row lockedCounter(Context& ctx, const QString& code)
{
    return lockOrInsert(ctx.db, nrpx::tag::master,
                        db::Row(nrpx::table).set(nrpx::nr_cod, code).set(nrpx::nr_master, true));
}

} // namespace

MailLogIn readMailLogIn(Context& ctx)
{
    // Even this read needs a transaction, as logInRow may insert the row.
    const db::Row row = ctx.db.transaction([&] { return logInRow(ctx); });
    return mailLogInOf(ctx, row).value_or(MailLogIn{});
}

bool storeMailLogIn(Context& ctx, const MailLogIn& logIn)
{
    using namespace f_usset;
    // Sealed before the transaction: when the key fails, nothing has been locked or changed yet.
    const QString sealed = ownSecrets(ctx).seal(logIn.password);
    return ctx.db.transaction([&] {
        db::Row row = logInRow(ctx);
        // The owner is checked on the locked row, so nobody can take the log-in between this check
        // and the save.
        const QString owner = QString(row[uss_owner]).trimmed();
        if (!owner.isEmpty() && owner != ctx.appl.user.trimmed() && !isAdministrator(ctx)) {
            ctx.prompt.tell("De e-mail log-in van deze PC is van gebruiker " + owner + ".");
            return false;
        }
        // The owner changes together with the sealed password, because only the new owner's key
        // opens it. An administrator who stores over another user's log-in thus becomes its owner,
        // and the former one no longer reads it.
        ctx.db.save(row.set(uss_rvc1, logIn.user)
                        .set(uss_rvl1, logIn.login)
                        .set(uss_rvc2, sealed)
                        .set(uss_owner, ctx.appl.user));
        return true;
    });
}

bool sealOldMailLogIn(Context& ctx)
{
    using namespace f_usset;
    // Without a user name the owner would be saved blank, and the row would still count as
    // nobody's.
    if (ctx.appl.user.trimmed().isEmpty())
        return false;
    // Gives an empty password for a row that has an owner, so the same test serves before and
    // after the lock.
    const auto oldPassword = [&](const db::Row& row) -> QString {
        if (!QString(row[uss_owner]).trimmed().isEmpty())
            return {};
        return mailLogInOf(ctx, row).value_or(MailLogIn{}).password;
    };
    // A key that cannot be read or made, or a database that fails here, leaves the log-in as it was, readable as
    // before; the session starts all the same, and the next one tries again.
    try {
        // A plain find, not logInRow: a PC without a mail log-in gets no row from merely starting
        // a session.
        const std::optional<db::Row> found = ctx.db.find(tag::code, fittedKey(tag::code, {ctx.appl.machine, "EML"}));
        if (!found)
            return false;
        const QString password = oldPassword(*found);
        if (password.isEmpty())
            return false;
        const QString sealed = ownSecrets(ctx).seal(password);
        return ctx.db.transaction([&] {
            db::Row row = logInRow(ctx);
            // Another session of this PC may have sealed or stored it in the meantime.
            if (oldPassword(row) != password)
                return false;
            // Only the password and the owner change; the mail user and the log-in flag stay as
            // they were.
            ctx.db.save(row.set(uss_rvc2, sealed).set(uss_owner, ctx.appl.user));
            return true;
        });
    } catch (const FileError&) {
        return false;
    } catch (const db::Error&) {
        return false;
    }
}

std::optional<MailLogIn> mailLogInOf(Context& ctx, const db::Row& row)
{
    using namespace f_usset;
    const QString owner = QString(row[uss_owner]).trimmed();
    if (!owner.isEmpty() && owner != ctx.appl.user.trimmed())
        return std::nullopt;
    const QString stored = row[uss_rvc2];
    // Clear text is taken as it stands. A sealed password that the user's own key does not open
    // gives no value, which leads to the dossier's key below.
    std::optional<QString> password = SecretBox::isSealed(stored) ? ownSecrets(ctx).open(stored) : stored;
    if (!password && owner.isEmpty())
        password = Dossier(ctx.appl.progdir).secrets().open(stored);
    // A password that no key opens comes back empty, while the mail user and the log-in flag are
    // still given.
    return MailLogIn{.user = row[uss_rvc1], .password = password.value_or(QString()), .login = row[uss_rvl1]};
}

std::optional<DocumentMailTexts> readDocumentMailTexts(Context& ctx, const QString& code)
{
    using namespace nrpx;
    // The unlocked read comes first, so that the locking transaction is needed only while the
    // "LST" row does not exist.
    std::optional<db::Row> row = counterOf(ctx, code);
    if (!row && code == "LST")
        row = ctx.db.transaction([&] { return lockedCounter(ctx, code); });
    if (!row)
        return std::nullopt;
    return DocumentMailTexts{.subject = (*row)[nr_emailsubject],
                             .body = (*row)[nr_emailbody],
                             .review = (*row)[nr_emaildlg],
                             .header = (*row)[nr_emailheader]};
}

bool storeDocumentMailTexts(Context& ctx, const QString& code, const DocumentMailTexts& texts)
{
    using namespace nrpx;
    if (!requireAdministrator(ctx))
        return false;
    // Checked before lockedCounter, which would otherwise insert a counter row and so begin the
    // numbering of this code.
    if (!counterOf(ctx, code))
        return true;
    ctx.db.transaction([&] {
        db::Row row = lockedCounter(ctx, code);
        ctx.db.save(row.set(nr_emailsubject, texts.subject)
                        .set(nr_emailbody, texts.body)
                        .set(nr_emaildlg, texts.review)
                        .set(nr_emailheader, texts.header));
    });
    return true;
}

} // namespace orbelin
