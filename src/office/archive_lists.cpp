/*
 * Builds the rows of two check lists on the document archive. For the first, the ids in the
 * archive log are looked up in the archive's index in batches, and the log rows of the ids not
 * found are sorted and completed with names for the report. For the second, the index entries of
 * one document type are gathered into one record per document and sorted by company, type and
 * number, an order the search for gaps relies on. Where reading the archive fails, the user is
 * told and nothing is returned, which differs from an empty list.
 */
#include "office/archive_lists.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "office/archive_database.h"
#include "office/archive_search.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "schema/archief_log.h"

#include <QSet>

#include <algorithm>

namespace orbelin::office {

using namespace archief_log;

namespace {

/// Ids asked of the archive in one statement.
constexpr qsizetype batchSize = 500;

// The log entries of the chosen dates; without a first date the whole log. Both ends of a period
// count, and an operator not named here means up to and including the first date.
db::Query loggedWithin(const ArchiveCheckDates& dates)
{
    db::Query query(table);
    if (!dates.sel_datumvan.isNull()) {
        const QDate from = dates.sel_datumvan;
        switch (dates.sel_operator) {
        case ArchiveCheckDates::On:
            query.where(al_document_datum == from);
            break;
        case ArchiveCheckDates::From:
            query.where(al_document_datum >= from);
            break;
        case ArchiveCheckDates::Between:
            query.where(al_document_datum >= from && al_document_datum <= dates.sel_datumtot);
            break;
        default:
            query.where(al_document_datum <= from);
        }
    }
    return query.orderBy(tag::id);
}

// The name as both sides of the comparison write it, to match the upper(trim(data)) of the
// statement: " a12 " gives "A12.PDF".
QString fileNameOf(const QString& id)
{
    return (id.trimmed() + ".pdf").toUpper();
}

} // namespace

std::optional<QStringList> missingArchiveIds(Context& ctx, TreskDatabase& archive, const ArchiveCheckDates& dates)
{
    QStringList logged;
    ctx.db.each(loggedWithin(dates).select({al_id}), [&](const db::Record& record) { logged << record[al_id]; });
    QStringList missing;
    // With 1200 ids the batches start at 0, 500 and 1000 and hold 500, 500 and 200. An empty log
    // asks nothing and gives an empty list.
    for (qsizetype start = 0; start < logged.size(); start += batchSize) {
        const QStringList batch = logged.mid(start, batchSize);
        std::vector<Value> names;
        QStringList marks;
        // One "?" for each id, so that marks and values agree in number.
        for (const QString& id : batch) {
            names.emplace_back(fileNameOf(id));
            marks << "?";
        }
        const std::string sql = "SELECT DISTINCT upper(trim(data)) FROM fileindex WHERE upper(trim(data)) IN (" +
                                marks.join(", ").toStdString() + ")";
        const std::optional<ArchiveRows> found = archive.sqlexec(sql, names, {ValueType::Text});
        // One failed batch ends the whole check, since a list without its ids would look complete.
        if (!found) {
            ctx.prompt.message(
                {.text = "Fout tijdens het opzoeken van de gegevens ?", .kind = MessageKind::Stop, .caption = "KIV"});
            return std::nullopt;
        }
        QSet<QString> held;
        for (const auto& row : found->rows)
            held.insert(row[0].toString());
        // The log's own spelling of the id goes into the list, in the order of the log, because
        // `missingDocumentRows` looks it up there again.
        for (const QString& id : batch)
            if (!held.contains(fileNameOf(id)))
                missing << id;
    }
    return missing;
}

QString archiveDocumentName(const QString& type)
{
    static const QHash<QString, QString> names = {
        {"AKF", "Aankoopfactuur"},    {"AKN", "Aankoopcreditnota"}, {"LVB", "Leveringsbon"}, {"VKF", "Verkoopfactuur"},
        {"VKN", "Verkoopcreditnota"}, {"IVF", "Interventiefiche"},  {"WKF", "Werkfiche"}};
    // The result is 17 characters wide, the length of "Verkoopcreditnota": "Leveringsbon" gets
    // five blanks behind it. A code not in the table, also one in small letters, gives "Ongekend".
    return names.value(type.trimmed(), "Ongekend").leftJustified(17, ' ', true);
}

report::Rows missingDocumentRows(Context& ctx, const QStringList& ids, int volgorde)
{
    std::vector<db::Row> rows;
    for (qsizetype start = 0; start < ids.size(); start += batchSize) {
        const QStringList batch = ids.mid(start, batchSize);
        std::vector<Value> values(batch.begin(), batch.end());
        for (db::Row& row : ctx.db.rows(db::Query(table).where(db::isIn(al_id, values))))
            rows.push_back(std::move(row));
    }
    const auto byNumber = [](const db::Row& a, const db::Row& b) { return a[al_document_nr] < b[al_document_nr]; };
    // Sorts by the given key, then by document number; what is equal in both keeps the order of
    // reading. This is done here because the rows come from several queries, and an order in the
    // query would hold only within one batch.
    const auto order = [&](auto key) {
        std::stable_sort(rows.begin(), rows.end(), [&](const db::Row& a, const db::Row& b) {
            if (key(a) != key(b))
                return key(a) < key(b);
            return byNumber(a, b);
        });
    };
    switch (volgorde) {
    case 2:
        order([](const db::Row& r) { return r[al_document_datum]; });
        break;
    case 3:
        order([](const db::Row& r) { return r[al_relatie_nr]; });
        break;
    case 4:
        order([](const db::Row& r) { return r[al_bedrag]; });
        break;
    // Document type is the order for 1 and for a value not listed above.
    default:
        order([](const db::Row& r) { return r[al_document_type]; });
    }

    std::vector<report::Column> columns;
    // Columns and values go together by position: the fields of the table first, then the two
    // names worked out here. The loop over the rows below must keep to the same order.
    for (const db::AnyField* field : table.fields())
        columns.emplace_back(*field);
    columns.emplace_back("al_relatie_naam");
    columns.emplace_back("al_document");
    std::vector<report::Values> values;
    for (const db::Row& row : rows) {
        report::Values line;
        for (const db::AnyField* field : table.fields())
            line.push_back(row.value(*field));
        // Named as the search names it: return notes and weighing tickets belong to a customer, whatever kind the
        // log keeps for them.
        line.emplace_back(archiveRelationName(ctx, row[al_relatie_soort], row[al_document_type], row[al_relatie_nr]));
        line.emplace_back(archiveDocumentName(row[al_document_type]));
        values.push_back(std::move(line));
    }
    return report::Rows(std::move(columns), std::move(values));
}

// Reads the index entries of the documents of one type, over a connection of its own to the
// general database instead of a `TreskDatabase`. Finding none is told to the user and counts as
// nothing to print.
std::optional<std::vector<NumberedDocument>> numberedDocuments(Context& ctx, const QString& type)
{
    std::unique_ptr<db::OutsideDatabase> archive;
    try {
        archive = std::make_unique<db::OutsideDatabase>(ctx.appl.sql_connectionstring.trimmed());
    } catch (const db::Error&) {
        ctx.prompt.message({.text = "Fout tijdens de connectie met de sqldatabase !",
                            .kind = MessageKind::Stop,
                            .caption = "SqlConnectie error"});
        return std::nullopt;
    }
    std::vector<std::vector<Value>> entries;
    try {
        // The inner query picks the documents by type, the outer one reads their other entries as
        // well, such as company and number. The order by fileid keeps the entries of a document
        // together, as `numberedFromEntries` needs.
        entries = archive->rows("SELECT i.fileid, i.name, i.data FROM fileindex i WHERE i.fileid IN (SELECT t.fileid"
                                " FROM fileindex t WHERE upper(t.name) = 'DOCUMENT TYPE' AND upper(t.data) = upper(?))"
                                " ORDER BY i.fileid, i.sequence",
                                {type}, {ValueType::Number, ValueType::Text, ValueType::Text});
    } catch (const db::Error&) {
        ctx.prompt.message({.text = "Fout tijdens het opvragen van de gegevens !",
                            .kind = MessageKind::Stop,
                            .caption = "Sql Probleem"});
        return std::nullopt;
    }
    if (entries.empty()) {
        ctx.prompt.message(
            {.text = "Niets af te drukken !", .kind = MessageKind::Stop, .caption = "Geen gegevens gevonden !"});
        return std::nullopt;
    }

    return numberedFromEntries(entries);
}

// Each entry holds the document's id, the entry's name and its data, in that order. A document
// whose entries are not side by side would come out as several.
std::vector<NumberedDocument> numberedFromEntries(const std::vector<std::vector<Value>>& entries)
{
    std::vector<NumberedDocument> documents;
    Value current;
    for (const std::vector<Value>& entry : entries) {
        // The test for an empty list starts the first document, when `current` holds no id yet.
        if (documents.empty() || entry[0] != current) {
            documents.emplace_back();
            current = entry[0];
        }
        NumberedDocument& document = documents.back();
        const QString name = entry[1].toString().trimmed();
        const QString data = entry[2].toString();
        if (name == "Maatschappij") {
            document.Maatschappij = data.left(8);
        } else if (name == "Document type") {
            document.typedoc = data.left(50);
        } else if (name == "Document") {
            // Signs other than digits drop out: "VF-2024/0012" gives 20240012. Past ten digits the
            // rest is cut off, and data without digits gives 0.
            QString digits = data;
            digits.removeIf([](QChar c) { return !c.isDigit(); });
            document.Docno = digits.left(10).toLongLong();
        } else if (name == "Klant" || name == "Leverancier") {
            document.derde = data.left(50);
        }
    }
    // Brings each company and type together with its numbers rising, so that `numberingGaps` need
    // only compare neighbours.
    std::stable_sort(documents.begin(), documents.end(), [](const NumberedDocument& a, const NumberedDocument& b) {
        return std::tie(a.Maatschappij, a.typedoc, a.Docno) < std::tie(b.Maatschappij, b.typedoc, b.Docno);
    });
    return documents;
}

// Expects the order made by `numberedFromEntries`. A new company or type starts a new run, so its
// first number is never a gap, however high it is.
std::vector<NumberedDocument> numberingGaps(const std::vector<NumberedDocument>& ordered)
{
    std::vector<NumberedDocument> gaps;
    const NumberedDocument* previous = nullptr;
    for (const NumberedDocument& document : ordered) {
        const bool sameRun =
            previous && previous->Maatschappij == document.Maatschappij && previous->typedoc == document.typedoc;
        // A repeated number is no gap. A gap gives one row with its first missing number, however
        // wide it is: 5, 5, 6, 9 gives only 7, though 8 is missing too.
        if (sameRun && document.Docno != previous->Docno && document.Docno != previous->Docno + 1)
            gaps.push_back({.Maatschappij = document.Maatschappij,
                            .Docno = previous->Docno + 1,
                            .typedoc = document.typedoc,
                            .derde = {}});
        previous = &document;
    }
    return gaps;
}

// Serves for documents and gaps alike; a row from `numberingGaps` has an empty "derde". The values
// follow the order of the columns named below.
report::Rows numberingRows(const std::vector<NumberedDocument>& documents)
{
    std::vector<report::Values> values;
    for (const NumberedDocument& document : documents)
        values.push_back({document.Maatschappij, Decimal(document.Docno), document.typedoc, document.derde});
    return report::Rows({"Maatschappij", {"Docno", ValueType::Number, 0}, "typedoc", "derde"}, std::move(values));
}

} // namespace orbelin::office
