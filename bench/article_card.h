/*
 * Builds a data-entry form from the article table's own field list, so that benchmarks get a card
 * with a fixed number of controls.
 */
#pragma once

#include "dataentry/forms/data_form.h"
#include "schema/f_arpx.h"
#include "ui/controls.h"

namespace orbelin::bench {

inline constexpr int controlCount = 40;

/// An article card of forty controls, in record mode, ordered by group and code.
class ArticleCard : public KivDataForm {
public:
    explicit ArticleCard(Context& ctx)
        : KivDataForm(ctx, {.caption = "Artikels"},
                      {.table = f_arpx::table,
                       .formfield = EditMode::Record,
                       .keys = {.tablegroep = &f_arpx::ar_grc, .keyfield = &f_arpx::ar_cod}})
    {
        // The key control comes first and counts towards the forty, so at most 39 fields follow;
        // the loop skips ar_cod to avoid showing it twice.
        std::vector<Labelled> lines{{"Code", masterKey()}};
        for (const db::AnyField* field : f_arpx::table.fields()) {
            if (static_cast<int>(lines.size()) == controlCount)
                break;
            // Text fields qualify with a width of 1 to 100; of the other types, just DateTime is
            // left out.
            const bool typed = field->type == ValueType::Text ? field->width > 0 && field->width <= 100
                                                              : field->type != ValueType::DateTime;
            if (field != &f_arpx::ar_cod && typed)
                lines.emplace_back(QString(field->name),
                                   field->type == ValueType::Logical ? Item(check("", *field)) : Item(text(*field)));
        }
        setContent(Fields(lines));
    }
};

} // namespace orbelin::bench
