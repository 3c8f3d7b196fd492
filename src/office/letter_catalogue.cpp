#include "office/letter_catalogue.h"

#include "core/appl.h"
#include "core/context.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"

namespace orbelin::office {

std::optional<QString> refusedNewCode(Context& ctx, const QString& code)
{
    if (code.trimmed().size() > autodocs::ad_code.width)
        return QString("Documentcode mag maximum 20 karakters zijn");
    if (ctx.db.exists(autodocs::tag::code, {code.trimmed().toUpper()}))
        return QString("Documentcode bestaat reeds");
    return std::nullopt;
}

std::optional<QString> changeLetterCode(Context& ctx, const QString& oldCode, const QString& newCode)
{
    using namespace autodocs;
    if (!ctx.appl.login_exclusive)
        return QString("Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
    const QString from = oldCode.trimmed().toUpper();
    const QString to = newCode.trimmed().toUpper();
    if (to.size() > ad_code.width)
        return QString("Documentcode mag maximum 20 karakters zijn");
    if (ctx.db.exists(tag::code, {to}))
        return QString("Code bestaat al");
    ctx.db.transaction([&] {
        for (const auto* field : {&ad_code, &ad_herinnerdoc, &ad_volgdoc1, &ad_volgdoc2, &ad_volgdoc3})
            ctx.db.update(table, db::Expr(*field) == from, {db::assign(*field, to)});
        ctx.db.update(doslog::table, doslog::dl_herinnerdoc == from, {db::assign(doslog::dl_herinnerdoc, to)});
    });
    return std::nullopt;
}

} // namespace orbelin::office
