#include "messaging/mail_settings.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/keyed_rows.h"
#include "core/permissions.h"
#include "platform/db/database.h"
#include "platform/system/secret_box.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"

namespace orbelin {

namespace {

db::Row logInRow(Context& ctx)
{
    using namespace f_usset;
    return lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, "EML"}));
}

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
    using namespace f_usset;
    const db::Row row = ctx.db.transaction([&] { return logInRow(ctx); });
    return {.user = row[uss_rvc1], .password = openedMailPassword(ctx, row[uss_rvc2]), .login = row[uss_rvl1]};
}

void storeMailLogIn(Context& ctx, const MailLogIn& logIn)
{
    using namespace f_usset;
    const QString sealed = Dossier(ctx.appl.progdir).secrets().seal(logIn.password);
    ctx.db.transaction([&] {
        db::Row row = logInRow(ctx);
        ctx.db.save(row.set(uss_rvc1, logIn.user).set(uss_rvl1, logIn.login).set(uss_rvc2, sealed));
    });
}

QString openedMailPassword(Context& ctx, const QString& stored)
{
    if (!SecretBox::isSealed(stored))
        return stored;
    return Dossier(ctx.appl.progdir).secrets().open(stored).value_or(QString());
}

std::optional<DocumentMailTexts> readDocumentMailTexts(Context& ctx, const QString& code)
{
    using namespace nrpx;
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
