/*
 * Edits the properties of one path against a StoredProperties. The list of names picks an entry of
 * m_edited, three editors are bound to that same entry, and the one that fits its type is shown.
 * Save writes the entries that differ from m_before, and Reset deletes what is stored. Without
 * `allproperties` a menu takes the place of all this and toggles a single user property.
 */
#include "ui/property_editor.h"

#include "core/appl.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QListWidget>

namespace orbelin {

namespace {

class NameList : public Control {
public:
    NameList(KivForm& form, const QStringList& names) : Control(form), m_list(new QListWidget)
    {
        m_list->addItems(names);
        m_list->setCurrentRow(0);
        setWidget(m_list);
        options().name = "names";
        // Connected after the first row is chosen, so filling the list refreshes nothing. Later
        // row changes refresh the form, which makes the editors show the new entry.
        QObject::connect(m_list, &QListWidget::currentRowChanged, m_list,
                         [&form] { form.run([&form] { form.refreshform(); }); });
    }

    Value value() const override { return m_list->currentItem() ? m_list->currentItem()->text() : QString(); }
    bool keepsKey(const KeyStroke& key) const override { return key.is(Qt::Key_Up) || key.is(Qt::Key_Down); }

private:
    QListWidget* m_list;
};

/// The form `properties`.
class KivProp : public KivForm {
public:
    KivProp(Context& ctx, StoredProperties& store, const QString& path, const Properties& present)
        : KivForm(ctx, {.caption = "Properties <" + path + ">",
                        .size = {460, 340},
                        .uservertaal = false,
                        .loadproperties = false}),
          m_store(store), m_path(path), m_before(present)
    {
        // Stored values replace the present ones of the same name, so both maps start from what is
        // in force.
        m_before.insert(store.of(path, present));
        m_edited = m_before;
        setContent(Column{
            m_names,
            Fields{
                {"Instelling",
                 editorFor(ValueType::Text, text(chosen(ValueType::Text)).named("chrval").maxLength(254).stretch()),
                 editorFor(ValueType::Logical, check("True / False", chosen(ValueType::Logical)).named("logval")),
                 editorFor(ValueType::Number, text(chosen(ValueType::Number)).named("numval").mask("999999999.9999"))}},
            Buttons{button("Reset", [this] { reset(); }), Stretch{}, okButton([this] { save(); }), cancelButton()}});
    }

private:
    /// The chosen property while it is of that type.
    Binding chosen(ValueType type)
    {
        // The name is looked up at each call, so one binding serves whichever row is chosen. An
        // editor of another type gets an empty value of its own type instead of one that it can't
        // show.
        const auto get = [this, type] { return chosenValue().type() == type ? chosenValue() : Value::empty(type); };
        return {get, [this](const Value& value) { m_edited[m_names.value().text()] = value; }};
    }

    Value chosenValue() const { return m_edited.value(m_names.value().text()); }

    Item editorFor(ValueType type, Control& editor)
    {
        editor.options().showonlyif = [this, type] { return chosenValue().type() == type; };
        return editor;
    }

    bool initvar() override
    {
        if (!ctx.appl.allproperties)
            toggleUserProperty();
        return ctx.appl.allproperties;
    }

    void toggleUserProperty()
    {
        QMenu menu(forms().topWindow());
        for (auto property = m_before.begin(); property != m_before.end(); ++property) {
            // A leading underscore marks a user property: "_PRICE" appears as "PRICE", and the
            // underscore is put back before the toggle.
            if (!property.key().startsWith('_'))
                continue;
            QAction* entry = menu.addAction(property.key().mid(1));
            entry->setCheckable(true);
            entry->setChecked(property.value() == Value(true));
        }
        // Qt flips the check mark before the menu returns, so !isChecked() is the state before the
        // click, which toggle() expects. An empty menu isn't opened.
        if (const QAction* entry = menu.isEmpty() ? nullptr : runMenu(menu, QCursor::pos()))
            m_store.toggle(m_path, '_' + entry->text(), !entry->isChecked());
    }

    void save()
    {
        for (auto property = m_edited.begin(); property != m_edited.end(); ++property) {
            const Value value = property->type() == ValueType::Text ? Value(property->text().trimmed()) : *property;
            // Unchanged properties get no row. The comparison uses the text as typed, the store
            // the trimmed text.
            if (property.key() != "STATUS" && *property != m_before[property.key()])
                m_store.store(m_path, property.key(), value);
        }
        accept();
    }

    void reset()
    {
        m_store.reset(m_path, m_before);
        accept();
    }

    StoredProperties& m_store;
    QString m_path;
    Properties m_before;
    Properties m_edited;
    // Declared after m_before because it takes its names from there. The stored values that the
    // constructor adds later bring no new names, as of() keeps to those in `present`.
    NameList& m_names = make<NameList>(m_before.keys());
};

} // namespace

void editProperties(KivForm& owner, const QString& path, const Properties& present)
{
    KivProp editor(owner.context(), owner.storedProperties(), path, present);
    owner.forms().run(editor, "properties");
}

} // namespace orbelin
