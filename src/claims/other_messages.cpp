/*
 * Builds four kinds of text in the platform's field format. The offer and the letter replace the
 * batch in `informex`, which `writeinformex` later puts in the export file. The message with the
 * chassis number goes to the export file at once and leaves that batch alone, while the info pad
 * is only returned to the caller. All but the offer first store the record and its code in
 * `datarecord` and `dossiernr`.
 */
#include "claims/exchange.h"
#include "claims/message_files.h"
#include "claims/outgoing.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/file_system.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/texts.h"

#include <QFileInfo>

namespace orbelin::claims {

namespace {

/// The longest letter: its lines are numbered in two digits.
constexpr int mostLetterLines = 99;
constexpr qsizetype letterLineLength = 132;

QString informexNumber(const MappedRecord& record)
{
    return QString::number(recordValue(record, "ds_uinformopdrnr").number().toInt()).rightJustified(7, '0');
}

} // namespace

// Assigns `informex` rather than adding to it, so a batch gathered before is replaced. The amount
// stays text and is filled with zeros on the left: "1250" goes out as "0001250".
void KivInformex::makeinformexofferte(const Decimal& informexNr, const QString& bemiddelaar, const QString& amount,
                                      const QString& margin, const QString& remark)
{
    const QString offered = amount.trimmed().rightJustified(7, '0');
    informex = messageField("A", "524") +
               messageField("K", QString::number(informexNr.toInt()).rightJustified(7, '0') + " ") +
               messageField("05", bemiddelaar.leftJustified(9, ' ', true)) + messageField("06", offered.right(7)) +
               messageField("07", margin) + messageField("10", remark.toUpper());
}

QString KivInformex::makeinformexbericht(const MappedRecord& record, const QString& company, const QString& letter,
                                         int code)
{
    datarecord = record;
    dossiernr = recordValue(record, "ds_code").text();
    if (recordValue(record, "ds_uinformopdrnr").number().toInt() == 0)
        return "Dossier heeft geen informexnr";
    const int lines = xMEMLINES(letter);
    if (lines > mostLetterLines)
        return QString("Een bericht heeft ten hoogste %1 lijnen; dit heeft er %2").arg(mostLetterLines).arg(lines);
    const QString key = company.leftJustified(9, ' ', true) + QString::number(code).rightJustified(3, '0', true);
    const auto lineText = [&](int number) { return xMLINE(letter, number).left(letterLineLength).toUpper(); };
    QString message = messageField("A", "900") + messageField("K", key + "01") +
                      messageField("17", informexNumber(record)) + messageField("16", "Y") + messageField("06", "Y") +
                      messageField("07", lineText(1));
    for (int number = 2; number <= lines; ++number) {
        message += messageField("K", key + QString::number(number).rightJustified(2, '0'));
        if (const QString text = lineText(number); !text.trimmed().isEmpty())
            message += messageField("07", text);
    }
    informex = message;
    // With `compphot` empty, `writeinformex` stops after the export file and its archive copy, and
    // starts no photo program.
    compphot.clear();
    return {};
}

QString KivInformex::makeinformexvin(const MappedRecord& record)
{
    datarecord = record;
    dossiernr = recordValue(record, "ds_code").text();
    if (QString refused = controleparameters(); !refused.isEmpty())
        return refused;
    const QString message = messageHeader(ctx, ctx.sysvar.informex_stationnr2, NieuwNummer(ctx, "VIN")) +
                            messageField("A", "504") + messageField("K", dossierKey(record) + "N") +
                            messageField("60", recordValue(record, "ds_vchassisnr").text().trimmed()) +
                            messageField("L9", "999999") + messageField("2C", "1V") + messageField("X0", "014");
    const QString file = exportFile(ctx);
    if (QString name = QFileInfo(file).fileName(); name.isEmpty() || !validFileName(name))
        return "Exportbestand : ongeldige bestandsnaam";
    if (QFileInfo::exists(file) &&
        !ctx.prompt.ask("Exportbestand bestaat reeds, wenst u het te overschrijven ?", Answer::No))
        return "Bestand bestaat reeds";
    const QByteArray content = exportFileContent(message);
    const QFileInfo info(file);
    try {
        writeOwnerOnly(file, content);
        // Only the last extension is replaced: "send.new.txt" gets "send.new.xa4" beside it. This
        // copy holds the header's password too, hence the owner's permissions. When it fails, the
        // export file is already written.
        writeOwnerOnly(info.path() + "/" + info.completeBaseName() + ".xa4", content);
    } catch (const FileError& error) {
        return error.message();
    }
    return {};
}

QString KivInformex::makeinfopad(const MappedRecord& record)
{
    datarecord = record;
    dossiernr = recordValue(record, "ds_code").text();
    if (const MappedRecord::Place reading = record.find("ds_vkmstand")) {
        const QString stored = reading.row->value(*reading.field).text().trimmed();
        qsizetype zeros = 0;
        while (zeros < stored.size() && stored[zeros] == '0')
            ++zeros;
        // "000120" becomes "120"; "0000" and an empty reading both become "0". The result is set
        // in the row itself, so it must come before `exportFields` reads the record.
        const QString plain = zeros == stored.size() ? QString("0") : stored.mid(zeros);
        reading.row->setValue(*reading.field, reading.field->fit(Value(plain)));
    }
    const QString decimalSign = ctx.appl.system_point.isEmpty() ? QString(".") : ctx.appl.system_point;
    // The leading "@" stands in for a header, so that the pad begins as `readkey` expects. The key
    // is the kind and the code even when the platform has numbered the dossier, unlike in
    // `dossierKey`.
    QString pad =
        "@" + messageField("K", recordValue(record, "ds_ibstexp").text() + recordValue(record, "ds_code").text());
    pad += exportFields(ctx, outgoingMapping(), record, {.infoPad = true, .decimalSign = decimalSign});
    pad += audatexFields(ctx, dossiernr, decimalSign);
    return pad;
}

} // namespace orbelin::claims
