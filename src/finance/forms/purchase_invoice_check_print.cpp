// "Controlelijst aankoopfacturen": per supplier, the goods received in a range of periods against the purchase
// invoices booked in them.

#include "finance/forms/purchase_invoice_check_print.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "finance/purchase_invoice_check.h"
#include "parties/form_names.h"
#include "platform/report/rows.h"
#include "reference/form_names.h"
#include "schema/lvpx.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

// The order must match the values that printData() puts in each row, because they are paired by
// position. The three amounts have two decimals.
std::vector<report::Column> checkColumns()
{
    return {"Klant",
            "Naam",
            {"BedragFak", ValueType::Number, 2},
            {"BedragBoek", ValueType::Number, 2},
            {"Verschil", ValueType::Number, 2}};
}

} // namespace

// The book year starts as ms_lbj from the settings and can be changed in the dialog.
KivPrtLevFak::KivPrtLevFak(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken"}), Bkj(ctx.ms.ms_lbj)
{
    m_settings.rapport = "levfak";
    TextBox& year = text(Bkj).mask("9999").named("Bkj");
    // Another year has other periods, so the list and both chosen periods are replaced together.
    year.onChange([this] {
        rebuildPeriods();
        return true;
    });
    year.onLeave([this] {
        rebuildPeriods();
        return true;
    });
    KeyInput& supplier = keyInput(*this, Binding(Klantcode).like(lvpx::lv_cod),
                                  {.mainindex = lvpx::tag::code,
                                   .opzform = formNames::serlev,
                                   .filtform = formNames::filtlev,
                                   .dataform = formNames::leveran,
                                   .nulllead = true});
    supplier.upper().named("Klantcode");
    // Builds the list from m_periods each time it is queried, so m_periods must be filled before a
    // requery. The number takes two positions to keep the dates aligned: period 3 running through
    // March 2024 reads " 3   01/03/2024 - 31/03/2024". The value kept is the bare period number.
    const Choices periods([this](Context&) {
        std::vector<Choice> rows;
        for (const BookYearPeriod& period : m_periods)
            rows.push_back({QString("%1   %2 - %3")
                                .arg(period.period, 2)
                                .arg(period.first.toString("dd/MM/yyyy"), period.last.toString("dd/MM/yyyy")),
                            period.period});
        return rows;
    });
    m_from = &combo(vanper, periods.dependingOn([this] { return Value(Bkj); })).width(30).named("vanper");
    m_to = &combo(totper, periods.dependingOn([this] { return Value(Bkj); })).width(30).named("totper");
    setLists(
        {{"Controlelijst aankoopfacturen", Group("Selectie", Fields{{"Boekjaar", year},
                                                                    {"Leverancier", supplier.described(lvpx::lv_nam)},
                                                                    {"Van periode", *m_from},
                                                                    {"Tot periode", *m_to}})}},
        {"Leveranciersnaam", "Oproepnaam leverancier", "Leverancierscode"});
    // Has to come after both combo boxes are made, because it calls requery() through m_from and
    // m_to.
    rebuildPeriods();
}

void KivPrtLevFak::rebuildPeriods()
{
    // Text that is no number becomes year 0. Without any periods both choices are set to 0, which
    // printData() then does not find in the list.
    m_periods = periodsWithDays(ctx, Bkj.trimmed().toInt());
    vanper = m_periods.empty() ? 0 : m_periods.front().period;
    totper = m_periods.empty() ? 0 : m_periods.back().period;
    m_from->requery();
    m_to->requery();
    refreshform();
}

std::optional<printing::PrintSource> KivPrtLevFak::printData()
{
    // Turns a period number into its place in m_periods, or end() when it is not there.
    const auto at = [&](int period) { return std::ranges::find(m_periods, period, &BookYearPeriod::period); };
    const auto from = at(vanper);
    const auto to = at(totper);
    PurchaseInvoiceCheckSelection selection{
        .bookYear = Bkj.trimmed().toInt(), .supplier = Klantcode, .order = SupplierOrder(volgorde)};
    std::vector<report::Values> rows;
    // A period that is not found is no reason to refuse: the report is still returned, without
    // rows, and its headings take the selection's initial periods.
    if (from != m_periods.end() && to != m_periods.end()) {
        // Compares places in the list, not period numbers. With periods 1 to 12, from 5 to 3
        // compares place 2 with place 4, so the user is warned and nothing prints. Twice the same
        // period is accepted and covers just that one.
        if (to < from) {
            ctx.prompt.warn("De eindperiode moet groter zijn dan de beginperiode!");
            return std::nullopt;
        }
        selection.from = *from;
        selection.to = *to;
        for (const SupplierInvoiceCheck& row : purchaseInvoiceCheck(ctx, selection))
            rows.push_back({row.Klant, row.Naam, row.BedragFak, row.BedragBoek, row.Verschil});
    }
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(checkColumns(), std::move(rows));
    // The headings run from the first day of the first period to the last day of the last one.
    source.data.set("Bkj", Bkj)
        .set("Van", selection.from.period)
        .set("Tot", selection.to.period)
        .set("BeginPer", selection.from.first)
        .set("EindPer", selection.to.last);
    return source;
}

} // namespace orbelin
