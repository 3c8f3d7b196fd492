#include "office/forms/autoexp_forms.h"

#include "core/appl.h"
#include "core/context.h"
#include "office/autoexp.h"
#include "office/document_definition.h"
#include "office/form_names.h"
#include "office/forms/definition_dialog.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/autoexp.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/key.h"
#include "ui/list_box.h"

#include <QDir>

namespace orbelin::office {
namespace {

/// The print form and list number that both dialogs are opened with.
struct ListOfForm {
    QString form;
    int list = 0;
};

ListOfForm listOf(const FormArguments& arguments)
{
    const Value list = arguments.at(2);
    return {arguments.text(1).leftJustified(50), list.type() == ValueType::Number ? int(list.number().toInt()) : 0};
}

/// Ctrl+PgUp adds a line and Ctrl+Del removes one, as the tooltips of the two picture buttons say.
std::optional<bool> lineKey(const KeyStroke& key, const Action& add, const Action& remove)
{
    if (key.isCtrl(Qt::Key_PageUp))
        add();
    else if (key.isCtrl(Qt::Key_Delete))
        remove();
    else
        return std::nullopt;
    return true;
}

/// "Automation variables": the named expressions of a print form's list, edited as a copy and saved whole on OK.
class KivAutoExp : public KivForm {
public:
    explicit KivAutoExp(Context& ctx) : KivForm(ctx, {.caption = "Automation variables", .modal = true}) {}

protected:
    bool initvar() override
    {
        m_of = listOf(parameters());
        m_lines = autoVariables(ctx, m_of.form, m_of.list);
        m_position = m_lines.empty() ? 0 : 1;
        build();
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        if (const auto taken = lineKey(
                key, [this] { addLine(); }, [this] { removeLine(); })) {
            refreshform();
            return *taken;
        }
        return KivForm::keyPress(key);
    }

private:
    AutoVariable* line()
    {
        return m_position >= 1 && m_position <= std::ssize(m_lines) ? &m_lines[m_position - 1] : nullptr;
    }

    template <class Member>
    Binding member(Member AutoVariable::*field)
    {
        return Binding(
            [this, field] {
                using Shown = std::conditional_t<std::is_same_v<Member, int>, int, QString>;
                return line() ? Value(Shown(line()->*field)) : Value(Shown());
            },
            [this, field](const Value& value) {
                if (!line())
                    return;
                if constexpr (std::is_same_v<Member, int>)
                    line()->*field = int(value.number().toInt());
                else
                    line()->*field = value.text();
            });
    }

    void build()
    {
        auto hasLine = [this] { return line() != nullptr; };
        m_list = &make<KivList>(m_position, Choices([this](Context&) {
                                    std::vector<Choice> names;
                                    for (const AutoVariable& variable : m_lines)
                                        names.push_back({variable.name, int(names.size()) + 1});
                                    return names;
                                }))
                      .named("variabelen")
                      .size(40, 8);
        setContent(Column{
            Row{*m_list, Column{button("", [this] { addLine(); })
                                    .named("nieuw")
                                    .icon("list-add")
                                    .toolTip("Nieuw lijn toevoegen (CTRL - PgUp)")
                                    .mouseOnly(),
                                button("", [this] { removeLine(); })
                                    .named("schrap")
                                    .icon("list-remove")
                                    .toolTip("Schrap deze lijn (CTRL - DEL)")
                                    .mouseOnly(),
                                Stretch()}},
            Fields{
                {"Variabele", text(member(&AutoVariable::name))
                                  .upper()
                                  .maxLength(50)
                                  .width(40)
                                  .named("variabele")
                                  .editOnlyIf(hasLine)
                                  .onChange([this] {
                                      line()->name = line()->name.toUpper();
                                      m_list->requerylist();
                                      return true;
                                  })},
                {"Expressie", memo(member(&AutoVariable::expression))
                                  .maxLength(200)
                                  .lines(3)
                                  .named("expressie")
                                  .editOnlyIf(hasLine)
                                  .onChange([this] {
                                      // The line keeps what the table holds.
                                      line()->expression = line()->expression.left(100);
                                      return true;
                                  })},
                {"Type", combo(member(&AutoVariable::type),
                               Choices{{"Character", "C"}, {"Numeric", "N"}, {"Date", "D"}, {"Memo", "M"}})
                             .named("type")
                             .editOnlyIf(hasLine)},
                {"Lengte", Row{spinner(member(&AutoVariable::length).like(autoexp::ae_len))
                                   .range(0, 999)
                                   .width(5)
                                   .named("lengte")
                                   .editOnlyIf(hasLine),
                               label("."),
                               spinner(member(&AutoVariable::decimals).like(autoexp::ae_dec))
                                   .range(0, 9)
                                   .width(3)
                                   .named("dec")
                                   .editOnlyIf(hasLine),
                               Stretch()}},
            },
            okCancel([this] {
                saveAutoVariables(ctx, m_of.form, m_of.list, m_lines);
                accept(true);
            }),
        });
    }

