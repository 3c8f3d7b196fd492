#include "ui/combo_box.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/btwcodes.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>

namespace orbelin {

namespace {

constexpr int arrowPixels = 34;

bool sameChoice(const Value& a, const Value& b)
{
    if (a.type() != ValueType::Text || b.type() != ValueType::Text)
        return a == b;
    return db::withoutTrailingBlanks(a.text()).compare(db::withoutTrailingBlanks(b.text()), Qt::CaseInsensitive) == 0;
}

/// Tab in the open list of a box that opens by itself takes the row shown, as Enter does, and goes on to the next
/// field, so that a clerk tabbing through the form is not held in the list.
class TabLeavesList : public QObject {
public:
    explicit TabLeavesList(QComboBox& combo) : QObject(&combo), m_combo(combo) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &enter);
        QCoreApplication::postEvent(&m_combo, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers()));
        return true;
    }

private:
    QComboBox& m_combo;
};

} // namespace

Choices::Choices(std::vector<Choice> rows) : load([rows = std::move(rows)](Context&) { return rows; }) {}

Choices Choices::texts(const QStringList& texts)
{
    std::vector<Choice> rows;
    for (const QString& text : texts)
        rows.push_back({text, text});
    return rows;
}

Choices Choices::of(const db::AnyField& text, const db::AnyField& value)
{
    return of(text, value, [&text] { return db::Query(*text.table).orderBy({upper(db::Expr(text))}); });
}

Choices Choices::of(const db::AnyField& text, const db::AnyField& value, std::function<db::Query()> query)
{
    Choices read(Loader([&text, &value, query = std::move(query)](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Record& record : ctx.db.records(query().select({text, value})))
            rows.push_back({record.value(text).toString(), record.value(value)});
        return rows;
    }));
    read.asStored = true;
    return read;
}

Choices Choices::dependingOn(std::function<Value()> parameter) const
{
    Choices dependent = *this;
    dependent.parameter = std::move(parameter);
    return dependent;
}

Choices Choices::inCapitals() const
{
    Choices capitalised = *this;
    capitalised.load = [load = load](Context& ctx) {
        std::vector<Choice> rows = load(ctx);
        for (Choice& row : rows)
            row.text = capitals(row.text);
        return rows;
    };
    return capitalised;
}

Choices vatChoices()
{
    using namespace btwcodes;
    return Choices::of(btw_omsn, btw_code, [] { return db::Query(table).where(btw_sel == true).orderBy({btw_omsn}); });
}

ComboBox::ComboBox(KivForm& form, Binding binding, Choices choices)
    : Fluent(form, std::move(binding)), m_combo(new QComboBox), m_choices(std::move(choices))
{
    m_combo->setFixedHeight(spacing::inputHeight);
    m_combo->setFocusPolicy(Qt::StrongFocus);
    m_combo->setMaxVisibleItems(20);
    QPalette palette = m_combo->palette();
    for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    m_combo->setPalette(palette);
    setWidget(m_combo);
    m_combo->setFixedWidth(lettersWidth(*m_combo, 16) + arrowPixels);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int row) {
        m_searchstring.clear();
        this->form().run([&] { choose(row); });
    });
}

ComboBox& ComboBox::lower()
{
    m_lower = true;
    return *this;
}

ComboBox& ComboBox::allowEmpty()
{
    m_allowempty = true;
    return *this;
}

ComboBox& ComboBox::selectFirst()
{
    m_selectfirst = true;
    return *this;
}

ComboBox& ComboBox::allowInput()
{
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCompleter(nullptr);
    if (const db::AnyField* field = binding().field(); field && field->width > 0) {
        m_combo->lineEdit()->setMaxLength(field->width);
        width(std::min(field->width, 40));
    }
    QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, m_combo, [this] {
        m_typed = true;
        form().run([this] { options().input.run(); });
    });
    return *this;
}

ComboBox& ComboBox::plainInput()
{
    m_plainInput = true;
    return allowInput();
}

ComboBox& ComboBox::autoCollapse()
{
    if (!m_autoCollapse)
        m_combo->view()->installEventFilter(new TabLeavesList(*m_combo));
    m_autoCollapse = true;
    return *this;
}

ComboBox& ComboBox::width(int characters)
{
    m_combo->setFixedWidth(lettersWidth(*m_combo, characters) + arrowPixels);
    m_fixedWidth = true;
    return *this;
}

// The rows

void ComboBox::setChoices(Choices choices)
{
    m_choices = std::move(choices);
    requery();
}

void ComboBox::requery()
{
    loadRows();
    display(value());
}

void ComboBox::rowsource_set()
{
    if (!m_loaded || (m_choices.parameter && m_choices.parameter() != m_parameter)) {
        loadRows();
        display(value());
    }
}

