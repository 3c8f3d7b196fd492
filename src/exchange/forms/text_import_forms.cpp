#include "core/prompt.h"
#include "exchange/form_names.h"
#include "exchange/forms/other_dossier_forms.h"
#include "exchange/forms/register_forms.h"
#include "exchange/text_imports.h"
#include "ui/form.h"

// The imports of the files in `Import` and the opening of another dossier are procedures: a caller runs them by name,
// they do their work as they open, and they show nothing but their passing texts.

namespace orbelin {

namespace {

using Import = exchange::TextImportResult (*)(Context&);

/// Runs one import; what the user must know is its answer, and passes by as a notice.
class ImportProcedure : public KivForm {
public:
    ImportProcedure(Context& context, Import run) : KivForm(context, {.caption = "Import"}), m_run(run) {}

private:
    bool initvar() override
    {
        const exchange::TextImportResult done = m_run(ctx);
        const QString told = done.notices.join("\r\n");
        ctx.prompt.notice(told);
        result().value = told;
        return false;
    }

    Import m_run;
};

exchange::TextImportResult importAll(Context& ctx)
{
    return exchange::importAll(ctx);
}

exchange::TextImportResult importDeliveryNotes(Context& ctx)
{
    return exchange::importDeliveryNotes(ctx);
}

/// The procedures that may run on another dossier.
void registerProcedures(FormRegistry& forms);

/// `appl.setdossier(name)`: false when the dossier does not open; else the dossier, for the caller to run on.
class SetDossier : public KivForm {
public:
    explicit SetDossier(Context& context) : KivForm(context, {.caption = "Dossier"}) {}

private:
    bool initvar() override
    {
        exchange::OtherDossier::Opened opened = exchange::OtherDossier::open(ctx, parameters().text(1));
        if (!opened.dossier) {
            ctx.prompt.tell(opened.message);
            result().value = false;
            return false;
        }
        auto elsewhere = std::make_shared<DossierElsewhere>();
        elsewhere->dossier = std::move(opened.dossier);
        elsewhere->forms = std::make_unique<FormRegistry>(elsewhere->dossier->context());
        registerProcedures(*elsewhere->forms);
        registerConversionForms(*elsewhere->forms);
        result().data = elsewhere;
        return false;
    }
};

void registerProcedures(FormRegistry& forms)
{
    forms.add<ImportProcedure>(formNames::applImport, &importAll);
    forms.add<ImportProcedure>(formNames::impartikels, &exchange::importArticles);
    forms.add<ImportProcedure>(formNames::levbons, &importDeliveryNotes);
    forms.add<ImportProcedure>(formNames::import_klanten, &exchange::importCustomers);
    forms.add<ImportProcedure>(formNames::import_facturen, &exchange::importInvoiceBookings);
    forms.add<ImportProcedure>(formNames::import_facturen_france, &exchange::importFrenchInvoices);
    forms.add<SetDossier>(formNames::setdossier);
}

} // namespace

void registerTextImportForms(FormRegistry& forms)
{
    registerProcedures(forms);
}

} // namespace orbelin
