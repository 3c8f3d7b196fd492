#include "dataentry/forms/do_form.h"

#include "dataentry/forms/data_form.h"

namespace orbelin {

namespace {

FormArguments argumentsFor(const QString& code, const DoFormOptions& options)
{
    if (code.isEmpty())
        return {};
    FormArguments arguments = options.kind.isEmpty() ? FormArguments{code, options.modal, options.print}
                                                     : FormArguments{options.kind, code, options.print};
    // The edit flag has its own place after the close flag, so that it is never taken for that one.
    if (options.close || options.edit)
        arguments.values.append(options.close);
    if (options.edit)
        arguments.values.append(true);
    return arguments;
}

void moveToRecord(KivDataForm& form, const QString& code, bool edit)
{
    form.goTo(code);
    if (edit && form.status() == FormStatus::Browse)
        form.nvEdit();
}

} // namespace

void DoForm(Context& ctx, const QString& name, const QString& code, const DoFormOptions& options)
{
    FormRegistry& forms = formsOf(ctx);
    KivForm* form = forms.find(name);
    if (!form) {
        forms.open(name, argumentsFor(code, options));
        return;
    }

    forms.activate(*form);
    if (code.isEmpty())
        return;
    if (options.kind.isEmpty()) {
        if (auto* dataForm = dynamic_cast<KivDataForm*>(form))
            moveToRecord(*dataForm, code, options.edit);
    } else if (form->status() == FormStatus::Browse) {
        form->nvExit();
        forms.open(name, argumentsFor(code, options));
    }
}

} // namespace orbelin