void ComboBox::loadRows()
{
    if (m_choices.parameter)
        m_parameter = m_choices.parameter();
    m_rows = m_choices.load(context());
    m_loaded = true;

    QStringList texts;
    int widest = 0;
    int widestDetail = 0;
    for (const Choice& row : m_rows) {
        texts.append(row.text);
        widest = std::max(widest, m_combo->fontMetrics().horizontalAdvance(row.text));
        if (!row.detail.isEmpty())
            widestDetail = std::max(widestDetail, m_combo->fontMetrics().horizontalAdvance(row.detail));
    }
    // Rows with a second column open in a list of two columns, without headings.
    auto* columns = qobject_cast<QTreeView*>(m_combo->view());
    if (widestDetail > 0 && !columns) {
        columns = new QTreeView;
        columns->setHeaderHidden(true);
        columns->setRootIsDecorated(false);
        columns->setItemsExpandable(false);
        columns->setUniformRowHeights(true);
        columns->setAllColumnsShowFocus(true);
        columns->header()->setStretchLastSection(false);
        m_combo->setView(columns);
    }
    m_combo->clear();
    m_combo->addItems(texts);
    if (columns) {
        auto* model = qobject_cast<QStandardItemModel*>(m_combo->model());
        model->setColumnCount(2);
        for (int row = 0; row < int(m_rows.size()); ++row)
            model->setItem(row, 1, new QStandardItem(m_rows[size_t(row)].detail));
        const int gap = m_combo->fontMetrics().horizontalAdvance("MM");
        columns->setColumnWidth(0, widest + gap);
        columns->setColumnWidth(1, widestDetail + gap);
        widestDetail += gap;
    }
    m_combo->view()->setMinimumWidth(widest + widestDetail + arrowPixels);
    // The first rows set the width for good, so that the form does not shift when they change.
    if (!m_rows.empty() && !std::exchange(m_fixedWidth, true))
        m_combo->setFixedWidth(std::min(widest, lettersWidth(*m_combo, 30)) + arrowPixels);
}

int ComboBox::rowOf(const Value& value) const
{
    auto row = std::ranges::find(m_rows, value, &Choice::value);
    if (row == m_rows.end())
        row = std::ranges::find_if(m_rows, [&](const Choice& choice) { return sameChoice(choice.value, value); });
    return row == m_rows.end() ? -1 : static_cast<int>(row - m_rows.begin());
}

QString ComboBox::searchlist(const QString& text, bool exact) const
{
    const int row = searchlist2(text, exact);
    return row > 0 ? db::withoutTrailingBlanks(m_rows[static_cast<std::size_t>(row - 1)].text) : QString();
}

int ComboBox::searchlist2(const QString& text, bool exact) const
{
    const auto row = std::ranges::find_if(m_rows, [&](const Choice& choice) {
        return exact ? sameChoice(choice.text, text) : choice.text.startsWith(text, Qt::CaseInsensitive);
    });
    return row == m_rows.end() ? 0 : static_cast<int>(row - m_rows.begin()) + 1;
}

int ComboBox::typedRow(const QString& typed) const
{
    if (!m_choices.asStored)
        return searchlist2(typed, false) - 1;
    const QString sought = m_lower ? typed.toLower() : capitals(typed);
    const auto row = std::ranges::find_if(m_rows, [&](const Choice& choice) { return choice.text.startsWith(sought); });
    return row == m_rows.end() ? -1 : static_cast<int>(row - m_rows.begin());
}

// The value

Value ComboBox::value() const
{
    return m_typed ? Value(m_combo->currentText().trimmed()) : Control::value();
}

QString ComboBox::shownText() const
{
    return m_combo->currentText();
}

void ComboBox::writebuffer()
{
    if (m_typed)
        setValue(value());
}

void ComboBox::display(const Value& value)
{
    if (!m_loaded)
        loadRows();
    if (m_combo->isEditable() && !value.isEmpty() && rowOf(value) < 0) {
        m_rows.push_back({value.toString(), value});
        m_combo->addItem(value.toString());
    }
    m_combo->setCurrentIndex(rowOf(value));
    if (m_combo->isEditable())
        m_combo->setEditText(value.toString());
}

void ComboBox::reload()
{
    if (m_typed)
        return;
    const Value held = value();
    // A code that no row has may be one that a colleague has just added.
    const bool unknown = !held.isEmpty() && rowOf(held) < 0 && m_missing != held && !m_combo->isEditable();
    const bool parameterChanged = m_loaded && m_choices.parameter && m_choices.parameter() != m_parameter;
    if (!m_loaded || unknown || parameterChanged)
        loadRows();
    if (parameterChanged && context().appl.debug)
        context().prompt.tell("Rowsource change + requery " + options().name + ") :" + m_parameter.toString());
    if (rowOf(held) < 0)
        m_missing = held;

    const bool takesFirst = m_selectfirst && !m_allowempty && !m_combo->isEditable() && !m_rows.empty();
    if (takesFirst && rowOf(held) < 0 && isEditable() && !form().setfilter())
        setValue(m_rows.front().value);
    else
        display(held);
}

