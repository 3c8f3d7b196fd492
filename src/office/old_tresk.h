#pragma once

#include "core/context.h"
#include "office/archive_database.h"
#include "office/archive_search.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The older search of the document archive, which asks the archive's own index: the criteria that its index names
// and the captions of `tresk` allow, the documents that meet them, and the index entries of one document.

namespace orbelin::office {

/// A free index criterion offered: the caption shown and the archive's index name.
struct TreskIndexKey {
    QString caption;
    QString key;

    bool operator==(const TreskIndexKey&) const = default;
};

/// What the older search offers, from the index names that the archive holds and the active, captioned `tresk` rows.
struct TreskCriteria {
    /// At most this many free index criteria are offered.
    static constexpr int freeRows = 7;

    bool company = false;
    /// The caption of the company's `tresk` row.
    QString companyCaption;
    bool date = false;
    bool documentType = false;
    bool relation = false;
    /// The free index keys offered, as (caption, index name).
    std::vector<TreskIndexKey> sel_combovalue;
    /// Which free index rows show, one for each kept index name in the archive's order, where the earlier building of
    /// the criteria left gaps; empty for one row per free key, and at least the first.
    std::vector<bool> shownFreeRows;
};

/// The criteria that the archive's index names allow; nothing when the archive could not be asked, after the access
/// object has said why.
std::optional<TreskCriteria> treskCriteria(Context& ctx, TreskDatabase& archive);

/// The earlier building of the same criteria (`old`), which nothing calls. Every kept name but "maatschappij",
/// "datum" and "document type" is a free key, "derde" too; the free row of each kept name shows in its place in the
/// archive's order, so that the special names leave gaps; the document kinds count only when one of the first three
/// is offered; and no name kept is no special case.
std::optional<TreskCriteria> treskCriteriaOld(Context& ctx, TreskDatabase& archive);

/// The document kinds that the settings let the older search offer, in their order.
std::vector<ArchiveDocType> treskDocTypes(Context& ctx);

/// The relation type proposed for a document kind of the older search; empty for another code.
QString treskRelationType(const QString& code);

/// The match kinds of a free index criterion, by their place in the list from 1; 0 counts as "Bevat".
inline const QStringList sel_exact{"Bevat", "Begint met", "Eindigt met", "Exact match"};

/// The criteria of a keyword search; an empty one does not count.
struct TreskKeywords {
    struct FreeIndex {
        QString key;
        QString value;
        int exact = 0;
    };

    QString sel_firma;
    QString sel_document;
    QString sel_derdenvalue;
    QString sel_derdenomschrijving;
    QString sel_keysearchvalue;
    std::array<FreeIndex, TreskCriteria::freeRows> free;
    /// As the keyword search of "Digitaal archief" numbers them; 0 filters nothing.
    int sel_operator = ArchiveKeywords::None;
    QDate sel_datumvan;
    QDate sel_datumtot;
};

/// A document found by the keyword search.
struct TreskKeyRow {
    QString id;
    QString filename;
    QString extension;
    QString datum;
    QString fileindexid;
    QString utctimestamp;

    bool operator==(const TreskKeyRow&) const = default;
};

/// The index conditions of a keyword search, in the archive's terms.
std::vector<IndexCriterion> treskConditions(const TreskKeywords& criteria);

/// The archive's documents that meet every criterion and have a "Datum" entry, the highest name first. Nothing when the
/// archive could not be asked.
std::optional<std::vector<TreskKeyRow>> treskKeywordSearch(Context& ctx, TreskDatabase& archive,
                                                           const TreskKeywords& criteria);

/// A "Datum" entry as a date: year-month-day as the archive writes it, or day, month and year as typed, a two-digit
/// year near `today`. Nothing for a value that is no date.
std::optional<QDate> treskDate(const QString& value, QDate today);

/// A time stamp of the archive as the info rows show it: day, month, year and time, or as stored when it is no time.
QString treskTimeText(const QString& stamp);

/// One of the info rows of a document: an index entry, or the time of the last one.
struct TreskInfoRow {
    QString name;
    /// The whole value; the form shows its first line.
    QString value;

    bool operator==(const TreskInfoRow&) const = default;
};

/// The info rows of a document: at most eight of its index entries in the archive's order, then "Laatste wijziging"
/// with the time of the last entry listed. Nothing when the archive could not be asked.
std::optional<std::vector<TreskInfoRow>> treskIndexInfo(TreskDatabase& archive, const QString& fileId);

/// The file name of a found document: its stored name, with its stored extension when the name lacks it.
QString treskFileName(const QString& name, const QString& extension);

/// The folder into which the older search writes the documents that it opens: `__TreskDirectory`, else the user's
/// temporary folder.
QString treskDirectory(Context& ctx);

} // namespace orbelin::office
