/*
 * Makes the controls of a form. Each function passes its arguments to `make`, which builds the
 * control on this form, keeps it in `m_controls` and returns a reference, so the form stays the
 * owner of what its caller gets. The OK and cancel buttons are ordinary buttons from `button` with
 * a name and a role added.
 */
#include "core/appl.h"
#include "core/translation.h"
#include "ui/controls.h"

namespace orbelin {

TextBox& KivForm::text(Binding binding)
{
    return make<TextBox>(std::move(binding));
}

DateBox& KivForm::date(Binding binding)
{
    return make<DateBox>(std::move(binding));
}

TimeBox& KivForm::time(Binding binding)
{
    return make<TimeBox>(std::move(binding));
}

Spinner& KivForm::spinner(Binding binding)
{
    return make<Spinner>(std::move(binding));
}

HyperlinkBox& KivForm::hyperlink(Binding binding)
{
    return make<HyperlinkBox>(std::move(binding));
}

EditBox& KivForm::memo(Binding binding)
{
    return make<EditBox>(std::move(binding));
}

DisplayBox& KivForm::display(Binding binding)
{
    return make<DisplayBox>(std::move(binding));
}

CheckBox& KivForm::check(const QString& caption, Binding binding)
{
    return make<CheckBox>(caption, std::move(binding));
}

OptionGroup& KivForm::options(Binding binding, const QStringList& captions)
{
    return make<OptionGroup>(std::move(binding), captions);
}

ComboBox& KivForm::combo(Binding binding, Choices choices)
{
    return make<ComboBox>(std::move(binding), std::move(choices));
}

Label& KivForm::label(const QString& caption)
{
    return make<Label>(caption);
}

Button& KivForm::button(const QString& caption, Action click)
{
    return make<Button>(caption, std::move(click));
}

Button& KivForm::okButton(Action ok)
{
    // An empty action is replaced before the button gets it; OK then closes the form with an empty
    // value as its answer.
    if (!ok)
        ok = [this] { accept(); };
    return button("&OK", std::move(ok)).named("ok").always();
}

Button& KivForm::cancelButton()
{
    const QString caption = Kt(ctx.appl.taal, "&Annuleren", "&Annuler", "&Cancel");
    // `release` skips the check of the current control, so input that would be refused cannot hold
    // the user in the form.
    return button(caption, [this] { release(); }).named("cancel").always().asCancel();
}

Item KivForm::okCancel(Action ok)
{
    // The braces fix the order of evaluation from left to right: OK is made first and so precedes
    // cancel in `controls()`.
    return Buttons{okButton(std::move(ok)), cancelButton()};
}

Page& KivForm::page(const QString& caption, Item content)
{
    return make<Page>(caption, std::move(content));
}

PageFrame& KivForm::pages(const std::vector<std::reference_wrapper<Page>>& pages)
{
    return make<PageFrame>(pages);
}

} // namespace orbelin
