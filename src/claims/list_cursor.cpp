/*
 * Splits received list text into rows of page and line and gives them back as text; adding opens
 * the cursor, and closing it drops the rows for the next list.
 */
#include "claims/list_cursor.h"

#include "claims/result_file.h"

namespace orbelin::claims {

ListCursor::ListCursor(const QString& name) : table(name) {}

QString ListCursor::name() const
{
    return QString::fromLatin1(table.table().name());
}

void ListCursor::close()
{
    rows.clear();
    m_open = false;
}

int ListCursor::add(const QString& text, int page)
{
    open();
    for (QString line : exchangeLines(text)) {
        if (line.startsWith(QChar(12))) {
            // Raised before the line is stored: with `page` 0, a first line that begins with a
            // form feed lands on page 1.
            ++page;
            line.remove(0, 1);
        }
        rows.append().setValue(cur_pagina, Decimal(page)).setValue(cur_lijn, line.left(lineWidth));
    }
    return page;
}

QStringList ListCursor::lines() const
{
    QStringList lines;
    for (const db::Row& row : rows)
        lines << QString("%1 %2").arg(row.value(cur_pagina).number().toInt()).arg(row.value(cur_lijn).text());
    return lines;
}

} // namespace orbelin::claims
