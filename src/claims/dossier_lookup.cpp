#include "claims/exchange.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/files/plain_files.h"
#include "platform/values/number_text.h"
#include "schema/dosinf.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::claims {

DossierRecord::DossierRecord() : dossier(std::make_shared<db::Row>(dossiers::table)), second(dossiers2::table) {}

QString DossierRecord::code() const
{
    return (*dossier)[dossiers::ds_code];
}

void DossierRecord::setCode(const QString& code)
{
    dossier->set(dossiers::ds_code, code);
    second.set(dossiers2::ds_code, code);
}

namespace {

/// The index of the first line from `from` on whose block is `block`, or -1.
qsizetype lineOfBlock(const QStringList& lines, qsizetype from, int block)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (blockOf(lines[i]) == block)
            return i;
    }
    return -1;
}

/// The characters of a mapping row's positions in a line.
QString piece(const MappingRow& row, const QString& line)
{
    const qsizetype from = std::max<qsizetype>(row.row[informex::if_vanpos].toInt(), 1);
    const qsizetype to = row.row[informex::if_totpos].toInt();
    return to >= from ? line.mid(from - 1, to - from + 1) : QString();
}

} // namespace

DossierSearch KivInformex::decodedatazoekdossier(const QString& text, bool create, bool vin)
{
    record = DossierRecord();
    DossierSearch search;
    const auto stop = [&](const QString& message) {
        ctx.prompt.warn(message);
        search.code.clear();
        return search;
    };
    // A found dossier is read as it stands, without locks; the update locks it when it writes.
    const auto take = [&](const QString& code, std::optional<db::Row> second) {
        std::optional<db::Row> first = ctx.db.find(dossiers::tag::code, {code});
        if (!second)
            second = ctx.db.find(dossiers2::tag::code, {code});
        if (!first || !second)
            return false;
        *record.dossier = std::move(*first);
        record.second = std::move(*second);
        search.isNew = false;
        search.code = code;
        return true;
    };

    const InformexMapping& mapping = importMapping();
    const MappingRow* assignmentRow = mapping.byCode("ZZ");
    if (!assignmentRow)
        return stop("Informexnummer (ZZZZ) niet gedefineerd");
    const QStringList lines = exchangeLines(text);
    const qsizetype assignmentLine =
        lineOfBlock(lines, 0, static_cast<int>(assignmentRow->row[informex::if_blok].toInt()));
    if (assignmentLine < 0)
        return stop("Blok 01 niet gevonden (dossiernummer)");
    const QString& line = lines[assignmentLine];
    const Decimal assignment = xVAL(piece(*assignmentRow, line).trimmed());
    // The expertise or estimate letter has no mapping code of its own.
    const QString kind = line.mid(9, 1);
    search.kind = kind.trimmed();

    if (!assignment.isZero()) {
        std::optional<db::Row> found = ctx.db.find(dossiers2::tag::inform, {assignment});
        if (!found) {
            found = ctx.db.find(dossiers2::tag::wdbestek, {assignment});
            search.outsideEstimate = found.has_value();
        }
        if (found) {
            const QString code = (*found)[dossiers2::ds_code];
            if (!take(code, std::move(found)))
                return stop("Dossier corrupt : " + code);
            return search;
        }
    }

    const MappingRow* expertRow = mapping.byCode("E4");
    if (!expertRow)
        return stop("Dossiernummer deskundige (E4) niet gedefineerd");
    const qsizetype expertLine =
        lineOfBlock(lines, assignmentLine + 1, static_cast<int>(expertRow->row[informex::if_blok].toInt()));
    if (expertLine < 0)
        return stop("Blok 02 niet gevonden (dossiernummer)");
    const QString expertNumber = piece(*expertRow, lines[expertLine]).trimmed();
    if (!expertNumber.isEmpty()) {
        // A dossier that has an assignment of its own is another expert's report on the same claim.
        std::optional<db::Row> found = ctx.db.find(dossiers2::tag::dosinf, {expertNumber});
        if (found && (*found)[dossiers2::ds_uinformopdrnr].isZero() && (*found)[dossiers2::ds_ibstexp] == kind) {
            const QString code = (*found)[dossiers2::ds_code];
            if (!take(code, std::move(found)))
                return stop("Dossier corrupt : " + code);
            return search;
        }
    }

    if (create) {
        search.code = drawUnusedNumber(ctx, "DSA", 6,
                                       [&](const QString& code) { return ctx.db.exists(dossiers::tag::code, {code}); });
        record.setCode(search.code);
    } else if (vin) {
        // A vehicle answer names the dossier that asked it.
        if (!take(expertNumber, std::nullopt))
            search.code.clear();
    } else {
        search.code = "-1";
    }
    return search;
}

QString KivInformex::voorgaande_dossiers(const QString& plate, const QString& dossier)
{
    const QString padded = plate.leftJustified(20, ' ', true);
    if (padded.trimmed().isEmpty() || padded.contains("GEEN"))
        return {};
    QString others;
    ctx.db.each(db::Query(dossiers::table).where(dossiers::ds_vplaat == padded).select({dossiers::ds_code}),
                [&](const db::Record& found) {
                    if (const QString code = found[dossiers::ds_code]; code != dossier)
                        others += code + " ";
                });
    return others;
}

namespace {

/// Copies what a folder holds into another; a file leaves the source only once its copy is in place, and a link or
/// special file stays where it is. True when the source was emptied.
bool moveContents(const QDir& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    bool emptied = true;
    for (const QFileInfo& file : plainFilesIn(from, {}, QDir::Hidden)) {
        const QString target = QDir(to).filePath(file.fileName());
        QFile::remove(target);
        if (copyPlainFile(file.filePath(), target))
            QFile::remove(file.filePath());
        else
            emptied = false;
    }
    for (const QFileInfo& folder : plainFoldersIn(from)) {
        if (folder.fileName().startsWith('.')) {
            emptied = false;
            continue;
        }
        const QDir sub(folder.filePath());
        if (moveContents(sub, QDir(to).filePath(folder.fileName())))
            QDir(from).rmdir(folder.fileName());
        else
            emptied = false;
    }
    return emptied && from.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

void KivInformex::movefoto(const QString& from, const QString& to)
{
    if (from.isEmpty())
        return;
    // Both folders are every user's: a link in place of either would move another folder's files, or put these
    // elsewhere.
    const std::optional<PlainFolder> source = PlainFolder::open(from);
    if (!source)
        return;
    const std::optional<PlainFolder> target = PlainFolder::make(to);
    if (!target)
        return;
    if (moveContents(QDir(source->path()), target->path()))
        QDir().rmdir(from);
}

void KivInformex::searchlist(const Decimal& informex, const QString& dossier)
{
    const auto waits = [&](const db::Row& row) {
        return row[dosinf::di_informex] == informex && row[dosinf::di_dossier] == "999999";
    };
    std::optional<db::Row> kept = ctx.db.first(
        db::Query(dosinf::table).where(dosinf::di_informex == informex && dosinf::di_dossier == QString("999999")));
    if (!kept)
        return;
    // A log row that another user holds keeps waiting for its dossier; one that a colleague gave to a dossier before
    // the lock stays with it.
    const HeldRows held(ctx, {&*kept});
    if (!held || !waits(*kept))
        return;
    kept->set(dosinf::di_dossier, dossier);
    ctx.db.save(*kept);
}

} // namespace orbelin::claims
