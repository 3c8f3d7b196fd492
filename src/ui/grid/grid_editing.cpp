// The editable cells of KivBrowse. An open cell is an ordinary control, so the focus controller checks and leaves it.

#include "ui/date_boxes.h"
#include "ui/form.h"
#include "ui/grid/grid.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace orbelin {

// Makes the control for one column and hooks it into the grid. The control stays hidden until
// openEditor points m_openEditor at it. Throws when the column shows an expression that is no
// field, as there would be nothing to write to.
void KivBrowse::makeEditor(int index)
{
    GridColumn& column = m_columns[index];
    const db::AnyField* field = column.search().field.field();
    if (!field)
        throw std::logic_error("a column that takes input must show a field");
    // openEditor keeps a copy of the row, but storeEdit drops it again. A write after that takes a
    // new copy before the value changes, so that storeEdit still sees a difference and cancelEdit
    // has a row to put back.
    const auto write = [this, field](const Value& value) {
        if (!current())
            return;
        if (!m_beforeEdit)
            m_beforeEdit = row();
        current()->setValue(*field, value);
    };
    const Binding binding = Binding([this, field] { return row().value(*field); }, write).like(*field);
    if (column.m_makeEditor)
        column.m_editor = &column.m_makeEditor(form(), binding);
    else if (field->type == ValueType::Date)
        column.m_editor = &form().date(binding);
    else
        column.m_editor = &(column.m_mask.isEmpty() ? form().text(binding) : form().text(binding).mask(column.m_mask));

    Control& editor = *column.m_editor;
    if (editor.options().name.isEmpty())
        editor.options().name = field->name;
    editor.setContainer(this);
    editor.widget()->setParent(m_view->viewport());
    editor.widget()->hide();
    form().focus().append(editor);

    ControlOptions& hooks = editor.options();
    hooks.tabStop = false;
    // Visibility hangs on m_openEditor alone, so a change of that pointer takes effect at the next
    // refresh of the control.
    hooks.showonlyif = [this, &editor] { return m_openEditor == &editor; };
    // The capture copies the hook that the factory may have set before the assignment replaces it.
    // That hook goes first, and editorKey gets the key when it is not taken.
    hooks.key = [this, own = hooks.key](const KeyStroke& key) { return (own && own(key)) || editorKey(key); };
    // Holds a reference to the column, so the elements of m_columns must stay where they are once
    // editors exist.
    hooks.change = [this, own = hooks.change, &column] {
        return own.run() && (!column.m_change || column.m_change(*current()));
    };
    hooks.leave = [this, own = hooks.leave] { return own.run() && storeEdit(); };
}

bool KivBrowse::cellIsEditable() const
{
    const GridColumn& column = m_columns[m_column];
    if (!column.m_allowinput || !current() || !isEditable() || (column.m_editonlyif && !column.m_editonlyif(row())))
        return false;
    // Refreshed first, so that the answer is about the current row and not the one the control
    // last showed. A column without a control, such as a tick, goes by the status of the form
    // instead.
    if (column.m_editor) {
        column.m_editor->refresh();
        return column.m_editor->isEditable();
    }
    return form().status() == FormStatus::Plain || form().status() == FormStatus::Edit;
}

bool KivBrowse::editKey(const KeyStroke& key)
{
    const GridColumn& column = m_columns[m_column];
    const bool edits =
        !key.text.isEmpty() || key.code == Qt::Key_F2 || key.is(Qt::Key_Backspace) || key.is(Qt::Key_Delete);
    if (!edits || !cellIsEditable())
        return false;
    // Without a control just the space bar is taken; another key returns false and goes on to
    // searchKey and navigate.
    if (!column.m_editor) {
        if (key.types(' '))
            toggleTick();
        return key.types(' ');
    }
    // The key that opens the cell is also its first input: typing 5 opens it and enters the 5. If
    // the form does not take the key, it goes straight to the widget; the cast is needed because
    // event() is public in QObject but protected in QWidget.
    if (openEditor() && !form().pressKey(key)) {
        QKeyEvent event(QEvent::KeyPress, key.code, key.modifiers, key.text);
        static_cast<QObject*>(column.m_editor->focusWidget())->event(&event);
    }
    return true;
}

