/*
 * Shows a list of choices and keeps the current row and the bound value in step. reload() fetches
 * the rows when needed and lets display() find the row of the value; a choice by the user goes the
 * other way, through userChose() to the source. Row n of the widget is element n of m_rows, while
 * positions in the public methods count from 1. m_showing marks changes made by the code itself,
 * so that they are not taken for choices by the user.
 */
#include "ui/list_box.h"

#include "platform/values/fixed_text.h"
#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QListWidget>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace orbelin {
namespace {

const QColor chosenWithFocus(0, 0, 128);
const QColor chosenWithoutFocus(3, 129, 109);

std::vector<Choice> numbered(const QStringList& texts)
{
    std::vector<Choice> rows;
    // The size is read before the row is added, so the texts "Ja" and "Nee" get the values 1 and
    // 2.
    for (const QString& text : texts)
        rows.push_back({text, static_cast<int>(rows.size()) + 1});
    return rows;
}

// The detail has a role of its own, so the item's display text stays the first column alone.
constexpr int detailRole = Qt::UserRole + 1;

/// Paints a row as two columns: the text, cut off where the second begins, and the detail. With a width for the
/// second, the detail's part before a tab is the second column and the rest a third.
class TwoColumns : public QStyledItemDelegate {
public:
    TwoColumns(QObject* parent, int firstWidth, int secondWidth = 0)
        : QStyledItemDelegate(parent), m_firstWidth(firstWidth), m_secondWidth(secondWidth)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem first = option;
        initStyleOption(&first, index);
        const QString detail = index.data(detailRole).toString();
        // With the text cleared the style draws just the row's background, selection and focus;
        // the columns are painted over that.
        first.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &first, painter, option.widget);
        const bool chosen = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
        const QRect cell = option.rect.adjusted(4, 0, -4, 0);
        const QRect left(cell.left(), cell.top(), m_firstWidth - 8, cell.height());
        // With a cell 300 wide and a first width of 120, the text gets 112 pixels and the detail
        // starts at 120 with 180 left. The 8 pixels between keep the columns apart.
        const QRect right(cell.left() + m_firstWidth, cell.top(), cell.width() - m_firstWidth, cell.height());
        const QFontMetrics metrics(option.font);
        painter->drawText(left, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(index.data().toString(), Qt::ElideRight, left.width()));
        // Without a second width a tab is not looked for and the detail stays one column. With it,
        // "Utrecht<tab>3511" gives "Utrecht" and "3511"; a detail without a tab takes all the room
        // on the right.
        const qsizetype tab = m_secondWidth > 0 ? detail.indexOf('\t') : -1;
        if (tab < 0) {
            painter->drawText(right, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(detail, Qt::ElideRight, right.width()));
        } else {
            const QRect second(right.left(), right.top(), m_secondWidth - 8, right.height());
            const QRect third(right.left() + m_secondWidth, right.top(), right.width() - m_secondWidth, right.height());
            painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(detail.left(tab), Qt::ElideRight, second.width()));
            painter->drawText(third, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(detail.mid(tab + 1), Qt::ElideRight, third.width()));
        }
        painter->restore();
    }

private:
    int m_firstWidth;
    int m_secondWidth;
};

} // namespace

class KivList::Widget : public QListWidget {
public:
    Widget()
    {
        // Lets the view measure one item and use that for the rest, so the rows must all be
        // equally high.
        setUniformItemSizes(true);
        highlightIn(chosenWithoutFocus);
    }

    QSize sizeHint() const override
    {
        // A row is as high as the style draws it, with its focus frame.
        return {lettersWidth(*this, characters) + 30, rows * (fontMetrics().height() + 4) + 2 * frameWidth()};
    }
    /// The rows asked for are never cut off, however the form shares its height out.
    QSize minimumSizeHint() const override { return {QListWidget::minimumSizeHint().width(), sizeHint().height()}; }

    int characters = 28;
    int rows = 8;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        highlightIn(chosenWithFocus);
        QListWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        highlightIn(chosenWithoutFocus);
        QListWidget::focusOutEvent(event);
    }

private:
    void highlightIn(QColor color)
    {
        QPalette colors = palette();
        colors.setColor(QPalette::Highlight, color);
        colors.setColor(QPalette::HighlightedText, Qt::white);
        setPalette(colors);
    }
};

KivList::KivList(KivForm& form, Binding binding, Choices choices)
    : Fluent<KivList>(form, std::move(binding)), m_list(new Widget), m_choices(std::move(choices))
{
    setWidget(m_list);
    always();
    // Fires for changes by the code as well as by the user; m_showing tells them apart.
    QObject::connect(m_list, &QListWidget::currentRowChanged, m_list, [this] {
        if (!m_showing)
            this->form().run([this] { userChose(); });
    });
}

KivList::KivList(KivForm& form, Binding binding, const QStringList& texts)
    : KivList(form, std::move(binding), Choices(numbered(texts)))
{
    m_valueList = true;
}

KivList& KivList::size(int characters, int rows)
{
    m_list->characters = characters;
    m_list->rows = rows;
    return *this;
}

