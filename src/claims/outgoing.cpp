/*
 * Turns dossiers into the text of a batch and lays that batch out for the export file.
 * `makeinformexdos` checks the settings and the mapped fields, then builds a header where one is
 * due, the key, the mapped fields and the calculation's fields, and adds them to `informex`. The
 * check and the export read the same mapping. `exportFileContent` encodes and wraps the finished
 * batch, and `readkey` takes such text apart again.
 */
#include "claims/outgoing.h"

#include "claims/exchange.h"
#include "core/context.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/values/text_cleaning.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/informex.h"

namespace orbelin::claims {

namespace {

constexpr qsizetype exportLineLength = 80;

/// Filled with blanks on the right and cut to `width`.
QString fixed(const QString& text, qsizetype width)
{
    return text.leftJustified(width, ' ', true);
}

/// An amount of a calculation table as it goes out: with the decimal sign asked, then trimmed.
QString amount(const QString& stored, const QString& decimalSign)
{
    return QString(stored).replace('.', decimalSign).trimmed();
}

// Both callers pass a `whenEmpty` of four characters, the width of a filled value, so what follows
// in the field keeps its position: "12" becomes "12" and two blanks.
QString labourUnits(const QString& stored, const QString& whenEmpty)
{
    const QString units = stored.trimmed();
    return units.isEmpty() ? whenEmpty : fixed(units, 4);
}

QString wear(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QString("  0") : fixed(stored, 3);
}

QString operation(const db::Row& row, const db::TextField& bewerking, const db::TextField& index)
{
    return fixed(row[bewerking], 3) + fixed(row[index], 4);
}

} // namespace

QString messageField(const QString& code, QString value)
{
    return code + "@" + value.replace('@', '^') + "@";
}

Value recordValue(const MappedRecord& record, const QString& field)
{
    // Callers cannot tell a missing field from an empty one by the result; one that must know,
    // such as `makeinfopad`, uses `find` itself.
    if (const MappedRecord::Place place = record.find(field))
        return place.row->value(*place.field);
    return {};
}

QString messageHeader(Context& ctx, const QString& station, qint64 sequence)
{
    const KivSysvar& settings = ctx.sysvar;
    // The settings check takes the values trimmed; so does the platform.
    const QString value = "INF" + fixed(settings.infbemiddelaar.trimmed(), 9) +
                          fixed(settings.infpaswoord.trimmed(), 5) + fixed(settings.infgoedknr.trimmed(), 3) +
                          fixed(station.trimmed(), 4) + QString::number(sequence).rightJustified(6, '0', true);
    // "@H@", "INF" and nine characters of number put the password at offset 15, where
    // `maskedExportFile` covers five characters. A change to these widths or their order must be
    // made there too, or the archive would show the password. The "^" put for a "@" takes one
    // character as well, so it moves nothing.
    return messageField("@H", value);
}

QString dossierKey(const MappedRecord& record)
{
    const qint64 number = recordValue(record, "ds_uinformopdrnr").number().toInt();
    if (number != 0)
        return QString::number(number).rightJustified(7, '0');
    // Number 4321 gives "0004321"; without a number, kind "B" and code "123" give "B000123". An
    // empty kind becomes a blank, which keeps the code in its place.
    return recordValue(record, "ds_ibstexp").text().left(1).leftJustified(1) +
           recordValue(record, "ds_code").text().trimmed().rightJustified(6, '0');
}

QString audatexFields(Context& ctx, const QString& dossier, const QString& decimalSign,
                      const std::function<void(const QString&)>& progress)
{
    // `progress` is empty by default, and calling an empty `std::function` throws.
    const auto tell = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    QString fields;
    tell("globale codes ..");
    for (const db::Row& row : ctx.db.rows(db::Query(dosauxgb::table).where(dosauxgb::au_dossier == dossier))) {
        using namespace dosauxgb;
        if (!row[au_code].trimmed().isEmpty())
            fields += messageField("M5", fixed(row[au_code], 2) + amount(row[au_waarde], decimalSign));
    }
    tell("standaard bewerkingen ..");
    for (const db::Row& row : ctx.db.rows(db::Query(dosauxst::table).where(dosauxst::au_dossier == dossier))) {
        using namespace dosauxst;
        if (row[au_bewerking].trimmed().isEmpty() || row[au_index].trimmed().isEmpty())
            continue;
        // Seven characters of operation, four of labour units, a blank and three of wear: 15 in
        // all. The prices follow in fields of their own, only when filled.
        fields += messageField("N1", operation(row, au_bewerking, au_index) + labourUnits(row[au_ae], "    ") + " " +
                                         wear(row[au_sleet]));
        if (!row[au_prond].trimmed().isEmpty())
            fields += messageField("N3", amount(row[au_prond], decimalSign));
        if (!row[au_prperc].trimmed().isEmpty())
            fields += messageField("N4", amount(row[au_prperc], decimalSign));
        // A price per labour unit does not go out together with a number of labour units.
        if (row[au_ae].trimmed().isEmpty() && !row[au_prae].trimmed().isEmpty())
            fields += messageField("N5", amount(row[au_prae], decimalSign));
    }
    tell("niet standaard bewerkingen ..");
    for (const db::Row& row : ctx.db.rows(db::Query(dosauxns::table).where(dosauxns::au_dossier == dossier))) {
        using namespace dosauxns;
        if (row[au_bewerking].trimmed().isEmpty() || row[au_index].trimmed().isEmpty())
            continue;
        fields +=
            messageField("P1", operation(row, au_bewerking, au_index) + fixed(amount(row[au_prijs], decimalSign), 8));
        // The P fields go out for each row kept, even when the description is empty, whereas the N
        // price fields are left out when empty.
        fields += messageField("P2", row[au_oms].trimmed().toUpper());
        fields += messageField("P4", fixed(row[au_ref], 15));
        fields +=
            messageField("P5", labourUnits(row[au_ae], "   0") + " " + wear(row[au_sleet]) + fixed(row[au_aeklas], 1));
    }
    return fields;
}

QByteArray exportFileContent(const QString& batch)
{
    // Encoded before it is cut, because the line length counts bytes of the file and not
    // characters of the text.
    const QByteArray bytes = cp1252::encode(batch);
    QByteArray content;
    content.reserve(bytes.size() + bytes.size() / exportLineLength * 2);
    qsizetype from = 0;
    // With ">" a full last line gets no line end: 160 bytes become two lines with one CR LF
    // between them, 161 become three with two. An empty batch gives empty content.
    for (; bytes.size() - from > exportLineLength; from += exportLineLength)
        content += bytes.mid(from, exportLineLength) + "\r\n";
    content += bytes.mid(from);
    return content;
}

bool readkey(QString& text, QString& code, QString& value)
{
    code.clear();
    value.clear();
    if (!text.startsWith('@'))
        return false;
    const qsizetype codeEnd = text.indexOf('@', 1);
    if (codeEnd < 0) {
        code = text.mid(1).trimmed();
        text.clear();
        return true;
    }
    code = text.mid(1, codeEnd - 1).trimmed();
    const qsizetype valueEnd = text.indexOf('@', codeEnd + 1);
    value = text.mid(codeEnd + 1, valueEnd < 0 ? -1 : valueEnd - codeEnd - 1).trimmed();
    // From "@A@504@K@1@" this leaves "@K@1@", and the next call leaves "@". That last "@" still
    // gives one more true, with code and value empty, before the text is empty and the answer is
    // false.
    text = valueEnd < 0 ? QString() : text.mid(valueEnd);
    return true;
}

QString checkaanmerk(const QString& codes)
{
    QString kept;
    // "0012A3045" keeps only "12" and "04": "00" and "A3" are dropped, and the single "5" is never
    // reached.
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
        const QStringView pair = QStringView(codes).mid(i, 2);
        if (pair[0].isDigit() && pair[1].isDigit() && pair != u"00")
            kept += pair;
    }
    return kept;
}

