#include "purchasing/forms/purchase_list_forms.h"

#include "core/appl.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "purchasing/form_names.h"
#include "purchasing/purchase_lists.h"
#include "reference/form_names.h"
#include "schema/lvpx.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// The order lines that the consultation hands over, one list in order number.
class PrtBsCon : public KivMultiPrint {
public:
    explicit PrtBsCon(Context& ctx) : KivMultiPrint(ctx, {.caption = "Lijst openstaande bestellingen"})
    {
        m_settings.rapport = "bstcon";
        setLists({{"Geselecteerde bestellijnen", Stretch()}}, {"Bestelnr"});
    }

protected:
    bool initvar() override
    {
        if (const SelectedOrderLines* selection = parameters().get<SelectedOrderLines>())
            m_selection = *selection;
        return KivMultiPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows =
            report::Rows(ctx.db, selectedOrderLines(m_selection), {report::Column("bd_saldo", ValueType::Number, 2)});
        return source;
    }

private:
    SelectedOrderLines m_selection;
};

/// The receipts of a period, of one supplier or of all, by warehouse location.
class PrtBing : public KivMultiPrint {
public:
    explicit PrtBing(Context& ctx) : KivMultiPrint(ctx)
    {
        m_settings.rapport = "bingoed";
        KeyInput& supplier = keyInput(*this, Binding(m_selection.supplier).like(lvpx::lv_cod),
                                      {.mainindex = lvpx::tag::code,
                                       .opzform = formNames::serlev,
                                       .filtform = formNames::filtlev,
                                       .nulllead = true});
        supplier.upper().named("SEL_LEV");
        const auto today = [&ctx] { return Value(ctx.clock.today()); };
        declared.add("sel_van", m_selection.from).initially(today).caption("Vanaf datum").controlName("VANAF").asDate();
        declared.add("sel_tot", m_selection.to).initially(today).caption("Tot datum").controlName("TOT").asDate();
        setLists({{"Lijst van binnengekomen goederen",
                   Group("Selectie", Fields{declared.line(m_selection.from),
                                            declared.line(m_selection.to),
                                            {"Leverancier", supplier.described(lvpx::lv_nam)}})}},
                 {"Plaats magazijn"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        const db::Query query = receivedGoods(m_selection);
        std::vector<report::Column> columns;
        const QStringList& names = receivedGoodsColumns();
        for (qsizetype at = 0; at < names.size(); ++at) {
            const db::Expr& selected = query.parts().columns[size_t(at)];
            const bool number = selected.type() == ValueType::Number;
            columns.emplace_back(names[at], selected.type(), !number ? -1 : names[at] == "cur_prijs" ? 4 : 2);
        }
        db::Database& database = ctx.db;
        source.data.rows = report::Rows(std::move(columns), [&database, query] {
            return [stream = std::make_shared<db::Stream>(database.stream(query))](report::Values& row) {
                const db::Record* record = stream->next();
                if (record)
                    row = record->values();
                return record != nullptr;
            };
        });
        return source;
    }

private:
    ReceivedGoodsSelection m_selection;
};

} // namespace

void registerPurchaseListForms(FormRegistry& forms)
{
    forms.add<PrtBsCon>(formNames::prtbscon);
    forms.add<PrtBing>(formNames::prtbing);
}

} // namespace orbelin
