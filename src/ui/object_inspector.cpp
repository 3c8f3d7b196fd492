#include "ui/object_inspector.h"

#include "core/appl.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/property_editor.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTreeWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace orbelin {

namespace {

/// The class of an object as the source names it, without the program's namespace.
template <class Object>
QString classOf(const Object& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                            &std::free);
    QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    return name.remove("orbelin::");
}

QString yesNo(bool value)
{
    return value ? "Ja" : "Nee";
}

/// How an object stands in the tree, under `parent` (a form or a container): its path from there, or the text of one
/// without a name.
QString shownName(const InspectedObject& object, const QString& parent)
{
    if (!object.control)
        return object.path;
    if (object.path.endsWith('.')) {
        const QString text = object.control->shownText().remove('&').simplified();
        return text.isEmpty() ? QString("(zonder naam)") : '"' + text + '"';
    }
    return object.path.startsWith(parent + '.') ? object.path.mid(parent.size() + 1) : object.path;
}

/// The objects: a form with its controls under it, each under the page, page frame or grid on which it stands. The
/// chosen one's path is its value.
class ObjectTree : public Control {
public:
    ObjectTree(KivForm& form, const std::vector<InspectedObject>& objects) : Control(form), m_tree(new QTreeWidget)
    {
        m_tree->setHeaderLabels({"Object", "Klasse"});
        m_tree->setColumnWidth(0, 300);
        m_tree->setUniformRowHeights(true);
        std::vector<QTreeWidgetItem*> items;
        std::map<const Control*, QTreeWidgetItem*> itemOf;
        for (qsizetype index = 0; index < qsizetype(objects.size()); ++index) {
            const InspectedObject& object = objects[index];
            auto* item =
                new QTreeWidgetItem({QString(), object.control ? classOf(*object.control) : classOf(*object.form)});
            item->setData(0, Qt::UserRole, index);
            item->setData(0, pathRole, object.path);
            item->setToolTip(0, object.path);
            items.push_back(item);
            if (object.control)
                itemOf[object.control] = item;
        }
        QTreeWidgetItem* formItem = nullptr;
        for (qsizetype index = 0; index < qsizetype(objects.size()); ++index) {
            const InspectedObject& object = objects[index];
            QTreeWidgetItem* item = items[index];
            if (!object.control) {
                item->setText(0, object.path);
                m_tree->addTopLevelItem(item);
                formItem = item;
                continue;
            }
            const auto container = itemOf.find(object.control->container());
            QTreeWidgetItem* parent = container != itemOf.end() ? container->second : formItem;
            item->setText(0, shownName(object, parent ? parent->data(0, pathRole).toString() : QString()));
            if (parent)
                parent->addChild(item);
            else
                m_tree->addTopLevelItem(item);
        }
        m_tree->expandAll();
        if (m_tree->topLevelItemCount() > 0)
            m_tree->setCurrentItem(m_tree->topLevelItem(0));
        setWidget(m_tree);
        options().name = "objecten";
        QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree,
                         [&form] { form.run([&form] { form.refreshform(); }); });
    }

    /// The number of the chosen object; -1 when there is none.
    int chosen() const { return m_tree->currentItem() ? m_tree->currentItem()->data(0, Qt::UserRole).toInt() : -1; }
    Value value() const override
    {
        return m_tree->currentItem() ? m_tree->currentItem()->data(0, pathRole).toString() : QString();
    }
    bool keepsKey(const KeyStroke& key) const override
    {
        return key.is(Qt::Key_Up) || key.is(Qt::Key_Down) || key.is(Qt::Key_Left) || key.is(Qt::Key_Right) ||
               key.is(Qt::Key_Home) || key.is(Qt::Key_End) || key.is(Qt::Key_PageUp) || key.is(Qt::Key_PageDown);
    }
    bool stretches(Qt::Orientation) const override { return true; }

private:
    static constexpr int pathRole = Qt::UserRole + 1;
    QTreeWidget* m_tree;
};

/// The properties of the chosen object, as they stand when it is chosen.
class PropertyTable : public Control {
public:
    explicit PropertyTable(KivForm& form) : Control(form), m_table(new QTableWidget(0, 2))
    {
        m_table->setHorizontalHeaderLabels({"Eigenschap", "Waarde"});
        m_table->horizontalHeader()->setStretchLastSection(true);
        m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->verticalHeader()->hide();
        // Rows as close as the tree's beside it.
        m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
        m_table->setWordWrap(false);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        setWidget(m_table);
        options().name = "eigenschappen";
    }

