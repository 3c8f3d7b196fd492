#include "docflow/copies_and_purges.h"

#include "docflow/form_names.h"
#include "docflow/forms/register_forms.h"
#include "platform/values/clock.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/label.h"

namespace orbelin {

namespace {

/// Copies the order or quote on screen; the caller passes its number.
class CopyDocument : public KivForm {
public:
    CopyDocument(Context& ctx, bool order)
        : KivForm(ctx, {.caption = order ? "Copiëren order" : "Copiëren offerte", .modal = true}), m_order(order)
    {
        setContent(Column{
            label(order ? "Op deze manier kan je van het huidig order een nieuw order maken"
                        : "Op deze manier kan je van de huidige offerte een nieuwe offerte maken"),
            okCancel([this] {
                m_copy = m_order ? copyOrder(this->ctx, m_source) : copyQuote(this->ctx, m_source);
                accept(m_copy);
            }),
        });
    }

protected:
    bool initvar() override
    {
        m_source = parameters().text(1);
        return !m_source.isEmpty();
    }

private:
    bool m_order;
    QString m_source;
    QString m_copy;
};

/// Purges the orders or quotes dated up to a day.
class PurgeDocuments : public KivForm {
public:
    PurgeDocuments(Context& ctx, bool orders)
        : KivForm(ctx,
                  {.caption = orders ? "Uitzuiveren van klantenorders" : "Uitzuiveren offertes", .modal = !orders}),
          m_orders(orders), m_upTo(ctx.clock.today().addDays(-60))
    {
        setContent(Column{
            Fields{{"Uitzuiveren tot datum", date(m_upTo)}},
            label(orders ? "Alle orders waarvan alle detaillijnen zijn uitgeleverd worden verwijderd"
                         : "Alle offertes tot bepaalde datum worden verwijderd"),
            okCancel([this] {
                if (m_orders)
                    purgeOrders(this->ctx, m_upTo);
                else
                    purgeQuotes(this->ctx, m_upTo);
                accept();
            }),
        });
    }

private:
    bool m_orders;
    QDate m_upTo;
};

} // namespace

void registerCopyAndPurgeForms(FormRegistry& forms)
{
    forms.add<CopyDocument>(formNames::order_copy, true);
    forms.add<CopyDocument>(formNames::offerte_copy, false);
    forms.add<PurgeDocuments>(formNames::order_clean, true);
    forms.add<PurgeDocuments>(formNames::offerte_clean, false);
}

} // namespace orbelin
