// The header of KivBrowse: translation, sorting, searching, and the columns as the user left them.

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/translation.h"
#include "core/user_properties.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "platform/values/number_text.h"
#include "platform/values/text_search.h"
#include "schema/proper.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/grid/grid.h"

namespace orbelin {

namespace {

/// What this PC keeps of the columns of a grid, read at once, by column path and property.
QHash<QString, QString> storedLayout(Context& ctx, const QString& gridPath)
{
    using namespace proper;
    // The dot after the path keeps a grid whose path ends in GRID1 from reading the columns of
    // GRID10.
    const db::Key fitted = fittedKey(tag::propuser, {workstationId(), capitals(gridPath) + "."});
    const db::Expr onThisPc = prop_user == fitted[0] && db::startsWith(prop_name, fitted[1].text());
    QHash<QString, QString> stored;
    for (const db::Row& row : ctx.db.rows(db::Query(table).where(onThisPc)))
        stored.insert(row[prop_name] + ' ' + row[prop_code], row[prop_chrval]);
    return stored;
}

} // namespace

// A caption "$abc" gives the key "abc". Otherwise the key is made from the path and the column
// counted from 1, so column 0 becomes Column(1). It is written "Column" here but "Columns" in
// columnPath; stored texts and layouts depend on that spelling.
QString KivBrowse::headerKey(int column) const
{
    const QString& caption = m_columns[column].caption();
    if (caption.startsWith('$'))
        return caption.mid(1);
    return QString("%1.Column(%2).Caption.Header1.Caption").arg(path()).arg(column + 1);
}

void KivBrowse::translateHeaders()
{
    for (int column = 0; column < columnCount(); ++column) {
        const QString& caption = m_columns[column].caption();
        // A form that does not translate still has its "$" captions looked up when
        // translatesKeysAlways says so.
        if (!form().translates() && !(translatesKeysAlways() && caption.startsWith('$')))
            continue;
        const QString text = KiesTaal(context(), context().appl.taal, headerKey(column), {.fallback = caption});
        if (IsVertaald(text))
            m_view->setCaption(column, text);
    }
}

void KivBrowse::editHeaderTranslation(int column)
{
    if (!form().editsTranslations() || !context().appl.vertaal)
        return;
    form().forms().run("vertaal", {headerKey(column), m_view->caption(column)});
    const QString text = translated(context(), headerKey(column));
    if (!text.isEmpty())
        m_view->setCaption(column, text);
}

bool KivBrowse::sortingAllowed() const
{
    return m_headerclickSort && (form().status() == FormStatus::Plain || form().status() == FormStatus::Browse);
}

// The order of the cases matters. A middle click goes to the translation, whatever the sorting; a
// header hook takes the left click in place of sorting; a right click edits the translation just
// where sorting is not allowed, and otherwise sorts. A column without a field does not sort.
void KivBrowse::headerclick(int column, Qt::MouseButton button)
{
    const db::Expr& field = m_columns[column].search().field;
    if (button == Qt::MiddleButton) {
        editHeaderTranslation(column);
        if (m_headerMiddleClick)
            m_headerMiddleClick(column);
    } else if (button == Qt::LeftButton && m_headerClick) {
        m_headerClick(column);
    } else if (!sortingAllowed()) {
        if (button == Qt::RightButton)
            editHeaderTranslation(column);
    } else if (!field.isNone()) {
        // By way of scroll, so an open cell is left first, and when it refuses the order stays as
        // it was.
        scroll([&] { sortBy({db::OrderKey(field, button == Qt::RightButton)}); });
    }
}

void KivBrowse::headerdblclick(int column)
{
    const db::Expr& field = m_columns[column].search().field;
    if (!sortingAllowed() || field.isNone() || (field.type() != ValueType::Text && field.type() != ValueType::Number))
        return;
    const QString sought = kivInputBox(context(), "Search", "Search").trimmed();
    if (sought.isEmpty())
        return;
    const bool isText = field.type() == ValueType::Text;
    // A text is found anywhere in the field, in capitals on both sides: "jan" finds "Dejanssen". A
    // number must be equal to the one typed.
    scroll([&] { m_rows->locate(isText ? db::contains(db::upper(field), capitals(sought)) : field == xVAL(sought)); });
}

int KivBrowse::columnOrder(int index) const
{
    // Places count from 1 and Qt's visual indexes from 0, so visual index 0 is place 1.
    // searchcolumn goes the other way.
    return m_view->header().visualIndex(index) + 1;
}

int KivBrowse::searchcolumn(int columnOrder) const
{
    return m_view->header().logicalIndex(columnOrder - 1);
}

QString KivBrowse::columnPath(int column) const
{
    return QString("%1.Columns(%2)").arg(path()).arg(column + 1);
}

void KivBrowse::restoreColumnLayout()
{
    if (!m_columnordersSave)
        return;
    const QHash<QString, QString> stored = storedLayout(context(), path());
    // "-1" stands for nothing stored, which a real place or width cannot be.
    const auto read = [&](int column, const char* property) {
        return stored.value(capitals(columnPath(column)) + ' ' + capitals(property), "-1").toInt();
    };
    std::multimap<int, int> columnsByPlace;
    for (int column = 0; column < columnCount(); ++column) {
        const int place = read(column, "ColumnOrder");
        // Sorts the columns by place and keeps two that share one. With stored places 3, none and
        // 1, the columns get 3, 2 and 1, and the third comes first.
        columnsByPlace.emplace(place > 0 ? place : column + 1, column);
        if (const int width = read(column, "Width"); width >= 0)
            m_view->setColumnWidth(column, width);
    }
    QHeaderView& header = m_view->header();
    // Fills the header from left to right. Each move shifts the sections after it, so the visual
    // index is asked again for every column and not read beforehand.
    for (int place = 0; const auto& entry : columnsByPlace)
        header.moveSection(header.visualIndex(entry.second), place++);
    // The cursor starts in the column that is now leftmost.
    m_column = searchcolumn(1);
}

void KivBrowse::saveColumnLayout()
{
    if (!m_columnordersSave)
        return;
    context().db.transaction([this] {
        for (int column = 0; column < columnCount(); ++column) {
            userproperty_write(context(), "ColumnOrder", fixedNumber(columnOrder(column)), columnPath(column));
            // Qt gives a hidden section the size 0; stored, that would come back as the width at
            // the next restore.
            if (!m_view->header().isSectionHidden(column))
                userproperty_write(context(), "Width", fixedNumber(m_view->header().sectionSize(column)),
                                   columnPath(column));
        }
    });
}

} // namespace orbelin
