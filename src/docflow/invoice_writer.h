#pragma once

#include "core/document_sections.h"
#include "docflow/flow_support.h"

#include <functional>
#include <vector>

// What the ways of invoicing and crediting share in writing the lines of an invoice or credit note.

namespace orbelin {

/// The rule under the heading of each document that an invoice or credit note takes over.
inline const QString headingRule(42, '-');

/// The header of a new invoice ("F") or credit note ("K") made of the document `source`, which shows its lines in
/// detail.
db::Row newInvoiceHeader(const QString& kind, const QString& number, QDate date, const QString& source);

/// Writes the lines of the standard section of one invoice ("F") or credit note ("K") in one go, with the order
/// history that they make.
class InvoiceWriter {
public:
    /// The lines follow the line code `lastCode`.
    InvoiceWriter(QString kind, QString number, int lastCode = 0);

    /// A line with the next code and this text.
    db::Row& add(const QString& text = {});
    /// A line code that a line left out uses up.
    void skip() { m_codes.next(); }
    int nextCode() const { return m_codes.peek(); }
    bool empty() const { return m_lines.empty() && m_written == 0; }
    void history(db::Row row) { m_history.push_back(std::move(row)); }
    void write(Context& ctx);

private:
    QString m_kind;
    QString m_number;
    LineCodes m_codes;
    std::vector<db::Row> m_lines;
    std::vector<db::Row> m_history;
    std::size_t m_written = 0;
};

/// A document that an invoice or credit note takes over, as the heading of its lines names it.
struct TakenDocument {
    const char* kind; ///< the translation key of the document's name: "VZN", "RET"
    QString number;
    QDate date;
    QString town;      ///< of the delivery address; empty, no line
    QString reference; ///< the customer's; empty, no line
};

/// Heads the lines of a taken document, in the language of the invoice or credit note: its name in capitals, number and
/// date ("ZENDNOTA : 12 - 05.03.24"), the town and the customer's reference when they are there, and the rule. Each
/// line goes through `text`.
void writeTakenHeading(Context& ctx, const QString& language, const TakenDocument& taken,
                       const std::function<void(const QString&)>& text);

/// The code of the last line of the standard section of an invoice or credit note; 0 when it has none.
int lastLineCode(Context& ctx, const QString& kind, const QString& number);

} // namespace orbelin
