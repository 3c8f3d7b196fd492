/*
 * Gives an archive search form its list of document kinds, its two relation key fields and the
 * name that belongs to a relation number.
 */
#include "office/forms/archive_controls.h"

#include "dataentry/forms/key_input.h"
#include "office/archive_search.h"
#include "parties/form_names.h"
#include "reference/form_names.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "ui/combo_box.h"

namespace orbelin::office {

Choices docTypeChoices(const std::vector<ArchiveDocType>& types)
{
    // The choices keep a reference to the list, not a copy, so the list must outlive the control.
    // A form may therefore fill it after making its controls.
    return Choices([&types](Context&) {
        std::vector<Choice> rows{{"", ""}};
        for (const ArchiveDocType& type : types)
            rows.push_back({type.text, type.code});
        return rows;
    });
}

RelationKeys relationKeys(KivForm& form, QString& number)
{
    // Both fields bind the same string, so switching between them keeps the number; `number` must
    // outlive the two fields.
    return {&keyInput(form, Binding(number).like(klpx::kl_cod),
                      {.mainindex = klpx::tag::code,
                       .opzform = formNames::serklt,
                       .filtform = formNames::filtklant,
                       .dataform = formNames::klanten,
                       .nulllead = true}),
            &keyInput(form, Binding(number).like(lvpx::lv_cod),
                      {.mainindex = lvpx::tag::code,
                       .opzform = formNames::serlev,
                       .filtform = formNames::filtklant,
                       .dataform = formNames::leveran,
                       .nulllead = true})};
}

QString relationNameOf(Context& ctx, bool supplier, const QString& number)
{
    // A number of spaces alone counts as none and starts no lookup.
    return number.trimmed().isEmpty() ? QString()
                                      : archiveRelationName(ctx, supplier ? "L" : "K", {}, number.trimmed());
}

} // namespace orbelin::office
