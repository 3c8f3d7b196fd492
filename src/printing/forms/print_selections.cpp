/*
 * Builds the selection fields of the print dialogs: each ties a variable of the dialog to a key, a
 * default, a caption and a recipe for its control. The chained setters only record these; the
 * control itself is made when `makeControl` runs the stored editor. The collection then resets the
 * fields to their defaults, lays them out as labelled lines and copies their values into the
 * report data under their keys. A field needs an editor before its control is made, but can be
 * reset and reported without one.
 */
#include "printing/forms/print_selections.h"

#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/report/data.h"
#include "reference/form_names.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

#include <stdexcept>

namespace orbelin {

// Wraps the fixed value in a function, so that `reset` has a single kind of default to deal with.
PrintSelection& PrintSelection::initially(Value value)
{
    m_initial = [value = std::move(value)] { return value; };
    reset();
    return *this;
}

// The function is kept and called again at each `reset`, so a default that depends on the moment
// is worked out afresh. It also runs once right here, so whatever it reads must already be
// initialised.
PrintSelection& PrintSelection::initially(std::function<Value()> value)
{
    m_initial = std::move(value);
    reset();
    return *this;
}

PrintSelection& PrintSelection::caption(QString caption)
{
    m_caption = std::move(caption);
    return *this;
}

PrintSelection& PrintSelection::like(const db::AnyField& field)
{
    // Just the address is kept, so the field must outlive the selection; the schema's own field
    // objects do, a temporary would not.
    m_like = &field;
    return *this;
}

PrintSelection& PrintSelection::edit(Editor editor)
{
    m_editor = std::move(editor);
    // A new editor takes its caption from the line's label again. `asCheck` relies on this order
    // and sets the flag after its call to `edit`.
    m_captionInControl = false;
    return *this;
}

// Ties the binding to the customer code field itself, so it also serves a form that has no print
// selection. The filter and data forms are passed as empty names when their options are off.
KeyInput& customerKeyInput(KivForm& form, Binding customer, const CustomerKeyOptions& options)
{
    KeyInput& input = keyInput(form, customer.like(klpx::kl_cod),
                               {.mainindex = klpx::tag::code,
                                .opzform = formNames::serklt,
                                .filtform = options.filter ? QString(formNames::filtklant) : QString(),
                                .dataform = options.dataForm ? QString(formNames::klanten) : QString(),
                                .allowblank = options.allowBlank,
                                .nulllead = true});
    input.upper();
    if (options.always)
        input.always();
    return input;
}

// Sets a caption too, so a caller who wants another one must call `caption` after this.
PrintSelection& PrintSelection::customerKey(CustomerKeyOptions options)
{
    return caption("Klant")
        .like(klpx::kl_cod)
        .described(klpx::kl_nam)
        .edit([options](KivForm& form, Binding binding) -> Control& {
            return customerKeyInput(form, std::move(binding), options);
        });
}

PrintSelection& PrintSelection::codeKey(const KeyOptions& options)
{
    return edit([options](KivForm& form, Binding binding) -> Control& {
        return keyInput(form, std::move(binding), options).upper();
    });
}

PrintSelection& PrintSelection::combo(std::function<Choices()> choices, ComboOptions options)
{
    // `choices` is called when the control is made, not when the selection is declared. A width of
    // 0 leaves the box at its own width.
    return edit([choices = std::move(choices), options](KivForm& form, Binding binding) -> Control& {
        ComboBox& box = form.combo(std::move(binding), choices()).allowEmpty();
        if (options.width > 0)
            box.width(options.width);
        if (options.always)
            box.always();
        return box;
    });
}

PrintSelection& PrintSelection::agent(ComboOptions options)
{
    return caption("Agent").like(agpx::ag_cod).combo(agentChoices, options);
}

PrintSelection& PrintSelection::paymentTerm(ComboOptions options)
{
    return caption("Betalingsvw")
        .like(bwpx::bw_cod)
        .combo([] { return inCapitals(bwpx::bw_oms, bwpx::bw_cod); }, options);
}

PrintSelection& PrintSelection::articleGroup(ComboOptions options)
{
    return like(f_grpx::gr_cod).combo(groupChoices, options);
}

// `group` is captured by reference and bound to the key input, so the variable must live as long
// as the control.
PrintSelection& PrintSelection::articleKey(QString& group, ArticleKeyOptions options)
{
    return like(f_arpx::ar_cod).edit([&group, options](KivForm& form, Binding binding) -> Control& {
        KeyInput& input = keyInput(form, std::move(binding),
                                   {.mainindex = f_arpx::tag::arcod,
                                    .tablegroep = Binding(group).like(f_grpx::gr_cod),
                                    .retgroep = true,
                                    .opzform = formNames::serart,
                                    .opzfilt = options.allGroups ? QString(formNames::serart2) : QString(),
                                    .filtform = formNames::filtart});
        // The refresh on leaving the key makes the form show the value that `group` has by then.
        if (options.showChosenGroup)
            input.ExitField([&form] {
                form.refreshform();
                return true;
            });
        if (options.capitals)
            input.upper();
        if (options.always)
            input.always();
        return input;
    });
}

PrintSelection& PrintSelection::asDate()
{
    return edit([](KivForm& form, Binding binding) -> Control& { return form.date(std::move(binding)); });
}

PrintSelection& PrintSelection::asText()
{
    return edit([](KivForm& form, Binding binding) -> Control& { return form.text(std::move(binding)); });
}

PrintSelection& PrintSelection::asCheck()
{
    // The caption is read through `this` when the control is made, so `caption` may come after
    // `asCheck`; the selection must stay at the same address until then. The check box shows the
    // caption itself, and `lineOf` then leaves the label empty.
    edit([this](KivForm& form, Binding binding) -> Control& { return form.check(m_caption, std::move(binding)); });
    m_captionInControl = true;
    return *this;
}

PrintSelection& PrintSelection::asOptions(QStringList captions)
{
    return edit([captions = std::move(captions)](KivForm& form, Binding binding) -> Control& {
        return form.options(std::move(binding), captions);
    });
}

PrintSelection& PrintSelection::controlName(QString name)
{
    m_controlName = std::move(name);
    return *this;
}

PrintSelection& PrintSelection::described(const db::AnyField& description)
{
    m_description = &description;
    return *this;
}

PrintSelection& PrintSelection::onLeave(Hook hook)
{
    m_leave = std::move(hook);
    return *this;
}

PrintSelection& PrintSelection::reportedAs(std::function<Value()> value)
{
    m_reported = std::move(value);
    return *this;
}

void PrintSelection::reset()
{
    // Without a default the variable keeps its present value.
    if (m_initial)
        m_binding.set(m_form, m_initial());
}

Value PrintSelection::reported() const
{
    // Lets the report receive something other than the bound variable, worked out at the time of
    // the call.
    return m_reported ? m_reported() : m_binding.get(m_form);
}

Control& PrintSelection::makeControl(const std::optional<QString>& name)
{
    if (!m_editor)
        throw std::logic_error("The selection " + m_key.toStdString() + " has no control");
    Control& control = m_editor(m_form, m_like ? m_binding.like(*m_like) : m_binding);
    // The argument goes before `m_controlName`, and that before the key. An empty argument counts
    // as given: with key "vangroep", no argument names the control "vangroep", while an empty one
    // leaves its name untouched.
    const QString named = name.value_or(m_controlName.value_or(m_key));
    if (!named.isEmpty())
        control.options().name = named;
    // An assignment, so it takes the place of a leave hook that the editor put in these options.
    if (m_leave)
        control.options().leave = *m_leave;
    return control;
}

Item PrintSelection::makeItem(const std::optional<QString>& name)
{
    Control& control = makeControl(name);
    if (!m_description)
        return control;
    // A description can be attached to a key input alone; declaring one on another kind of control
    // stops here with an exception.
    auto* key = dynamic_cast<KeyInput*>(&control);
    if (!key)
        throw std::logic_error("The selection " + m_key.toStdString() + " is described but no key input");
    return key->described(*m_description);
}

PrintSelection& PrintSelections::of(const void* variable)
{
    // Fields are matched by the variable they are bound to, and the first match in order of
    // declaration is returned. A null pointer never matches and ends in the exception.
    for (PrintSelection& field : m_fields)
        if (variable != nullptr && field.holds(variable))
            return field;
    throw std::logic_error("A selection of the print dialog was not declared");
}

void PrintSelections::groupRange(QString& from, QString& to, GroupRangeOptions options)
{
    // `first` is used again after the second `add`, so adding a field must not move the earlier
    // ones.
    PrintSelection& first = add("vangroep", from).articleGroup(options.combo).caption("Van groep");
    add("totgroep", to).articleGroup(options.combo).caption("Tot groep");
    if (options.firstAloneIsTheGroup)
        first.onLeave([&from, &to] {
            // Fills an empty end of the range alone: leaving "10" with no end makes it "10" to
            // "10", while an end of "20" stays.
            if (!from.isEmpty() && to.isEmpty())
                to = from;
        });
}

Labelled PrintSelections::lineOf(PrintSelection& field, const std::optional<QString>& name)
{
    Item item = field.makeItem(name);
    return {field.captionInControl() ? QString() : field.captionText(), item};
}

void PrintSelections::reset()
{
    for (PrintSelection& field : m_fields)
        field.reset();
}

void PrintSelections::report(report::Data& data) const
{
    // Every declared field is written, also one that has no control, with its value at the time of
    // this call.
    for (const PrintSelection& field : m_fields)
        data.set(field.key(), field.reported());
}

} // namespace orbelin
