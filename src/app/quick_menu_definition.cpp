/*
 * Shows the catalogue of commands next to one owner's quick menu, and lets the user add, remove
 * and drag lines before saving. initvar() settles the owner and loads both vectors, from which the
 * two lists are filled. Dragging changes only the list on screen, so takeOrder() has to bring
 * m_personal into line before anything uses or redraws it. Nothing is saved until store() writes
 * the codes in their final order; an import writes to the catalogue at once.
 */
#include "app/quick_menu_definition.h"

#include "app/form_names.h"
#include "app/quick_menu.h"
#include "core/appl.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "platform/files/file_error.h"
#include "ui/controls.h"
#include "ui/list_box.h"

#include <QFileDialog>
#include <QListWidget>

namespace orbelin {

namespace {

class KivMenuDefine : public KivForm {
public:
    explicit KivMenuDefine(Context& ctx)
        : KivForm(ctx, {.caption = "Definitie snelmenu", .modal = true, .closeBox = false})
    {
        // Lets the user move lines within the list. The widget alone records the move; m_personal
        // learns of it through takeOrder().
        m_personalList.listWidget()->setDragDropMode(QAbstractItemView::InternalMove);
        setContent(Column{
            Row{Group("Snelmenu commando's", m_catalogueList),
                Column{Stretch(), button(">>", [this] { add(); }).named("cmdAdd"),
                       button("<<", [this] { remove(); }).named("cmdRemove"), Stretch()},
                Group("Persoonlijke snelmenu", m_personalList)},
            Row{button("Import", [this] { import(); }).named("cmdImport").editOnlyIf([this] {
                    // Governs only the button; quickmenu::importFile() makes its own check for an
                    // administrator.
                    return isAdministrator(this->ctx);
                }),
                Stretch(), okCancel([this] { store(); })},
        });
    }

private:
    // The first parameter names the owner, and an empty one means the current user. The right is
    // checked before any entry is loaded.
    bool initvar() override
    {
        m_owner = parameters().text(1).trimmed();
        if (m_owner.isEmpty())
            m_owner = ctx.appl.user;
        // The menu of all users, or of another, is the administrator's to define.
        if (m_owner != ctx.appl.user && !requireAdministrator(ctx))
            return false;
        setCaption("Definitie snelmenu  (" + m_owner.trimmed() + ")");
        m_catalogue = quickmenu::catalogue(ctx);
        // For the owner of the common menu, ownEntries() would subtract the common entries from
        // themselves and leave nothing.
        if (m_owner == quickmenu::allUsers)
            m_personal = quickmenu::entriesOf(ctx, m_owner);
        else
            m_personal = ownEntries();
        m_catalogueList.requerylist();
        m_personalList.requerylist();
        return true;
    }

    /// The owner's own entries, without those of all users.
    std::vector<quickmenu::Entry> ownEntries()
    {
        // Relies on entriesOf() putting the common entries first. With 2 common entries out of 5,
        // the first 2 are erased and the last 3 remain.
        std::vector<quickmenu::Entry> all = quickmenu::entriesOf(ctx, m_owner);
        const std::size_t common = quickmenu::entriesOf(ctx, quickmenu::allUsers).size();
        // The minimum keeps the erase within the vector if the common list is the longer one.
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(common, all.size())));
        return all;
    }

    // The label is what the user sees and the code is the row's value.
    static std::vector<Choice> rowsOf(const std::vector<quickmenu::Entry>& entries)
    {
        std::vector<Choice> rows;
        for (const quickmenu::Entry& entry : entries)
            rows.push_back({entry.label, entry.code});
        return rows;
    }

    void add()
    {
        const int chosen = m_catalogueList.ListIndex();
        // ListIndex() counts from 1 and is below 1 without a choice, so row 3 is element 2 of the
        // vector.
        if (chosen < 1 || chosen > static_cast<int>(m_catalogue.size()))
            return;
        // Must come before the push: requerylist() redraws from m_personal and would undo the
        // dragging, and with the new entry already in it the sizes in takeOrder() would differ.
        takeOrder();
        // The same command may stand twice in a menu.
        m_personal.push_back(m_catalogue[static_cast<std::size_t>(chosen - 1)]);
        m_personalList.requerylist();
    }

    void remove()
    {
        // The index refers to the lines as shown, so m_personal must have that order first;
        // otherwise another entry would be erased.
        takeOrder();
        const int chosen = m_personalList.ListIndex();
        if (chosen < 1 || chosen > static_cast<int>(m_personal.size()))
            return;
        m_personal.erase(m_personal.begin() + chosen - 1);
        m_personalList.requerylist();
    }

    /// The order into which the user dragged the lines. Each entry is taken once, so that two lines that show the same
    /// prompt (one command added twice, or two commands of one prompt) both keep their place.
    void takeOrder()
    {
        QListWidget* shown = m_personalList.listWidget();
        // Works on a copy from which each match is struck. With A, B, A stored and B, A, A shown,
        // the first A row takes one entry and the second row the other.
        std::vector<quickmenu::Entry> left = m_personal;
        std::vector<quickmenu::Entry> ordered;
        for (int row = 0; row < shown->count(); ++row) {
            const auto found = std::ranges::find(left, shown->item(row)->text(), &quickmenu::Entry::label);
            if (found == left.end())
                continue;
            ordered.push_back(*found);
            left.erase(found);
        }
        // If a line found no entry, the sizes differ and the old order stays, so that no entry is
        // lost.
        if (ordered.size() == m_personal.size())
            m_personal = ordered;
    }

    void store()
    {
        // Picks up lines dragged since the last add or remove. A command that stands twice gives
        // its code twice.
        takeOrder();
        QStringList codes;
        for (const quickmenu::Entry& entry : m_personal)
            codes << entry.code;
        quickmenu::saveEntries(ctx, m_owner, codes);
        release();
    }

    void import()
    {
        const QString file = QFileDialog::getOpenFileName(this, "Importbestand menudefinities", {}, "*.txt");
        // The name is empty when the user cancels the dialog.
        if (file.isEmpty() || !QFileInfo::exists(file))
            return;
        try {
            quickmenu::importFile(ctx, file);
        } catch (const FileError&) {
            ctx.prompt.tell("Kan importbestand niet openen : " + file);
        }
    }

    QString m_owner;
    std::vector<quickmenu::Entry> m_catalogue;
    std::vector<quickmenu::Entry> m_personal;
    Value m_catalogueChoice;
    Value m_personalChoice;
    // Members are initialised in the order of their declaration, so the vectors and choices above
    // must stay before the lists that use them. The lambda reads the vector at each requery, so a
    // changed vector shows only after requerylist().
    KivList& m_catalogueList =
        make<KivList>(m_catalogueChoice, Choices([this](Context&) { return rowsOf(m_catalogue); }))
            .named("lstCommando")
            .size(30, 14);
    KivList& m_personalList = make<KivList>(m_personalChoice, Choices([this](Context&) { return rowsOf(m_personal); }))
                                  .named("lstPersoonlijk")
                                  .size(30, 14);
};

} // namespace

void registerQuickMenuDefinition(FormRegistry& forms)
{
    forms.add<KivMenuDefine>(formNames::kivmenudefine);
}

} // namespace orbelin
