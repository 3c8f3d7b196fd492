#include "dataentry/forms/postcode_input.h"

#include "core/form_names.h"
#include "core/postcodes.h"
#include "dataentry/forms/key_input.h"
#include "schema/popx.h"
#include "ui/controls.h"

namespace orbelin {

Item PostcodeInput::item() const
{
    return Row{post, gemeente, gemeente2};
}

PostcodeInput postcodeInput(KivForm& form, Binding postcode, Binding municipality, PostcodeOptions options)
{
    Context& ctx = form.context();
    KeyInput& post = keyInput(form, std::move(postcode),
                              {.mainindex = popx::tag::pocod,
                               .opzform = formNames::serpnr,
                               .dataform = formNames::postnrs,
                               .allowblank = true,
                               .AllowInvalidInput = options.AllowInvalidInput});
    post.maxLength(5).width(6);

    const auto postcodeShown = [&post] { return post.InvalidInput() ? QString() : post.value().toString(); };
    Choices municipalities([postcodeShown](Context& context) {
        std::vector<Choice> choices;
        for (const QString& name : municipalitiesOf(context, postcodeShown()))
            choices.push_back({name, name});
        return choices;
    });
    ComboBox& list = form.combo(municipality, municipalities.dependingOn([postcodeShown] { return postcodeShown(); }));
    TextBox& free = form.text(municipality);
    list.named("gemeente").width(24);
    free.named("gemeente2").upper();

    const bool invalidAllowed = options.AllowInvalidInput;
    const auto keyEntry = [&form] { return form.status() == FormStatus::KeyEntry; };
    const auto hasPostcode = [&post] { return !post.value().toString().trimmed().isEmpty(); };
    list.showOnlyIf([=] { return !invalidAllowed && hasPostcode() && !keyEntry(); });
    free.showOnlyIf([=] { return invalidAllowed || (!hasPostcode() && !keyEntry()); });
    // A postcode of one municipality gives that municipality as soon as the list is entered; of several, the one
    // chosen before stays unless it is no longer among them.
    list.onEnter([&ctx, &list, postcodeShown] {
        const QStringList names = municipalitiesOf(ctx, postcodeShown());
        const QString chosen = list.value().toString();
        if (!names.isEmpty() && (chosen.isEmpty() || !names.contains(chosen) || chosen == names.first()))
            list.setValue(names.first());
        return true;
    });
    post.onChange([&form] {
        form.refreshform();
        return true;
    });
    return {post, list, free};
}

} // namespace orbelin