bool KivBrowse::openEditor()
{
    // Set before the refresh, since showonlyif compares with it. The column must have a control
    // here.
    m_openEditor = m_columns[m_column].m_editor;
    m_beforeEdit = row();
    m_view->ensureColumnVisible(m_column);
    m_openEditor->refresh();
    placeEditor();
    if (m_openEditor->setFocus())
        return true;
    closeEditorWhenLeft();
    return false;
}

void KivBrowse::placeEditor()
{
    const QRect cell = m_view->cellRect(m_rowOnPage, m_column);
    m_openEditor->focusWidget()->setFixedSize(cell.size());
    m_openEditor->widget()->setFixedSize(cell.size());
    m_openEditor->widget()->move(cell.topLeft());
}

/// Keys that leave the cell, and then do what they do in the grid.
bool KivBrowse::editorKey(const KeyStroke& key)
{
    if (key.is(Qt::Key_Escape)) {
        cancelEdit();
        return true;
    }
    static const QSet<int> leaving{Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Up,
                                   Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown};
    if (!leaving.contains(key.code) || key.modifiers.testFlag(Qt::ControlModifier))
        return false;
    // Leaving the cell runs the leave hook, and so storeEdit. When that refuses, the key counts as
    // handled and the cell stays open.
    if (!form().focus().moveTo(*this, FocusCause::Keyboard) || !hasFocus())
        return true;
    if (key.isEnter() && !m_columns[m_column].m_enterisdown) {
        stepColumn(1);
        moved();
    } else {
        // The grid has the focus now, so the same key arrives at keyPress and moves as usual; with
        // m_enterisdown, Enter goes a row down that way.
        form().pressKey(key);
    }
    return true;
}

bool KivBrowse::storeEdit()
{
    if (!m_openEditor || !current())
        return true;
    // An unchanged row is not stored. On a refusal m_beforeEdit is kept, so that Escape can still
    // put the old row back.
    if (m_beforeEdit && row().values() != m_beforeEdit->values() && !store())
        return false;
    m_beforeEdit.reset();
    // Whether the focus goes, and where, is known only when this step is over.
    QTimer::singleShot(0, m_view, [this] {
        if (!form().isClosed())
            form().run([this] { closeEditorWhenLeft(); });
    });
    return true;
}

bool KivBrowse::store()
{
    if (m_store)
        return m_store(*current());
    m_rows->store();
    return true;
}

void KivBrowse::cancelEdit()
{
    // Puts back the whole row, and with it whatever the onChange hook altered in other fields.
    if (m_beforeEdit && current())
        *current() = *m_beforeEdit;
    form().focus().abandon();
    setFocus();
}

void KivBrowse::closeEditorWhenLeft()
{
    if (!m_openEditor || m_openEditor->hasFocus())
        return;
    m_beforeEdit.reset();
    if (hasFocus())
        m_view->setFocus();
    // The pointer is cleared before the refresh, because showonlyif then says no and the control
    // hides.
    std::exchange(m_openEditor, nullptr)->refresh();
    m_rows->setPageSize(m_view->pageSize());
    m_values.clear();
    showPage();
}

void KivBrowse::toggleTick()
{
    const GridColumn& column = m_columns[m_column];
    toggle(*column.search().field.field(), column.m_change);
}

bool KivBrowse::toggle(const db::AnyField& field, const std::function<bool(db::Row&)>& accepts)
{
    {
        // Whatever the hooks refresh, the page stays as it is.
        const QScopedValueRollback moving(m_moving, true);
        db::Row& edited = *current();
        // Puts the row back on a refusal and also when a hook or the store throws; dismissed once
        // the row is stored.
        auto undo = qScopeGuard([&edited, before = edited] { edited = before; });
        edited.setValue(field, !edited.value(field).logical());
        if ((accepts && !accepts(edited)) || !store())
            return false;
        undo.dismiss();
    }
    // Outside the block above, so that m_moving has its former value again before moved runs.
    m_values.clear();
    moved(true);
    return true;
}

} // namespace orbelin
