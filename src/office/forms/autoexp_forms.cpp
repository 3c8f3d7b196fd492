#include "office/forms/autoexp_forms.h"

#include "core/appl.h"
#include "core/context.h"
#include "office/autoexp.h"
#include "office/document_definition.h"
#include "office/form_names.h"
#include "office/forms/definition_dialog.h"
#include "office/letter_definitions.h"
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
/// A dialog of a print form's list, opened with the form's name and the list number, whose lines are added and removed
/// by two picture buttons that answer the mouse only, or by Ctrl+PgUp and Ctrl+Del as their tooltips say.
class ListLinesDialog : public KivForm {
public:
    using KivForm::KivForm;

protected:
    virtual void addLine() = 0;
    virtual void removeLine() = 0;

    /// Reads the arguments; the lines are then read by the dialog.
    void readArguments()
    {
        const Value list = parameters().at(2);
        m_form = parameters().text(1).leftJustified(50);
        m_listnr = list.type() == ValueType::Number ? int(list.number().toInt()) : 0;
    }

    /// The list of the lines, showing `names`, whose value is the position of the line from 1.
    KivList& lineList(std::function<QStringList()> names)
    {
        m_list = &make<KivList>(m_position, Choices([names](Context&) {
                                    std::vector<Choice> rows;
                                    for (const QString& name : names())
                                        rows.push_back({name, int(rows.size()) + 1});
                                    return rows;
                                }));
        return *m_list;
    }

    Item lineButtons()
    {
        return Column{button("", [this] { change(&ListLinesDialog::addLine); })
                          .named("nieuw")
                          .icon("list-add")
                          .toolTip("Nieuw lijn toevoegen (CTRL - PgUp)")
                          .mouseOnly(),
                      button("", [this] { change(&ListLinesDialog::removeLine); })
                          .named("schrap")
                          .icon("list-remove")
                          .toolTip("Schrap deze lijn (CTRL - DEL)")
                          .mouseOnly(),
                      Stretch()};
    }

    /// The line at `position` is shown; 0 for none.
    void showLine(int position)
    {
        m_position = position;
        m_list->requerylist();
        refreshform();
    }

    bool keyPress(const KeyStroke& key) override
    {
        if (key.isCtrl(Qt::Key_PageUp))
            change(&ListLinesDialog::addLine);
        else if (key.isCtrl(Qt::Key_Delete))
            change(&ListLinesDialog::removeLine);
        else
            return KivForm::keyPress(key);
        return true;
    }

    /// What is being typed goes to the line it was typed in before the lines change: neither the keys nor the picture
    /// buttons take the focus, which would have done so.
    void change(void (ListLinesDialog::*lines)())
    {
        if (focus().commit())
            (this->*lines)();
    }

    QString m_form;
    int m_listnr = 0;
    int m_position = 0;
    KivList* m_list = nullptr;
};

/// "Automation variables": the named expressions of a print form's list, edited as a copy and saved whole on OK.
class KivAutoExp : public ListLinesDialog {
public:
    explicit KivAutoExp(Context& ctx) : ListLinesDialog(ctx, {.caption = "Automation variables", .modal = true}) {}

protected:
    bool initvar() override
    {
        readArguments();
        curAutoExp = autoVariables(ctx, m_form, m_listnr);
        m_position = curAutoExp.empty() ? 0 : 1;
        build();
        return true;
    }

private:
    AutoVariable* line()
    {
        return m_position >= 1 && m_position <= std::ssize(curAutoExp) ? &curAutoExp[m_position - 1] : nullptr;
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
        auto& list = lineList([this] {
                         QStringList names;
                         for (const AutoVariable& variable : curAutoExp)
                             names << variable.name;
                         return names;
                     })
                         .named("variabelen")
                         .size(40, 8);
        setContent(Column{
            Row{list, lineButtons()},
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
                saveAutoVariables(ctx, m_form, m_listnr, curAutoExp);
                accept(true);
            }),
        });
    }

    void addLine() override
    {
        curAutoExp.push_back({});
        showLine(int(curAutoExp.size()));
        if (Control* name = findControl("variabele"))
            name->setFocus();
    }

    void removeLine() override
    {
        if (!line())
            return;
        curAutoExp.erase(curAutoExp.begin() + (m_position - 1));
        showLine(std::min(m_position, int(curAutoExp.size())));
    }

    /// The copy that the dialog edits, one line per variable.
    std::vector<AutoVariable> curAutoExp;
};

/// "Definitie Word rapporten": the documents defined for a print form's list. New lines come from the definition
/// dialog; the list lives only while the dialog is open.
class KivAutoDocs : public ListLinesDialog {
public:
    explicit KivAutoDocs(Context& ctx) : ListLinesDialog(ctx, {.caption = "Definitie Word rapporten", .modal = true}) {}

protected:
    bool initvar() override
    {
        readArguments();
        curAutoDocs = printFormLetters(ctx, m_form, m_listnr);
        m_position = curAutoDocs.isEmpty() ? 0 : 1;
        auto& list = lineList([this] { return curAutoDocs; }).named("documenten").size(50, 10);
        setContent(Row{list, lineButtons()});
        return true;
    }

private:
    /// The print form's folder in the letters' root, as a letters form of that name has it.
    QString formFolder() const
    {
        const QString root = ctx.appl.word_path.trimmed().isEmpty() ? QDir(ctx.appl.progdir).filePath("Word")
                                                                    : ctx.appl.word_path.trimmed();
        return QDir(root).filePath(validFileName(m_form.trimmed()));
    }

    void addLine() override
    {
        db::Row blank(autodocs::table);
        blank.set(autodocs::ad_form, m_form).set(autodocs::ad_listnr, m_listnr).set(autodocs::ad_volgtype, 1);
        const QString folder = formFolder();
        const FormResult result = forms().run(
            formNames::kivaskfile,
            FormArguments::with(DefinitionRequest{QDir(folder).filePath("@templates"), {}, nullptr, blank, folder}));
        if (const auto* answer = result.get<DefinitionAnswer>()) {
            curAutoDocs << answer->definition[autodocs::ad_file];
            showLine(int(curAutoDocs.size()));
        }
    }

    void removeLine() override
    {
        if (m_position < 1 || m_position > curAutoDocs.size())
            return;
        curAutoDocs.removeAt(m_position - 1);
        showLine(std::min(m_position, int(curAutoDocs.size())));
    }

    /// The file names of the list's documents.
    QStringList curAutoDocs;
};

} // namespace

void registerAutomationForms(FormRegistry& forms)
{
    forms.add<KivAutoExp>(formNames::kivautoexp);
    forms.add<KivAutoDocs>(formNames::kivautodocs);
}

} // namespace orbelin::office
