#pragma once

#include "platform/db/row_set.h"
#include "platform/db/table.h"

/// The lists that the claims platform sends (calculations, confirmations, follow-up lists) as they are printed: one row
/// per line with the page it belongs to. The platform starts a page with a form feed at the beginning of a line.
namespace orbelin::claims {

class ListCursor {
public:
    /// The longest line kept; a longer one is cut.
    static constexpr int lineWidth = 250;

    explicit ListCursor(const QString& name);
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;

    QString name() const;

    db::WorkTable table;
    const db::AnyField& cur_pagina = table.add("cur_pagina", ValueType::Number, 4);
    const db::AnyField& cur_lijn = table.add("cur_lijn", ValueType::Text, lineWidth);
    db::RowSet rows{table.table()};

    /// Opened by the first list added, closed by its print, after which the next list starts on an empty cursor.
    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close();

    /// Adds the lines of a list (each ended by CR LF or LF; a last line without an end counts too), the first on page
    /// `page`; a line that begins with a form feed starts the next page, without that character. The last page used.
    int add(const QString& text, int page);

    /// The pages and lines, in their order.
    QStringList lines() const;

private:
    bool m_open = false;
};

} // namespace orbelin::claims
