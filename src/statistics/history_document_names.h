#pragma once

#include "core/context.h"
#include "core/history_list.h"
#include "platform/report/text_pool.h"

#include <QDate>

#include <vector>

// The documents that the lines of the invoice history name, for a list that reads the lines without a join.

namespace orbelin {

/// The number and the printed name of the history documents, by kind and number: those of a period read in one go by
/// a stage of the list (HistoryList::read of headers(), before the lines), any other looked up once the lines have
/// been read. The documents stay in place while these names live.
class HistoryDocumentNames {
public:
    struct Document {
        QString number;
        QString name; ///< empty when the document is gone
    };

    HistoryDocumentNames(Context& ctx, QDate from, QDate to);

    /// The headers of the period, which the stage hands to bind() and keep().
    HistoryQuery headers() const;
    void bind(const db::Cells& headers);
    void keep(const db::Cells& headers);

    /// The document of a line; one of another period is named by finish().
    const Document& of(std::string_view kind, std::string_view number);
    /// Names the documents that the period did not hold; a document that is gone keeps an empty name.
    void finish();

private:
    Context& m_ctx;
    QDate m_from, m_to;
    int at_doc = -1, at_nr = -1, at_naam = -1;
    Utf8Map<Document> m_documents;
    std::vector<std::pair<QString, Document*>> m_missing;
    std::string m_key;
    const Document* m_last = nullptr;
    std::string m_lastKind, m_lastNumber;
};

} // namespace orbelin