// The dossier message

const InformexMapping& KivInformex::outgoingMapping()
{
    // Loaded on first use and kept, so later dossiers do not load it again.
    if (!m_outgoingMapping)
        m_outgoingMapping = InformexMapping::load(ctx);
    return *m_outgoingMapping;
}

QString KivInformex::makeinformexdos(const MappedRecord& record, bool fromDossier)
{
    datarecord = record;
    dossiernr = recordValue(record, "ds_code").text();
    QString result = controleparameters();
    if (result.isEmpty() && !controleinformex())
        result = "Niet doorgestuurd";
    if (!result.isEmpty())
        return result;

    // Built apart and added to `informex` at the end, so a dossier that fails on the way leaves no
    // half message in the batch.
    QString message;
    // An empty `informex` means the first dossier of a batch; later ones follow without a header.
    if (!ctx.sysvar.informex_winform2 && informex.isEmpty()) {
        ctx.prompt.notice("aanmaken header ..");
        message += fromDossier ? messageHeader(ctx, ctx.sysvar.informex_stationnr2, NieuwNummer(ctx, "VIN"))
                               : messageHeader(ctx, ctx.sysvar.infstationnr, aanpassen_zendingnummer());
    }
    const bool calculation = recordValue(record, "ds_iaudatex").text() == "J";
    // The record's own value comes first; "N" is added only for a calculation without one, and
    // otherwise the key has no suffix.
    QString suffix = recordValue(record, "ds_arepertorium").text().trimmed();
    if (suffix.isEmpty() && calculation)
        suffix = "N";
    message += messageField("A", "504") + messageField("K", dossierKey(record) + suffix);

    ctx.prompt.notice("select informex ..");
    const auto cleaned = [](const QString& text) { return clearText(text, ClearedCase::Capitals).trimmed().toUpper(); };
    message += exportFields(ctx, outgoingMapping(), record, {.cleanText = cleaned});
    if (calculation)
        message += audatexFields(ctx, dossiernr, ".", [&](const QString& text) { ctx.prompt.notice(text); });
    ctx.prompt.notice({});
    informex += message;
    return {};
}

