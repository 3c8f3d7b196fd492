#pragma once

#include "core/context.h"
#include "platform/db/expr.h"
#include "platform/db/row_set.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The search of the document archive: the logged documents that meet the clerk's criteria, narrowed by a word of
// their text, and the archive's documents that hold a word, completed from the log.

namespace orbelin::office {

class TreskDatabase;

/// A document kind that the search offers.
struct ArchiveDocType {
    QString text;
    QString code;
};

/// A kind with the setting that decides whether a search offers it.
struct OfferedDocType {
    const char* text;
    const char* code;
    bool offered;
};

/// Those of the kinds that are offered, in their order.
std::vector<ArchiveDocType> offeredDocTypes(const std::vector<OfferedDocType>& all);

/// The kinds that the settings let the search offer, in their order.
std::vector<ArchiveDocType> archiveDocTypes(Context& ctx);

/// "Leverancier" for purchase documents, "Klant" for the others.
QString proposedRelationType(const QString& code);

/// Whether a relation type fits a chosen document kind; with no kind either type fits.
bool relationTypeFits(const QString& relationType, const QString& code);

/// The criteria of the keyword search; an empty one does not count.
struct ArchiveKeywords {
    enum Operator { None = 0, UpTo = 1, On = 2, From = 3, Between = 4 };
    QString sel_documenttype;
    QString sel_relatietypevalue = QStringLiteral("Klant");
    QString sel_relatievalue;
    QString sel_documentno;
    QString sel_dagboek;
    Decimal sel_bedrag;
    int sel_operator = From;
    QDate sel_datumvan;
    QDate sel_datumtot;
    QString sel_keysearchvalue;

    /// A search needs a kind or a relation.
    bool enough() const { return !sel_documenttype.trimmed().isEmpty() || !sel_relatievalue.trimmed().isEmpty(); }
};

/// One logged document found.
struct ArchiveKeywordRow {
    QDate datum;
    QString type; ///< the journal, else the document kind
    QString nummer;
    QString relatie; ///< the party's name, at most 30 characters
    Decimal bedrag;
    QString id;

    bool operator==(const ArchiveKeywordRow&) const = default;
};

/// What the filled criteria ask of a row of the log, the text term aside.
db::Expr archiveKeywordCondition(const ArchiveKeywords& criteria);

/// The order of the found documents: newest first, then by number, highest first.
db::Order archiveKeywordOrder();

/// The archive ids, in capitals, of the documents whose archived text holds `term`. Nothing when the archive could not
/// be asked, after the stop message.
std::optional<QSet<QString>> archiveTermIds(Context& ctx, TreskDatabase& archive, const QString& term);

/// The logged documents that meet the condition and whose archived text holds `term`, as the list of the search shows
/// them: a condition that names their ids, or where more than `namedAtMost` qualify, the rows themselves (and no
/// condition). The archive is asked only when the condition finds rows. Nothing when it could not be asked, after
/// the stop message.
struct ArchiveTermRows {
    db::Expr condition;
    std::optional<db::RowSet> kept;
};
std::optional<ArchiveTermRows> archiveTermRows(Context& ctx, TreskDatabase& archive, const db::Expr& condition,
                                               const QString& term, std::size_t namedAtMost);

/// The logged documents that meet every criterion, newest first and then by number, highest first; with a term, only
/// those whose archived text holds it. Nothing when the archive could not be asked, after the stop message.
std::optional<std::vector<ArchiveKeywordRow>> archiveKeywordSearch(Context& ctx, TreskDatabase& archive,
                                                                   const ArchiveKeywords& criteria);

/// The earlier keyword search, kept beside the one above though nothing calls it. It applies the text term first, to
/// the whole archive, and only then the other criteria; it keeps the log's own order; it says "Geen resultaten
/// gevonden" only after a search without a term, and cuts the relation's name to 30 only after one with a term.
/// Nothing when the log or the archive could not be read, or no document holds the term, after its message.
std::optional<std::vector<ArchiveKeywordRow>> archiveKeywordBackup(Context& ctx, TreskDatabase& archive,
                                                                   const ArchiveKeywords& criteria);

/// Fetches from the archive the stored document whose "indexkey" entry, up to its first full stop, is the archive id,
/// writes it under its stored name (its first 80 characters) into `__digitaal_archief_directory` and shows it. False
/// after "Fout tijdens het ophalen van het document !" when the archive could not be asked, and after "Geen Document
/// gevonden in de archivering" when no document has that id. The information page of the free search would do this
/// on a double click; that page never shows, and nothing else calls it.
bool archiveDocumentById(Context& ctx, TreskDatabase& archive, const QString& archiveId);

/// One document of the archive that holds the free term.
struct ArchiveFreeRow {
    QString cr_id;  ///< the stem of the stored name, in upper case
    QDate cr_Datum; ///< the logged document date, else the day the archive stored it
    QString cr_Soort;
    QString cr_nummer;
    QString cr_naam;
    QString cr_fileName;
    QString cr_id_sql;

    bool operator==(const ArchiveFreeRow&) const = default;
};

/// The archive's documents whose text holds `term` (all of them for an empty term), completed from the log, newest
/// first. Nothing when the archive could not be asked; the access object has said why.
std::optional<std::vector<ArchiveFreeRow>> archiveFreeSearch(Context& ctx, TreskDatabase& archive, const QString& term);

/// The party's name of a logged document: a customer for kind "K" and for return and weighing documents, which the
/// log keeps under kind "L".
QString archiveRelationName(Context& ctx, const QString& kind, const QString& type, const QString& number);

/// The party names of the log's rows for one search, each party read once, at most 30 characters.
class ArchiveRelationNames {
public:
    explicit ArchiveRelationNames(Context& ctx) : m_ctx(ctx) {}

    QString of(const QString& kind, const QString& type, const QString& number);
    void clear() { m_names.clear(); }

private:
    Context& m_ctx;
    std::map<std::pair<QString, QString>, QString> m_names;
};

} // namespace orbelin::office
