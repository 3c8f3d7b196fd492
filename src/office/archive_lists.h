#pragma once

#include "core/context.h"
#include "platform/report/rows.h"

#include <QDate>

#include <optional>

// The check lists of the document archive: the logged documents that the archive does not hold, and the numbers of
// the archive's purchase invoices or consignment notes with the gaps between them.

namespace orbelin::office {

class TreskDatabase;

/// The date condition of the check list; without a from-date every logged document counts.
struct ArchiveCheckDates {
    enum Operator { UpTo = 1, On = 2, From = 3, Between = 4 };
    int sel_operator = UpTo;
    QDate sel_datumvan;
    QDate sel_datumtot;
};

/// The ids of the logged documents within the dates that the archive does not hold, in the log's order. The ids go
/// to the archive in batches. Nothing when the archive could not be read, after the stop message.
std::optional<QStringList> missingArchiveIds(Context& ctx, TreskDatabase& archive, const ArchiveCheckDates& dates);

/// The log rows of those ids, with the party's name and the type in words, in the order chosen: 1 type, 2 date,
/// 3 party, 4 amount, each then by number.
report::Rows missingDocumentRows(Context& ctx, const QStringList& ids, int volgorde);

/// The type in words, as the check list prints it, 17 characters wide.
QString archiveDocumentName(const QString& type);

/// One document of the archive's numbering.
struct NumberedDocument {
    QString Maatschappij;
    qint64 Docno = 0;
    QString typedoc;
    QString derde;

    bool operator==(const NumberedDocument&) const = default;
};

/// The documents of the archive whose "Document type" is `type` ("AKF", "ZND"), ordered by company, type and
/// number. Nothing after telling why not: no connection, a failed statement, or no document at all.
std::optional<std::vector<NumberedDocument>> numberedDocuments(Context& ctx, const QString& type);

/// The archive's documents as their index entries (document id, name, value; ordered by document) describe them,
/// ordered by company, type and number.
std::vector<NumberedDocument> numberedFromEntries(const std::vector<std::vector<Value>>& entries);

/// The first missing number of each gap in the ordered documents, per company and type. A number repeated right
/// after itself is no gap.
std::vector<NumberedDocument> numberingGaps(const std::vector<NumberedDocument>& ordered);

/// The documents as the numbering layouts read them.
report::Rows numberingRows(const std::vector<NumberedDocument>& documents);

} // namespace orbelin::office