KivList& KivList::multiSelect()
{
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return *this;
}

KivList& KivList::twoColumns(int characters)
{
    // The view does not own its delegate; m_list as parent does. The width is measured in the font
    // that the list has at this moment.
    m_list->setItemDelegate(new TwoColumns(m_list, lettersWidth(*m_list, characters)));
    return *this;
}

KivList& KivList::threeColumns(int characters, int secondCharacters)
{
    m_list->setItemDelegate(
        new TwoColumns(m_list, lettersWidth(*m_list, characters), lettersWidth(*m_list, secondCharacters)));
    return *this;
}

QListWidget* KivList::listWidget() const
{
    return m_list;
}

void KivList::setChoices(Choices choices)
{
    m_choices = std::move(choices);
    // The new rows are no fixed texts, so they are neither translated nor offered for translation.
    m_valueList = false;
    requerylist();
}

void KivList::requerylist()
{
    m_loaded = false;
    refresh();
}

QString KivList::translationKey(int position) const
{
    return path() + ".List" + QString::number(position);
}

void KivList::loadRows()
{
    m_rows = m_choices.load(context());
    m_loaded = true;
    // Must be set before clear(), which can change the current row and would otherwise pass for a
    // choice by the user.
    const QScopedValueRollback showing(m_showing, true);
    m_list->clear();
    for (Choice& row : m_rows) {
        // The row is not added yet, so the count plus one is its position: the first gets a key
        // ending in ".List1". The translation replaces the text in m_rows, where searchlist() and
        // shownText() read it.
        if (m_valueList)
            row.text = translatedCaption(form(), row.text, translationKey(m_list->count() + 1));
        m_list->addItem(row.text);
        if (!row.detail.isEmpty())
            m_list->item(m_list->count() - 1)->setData(detailRole, row.detail);
    }
}

void KivList::reload()
{
    const Value parameter = m_choices.parameter ? m_choices.parameter() : Value();
    // The exchange stands first so that the new parameter is stored even when the rows have to be
    // loaded anyway.
    if (std::exchange(m_parameter, parameter) != parameter || !m_loaded)
        loadRows();
    Control::reload();
    // No row matched the value, so the first is chosen and its value goes to the source. An empty
    // list leaves the value alone.
    if (ListIndex() == 0 && !m_rows.empty())
        setListIndex(1);
}

void KivList::display(const Value& value)
{
    const int current = m_list->currentRow();
    // Values may occur twice: with the second of two rows valued 5 current, showing 5 keeps that
    // row instead of jumping to the first.
    if (current >= 0 && m_rows[current].value == value)
        return;
    const auto found = std::ranges::find(m_rows, value, &Choice::value);
    const QScopedValueRollback showing(m_showing, true);
    m_list->setCurrentRow(found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin()));
}

int KivList::ListIndex() const
{
    return m_list->currentRow() + 1;
}

void KivList::setListIndex(int position)
{
    // A position outside the rows is ignored, and the current row and value stay.
    if (position < 1 || position > std::ssize(m_rows))
        return;
    // Keeps userChose() from running, so a choice made by code does not run the input hook.
    const QScopedValueRollback showing(m_showing, true);
    m_list->setCurrentRow(position - 1);
    setValue(m_rows[position - 1].value);
}

void KivList::userChose()
{
    if (ListIndex() == 0)
        return;
    // The value is set before the hook runs, so the hook finds the new choice; the form is
    // refreshed last, to show what the hook changed.
    setValue(m_rows[ListIndex() - 1].value);
    options().input.run();
    form().refreshform();
}

bool KivList::Selected(int position) const
{
    // Outside the list item() gives null, so such a position counts as not selected.
    const QListWidgetItem* item = m_list->item(position - 1);
    return item && item->isSelected();
}

int KivList::searchlist(const QString& text, bool exact) const
{
    const QString sought = trimRight(text);
    const auto found = std::ranges::find_if(m_rows, [&](const Choice& row) {
        // With the rows "Rotterdam" and "Amsterdam", "ams" gives 2, or 0 when exact. An empty text
        // matches the first row unless exact.
        return exact ? trimRight(row.text).compare(sought, Qt::CaseInsensitive) == 0
                     : row.text.startsWith(sought, Qt::CaseInsensitive);
    });
    return found == m_rows.end() ? 0 : static_cast<int>(found - m_rows.begin()) + 1;
}

QString KivList::shownText() const
{
    return ListIndex() == 0 ? QString() : m_rows[ListIndex() - 1].text;
}

bool KivList::keepsKey(const KeyStroke& key) const
{
    // The modifiers are not looked at, so Shift+Down, which extends a multiple selection, is kept
    // as well.
    return key.code == Qt::Key_Up || key.code == Qt::Key_Down;
}

bool KivList::rightClick()
{
    if (!m_valueList || !form().editsTranslations() || ListIndex() == 0)
        return Control::rightClick();
    // The key must be the one that loadRows() looks up for this row; reading the rows again then
    // fetches the changed text.
    form().forms().run("vertaal", {translationKey(ListIndex()), shownText()});
    requerylist();
    return true;
}

} // namespace orbelin
