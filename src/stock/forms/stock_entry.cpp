#include "stock/forms/stock_entry.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "stock/form_names.h"
#include "stock/stock_correction.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

// The stock entry: the stock of both warehouses, the location and the minimum typed straight into a grid of articles.

namespace orbelin {

namespace {

using namespace f_arpx;

constexpr int infoWidth = 20;

class VoorraadAanpassen : public KivForm {
public:
    explicit VoorraadAanpassen(Context& ctx) : KivForm(ctx, {.caption = "Aanpassen voorraad", .sizeable = true})
    {
        m_grid = &make<KivBrowse>(table, GridColumns{
                                             {"Groep", ar_grc, tag::arcod},
                                             {"Artikel", ar_cod, tag::arart},
                                             {"Omschrijving", ar_omn, tag::aromn},
                                             {"Fabricage code", ar_fabcode, tag::fabcode},
                                             GridColumn("Plaats magazijn", ar_magazijn).allowinput(),
                                             GridColumn("Voorraad", ar_vor).allowinput().enterisdown(),
                                             GridColumn("Voorraad2", ar_vor2).allowinput(),
                                             GridColumn("Min st", ar_min).allowinput(),
                                         });
        m_grid->named("GRID").showactive(false).currentRowText(Qt::red).height(20);
        m_grid->storeWith([this](db::Row& article) { return store(article); });
        // The caption shows the search text once there is one.
        m_grid->onRowChange([this] {
            if (isOnScreen())
                setCaption(m_grid->zoekstr().isEmpty() ? oldcaption() : "Ingave voorraad <" + m_grid->zoekstr() + ">");
        });
        TextBox& info = text(Binding(m_info).like(ar_magazijn));
        info.named("INFO").width(infoWidth);
        setContent(Column{*m_grid, Row{Fields{{"Info", info}}, Stretch(), button("Sluiten", [this] { release(); })}});
    }

protected:
    bool initvar() override
    {
        // The stock-kept articles, until a search column takes the order of its own tag.
        m_grid->setfilterkey(tag::vrarcod);
        return true;
    }

private:
    /// Each figure that the cell changed; a refused one is reported and goes back to what is stored.
    bool store(db::Row& article)
    {
        if (article.isChanged(ar_magazijn))
            setWarehouseLocation(ctx, article[ar_grc], article[ar_cod], article[ar_magazijn]);
        const std::pair<const db::NumberField*, StockFigure> figures[] = {
            {&ar_vor, StockFigure::FirstWarehouse},
            {&ar_vor2, StockFigure::SecondWarehouse},
            {&ar_min, StockFigure::Minimum},
        };
        for (const auto& [field, figure] : figures) {
            if (!article.isChanged(*field))
                continue;
            const CorrectionOutcome outcome = correctStock(ctx, {.grc = article[ar_grc],
                                                                 .art = article[ar_cod],
                                                                 .figure = figure,
                                                                 .typed = article[*field],
                                                                 .info = m_info});
            if (outcome.result == CorrectionOutcome::InUse)
                ctx.prompt.tell("Record wordt gewijzigd door een andere gebruiker!");
        }
        // The row as it is stored now, with the sales of other users.
        if (const std::optional<db::Row> stored = ctx.db.find(table, article.id()))
            article = *stored;
        return true;
    }

    KivBrowse* m_grid = nullptr;
    QString m_info;
};

} // namespace

void registerStockEntry(FormRegistry& forms)
{
    forms.add<VoorraadAanpassen>(formNames::voorraad_aanpassen);
}

} // namespace orbelin