void ComboBox::showEditable(bool editable)
{
    Control::showEditable(editable);
    paintInput(m_combo);
    if (editable && options().mandatory) {
        QPalette palette = m_combo->palette();
        palette.setColor(QPalette::Active, QPalette::Button, palette.color(QPalette::Base));
        m_combo->setPalette(palette);
    }
}

void ComboBox::choose(int row)
{
    const Value former = value();
    setValue(row < 0 ? Value::empty(former.type()) : m_rows[row].value);
    if (value() == former)
        return;
    options().input.run();
    form().refreshform();
}

// Focus and keys

void ComboBox::enter()
{
    m_searchstring.clear();
    if (m_combo->isEditable())
        m_combo->lineEdit()->selectAll();
    else
        requery();
    Control::enter();
    if (m_autoCollapse && form().focus().cause() != FocusCause::Mouse)
        m_combo->showPopup();
}

bool ComboBox::validate()
{
    m_searchstring.clear();
    return Control::validate();
}

bool ComboBox::keepsKey(const KeyStroke& key) const
{
    return key.is(Qt::Key_Up) || key.is(Qt::Key_Down);
}

bool ComboBox::keyPress(const KeyStroke& key)
{
    if (m_combo->isEditable())
        return editFreeText(key);
    if (key.is(Qt::Key_F4))
        requery();
    return typeAhead(key);
}

bool ComboBox::typeAhead(const KeyStroke& key)
{
    QString sought = m_searchstring + key.text;
    if (key.is(Qt::Key_Backspace))
        sought.chop(1);
    else if (key.is(Qt::Key_Delete))
        sought.clear();
    else if (key.text.isEmpty())
        return false;

    const int row = typedRow(sought);
    if (row >= 0 || sought.isEmpty()) {
        m_searchstring = sought;
        choose(sought.isEmpty() && m_allowempty ? -1 : row);
    }
    return true;
}

bool ComboBox::editFreeText(const KeyStroke& key)
{
    if (m_plainInput)
        return false;
    if (key.types('*') && key.modifiers == Qt::ShiftModifier) {
        m_autosearch = !m_autosearch;
        context().prompt.notice(m_autosearch ? "Autosearch on" : "Autosearch off");
        return true;
    }
    const QLineEdit& edit = *m_combo->lineEdit();
    const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const bool reachesEnd = caret + edit.selectionLength() == edit.text().size();
    if (!m_autosearch || !reachesEnd)
        return false;
    if (!key.text.isEmpty())
        complete(edit.text().left(caret) + key.text);
    else if (key.is(Qt::Key_Backspace) && caret > 0)
        complete(edit.text().left(caret - 1));
    else
        return false;
    return true;
}

int ComboBox::completingRow(const QString& prefix) const
{
    if (prefix.isEmpty())
        return -1;
    // From the current row on, so that a row that still fits what is typed stays; the rows before it come last.
    const int count = static_cast<int>(m_rows.size());
    const int current = std::max(0, m_combo->currentIndex());
    for (int step = 0; step < count; ++step) {
        const int row = (current + step) % count;
        if (m_rows[static_cast<std::size_t>(row)].text.startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void ComboBox::complete(const QString& prefix)
{
    const int row = completingRow(prefix);
    const QString text = row < 0 ? prefix : m_rows[row].text;
    m_combo->setCurrentIndex(row);
    m_combo->setEditText(text);
    if (text.size() > prefix.size())
        m_combo->lineEdit()->setSelection(static_cast<int>(prefix.size()), static_cast<int>(text.size()));
    m_typed = true;
    options().input.run();
}

bool ComboBox::rightClick()
{
    if (Control::rightClick())
        return true;
    if (m_combo->isEditable())
        return false;
    requery();
    return true;
}

KivBtw::KivBtw(KivForm& form, Binding binding) : Fluent(form, std::move(binding), vatChoices()) {}

KivDataFieldCombo::KivDataFieldCombo(KivForm& form, Binding binding, Choices choices, const db::Tag& dataindex,
                                     const db::AnyField& datareturnfield)
    : Fluent(form, std::move(binding), std::move(choices)), m_dataindex(dataindex), m_datareturnfield(datareturnfield)
{
}

KivDataFieldCombo& KivDataFieldCombo::datavalue(std::function<Value()> expression)
{
    m_datavalue = std::move(expression);
    return *this;
}

void KivDataFieldCombo::display(const Value& value)
{
    QComboBox& combo = *comboBox();
    if (m_replaced && *m_replaced < std::min(combo.count(), static_cast<int>(rows().size())))
        combo.setItemText(*m_replaced, rows()[static_cast<std::size_t>(*m_replaced)].text);
    m_replaced.reset();
    ComboBox::display(value);
    m_shown = context().db.findOrBlank(m_dataindex, {value}).value(m_datareturnfield).toString();
    // The box shows the text of its current row, so that row lends its place while it is current.
    if (const int row = combo.currentIndex(); row >= 0) {
        m_replaced = row;
        combo.setItemText(row, m_shown);
    }
    combo.setPlaceholderText(m_shown);
}

} // namespace orbelin
