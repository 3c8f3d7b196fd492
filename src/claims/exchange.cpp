/*
 * Reads a file or text from the exchange into dataIn and takes its records through one import,
 * besides keeping the session marker and the batch number. decode runs the import: it archives the
 * file, reads it, dispatches the records to their dossiers, removes what needs no printing, then
 * handles photos and letters and prints the lists that are left. Records are numbered from 1
 * throughout, and getrecord returning null is what ends the loops. The changes of one record are
 * gathered in curUpdInfDos and moved to curUpdInf before the next.
 */
#include "claims/exchange.h"

#include "claims/mapping.h"
#include "core/appl.h"
#include "core/context.h"
#include "core/file_system.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "schema/dosinf.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orbelin::claims {

namespace {

QString markerLine(const QString& what, const QDateTime& now)
{
    return "INFORMEX " + what + "  - " + workstationId() + " - " + now.toString("dd/MM/yyyy HH:mm:ss") + " - " +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

/// Writes the marker's text into the file that the lock holds, so that the lock stays on it.
bool writeInPlace(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or a failed flush both count as failure.
    return file.write(content) == content.size() && file.flush();
}

} // namespace

KivInformex::KivInformex(Context& context) : ctx(context) {}

KivInformex::~KivInformex() = default;

void KivInformex::Init()
{
    // Starts a fresh collection, so events raised earlier are gone.
    Events = office::KivAutoCollection();
}

// Returns the text of the first setting that fails, or an empty text when all of them pass.
// Password and approval number are measured without the blanks around them, at most 5 and 3
// characters; the station number needs exactly 4.
QString KivInformex::controleparameters() const
{
    const KivSysvar& settings = ctx.sysvar;
    if (settings.infbemiddelaar.isEmpty())
        return "Bemiddelaarsnummer ongeldig";
    const QString password = settings.infpaswoord.trimmed();
    if (password.isEmpty() || password.size() > 5)
        return "Paswoord bemiddelaar ongeldig";
    const QString approval = settings.infgoedknr.trimmed();
    if (approval.isEmpty() || approval.size() > 3)
        return "Goedkeuringsnummer ongeldig";
    if (settings.infstationnr.trimmed().size() != 4)
        return "Stationnummer ongeldig";
    if (settings.infbestand.trimmed().isEmpty())
        return "Export bestand ongeldig";
    return {};
}

// Gives the folder of the export file: "C:\inf\out.txt" becomes "C:/inf".
QString KivInformex::exchangeFolder() const
{
    QString file = ctx.sysvar.infbestand.trimmed();
    file.replace('\\', '/');
    return QFileInfo(file).path();
}

bool KivInformex::communication_startup()
{
    // A second start on the same object is refused while the first still holds the marker.
    if (m_marker)
        return false;
    const QString path = CreateDir(ctx.appl.progdir + "/Id") + "/Informex.Id";
    std::optional<FileLock> held;
    try {
        held = FileLock::tryLock(path);
    } catch (const FileError&) {
        return false;
    }
    // The sessions overview removes a marker that nobody holds; one removed just before the lock was taken is no
    // longer the marker that others look at.
    if (!held || !QFile::exists(path))
        return false;
    // On a failed write `held` goes out of scope and gives the lock up, and the session does not
    // count as started.
    if (!writeInPlace(path, markerLine("STARTUP", ctx.clock.now()).toUtf8()))
        return false;
    m_marker = std::move(held);
    logfile_file = path;
    return true;
}

void KivInformex::communication_shutdown()
{
    // Without a successful startup there is no file to sign off in, so a shutdown does nothing.
    if (!m_marker)
        return;
    QFile file(logfile_file);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    file.close();
    content += "\r\n" + markerLine("SHUTDOWN", ctx.clock.now()).toUtf8();
    // Written before the lock is given up in the next line, so that no other session can start on
    // the file in between. The earlier content is written back with the closing line behind it.
    writeInPlace(logfile_file, content);
    m_marker.reset();
    logfile_file.clear();
}

int KivInformex::aanpassen_zendingnummer(std::optional<int> number, bool update)
{
    const QString settingsFile = exchangeFolder() + "/winform.ini";
    const QStringList lines =
        QFile::exists(settingsFile) ? exchangeLines(cp1252::decode(readFile(settingsFile))) : QStringList();
    // Without the client's number the first batch is number 1.
    int result = 1;
    // A NUMBER line that stands before the first section header counts as one of [LOT].
    bool inLot = true;
    QString rewritten;
    for (const QString& line : lines) {
        QString out = line;
        if (line.contains('[') && line.contains(']')) {
            inLot = line.contains("[LOT]");
        } else if (inLot && line.startsWith("NUMBER")) {
            // With NUMBER=41 and no number given, 42 is both returned and written. With 10 given,
            // 41 is returned and NUMBER=10 is written. A value that is not a number reads as 0.
            const int found = line.section('=', 1).trimmed().toInt();
            result = number ? found : found + 1;
            out = "NUMBER=" + QString::number(number ? *number : result);
        }
        rewritten += out + "\r\n";
    }
    // Without `update` the number is only worked out. The settings file is rewritten when it had
    // lines to begin with, and is not made anew.
    if (update) {
        writeFile(exchangeFolder() + "/LOTNUMBR", QByteArray::number(result));
        if (!lines.isEmpty())
            writeFile(settingsFile, cp1252::encode(rewritten));
    }
    return result;
}

void KivInformex::log_insert(const db::Row& dossier)
{
    // Requests are logged only for a dossier that carries "J" in this field.
    if (dossier[dossiers::ds_iaudatex] != "J")
        return;
    const QString code = dossier[dossiers::ds_code];
    const QDateTime now = ctx.clock.now();
    // The detail number is drawn in the same transaction that inserts the line using it.
    ctx.db.transaction([&] {
        db::Row line(doslog::table);
        line.set(doslog::dl_dossier, code)
            .set(doslog::dl_det, newDetail(ctx, doslog::tag::dosdet, code))
            .set(doslog::dl_type, "A")
            .set(doslog::dl_typeinfo, "I")
            .set(doslog::dl_user, ctx.appl.username)
            .set(doslog::dl_datum, now)
            .set(doslog::dl_uur, now.toString("HH:mm"))
            .set(doslog::dl_oms, "Informex berekening aangevraagd");
        ctx.db.insert(line);
    });
}

QString KivInformex::read(const QString& file, const QString& text)
{
    // Emptied first, so after a refused file the records of an earlier one cannot be taken for its
    // own.
    dataIn.clear();
    QString content = text;
    // A file name goes before the text: the text is used only when no file is named.
    if (!file.isEmpty()) {
        if (!QFileInfo(file).isFile())
            return "Bestand bestaat niet : " + file;
        try {
            content = cp1252::decode(readFile(file)) + "\r\n";
        } catch (const FileError& error) {
            return error.message();
        }
    }
    ResultText result = readResultText(content, file.isEmpty());
    if (!result.error.isEmpty())
        return result.error;
    dataIn = std::move(result.records);
    // Only a file that could be read into records is logged, with its whole content in one row and
    // no dossier. A text handed in directly is not logged.
    if (!file.isEmpty()) {
        const QDateTime now = ctx.clock.now();
        ctx.db.insert(db::Row(dosinf::table)
                          .set(dosinf::di_type, "READ")
                          .set(dosinf::di_data, content)
                          .set(dosinf::di_upddat, now.date())
                          .set(dosinf::di_updtijd, now.toString("HH:mm:ss"))
                          .set(dosinf::di_upduser, ctx.appl.user));
    }
    return {};
}

KivInformexRecord* KivInformex::getrecord(int recordNr)
{
    // Numbers run from 1 to the size of dataIn; beyond that null comes back. The pointer leads
    // into dataIn itself, so it must not be kept across a new read or the removal of a record.
    if (recordNr < 1 || recordNr > static_cast<int>(dataIn.size()))
        return nullptr;
    return &dataIn[static_cast<std::size_t>(recordNr - 1)];
}

std::optional<office::ReceivedLists::Received> KivInformex::getRecord(int position)
{
    const KivInformexRecord* record = getrecord(position);
    if (!record)
        return std::nullopt;
    return Received{record->dossier, record->data};
}

QString KivInformex::archiveReceived(const QString& file)
{
    const QString folder =
        CreateDir(ctx.appl.progdir + "/Informex/Receive/" + ctx.clock.now().toString("yyyy-MM-dd' om 'hh'h'mm'm'ss"));
    const QString copy = folder + "/" + QFileInfo(file).fileName();
    // The folder is named to the second, so two imports within one second share it and an older
    // copy of the same name has to make way.
    QFile::remove(copy);
    copyPlainFile(file, copy);
    return copy;
}

void KivInformex::decode(const DecodeOptions& options)
{
    ctx.prompt.notice("Bezig met inlezen informex");
    QString file = options.file.isEmpty() ? ctx.sysvar.informex_importbestand : options.file;
    file.replace('\\', '/');
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        ctx.prompt.tell("Bestand niet gevonden");
        return;
    }
    // Copied before it is read, so that a refused file is kept as well.
    archiveReceived(file);
    if (const QString refused = read(file); !refused.isEmpty()) {
        ctx.prompt.tell(refused);
        return;
    }
    curUpdInf.clear();
    ctx.prompt.notice({});
    // Kept in a member because dispatchRecords reads its options from there.
    m_options = options;
    // The mapping as it stands when the import starts serves all its records.
    m_mapping.reset();
    dispatchRecords();
    // After the dispatch, which finds a list and its dossier record by their places next to each
    // other; removing earlier would shift them.
    removeDecodedRecords(options);
    if (options.vin)
        return;
    decodefoto(file);
    Events.logWordDocs = true;
    if (letters)
        letters(Events, *this);
    curUpdInf3 = curUpdInf;
    printRemainingLists(options.output);
}

