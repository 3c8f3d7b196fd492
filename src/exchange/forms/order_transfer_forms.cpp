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
                       // A refusal leaves the dialog open, so that the folder can be put right.
                       bool done = false;
                       if (run([&] { done = transfer(); }) && done)
                           accept();
                   })});
    }

protected:
    /// False when the transfer was refused; the user has been told why.
    virtual bool transfer() = 0;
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
    bool transfer() override
    {
        const exchange::OrderExportResult result = exchange::exportOrders(ctx, m_folder);
        if (!result.keptAs.isEmpty())
            ctx.prompt.tell("Het vorige bestand werd nog niet ingelezen; het staat nu als " + result.keptAs);
        if (!result.ok()) {
            ctx.prompt.tell(result.message);
            return false;
        }
        ctx.prompt.notice("Orders zijn geexporteerd");
        return true;
    }
};

class ImpOrd : public OrderTransferDialog {
public:
    explicit ImpOrd(Context& ctx)
        : OrderTransferDialog(ctx, "Importeren orders", "Inlezen orders vanuit ascii bestand", "Map waar bestand staat")
    {
    }

private:
    bool transfer() override
    {
        const exchange::OrderImportResult result = exchange::importOrders(ctx, m_folder);
        if (!result.passedOver.isEmpty())
            ctx.prompt.tell(result.passedOver);
        if (!result.ok()) {
            ctx.prompt.tell(result.message);
            return false;
        }
        if (result.files > 0)
            ctx.prompt.notice("Orders zijn ingelezen");
        return true;
    }
};

} // namespace

void registerOrderTransferForms(FormRegistry& forms)
{
    forms.add<ExpOrd>(formNames::expord);
    forms.add<ImpOrd>(formNames::impord);
}

} // namespace orbelin
