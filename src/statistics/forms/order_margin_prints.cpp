// The margin checks of the quotes and orders on file, and their lines sold below the price that the system proposed.

#include "statistics/forms/order_margin_prints.h"

#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "printing/print_run.h"
#include "schema/agpx.h"
#include "statistics/form_names.h"
#include "statistics/forms/stoppable_list.h"
#include "statistics/order_margins.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// A list of the documents from a day on, which closes after its run.
class DocumentMarginPrint : public KivMultiPrint {
public:
    explicit DocumentMarginPrint(Context& ctx) : KivMultiPrint(ctx)
    {
        declared.add("sel_datum", sel_datum)
            .initially([&ctx] { return Value(ctx.clock.today()); })
            .caption("Vanaf")
            .asDate();
        declared.add("sel_afdruk", sel_afdruk).asOptions({"Tegenover de netto akp", "Tegenover de gemiddelde akp"});
    }

    QDate sel_datum;
    int sel_afdruk = 1;

protected:
    Labelled from() { return declared.line(sel_datum); }
    Item purchasePrices() { return declared.control(sel_afdruk); }

    /// The rows that `build` reads, under the window that lets the user stop it; none once he stopped it.
    template <typename Build>
    std::optional<printing::PrintSource> sourceOf(Build build)
    {
        const std::optional<printing::PrintCursor> rows = buildStoppableList(ctx, build);
        if (!rows)
            return std::nullopt;
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = rows->rows();
        printing::setStandardCurrency(ctx, source);
        return source;
    }
};

/// "Margecontrole per order": the margin of every order from a day on.
class OrderMarginPrint : public DocumentMarginPrint {
public:
    explicit OrderMarginPrint(Context& ctx) : DocumentMarginPrint(ctx)
    {
        m_settings.rapport = "ormarge";
        setLists({{"Margecontrole per order", Group("Selectie", Column{Fields{from()}, purchasePrices()})}}, {});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        return sourceOf([&](Progress* progress) {
            return documentMargins(
                ctx, {.kind = SalesDocument::Orders, .sel_datum = sel_datum, .sel_afdruk = sel_afdruk}, progress);
        });
    }
};

/// The margin of every quote from a day on, of one agent or of all.
class QuoteMarginPrint : public DocumentMarginPrint {
public:
    explicit QuoteMarginPrint(Context& ctx) : DocumentMarginPrint(ctx)
    {
        m_settings.rapport = "ofmarge";
        declared.add("agent", agent).agent({.always = true});
        setLists({{"Margecontrole per order",
                   Group("Selectie", Column{Fields{from(), declared.line(agent)}, purchasePrices(),
                                            check("Afdrukken aankoopprijzen?", akprijs).named("akprijs").always()})}},
                 {});
    }

    QString agent;
    bool akprijs = true;

protected:
    bool initvar() override
    {
        akprijs = true;
        return DocumentMarginPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        std::optional<printing::PrintSource> source = sourceOf([&](Progress* progress) {
            return documentMargins(
                ctx, {.kind = SalesDocument::Quotes, .sel_datum = sel_datum, .sel_afdruk = sel_afdruk, .agent = agent},
                progress);
        });
        if (!source)
            return source;
        source->data
            .set("agentnaam", agent.isEmpty() ? QString() : ctx.db.lookup(agpx::tag::agent, {agent}, agpx::ag_naam))
            .set("akprijs", akprijs);
        return source;
    }
};

/// "Dagelijkse margecontrole": the lines of quotes (opened with 1) or of orders (with anything else) sold below the
/// price that the system proposed.
class AdHocPrint : public DocumentMarginPrint {
public:
    explicit AdHocPrint(Context& ctx) : DocumentMarginPrint(ctx)
    {
        m_settings.rapport = "ad-hoc";
        setLists({{"Dagelijkse margecontrole",
                   Group("Selectie",
                         Column{label("Afdruk van alle artikels verkocht aan een ad-hoc prijs:"), Fields{from()}})}},
                 {});
    }

    SalesDocument kind = SalesDocument::Orders;

protected:
    bool initvar() override
    {
        kind = parameters().at(1) == Value(1) ? SalesDocument::Quotes : SalesDocument::Orders;
        return DocumentMarginPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        std::optional<printing::PrintSource> source = sourceOf(
            [&](Progress* progress) { return adHocPrices(ctx, {.kind = kind, .sel_datum = sel_datum}, progress); });
        if (source)
            source->data.set("soort", int(kind));
        return source;
    }
};

} // namespace

void registerOrderMarginPrints(FormRegistry& forms)
{
    forms.add<OrderMarginPrint>(formNames::order_marge_print);
    forms.add<QuoteMarginPrint>(formNames::offerte_marge_print);
    forms.add<AdHocPrint>(formNames::prtadhoc);
}

} // namespace orbelin
