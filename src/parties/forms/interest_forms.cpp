#include "parties/forms/interest_forms.h"

#include "core/appl.h"
#include "core/interests.h"
#include "core/prompt.h"
#include "parties/interest_codes.h"
#include "platform/db/row_set.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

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

} // namespace

Button& interestsButton(KivForm& form, std::function<QString()> flags, std::function<void(const QString&)> store)
{
    return form.button("Interesses", [&form, flags, store] {
        const QString current = flags();
        const FormResult answer = form.forms().run("intresses", {current});
        if (answer.accepted)
            store(answer.text());
        else
            store(current.trimmed().isEmpty() ? QString(KivApplicatie::interestCount, '0') : current);
        form.refreshform();
    });
}

void registerInterestForms(FormRegistry& forms)
{
    forms.add<KivIntresses>("intresses");
    forms.add<KivIntressesUpd>("intressesupd");
}

} // namespace orbelin