    void show(const std::vector<std::pair<QString, QString>>& properties)
    {
        m_table->setRowCount(int(properties.size()));
        for (int row = 0; row < int(properties.size()); ++row) {
            m_table->setItem(row, 0, new QTableWidgetItem(properties[row].first));
            auto* value = new QTableWidgetItem(properties[row].second);
            value->setToolTip(properties[row].second);
            m_table->setItem(row, 1, value);
        }
        m_table->resizeColumnToContents(0);
    }
    Value value() const override { return m_table->rowCount(); }
    /// The keys stay with the objects; the mouse may still scroll the table.
    bool takesFocus() const override { return false; }
    bool stretches(Qt::Orientation) const override { return true; }

private:
    QTableWidget* m_table;
};

/// The form `kivinspector`.
class KivInspector : public KivForm {
public:
    KivInspector(Context& ctx, std::vector<InspectedObject> objects)
        : KivForm(ctx, {.caption = "Object inspector",
                        .modal = true,
                        .sizeable = true,
                        .size = {900, 520},
                        .uservertaal = false,
                        .loadproperties = false}),
          m_objects(std::move(objects))
    {
        setContent(Column{
            Row{m_tree, m_properties},
            Buttons{button("Eigenschappen", [this] { editChosen(); }).named("cmdEigenschappen").showOnlyIf([this] {
                        return this->ctx.appl.allowpropchange;
                    }),
                    button("Sluiten", [this] { release(); }).named("cmdSluiten").asCancel()}});
    }

    void refreshform() override
    {
        KivForm::refreshform();
        const int chosen = m_tree.chosen();
        m_properties.show(chosen >= 0 ? liveProperties(m_objects[chosen]) : std::vector<std::pair<QString, QString>>{});
    }

private:
    bool initvar() override
    {
        refreshform();
        return true;
    }

    /// The program's own property editor, on the chosen form or control.
    void editChosen()
    {
        const int chosen = m_tree.chosen();
        if (chosen < 0 || !ctx.appl.allowpropchange)
            return;
        const InspectedObject& object = m_objects[chosen];
        if (object.control) {
            object.control->rightClick();
        } else {
            editProperties(
                *object.form, object.form->name(),
                {{"CAPTION", object.form->oldcaption()}, {"STATUS", static_cast<int>(object.form->status())}});
            object.form->loadprop();
        }
        refreshform();
    }

    std::vector<InspectedObject> m_objects;
    ObjectTree& m_tree = make<ObjectTree>(m_objects);
    PropertyTable& m_properties = make<PropertyTable>();
};

} // namespace

std::vector<InspectedObject> liveObjects(const FormRegistry& forms, const KivForm* leaveOut)
{
    std::vector<InspectedObject> objects;
    for (KivForm* form : forms.openForms()) {
        if (form == leaveOut || form->isClosed())
            continue;
        objects.push_back({form, nullptr, form->name()});
        for (const auto& control : form->controls())
            objects.push_back({form, control.get(), control->path()});
    }
    return objects;
}

std::vector<std::pair<QString, QString>> liveProperties(const InspectedObject& object)
{
    std::vector<std::pair<QString, QString>> properties;
    if (!object.control) {
        const KivForm& form = *object.form;
        properties = {{"Klasse", classOf(form)},
                      {"Naam", form.name()},
                      {"Opschrift", form.caption()},
                      {"Status", QString::number(static_cast<int>(form.status()))},
                      {"Modaal", yesNo(form.isModalForm())},
                      {"Breedte", QString::number(form.width())},
                      {"Hoogte", QString::number(form.height())},
                      {"Controls", QString::number(form.controls().size())}};
        return properties;
    }
    const Control& control = *object.control;
    properties = {{"Klasse", classOf(control)},
                  {"Pad", control.path()},
                  {"Waarde", control.value().toString()},
                  {"Tekst", control.shownText()},
                  {"Status", QString::number(static_cast<int>(control.editStatus()))},
                  {"Zichtbaar", yesNo(control.isShown())},
                  {"Wijzigbaar", yesNo(control.isEditable())},
                  {"Tabstop", yesNo(control.options().tabStop)},
                  {"Verplicht", yesNo(control.options().mandatory)},
                  {"Container", control.container() ? control.container()->path() : QString()}};
    const QMap<QString, Value> stored = control.properties();
    for (auto property = stored.begin(); property != stored.end(); ++property)
        properties.emplace_back(property.key(), property->toString());
    return properties;
}

void showObjectInspector(Context& ctx)
{
    // The key again inside the inspector shows the one that is open.
    static bool inspecting = false;
    if (inspecting)
        return;
    const QScopedValueRollback once(inspecting, true);
    FormRegistry& forms = formsOf(ctx);
    KivInspector inspector(ctx, liveObjects(forms));
    forms.run(inspector, "kivinspector");
}

} // namespace orbelin