    void addLine()
    {
        m_lines.push_back({});
        m_position = int(m_lines.size());
        m_list->requerylist();
        refreshform();
        if (Control* name = findControl("variabele"))
            name->setFocus();
    }

    void removeLine()
    {
        if (!line())
            return;
        m_lines.erase(m_lines.begin() + (m_position - 1));
        m_position = std::min(m_position, int(m_lines.size()));
        m_list->requerylist();
        refreshform();
    }

    ListOfForm m_of;
    std::vector<AutoVariable> m_lines;
    int m_position = 0;
    KivList* m_list = nullptr;
};

/// "Definitie Word rapporten": the documents defined for a print form's list. New lines come from the definition
/// dialog; the list lives only while the dialog is open.
class KivAutoDocs : public KivForm {
public:
    explicit KivAutoDocs(Context& ctx) : KivForm(ctx, {.caption = "Definitie Word rapporten", .modal = true}) {}

protected:
    bool initvar() override
    {
        m_of = listOf(parameters());
        using namespace autodocs;
        for (const db::Row& row : ctx.db.rows(
                 db::Query(autodocs::table).where(ad_form == m_of.form.trimmed()).where(ad_listnr == m_of.list)))
            m_docs << row[ad_file];
        m_position = m_docs.isEmpty() ? 0 : 1;
        m_list = &make<KivList>(m_position, Choices([this](Context&) {
                                    std::vector<Choice> rows;
                                    for (const QString& doc : m_docs)
                                        rows.push_back({doc, int(rows.size()) + 1});
                                    return rows;
                                }))
                      .named("documenten")
                      .size(50, 10);
        setContent(Row{*m_list, Column{button("", [this] { addDocument(); })
                                           .named("nieuw")
                                           .icon("list-add")
                                           .toolTip("Nieuw lijn toevoegen (CTRL - PgUp)")
                                           .mouseOnly(),
                                       button("", [this] { removeDocument(); })
                                           .named("schrap")
                                           .icon("list-remove")
                                           .toolTip("Schrap deze lijn (CTRL - DEL)")
                                           .mouseOnly(),
                                       Stretch()}});
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        if (const auto taken = lineKey(
                key, [this] { addDocument(); }, [this] { removeDocument(); })) {
            refreshform();
            return *taken;
        }
        return KivForm::keyPress(key);
    }

private:
    /// The print form's folder in the letters' root, as a letters form of that name has it.
    QString formFolder() const
    {
        const QString root = ctx.appl.word_path.trimmed().isEmpty() ? QDir(ctx.appl.progdir).filePath("Word")
                                                                    : ctx.appl.word_path.trimmed();
        return QDir(root).filePath(validFileName(m_of.form.trimmed()));
    }

    void addDocument()
    {
        db::Row blank(autodocs::table);
        blank.set(autodocs::ad_form, m_of.form).set(autodocs::ad_listnr, m_of.list).set(autodocs::ad_volgtype, 1);
        const QString folder = formFolder();
        const FormResult result = forms().run(
            formNames::kivaskfile,
            FormArguments::with(DefinitionRequest{QDir(folder).filePath("@templates"), {}, nullptr, blank, folder}));
        if (const auto* answer = result.get<DefinitionAnswer>()) {
            m_docs << answer->definition[autodocs::ad_file];
            m_position = int(m_docs.size());
            m_list->requerylist();
        }
    }

    void removeDocument()
    {
        if (m_position < 1 || m_position > m_docs.size())
            return;
        m_docs.removeAt(m_position - 1);
        m_position = std::min(m_position, int(m_docs.size()));
        m_list->requerylist();
    }

    ListOfForm m_of;
    QStringList m_docs;
    int m_position = 0;
    KivList* m_list = nullptr;
};

} // namespace

void registerAutomationForms(FormRegistry& forms)
{
    forms.add<KivAutoExp>(formNames::kivautoexp);
    forms.add<KivAutoDocs>(formNames::kivautodocs);
}

} // namespace orbelin::office
