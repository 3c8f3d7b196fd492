#include "parties/forms/customer_renumbering_form.h"

#include "core/prompt.h"
#include "parties/customer_renumbering.h"
#include "parties/form_names.h"
#include "ui/controls.h"
#include "ui/label.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

namespace orbelin {

namespace {

class UpdKlt : public KivForm {
public:
    explicit UpdKlt(Context& ctx)
        : KivForm(ctx, {.caption = "Aanpassen klantengegevens", .modal = true, .permissions = false})
    {
        m_bar->setMinimumWidth(420);
        m_bar->setValue(0);
        setContent(Column{
            label("Indien in het klantenbestand een 'oud klantnr' is ingevuld, worden alle"),
            label("gegevens van projecten, historiek, orders,  leveringsbons en facturen"),
            label("overgenomen van deze klant."),
            m_bar,
            okCancel([this] { ok(); }),
        });
    }

protected:
    /// After the run, a key ends the wait before closing.
    bool keyPress(const KeyStroke& key) override
    {
        if (m_done) {
            release();
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    void ok()
    {
        if (m_done)
            return;
        const qint64 total = customersToRenumber(ctx);
        m_bar->setMaximum(static_cast<int>(std::max<qint64>(total, 1)));
        int done = 0;
        const RenumberRun run = renumberCustomers(ctx, [&] {
            m_bar->setValue(++done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        m_done = true;
        if (const QString skipped = skippedMessage(run); !skipped.isEmpty())
            ctx.prompt.tell(skipped);
        QTimer::singleShot(1000, this, [this] {
            if (!isClosed())
                release();
        });
    }

    QProgressBar* m_bar = new QProgressBar;
    bool m_done = false;
};

} // namespace

void registerCustomerRenumbering(FormRegistry& forms)
{
    forms.add<UpdKlt>(formNames::updklt);
}

} // namespace orbelin
