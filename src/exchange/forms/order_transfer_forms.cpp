#include "core/prompt.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "exchange/order_transfer.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

// The two ends of the order transfer file: the agent's dossier writes it, the office reads it.

namespace orbelin {

namespace {

/// A dialog with a folder and OK, Annuleren, which runs `work` on the folder.
class OrderTransferDialog : public KivForm {
public:
    OrderTransferDialog(Context& ctx, const QString& caption, const QString& title, const QString& folderCaption)
        : KivForm(ctx, {.caption = caption, .modal = true, .closeBox = false})
    {
        m_folder = exchange::defaultOrderFolder();
        setContent(
            Column{label(title), Fields{{folderCaption, text(m_folder).width(50).named("txtMap")}}, okCancel([this] {
                       if (run([this] { transfer(); }))
                           accept();
                   })});
    }

protected:
    virtual void transfer() = 0;
    QString m_folder;
};

class ExpOrd : public OrderTransferDialog {
public:
    explicit ExpOrd(Context& ctx)
        : OrderTransferDialog(ctx, "Exporteren orders", "Exporteren orders naar ascii bestand",
                              "Map waar bestand bewaard mag worden")
    {
    }

private:
    void transfer() override
    {
        const exchange::OrderExportResult result = exchange::exportOrders(ctx, m_folder);
        if (!result.keptAs.isEmpty())
            ctx.prompt.tell("Het vorige bestand werd nog niet ingelezen; het staat nu als " + result.keptAs);
        if (!result.ok()) {
            ctx.prompt.tell(result.message);
            return;
        }
        ctx.prompt.notice("Orders zijn geexporteerd");
    }
};

class ImpOrd : public OrderTransferDialog {
public:
    explicit ImpOrd(Context& ctx)
        : OrderTransferDialog(ctx, "Importeren orders", "Inlezen orders vanuit ascii bestand", "Map waar bestand staat")
    {
    }

private:
    void transfer() override
    {
        const exchange::OrderImportResult result = exchange::importOrders(ctx, m_folder);
        if (!result.ok()) {
            ctx.prompt.tell(result.message);
            return;
        }
        ctx.prompt.notice("Orders zijn ingelezen");
    }
};

} // namespace

void registerOrderTransferForms(FormRegistry& forms)
{
    forms.add<ExpOrd>(formNames::expord);
    forms.add<ImpOrd>(formNames::impord);
}

} // namespace orbelin