bool KivInformex::controleinformex()
{
    // `makeinformexdos` sets `datarecord` and `dossiernr` before it calls this; the heading below
    // needs both.
    if (!datarecord)
        return false;
    return checkMappedFields(outgoingMapping(), MappedRecord::Scope(*datarecord),
                             "Dossier : " + dossiernr + "/" + recordValue(*datarecord, "ds_lnaam").text().trimmed() +
                                 "\r\n\r\n");
}

// Goes through all rows before it tells or asks, so the user sees the empty fields in one list. An
// expression that cannot be evaluated is reported and skipped, and does not by itself refuse the
// message.
bool KivInformex::checkMappedFields(const InformexMapping& mapping, const expr::Scope& scope, const QString& heading)
{
    QString mandatory;
    QString empty;
    for (const MappingRow& row : mapping.rows()) {
        const db::Row& r = row.row;
        const bool required = r[informex::if_verplicht];
        if ((!required && !r[informex::if_mldleeg]) || r[informex::if_expr].trimmed().isEmpty())
            continue;
        Value value;
        try {
            if (row.expression.isEmpty()) {
                ctx.prompt.tell("Ongeldige expressie : " + r[informex::if_expr]);
                continue;
            }
            value = row.expression.evaluate(scope);
        } catch (const expr::Error&) {
            ctx.prompt.tell("Ongeldige expressie : " + r[informex::if_expr]);
            continue;
        }
        // A row with both flags counts as mandatory only.
        if (value.isEmpty())
            (required ? mandatory : empty) += r[informex::if_oms].trimmed() + "\r\n";
    }
    if (!mandatory.isEmpty()) {
        ctx.prompt.tell(heading + "Volgende verplichte velden zijn niet ingevuld : \r\n\r\n" + mandatory);
        return false;
    }
    // Reached only when no mandatory field is empty; here the user decides.
    if (!empty.isEmpty())
        return ctx.prompt.ask(heading + "Volgende velden zijn niet ingevuld, wenst u door te gaan : \r\n\r\n" + empty);
    return true;
}

} // namespace orbelin::claims
