// The margin lists of the invoice history: what the invoices sold against what their lines cost.

#include "statistics/forms/margin_prints.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "statistics/form_names.h"
#include "statistics/forms/stoppable_list.h"
#include "statistics/margin_statistics.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// A list of the history over a date range: the range that it opens with, and the rows that it prints.
class MarginPrint : public KivMultiPrint {
public:
    MarginPrint(Context& ctx, int daysBack, FormOptions options = {.caption = "Afdrukken"})
        : KivMultiPrint(ctx, std::move(options)), m_daysBack(daysBack)
    {
        m_settings.bestandscode = "LST";
        declared.add("sel_vandat", sel_vandat)
            .initially([this] { return Value(this->ctx.clock.today().addDays(-m_daysBack)); })
            .asDate();
        declared.add("sel_totdat", sel_totdat).initially([this] { return Value(this->ctx.clock.today()); }).asDate();
    }

    QDate sel_vandat;
    QDate sel_totdat;

protected:
    Labelled period(const QString& from = "Van datum", const QString& to = "tot")
    {
        return {from, declared.control(sel_vandat), to, declared.control(sel_totdat)};
    }

    /// The rows that `build` reads, under the window that lets the user stop it and with the list's own `notice` if
    /// it has one; none once he stopped it, so that nothing of a list stopped halfway is printed.
    template <typename Build>
    std::optional<printing::PrintSource> stoppable(Build build, const QString& notice = {})
    {
        auto rows = buildStoppableList(ctx, build, notice);
        if (!rows)
            return std::nullopt;
        printing::PrintSource source = sourceOf(*rows);
        ctx.prompt.notice({});
        return source;
    }

    template <typename Rows>
    printing::PrintSource sourceOf(const Rows& rows)
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = rows.rows();
        source.data.set("lijst", lijst).set("volgorde", volgorde);
        return source;
    }

private:
    int m_daysBack;
};

/// "Marge berekening per agent": the margin of each invoice and credit note, customers under their agent.
class AgentMarginPrint : public MarginPrint {
public:
    explicit AgentMarginPrint(Context& ctx) : MarginPrint(ctx, 7)
    {
        sluiten = false;
        m_settings.rapport = "maragt";
        declared.add("sel_agent", sel_agent).agent();
        declared.add("sel_indexen", sel_indexen).caption("Afdruk index cijfers").asCheck();
        setLists({{"Marge berekening per agent", Group("Selecties", Column{Fields{period(), declared.line(sel_agent)},
                                                                           declared.control(sel_indexen)})}},
                 {});
    }

    QString sel_agent;
    bool sel_indexen = false;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        std::optional<printing::PrintSource> source = stoppable([&](Progress* progress) {
            return agentMargins(ctx, {.sel_vandat = sel_vandat, .sel_totdat = sel_totdat, .sel_agent = sel_agent},
                                progress);
        });
        return source;
    }
};

/// "Marge berekening per artikelgroep" and "Margeberekening per artikel": the margin of each article line.
class ArticleMarginPrint : public MarginPrint {
public:
    explicit ArticleMarginPrint(Context& ctx) : MarginPrint(ctx, 7)
    {
        sluiten = false;
        m_settings.rapport = "margroep";
        declared.groupRange(vangroep, totgroep, {.combo = {.always = true}, .firstAloneIsTheGroup = true});
        setLists({{"Marge berekening per artikelgroep", selections()}, {"Margeberekening per artikel", selections()}},
                 {});
    }

    QString vangroep;
    QString totgroep;

    /// Each list has its report, also for the layout editor.
    void chooseList(int list, bool byHand) override
    {
        MarginPrint::chooseList(list, byHand);
        m_settings.rapport = list == 2 ? "marart" : "margroep";
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        if (!vangroep.isEmpty() && totgroep.isEmpty())
            totgroep = vangroep;
        m_settings.rapport = lijst == 2 ? "marart" : "margroep";
        std::optional<printing::PrintSource> source = stoppable([&](Progress* progress) {
            return articleMargins(
                ctx, {.sel_vandat = sel_vandat, .sel_totdat = sel_totdat, .vangroep = vangroep, .totgroep = totgroep},
                progress);
        });
        return source;
    }

private:
    Item selections() { return Group("Selecties", Fields{period(), declared.line(vangroep), declared.line(totgroep)}); }
};

/// "Margeberekening per factuur": the margin of each invoice and credit note of one customer or of all.
class InvoiceMarginPrint : public MarginPrint {
public:
    explicit InvoiceMarginPrint(Context& ctx) : MarginPrint(ctx, 30)
    {
        m_settings.rapport = "marfak";
        declared.add("sel_klant", sel_klant).customerKey({.filter = false, .dataForm = true, .allowBlank = false});
        setLists(
            {{"Margeberekening per factuur", Group("Afdrukselecties", Fields{period(), declared.line(sel_klant)})}},
            {"Klantnaam", "klantcode"});
    }

    QString sel_klant;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        std::optional<printing::PrintSource> source = stoppable([&](Progress* progress) {
            return invoiceMargins(ctx,
                                  {.sel_vandat = sel_vandat,
                                   .sel_totdat = sel_totdat,
                                   .sel_klant = sel_klant,
                                   .order = InvoiceMarginSelection::Order(std::clamp(volgorde, 1, 2))},
                                  progress);
        });
        return source;
    }
};

/// "Afdruk winstcijfers": the sale and purchase price of each line, per customer and group.
class ProfitPrint : public MarginPrint {
public:
    explicit ProfitPrint(Context& ctx) : MarginPrint(ctx, 30, {.caption = "Afdruk winstcijfers"})
    {
        m_settings.rapport = "winst";
        declared.add("sel_klt", sel_klt).customerKey();
        setLists({{"Winstcijfers",
                   Group("Afdruk Selecties", Fields{period("Vanaf datum", "tot datum"), declared.line(sel_klt)})}},
                 {"Klant/Groep"});
    }

    QString sel_klt;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        std::optional<printing::PrintSource> source = stoppable(
            [&](Progress* progress) {
                return profitFigures(ctx, {.sel_vandat = sel_vandat, .sel_totdat = sel_totdat, .sel_klt = sel_klt},
                                     progress);
            },
            "Even geduld. Bezig met opbouw rapport ...");
        return source;
    }
};

} // namespace

void registerMarginPrints(FormRegistry& forms)
{
    forms.add<AgentMarginPrint>(formNames::prtagmar);
    forms.add<ArticleMarginPrint>(formNames::prtarmar);
    forms.add<InvoiceMarginPrint>(formNames::prtmrfak);
    forms.add<ProfitPrint>(formNames::prtwinst);
}

} // namespace orbelin
