#include "parties/forms/interest_forms.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/interests.h"
#include "core/prompt.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "parties/interest_codes.h"
#include "platform/db/row_set.h"
#include "schema/agpx.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

#include <QEvent>
#include <QPushButton>

namespace orbelin {

namespace {

/// The categories of the dossier by name, each with a tick; OK answers with the flags of the ticked ones.
class KivIntresses : public KivForm {
public:
    explicit KivIntresses(Context& ctx)
        : KivForm(ctx, {.caption = "Interesses", .modal = true, .permissions = false, .closeBox = false})
    {
        auto& list = make<KivBrowseList>(m_rows, GridColumns{{"Selecteren", m_select}, {"Omschrijving", m_oms}});
        list.selectfield(m_select).named("brwSelect").height(14);
        setContent(Column{list, okCancel([this] { ok(); })});
    }

protected:
    bool initvar() override
    {
        const QString flags = parameters().text(1);
        std::vector<std::pair<QString, int>> named;
        const QStringList& categories = ctx.appl.tIntresses;
        for (int position = 0; position < categories.size(); ++position) {
            if (!categories[position].trimmed().isEmpty())
                named.emplace_back(categories[position].trimmed(), position + 1);
        }
        std::ranges::stable_sort(named, {}, &std::pair<QString, int>::first);
        for (const auto& [name, number] : named) {
            db::Row& row = m_rows.append();
            row.setValue(m_oms, name.left(20)).setValue(m_number, Decimal(number));
            row.setValue(m_select, number <= flags.size() && flags[number - 1] == '1');
        }
        return true;
    }

private:
    void ok()
    {
        std::vector<int> ticked;
        for (const db::Row& row : m_rows) {
            if (row.value(m_select).logical())
                ticked.push_back(static_cast<int>(row.value(m_number).number().toInt()));
        }
        accept(interestFlags(ticked));
    }

    db::WorkTable m_table{"curIntresses"};
    const db::AnyField& m_oms = m_table.add("cur_oms", ValueType::Text, 20);
    const db::AnyField& m_number = m_table.add("cur_nr", ValueType::Number, 3);
    const db::AnyField& m_select = m_table.add("cur_select", ValueType::Logical, 1);
    db::RowSet m_rows{m_table.table()};
};

/// "Aanpassen interessecodes": sets and clears interests of the whole customer file.
class KivIntressesUpd : public KivForm {
public:
    explicit KivIntressesUpd(Context& ctx)
        : KivForm(ctx, {.caption = "Aanpassen interessecodes", .modal = true, .permissions = false})
    {
        setContent(Column{
            label("Hiermee kan je interessecodes aanpassen voor het VOLLEDIGE klantenbestand").bold(),
            Fields{{"Selecteer de interesses die je wenst aan te zetten",
                    interestsButton(
                        *this, [this] { return m_on; }, [this](const QString& flags) { m_on = flags; })
                        .named("INTRESSESON")},
                   {"Selecteer de interesses die je wenst af te zetten",
                    interestsButton(
                        *this, [this] { return m_off; }, [this](const QString& flags) { m_off = flags; })
                        .named("INTRESSESOFF")}},
            okCancel([this] { ok(); }),
        });
    }

private:
    void ok()
    {
        const InterestRun run = IntressesUpd(ctx, m_on, m_off);
        if (const QString skipped = skippedMessage(run); !skipped.isEmpty())
            ctx.prompt.tell(skipped);
        accept(run.changed);
    }

    QString m_on;
    QString m_off;
};

/// "IntressesUpdate": the customers of an agent or status split by whether they have one interest; moving them from
/// one list to the other and saving sets or clears that interest, under each customer's lock.
class KivIntressesUpdate : public KivForm {
public:
    explicit KivIntressesUpdate(Context& ctx)
        : KivForm(ctx, {.caption = "IntressesUpdate", .modal = true, .permissions = false})
    {
        std::vector<Choice> categories;
        for (int position = 0; position < ctx.appl.tIntresses.size(); ++position)
            categories.push_back({ctx.appl.tIntresses[position], Decimal(position + 1)});
        const auto selecting = [this] { return !m_editing; };
        const auto editing = [this] { return m_editing; };
        ComboBox& category = combo(m_category, Choices(categories)).width(24).editOnlyIf(selecting);
        m_categoryBox = &category;
        Item agent =
            combo(m_agent, Choices::of(agpx::ag_naam, agpx::ag_cod)).allowEmpty().width(24).editOnlyIf(selecting);
        Item status = combo(m_status, choicesOf(lists::tklstatus(ctx))).allowEmpty().width(24).editOnlyIf(selecting);
        auto& selected = listOf(m_selected);
        auto& notSelected = listOf(m_notSelected);
        selected.onKey(
            [this](const KeyStroke& key) { return key.is(Qt::Key_Left) && move(m_selected, m_notSelected); });
        notSelected.onKey(
            [this](const KeyStroke& key) { return key.is(Qt::Key_Right) && move(m_notSelected, m_selected); });
        setContent(Column{
            Row{Fields{{"Interesse", category}, {"Agent", agent}, {"Status", status}},
                Column{button("Selecteer", [this] { select(); }).editOnlyIf(selecting), Stretch()}, Stretch()},
            Row{Column{label("Geselecteerde klanten"), selected},
                Column{
                    Stretch(),
                    button(">>", [this] { move(m_notSelected, m_selected); }).named("TOEVOEGEN").editOnlyIf(editing),
                    button("<<", [this] { move(m_selected, m_notSelected); }).named("VERWIJDEREN").editOnlyIf(editing),
                    Stretch()},
                Column{label("Niet geselecteerde klanten"), notSelected}},
            Buttons{button("Bewaren", [this] { save(); }).editOnlyIf(editing),
                    button("Annuleren", [this] { clear(); }).editOnlyIf(editing), cancelButton()},
        });
    }

private:
    struct List {
        db::RowSet rows;
        KivBrowseList* grid = nullptr;
    };

