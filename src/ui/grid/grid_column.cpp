/*
 * Turns a row into what a column shows: valueFor takes the value from the computation or else from
 * the field expression, and textOf makes it text. type and characters give the kind of value and
 * the width in characters. A mask goes before the format, which is that of the field given to
 * like() or else of the shown field.
 */
#include "ui/grid/grid_column.h"

#include "platform/values/picture.h"
#include "ui/input_format.h"

namespace orbelin {

GridColumn::GridColumn(QString caption, db::Expr shown) : m_caption(std::move(caption))
{
    m_search.field = std::move(shown);
}

GridColumn::GridColumn(QString caption, db::Expr shown, const db::Tag& order, int nullleadpos)
    : GridColumn(std::move(caption), std::move(shown))
{
    m_search.order = &order;
    m_search.nullleadpos = nullleadpos;
}

GridColumn GridColumn::button(const QString& icon, Action press)
{
    GridColumn column(QString(), [](const db::Row&) { return Value(QString()); });
    column.m_icon = icon;
    column.m_press = std::move(press);
    column.m_width = 3;
    return column;
}

Value GridColumn::valueFor(const db::Row& row) const
{
    return m_compute ? m_compute(row) : m_search.field.evaluate(row);
}

QString GridColumn::textOf(const Value& value) const
{
    if (!m_mask.isEmpty())
        return Picture(m_mask).format(value, {.point = u'.', .group = u','}).trimmed();
    switch (value.type()) {
    case ValueType::Text:
        // A cell has one line, so "a\r\nb" gives "a".
        return value.text().section('\n', 0, 0).remove('\r');
    case ValueType::Number:
        return screenText(value, format() ? format()->decimals : value.number().decimals());
    case ValueType::Logical:
        return {};
    default:
        return screenText(value, 0);
    }
}

ValueType GridColumn::type() const
{
    if (format())
        return format()->type;
    if (!m_compute)
        return m_search.field.type();
    // A computed column has no field to ask, so the mask decides: "99999.99" gives Number, an
    // empty mask Text.
    return m_mask.contains('9') ? ValueType::Number : ValueType::Text;
}

int GridColumn::characters() const
{
    constexpr int widestText = 36;
    constexpr int widestNumber = 11;
    constexpr int unknownText = 20;
    if (m_width > 0)
        return m_width;
    if (!m_mask.isEmpty())
        return static_cast<int>(Picture(m_mask).mask().size());
    switch (type()) {
    case ValueType::Text:
        if (!format())
            return unknownText;
        return format()->isMemo() ? widestText : std::min(format()->width, widestText);
    case ValueType::Number:
        // One wider than the field, up to 11: a width of 6 gives 7, a width of 12 gives 11.
        return format() ? std::min(format()->width + 1, widestNumber) : widestNumber;
    case ValueType::Date:
        return 10;
    case ValueType::DateTime:
        return 18;
    case ValueType::Logical:
        break;
    }
    return 2;
}

} // namespace orbelin
