/*
 * Adds two printable promotion lists and a search window to the form registry. Both lists are one
 * form class, told apart by the function that supplies their tables, the layout name and whether
 * the names are shown in capitals. The user's choice is bound to a member of the form, and that
 * member selects the rows when printing asks for them.
 */
#include "core/appl.h"
#include "platform/report/rows.h"
#include "pricing/form_names.h"
#include "pricing/forms/promotion_forms.h"
#include "printing/forms/print_dialog.h"
#include "schema/tmpkor.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_form.h"

// The lists of promotions, each period with its articles, and the look-up of customer promotions.

namespace orbelin {

namespace {

/// Prints every period, or the one chosen, with its articles.
class PromotionList : public KivMultiPrint {
public:
    PromotionList(Context& ctx, const PromotionTables& (*tables)(), QString layout, bool upperCase)
        : KivMultiPrint(ctx), m_tables(tables())
    {
        m_settings.rapport = std::move(layout);
        const PromotionTables::Periods& periods = m_tables.periods;
        // The lambda may hold `periods` by reference because that names part of the tables behind
        // `m_tables`, not an object local to this constructor.
        ComboBox& chosen = combo(Binding(m_code).like(periods.code), Choices([&periods, upperCase](Context& ctx) {
                                     std::vector<Choice> rows;
                                     for (const db::Row& period : ctx.db.rows(db::Query(periods.byDescription))) {
                                         const QString name = period[periods.description];
                                         // Only the text shown is put in capitals. The code beside
                                         // it stays as stored, since it is what selects the period
                                         // when printing.
                                         rows.push_back({upperCase ? name.toUpper() : name, period[periods.code]});
                                     }
                                     return rows;
                                 }));
        // An empty choice is allowed because an empty `m_code` stands for all periods.
        chosen.allowEmpty().named("PROMOTIE");
        setLists({{"Promoties", Group("Selectie", Fields{{"Promotie", chosen}})}}, {"Artikelcode"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        // `m_code` is read here, at printing, and not when the form is built, so the rows follow
        // the latest choice.
        source.data.rows = report::Rows(ctx.db, CrPromos(m_tables, m_code));
        return source;
    }

private:
    const PromotionTables& m_tables;
    QString m_code;
};

LookupOptions promotionLookup()
{
    using namespace tmpkor;
    return {.caption = "Opzoeken klanten promotie",
            .table = table,
            .returnkey = tk_code,
            .columns = {{"Code", tk_code, tag::code}, {"Omschrijving", tk_oms, tag::oms}}};
}

} // namespace

void registerPromotionLists(FormRegistry& forms)
{
    forms.add<PromotionList>(formNames::prttijd, customerPromotions, QString("tijdkort"), false);
    forms.add<PromotionList>(formNames::prtpromo, supplierPromotions, QString("promos"), true);
    forms.add<KivBrowseSearch>(formNames::serprom, promotionLookup());
}

} // namespace orbelin
