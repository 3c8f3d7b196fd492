/*
 * Works out which search criteria an archive can offer, and carries out a search with those that
 * were filled in. An index is offered when the archive holds its name and an active, captioned row
 * of `tresk` has it as key; the settings in sysvar then decide how some of them are shown. For a
 * search, treskConditions turns the filled-in criteria into conditions for the archive, and the
 * date is tested here afterwards on the rows that come back. When the archive gives no answer the
 * result is nullopt, which is not the same as an empty one.
 */
#include "office/old_tresk.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/tresk.h"

#include <QDateTime>

#include <algorithm>

namespace orbelin::office {

namespace {

/// The active, captioned `tresk` rows, in their stored order.
std::vector<TreskIndexKey> captionedKeys(Context& ctx)
{
    std::vector<TreskIndexKey> keys;
    ctx.db.each(db::Query(tresk::table).where(tresk::active == true).orderBy({db::rowId(tresk::table)}),
                [&](const db::Record& row) {
                    // A caption of blanks counts as none, which keeps that index from being
                    // offered. The key is trimmed because the archive's names are trimmed before
                    // the two are compared.
                    const QString caption = QString(row[tresk::indexcaption]).trimmed();
                    if (!caption.isEmpty())
                        keys.push_back({caption, QString(row[tresk::indexkey]).trimmed()});
                });
    return keys;
}

// Any number but 2, 3 and 4 seeks the value anywhere in the text, so an unset choice does too.
IndexMatch matchOf(int exact)
{
    switch (exact) {
    case 2:
        return IndexMatch::BeginsWith;
    case 3:
        return IndexMatch::EndsWith;
    case 4:
        return IndexMatch::Exact;
    default:
        return IndexMatch::Contains;
    }
}

// `to` matters only for Between, where both ends count and a missing end date lets nothing
// through. An operator that is not listed lets every date through.
bool meets(QDate date, int op, QDate from, QDate to)
{
    switch (op) {
    case ArchiveKeywords::UpTo:
        return date <= from;
    case ArchiveKeywords::On:
        return date == from;
    case ArchiveKeywords::From:
        return date >= from;
    case ArchiveKeywords::Between:
        return !to.isNull() && date >= from && date <= to;
    default:
        return true;
    }
}

} // namespace

namespace {

/// The index names that the archive holds, in name order by code point whatever the archive's collation; nothing
/// when it could not be asked.
std::optional<QStringList> indexNames(TreskDatabase& archive)
{
    const std::optional<ArchiveRows> names =
        archive.sqlexec("SELECT DISTINCT name FROM fileindex", {}, {ValueType::Text});
    if (!names)
        return std::nullopt;
    QStringList ordered;
    // Names that differ only in blanks around them are distinct to the query but the same once
    // trimmed, hence the second check for duplicates.
    for (const auto& row : names->rows)
        if (const QString name = row[0].toString().trimmed(); !name.isEmpty() && !ordered.contains(name))
            ordered << name;
    // Capitals sort before small letters, so "Maatschappij" comes before "datum". The order
    // matters to the callers, which fill a limited number of rows from the front.
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

} // namespace

std::optional<TreskCriteria> treskCriteriaOld(Context& ctx, TreskDatabase& archive)
{
    const std::optional<QStringList> ordered = indexNames(archive);
    if (!ordered)
        return std::nullopt;
    const KivSysvar& s = ctx.sysvar;
    // Three of the five kinds in treskDocTypes count here, whereas treskCriteria asks whether any
    // kind is offered.
    const bool firstKinds = s.__treskzendnota || s.__treskfacturen || s.__treskkredietnota;
    const std::vector<TreskIndexKey> captioned = captionedKeys(ctx);
    TreskCriteria criteria;
    for (const QString& name : *ordered) {
        // The name has to equal the key exactly, case included; only the choice of branch below
        // ignores case.
        const auto kept = std::ranges::find(captioned, name, &TreskIndexKey::key);
        if (kept == captioned.end())
            continue;
        const QString key = kept->key.toLower();
        bool free = false;
        if (key == "maatschappij") {
            criteria.company = true;
            criteria.companyCaption = kept->caption;
        } else if (key == "datum") {
            criteria.date = true;
        } else if (key == "document type") {
            criteria.documentType = criteria.documentType || firstKinds;
        } else {
            // Here the relation's index is also one of the free ones, and sel_combovalue has no
            // limit.
            criteria.relation = criteria.relation || (key == "derde" && s.__treskderden);
            criteria.sel_combovalue.push_back(*kept);
            free = true;
        }
        // Each captioned name takes a row, free or not, until freeRows are filled. With
        // "Maatschappij", "datum" and "project" the list starts false, false, true; rows left over
        // are false.
        if (criteria.shownFreeRows.size() < size_t(TreskCriteria::freeRows))
            criteria.shownFreeRows.push_back(free);
    }
    criteria.shownFreeRows.resize(TreskCriteria::freeRows, false);
    return criteria;
}

std::optional<TreskCriteria> treskCriteria(Context& ctx, TreskDatabase& archive)
{
    const std::optional<QStringList> names = indexNames(archive);
    if (!names)
        return std::nullopt;
    const QStringList& ordered = *names;

    TreskCriteria criteria;
    const std::vector<ArchiveDocType> kinds = treskDocTypes(ctx);
    const std::vector<TreskIndexKey> captioned = captionedKeys(ctx);
    for (const QString& name : ordered) {
        // The first row that names it, where several do.
        const auto kept = std::ranges::find(captioned, name, &TreskIndexKey::key);
        if (kept == captioned.end())
            continue;
        // A name whose setting is off falls through to the last branch: without offered kinds
        // "document type" becomes a free index, and so does "derde" when __treskderden is off.
        // Free indexes beyond freeRows are dropped, in name order.
        const QString key = kept->key.toLower();
        if (key == "maatschappij") {
            criteria.company = true;
            criteria.companyCaption = kept->caption;
        } else if (key == "datum") {
            criteria.date = true;
        } else if (key == "document type" && !kinds.empty()) {
            criteria.documentType = true;
        } else if (key == "derde" && ctx.sysvar.__treskderden) {
            criteria.relation = true;
        } else if (criteria.sel_combovalue.size() < TreskCriteria::freeRows) {
            criteria.sel_combovalue.push_back(*kept);
        }
    }
    return criteria;
}

std::vector<ArchiveDocType> treskDocTypes(Context& ctx)
{
    const KivSysvar& s = ctx.sysvar;
    // Each kind has its caption, its code and the setting that goes with it. treskRelationType
    // knows the same codes, so a kind added here needs its relation there.
    return offeredDocTypes({
        {"Zendnota", "ZND", s.__treskzendnota},
        {"Aankoopfacturen", "AKF", s.__treskfacturen},
        {"Kredietnota's", "AKN", s.__treskkredietnota},
        {"Leveringsbons", "LVB", s.__treskleveringsbons},
        {"Verkoopsfacturen", "VKF", s.__treskvkpfacturen},
    });
}

// An unknown or empty code gives an empty text. The code is compared in capitals only.
QString treskRelationType(const QString& code)
{
    const QString kind = code.trimmed();
    if (kind == "AKF" || kind == "AKN")
        return QStringLiteral("Leverancier");
    if (kind == "ZND" || kind == "LVB" || kind == "VKF")
        return QStringLiteral("Klant");
    return {};
}

std::vector<IndexCriterion> treskConditions(const TreskKeywords& c)
{
    // A criterion left blank adds no condition, so an empty form gives an empty list.
    std::vector<IndexCriterion> conditions;
    // The company is sought by at most eight characters in capitals: "Voorbeeldnaam" becomes
    // "VOORBEEL".
    if (const QString company = c.sel_firma.trimmed(); !company.isEmpty())
        conditions.push_back({.name = "Maatschappij", .value = company.left(8).toUpper()});
    if (const QString kind = c.sel_document.trimmed(); !kind.isEmpty())
        conditions.push_back({.name = "Document type", .value = kind});
    // The relation's number or its name; a relation without a name is sought by its number alone.
    if (const QString number = c.sel_derdenvalue.trimmed(); !number.isEmpty())
        conditions.push_back({.name = "derde", .value = number, .alternative = c.sel_derdenomschrijving.trimmed()});
    // A value asks for an entry of the index chosen beside it; with none chosen, for an entry without a name.
    for (const TreskKeywords::FreeIndex& free : c.free)
        if (!free.value.trimmed().isEmpty())
            conditions.push_back(
                {.name = free.key.trimmed(), .value = free.value.trimmed(), .match = matchOf(free.exact)});
    return conditions;
}

std::optional<QDate> treskDate(const QString& value, QDate today)
{
    // The first reading that gives a valid date wins. Taking only the first ten characters lets an
    // ISO stamp with a time after it pass as a date at once.
    const QString text = value.trimmed();
    if (const QDate iso = QDate::fromString(text.left(10), Qt::ISODate); iso.isValid())
        return iso;
    if (const std::optional<QDate> typed = parseDate(text, today); typed && typed->isValid())
        return typed;
    // A date with the time of day after it.
    if (const std::optional<QDateTime> moment = parseDateTime(text, today); moment && moment->isValid())
        return moment->date();
    return std::nullopt;
}

QString treskTimeText(const QString& stamp)
{
    // A text that is no ISO stamp is shown as it is, and so is an empty one. On a PC one hour
    // ahead of UTC, a stamp of 12:00Z is shown as 13:00.
    const QString text = stamp.trimmed();
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return text;
    // A stamp that names its zone is shown in the time of this PC; one without is taken as it stands.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    return dateTimeText(moment);
}

std::optional<std::vector<TreskKeyRow>> treskKeywordSearch(Context& ctx, TreskDatabase& archive,
                                                           const TreskKeywords& criteria)
{
    const std::optional<ArchiveRows> found = archive.keysearch(treskConditions(criteria), criteria.sel_keysearchvalue);
    if (!found)
        return std::nullopt;
    std::vector<TreskKeyRow> rows;
    for (size_t i = 0; i < found->rows.size(); ++i) {
        const auto text = [&](const char* column) { return found->at(i, column).toString(); };
        TreskKeyRow row{.id = text("id"),
                        .filename = text("filename"),
                        .extension = text("extension"),
                        .datum = text("datum"),
                        .fileindexid = text("fileindexid"),
                        .utctimestamp = text("utctimestamp")};
        // The date is tested only when there is both a start date and an operator; an end date
        // alone filters nothing.
        if (!criteria.sel_datumvan.isNull() && criteria.sel_operator != ArchiveKeywords::None) {
            // A value that is no date meets no date criterion.
            const std::optional<QDate> date = treskDate(row.datum, ctx.clock.today());
            if (!date || !meets(*date, criteria.sel_operator, criteria.sel_datumvan, criteria.sel_datumtot))
                continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<TreskInfoRow>> treskIndexInfo(TreskDatabase& archive, const QString& fileId)
{
    const std::optional<ArchiveRows> entries = archive.getfilenamesindexkeys(fileId);
    if (!entries)
        return std::nullopt;
    // At most eight entries are listed, with the closing row after them. A file without entries
    // therefore still gives one row, whose time is empty.
    constexpr size_t listed = 8;
    std::vector<TreskInfoRow> rows;
    QString last;
    for (size_t i = 0; i < entries->rows.size() && i < listed; ++i) {
        rows.push_back({entries->at(i, "name").toString(), entries->at(i, "data").toString()});
        last = entries->at(i, "utctimestamp").toString();
    }
    rows.push_back({"Laatste wijziging", treskTimeText(last)});
    return rows;
}

QString treskFileName(const QString& name, const QString& extension)
{
    const QString bare = name.trimmed();
    // Stored with or without its dot.
    QString suffix = extension.trimmed();
    // One leading dot is taken off and put back below, so "pdf" and ".pdf" both turn "brief" into
    // "brief.pdf". A name that already ends in the extension, in any case, is left alone:
    // "brief.PDF" stays.
    if (suffix.startsWith('.'))
        suffix.remove(0, 1);
    if (suffix.isEmpty() || bare.endsWith("." + suffix, Qt::CaseInsensitive))
        return bare;
    return bare + "." + suffix;
}

QString treskDirectory(Context& ctx)
{
    // A setting of blanks counts as unset and gives the program's temporary folder.
    const QString folder = ctx.sysvar.__treskdirectory.trimmed();
    return folder.isEmpty() ? ctx.appl.tempdir : folder;
}

} // namespace orbelin::office
