/*
 * Two print dialogs with the same course: the constructor sets the report name and the page shown,
 * and printData later asks a stock function for the figures, turns them into rows by position and
 * returns these with their columns as the source of the report. The minimum stock list works on a
 * period and an article group that the user can change, while the comparison takes no input. Both
 * return a source even when there are no rows.
 */
#include "stock/forms/stock_lists.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "stock/form_names.h"
#include "stock/inventory_comparison.h"
#include "stock/minimum_stock.h"
#include "ui/date_boxes.h"
#include "ui/form_registry.h"

// The two lists of stock planning: the proposed minimum stock and the comparison of the last two inventories.

namespace orbelin {

namespace {

/// The minimum stock proposed from what sold in a period and the rotation period of each article.
class PrtMinSt : public KivMultiPrint {
public:
    // Both dates are derived from today before the controls are declared, so the dialog opens with
    // a period already filled in.
    explicit PrtMinSt(Context& ctx) : KivMultiPrint(ctx), m_period(minimumStockPeriod(ctx.clock.today()))
    {
        sluiten = false;
        m_settings.bestandscode = "LST";
        m_settings.rapport = "minstock";
        // The group starts empty and goes to minimumStockProposal that way if none is chosen.
        declared.add("sel_grc", m_group).articleGroup().caption("Artikelgroep").controlName("SEL_GRC");
        declared.add("sel_van", m_period.from)
            .controlName("SEL_VAN")
            .edit([this](KivForm& form, Binding binding) -> Control& {
                // Leaving the start date works out the end date again and overwrites what was
                // there, so a different end has to be entered after the start.
                return form.date(std::move(binding)).onLeave([this] {
                    m_period.to = minimumStockPeriodEnd(m_period.from);
                });
            });
        declared.add("sel_tot", m_period.to).controlName("SEL_TOT").asDate();
        setLists({{"Bepalen minimum stock",
                   Group("Selecties", Column{label("De minimum stock wordt bepaald aan de hand van"),
                                             label("- de rotatie periode ingesteld bij een artikel of artikelgroep"),
                                             label("- het aantal verkochte artikels in de periode:"),
                                             Fields{{"Van datum", declared.control(m_period.from), "tot",
                                                     declared.control(m_period.to)},
                                                    declared.line(m_group)}})}},
                 {"Groep+Artikel"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        ctx.prompt.notice("Even geduld. Bezig met opbouw rapport ... ");
        std::vector<report::Values> rows;
        // Values go by position: the nine here must keep the order of the nine columns below, so
        // that aantal, sixth in the row, ends up under Aantal. A value added here needs its column
        // at the same place there.
        for (MinimumStockRow& row : minimumStockProposal(ctx, m_period, m_group))
            rows.push_back({row.groep, row.groepsOms, row.artikel, row.fabCode, row.oms, row.aantal, row.rotatie,
                            row.minStock, row.artmin});
        ctx.prompt.notice({});
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows({"Groep",
                                         "GroepsOms",
                                         "Artikel",
                                         "FabCode",
                                         "Oms",
                                         {"Aantal", ValueType::Number, 3},
                                         {"Rotatie", ValueType::Number, 0},
                                         {"MinStock", ValueType::Number, 3},
                                         {"Artmin", ValueType::Number, 3}},
                                        std::move(rows));
        return source;
    }

private:
    MinimumStockPeriod m_period;
    QString m_group;
};

/// The value per group of the last inventory against the one before it.
class InventarisVglPrint : public KivMultiPrint {
public:
    explicit InventarisVglPrint(Context& ctx) : KivMultiPrint(ctx)
    {
        m_settings.bestandscode = "LST";
        m_settings.rapport = "VGLINV";
        setLists(
            {{"Vergelijkende inventaris",
              Group("Opmerking",
                    Column{label("Hiermee wordt de waarde van de 2 laatste inventarissen met elkaar vergeleken.")})}},
            {});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        // One comparison supplies the group rows and both dates, so they belong to the same pair
        // of inventories.
        const InventoryComparison comparison = compareInventories(ctx);
        std::vector<report::Values> rows;
        // The dates are repeated in each row: three groups give three rows with the same datum1
        // and datum2.
        for (const InventoryComparison::Group& group : comparison.groups)
            rows.push_back(
                {group.groep, group.groepsOms, group.waarde1, group.waarde2, comparison.datum1, comparison.datum2});
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows({"Groep",
                                         "GroepsOms",
                                         {"Waarde1", ValueType::Number, 4},
                                         {"Waarde2", ValueType::Number, 4},
                                         {"Datum1", ValueType::Date},
                                         {"Datum2", ValueType::Date}},
                                        std::move(rows));
        // Set for the report as a whole too, so the dates are there even when the comparison has
        // no groups and no row carries them.
        source.data.set("Datum1", comparison.datum1).set("Datum2", comparison.datum2);
        return source;
    }
};

} // namespace

void registerStockLists(FormRegistry& forms)
{
    forms.add<PrtMinSt>(formNames::prtminst);
    forms.add<InventarisVglPrint>(formNames::inventaris_vgl_print);
}

} // namespace orbelin