void KivInformex::moveDossierChanges()
{
    curUpdInf.insert(curUpdInf.end(), curUpdInfDos.begin(), curUpdInfDos.end());
    // Emptied after the move, so that the same changes are not added a second time.
    curUpdInfDos.clear();
}

void KivInformex::decodeAfterList(int recordNr, bool vin, const QString& dossier)
{
    const QString list9S = getrecord(recordNr)->data;
    QString list99L;
    int list99LNr = 0;
    // Record recordNr is the list and the next one its dossier record, so the search starts two
    // further on. It stops at an "R" record or a list numbered 9 or lower, so that a list 99
    // behind those is not taken for this dossier.
    for (int j = recordNr + 2; const KivInformexRecord* later = getrecord(j); ++j) {
        if (later->type == "R" || later->lijstnr <= 9)
            break;
        if (later->lijstnr == 99 && later->type == "L" && later->data.contains("INF504")) {
            list99L = later->data;
            list99LNr = j;
            break;
        }
    }
    // With a dossier given, the record is not decoded; the records are only marked with that code.
    const QString code = dossier.isEmpty() ? decodedata(recordNr + 1, false, list9S, list99L, vin) : dossier;
    // Keeps out the empty code, which reads as 0, and the "-1" of a waiting record, so neither is
    // marked on the records.
    if (code.toLongLong() > 0) {
        getrecord(recordNr)->dossier = code;
        getrecord(recordNr + 1)->dossier = code;
        if (list99LNr)
            getrecord(list99LNr)->dossier = code;
    }
}