    KivBrowseList& listOf(List& list)
    {
        list.grid =
            &make<KivBrowseList>(list.rows, GridColumns{GridColumn("Klant", m_name).width(30), {"Gemeente", m_place}});
        list.grid->height(16).named(&list == &m_selected ? "GESELECTEERD" : "NIET_GESELECTEERD");
        list.grid->widget()->setToolTip(
            &list == &m_selected ? "Druk op de pijl naar links om de klant uit de interesse te verwijderen"
                                 : "Druk op de pijl naar rechts om de klant aan deze intreesse toe te voegen");
        return *list.grid;
    }

    void select()
    {
        if (m_category < 1)
            return;
        ctx.prompt.notice("Even geduld, klanten worden geselecteerd ...");
        const InterestLists lists = selectForInterest(ctx, m_category, m_agent, m_status);
        fill(m_selected, lists.selected);
        fill(m_notSelected, lists.notSelected);
        m_editing = true;
        refreshform();
    }

    void fill(List& list, const std::vector<InterestCandidate>& candidates)
    {
        list.rows.clear();
        for (const InterestCandidate& candidate : candidates) {
            list.rows.append()
                .setValue(m_name, candidate.name)
                .setValue(m_place, candidate.municipality)
                .setValue(m_code, candidate.code)
                .setValue(m_flags, candidate.flags)
                .setValue(m_update, false);
        }
        list.grid->refreshgrid();
    }

    /// The current row goes to the other list, marked; the list moves on to the next row.
    bool move(List& from, List& to)
    {
        if (!m_editing || from.rows.isEmpty() || from.grid->index() < 0)
            return true;
        const int index = from.grid->index();
        db::Row row = from.rows[index];
        row.setValue(m_update, true);
        from.rows.remove(index);
        to.rows.append(row);
        from.grid->refreshgrid();
        to.grid->refreshgrid();
        return true;
    }

    std::vector<InterestCandidate> candidates(const List& list) const
    {
        std::vector<InterestCandidate> result;
        for (const db::Row& row : list.rows) {
            result.push_back({row.value(m_code).text(), row.value(m_name).text(), row.value(m_place).text(),
                              row.value(m_flags).text(), row.value(m_update).logical()});
        }
        return result;
    }

    void save()
    {
        ctx.prompt.notice("Even geduld, klanten worden aangepast ...");
        const InterestRun run = saveInterest(ctx, m_category, {candidates(m_selected), candidates(m_notSelected)});
        if (const QString skipped = skippedMessage(run); !skipped.isEmpty())
            ctx.prompt.tell(skipped);
        clear();
    }

    void clear()
    {
        m_selected.rows.clear();
        m_notSelected.rows.clear();
        m_selected.grid->refreshgrid();
        m_notSelected.grid->refreshgrid();
        m_editing = false;
        refreshform();
        m_categoryBox->setFocus();
    }

    db::WorkTable m_table{"curKlanten"};
    const db::AnyField& m_name = m_table.add("cur_naam", ValueType::Text, 30);
    const db::AnyField& m_place = m_table.add("cur_gemeente", ValueType::Text, 30);
    const db::AnyField& m_code = m_table.add("cur_code", ValueType::Text, 6);
    const db::AnyField& m_flags = m_table.add("cur_intresses", ValueType::Text, 128);
    const db::AnyField& m_update = m_table.add("cur_update", ValueType::Logical, 1);
    List m_selected{db::RowSet(m_table.table())};
    List m_notSelected{db::RowSet(m_table.table())};
    int m_category = 0;
    QString m_agent;
    QString m_status;
    bool m_editing = false;
    ComboBox* m_categoryBox = nullptr;
};

} // namespace

namespace {

/// Hovering the button lists the interests of the flags it edits, one per line.
class InterestsTip : public QObject {
public:
    InterestsTip(QWidget& button, const Context& ctx, std::function<QString()> flags)
        : QObject(&button), m_ctx(ctx), m_flags(std::move(flags))
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Enter)
            button->setToolTip(namesOf(m_flags()));
        else if (event->type() == QEvent::Leave)
            button->setToolTip({});
        return false;
    }

private:
    QString namesOf(const QString& flags) const
    {
        QStringList names;
        const QStringList& categories = m_ctx.appl.tIntresses;
        for (qsizetype position = 0; position < categories.size() && position < flags.size(); ++position) {
            if (flags[position] == u'1' && !categories[position].trimmed().isEmpty())
                names.append(categories[position].trimmed());
        }
        return names.join("\r\n");
    }

    const Context& m_ctx;
    std::function<QString()> m_flags;
};

} // namespace

Button& interestsButton(KivForm& form, std::function<QString()> flags, std::function<void(const QString&)> store)
{
    Button& button = form.button("Interesses", [&form, flags, store] {
        const QString current = flags();
        const FormResult answer = form.forms().run(formNames::intresses, {current});
        if (answer.accepted)
            store(answer.text());
        else
            store(current.trimmed().isEmpty() ? QString(KivApplicatie::interestCount, '0') : current);
        form.refreshform();
    });
    new InterestsTip(*button.pushButton(), form.context(), flags);
    return button;
}

void registerInterestForms(FormRegistry& forms)
{
    forms.add<KivIntresses>(formNames::intresses);
    forms.add<KivIntressesUpd>(formNames::intressesupd);
    forms.add<KivIntressesUpdate>(formNames::intressesupdate);
}

} // namespace orbelin
