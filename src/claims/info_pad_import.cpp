#include "claims/exchange.h"
#include "claims/info_pad.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"

#include <QRegularExpression>

namespace orbelin::claims {

namespace {

/// An info pad's value in the type of its field: a date from DDMMYY, a number with a point (commas are dropped) or a
/// last sign, else the text.
Value padValue(const QString& text, ValueType type, QDate today)
{
    if (type == ValueType::Date) {
        static const QRegularExpression sixDigits(R"(^\d{6}$)");
        if (!sixDigits.match(text).hasMatch())
            return QDate();
        const QDate date(fullYear(text.mid(4, 2).toInt(), today), text.mid(2, 2).toInt(), text.left(2).toInt());
        return date.isValid() ? date : QDate();
    }
    if (type == ValueType::Number)
        return importValue(text, type, today);
    return text;
}

} // namespace

bool KivInformex::decodeinfopad(const QString& infopad)
{
    const InfoPad pad = readInfoPad(infopad, importMapping());
    if (!pad.valid) {
        ctx.prompt.tell("Ongeldig infopad bestand");
        return false;
    }
    const QString& dossier = pad.dossier;
    const auto unavailable = [&] {
        ctx.prompt.tell("Dossier ongeldig of ingebruik : " + dossier);
        return false;
    };

    // Both rows are held from the start until they are written, so that the pad is written whole or not at all;
    // no message is shown while they are held.
    // A longer number is no dossier code; cut to the field, it would name another dossier.
    if (dossier.size() != 6)
        return unavailable();
    std::optional<db::Row> second = ctx.db.find(dossiers2::tag::code, {dossier});
    std::optional<db::Row> first = ctx.db.find(dossiers::tag::code, {dossier});
    if (!first || !second)
        return unavailable();
    // Read again under the locks, so that the pad goes into what a colleague may have saved just before.
    HeldRows held(ctx, {&*second, &*first});
    if (!held)
        return unavailable();
    record = DossierRecord();
    *record.dossier = std::move(*first);
    record.second = std::move(*second);
    const MappedRecord mapped({record.dossier.get(), &record.second});
    // A field that fails is told once the dossier is written and free again, so that no message holds it.
    QStringList failures;

    for (const auto& [row, value] : pad.fields) {
        const db::Row& mapping = row->row;
        const QString target =
            singleFieldReference(mapping[informex::if_impveld].trimmed().isEmpty() ? mapping[informex::if_expr]
                                                                                   : mapping[informex::if_impveld]);
        const QString code = row->code;
        const auto fail = [&](const QString& details) {
            failures << "error in expressie : " + target + "/" + code + "\r\n\r\n" + details;
        };
        const MappedRecord::Place place = mapped.find(target);
        if (!place) {
            fail("veld bestaat niet");
            continue;
        }
        try {
            place.row->setValue(*place.field, place.field->fit(padValue(value, place.field->type, ctx.clock.today())));
        } catch (const std::exception& failure) {
            fail(failure.what());
        }
    }
    // The memo fields of the dossier stay as they are.
    for (db::Row* row : {record.dossier.get(), &record.second}) {
        for (const db::AnyField* field : row->table().fields()) {
            if (field->isMemo())
                row->setValue(*field, row->original(*field));
        }
    }

    try {
        ctx.db.transaction([&] {
            ctx.db.save(record.second);
            ctx.db.save(*record.dossier);
            ctx.db.remove(dosauxgb::table, dosauxgb::au_dossier == dossier);
            ctx.db.remove(dosauxns::table, dosauxns::au_dossier == dossier);
            ctx.db.remove(dosauxst::table, dosauxst::au_dossier == dossier);
            ctx.db.insertAll(pad.globalCodes);
            ctx.db.insertAll(pad.standardOperations);
            ctx.db.insertAll(pad.otherOperations);
        });
    } catch (const db::Error& failure) {
        if (failure.kind() != db::Error::Conflict)
            throw;
        held.release();
        return unavailable();
    }
    held.release();
    for (const QString& failure : failures)
        ctx.prompt.tell(failure);
    if (pad.globalCodes.empty())
        ctx.prompt.warn("Opgelet! Er werden geen globale codes gedefineerd");
    return true;
}

} // namespace orbelin::claims