void KivInformex::dispatchRecords()
{
    const int count = static_cast<int>(dataIn.size());
    for (int i = 1; KivInformexRecord* record = getrecord(i); ++i) {
        if (record->isCalculationList()) {
            const KivInformexRecord* next = getrecord(i + 1);
            if (next && next->isDossierRecord()) {
                decodeAfterList(i, m_options.vin, m_options.dossier);
                // The dossier record has been dealt with along with its list and must not be
                // decoded again by itself.
                ++i;
            }
            if (next)
                moveDossierChanges();
        } else if (record->isDossierRecord()) {
            decodedata(i, false, {}, {}, m_options.vin);
            moveDossierChanges();
        }
        ctx.prompt.notice(QString("Bezig met inlezen informex (%1 %)").arg(std::lround(100.0 * (i + 1) / count)));
    }
    ctx.prompt.notice({});
}

void KivInformex::removeDecodedRecords(const DecodeOptions& options)
{
    // Output 2 asks for the calculations whatever the settings say; otherwise the setting must be
    // on and the option geenBerekening off.
    const bool printCalculations =
        options.output == 2 || (ctx.sysvar.informex_printberekening && !options.geenBerekening);
    // The number moves on only when a record stays, because after a removal the next record has
    // taken its place.
    for (int i = 1; KivInformexRecord* record = getrecord(i);) {
        if (record->type == "R")
            removeRecord(i);
        else if (record->isCalculationList() && (!printCalculations || isIdentificationList(record->data)))
            removeRecord(i);
        else
            ++i;
    }
}

void KivInformex::printRemainingLists(int output)
{
    for (const KivInformexRecord& record : dataIn)
        printlist(record.data, true, false, output);
    // One closing call with an empty text after the last list, left out when there was nothing to
    // print.
    if (!dataIn.empty())
        printlist({}, false, true, output);
}

const InformexMapping& KivInformex::importMapping()
{
    // Loaded at first use and then shared. decode resets it when an import starts, so a reference
    // must not be kept from one import to the next.
    if (!m_mapping)
        m_mapping = std::make_unique<InformexMapping>(InformexMapping::load(ctx));
    return *m_mapping;
}

} // namespace orbelin::claims
