/*
 * Describes small code tables as data and lets one form class and one look-up builder serve them
 * all. codeTables() holds the descriptions; registerCodeTableForms() registers a CodeTableForm for
 * each under its form name, and then the look-ups that the descriptions refer to by name. The
 * forms receive their description by reference, so the list has to stay in place while forms can
 * be opened. A new table needs an entry in the list and a registered look-up.
 */
#include "pricing/forms/code_tables.h"

#include "dataentry/forms/data_form.h"
#include "pricing/form_names.h"
#include "schema/f_filpx.h"
#include "schema/koper.h"
#include "schema/preflex.h"
#include "schema/prog_tarieven.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_form.h"

// Each of these tables has a code and a value or two; one form shows any of them.

namespace orbelin {

namespace {

/// One field of a code table as its form shows it.
struct CodeField {
    // The entries in codeTables() fill these members by position, so a member added or moved here
    // shifts the values there.
    QString caption;
    // Points to a field of the schema, which the struct does not own.
    const db::AnyField* field;
    QString mask = {};
    /// Shown after the box, such as the currency.
    QString after = {};
    /// Entered in capitals.
    bool upper = false;
};

struct CodeTable {
    QString caption;
    // Table and key are references to schema objects, so a CodeTable must not outlive them.
    const db::Table& table;
    const db::Tag& key;
    QString keyCaption;
    std::vector<CodeField> fields;
    // The form name of the look-up, which has to be one that registerCodeTableForms() registers.
    QString lookup;
    /// A new record proposes the next number of this series.
    QString series = {};
};

/// The data form of a code table, in record mode: nothing is stored before the save.
class CodeTableForm : public KivDataForm {
public:
    // The series decides how the key behaves: with one, it goes along as bestandscode and nulllead
    // is switched on; without one, both stay off and the code is typed by hand.
    CodeTableForm(Context& ctx, const CodeTable& table)
        : KivDataForm(
              ctx, {.caption = table.caption},
              {.table = table.table,
               .formfield = EditMode::Record,
               .keys = {.mainindex = &table.key, .bestandscode = table.series, .nulllead = !table.series.isEmpty()},
               .lookup = {.opzform = table.lookup}})
    {
        // Only typed codes are put in capitals. Of the tables below, prog_tarieven alone has a
        // series, "PGT", and skips this.
        if (table.series.isEmpty())
            masterKey().upper();
        // The key always comes first, and the fields follow in the order of the description.
        std::vector<Labelled> lines{{table.keyCaption, masterKey()}};
        for (const CodeField& field : table.fields) {
            TextBox& box = text(*field.field);
            if (!field.mask.isEmpty())
                box.mask(field.mask);
            if (field.upper)
                box.upper();
            // The text after the box is added only if there is one: "Tarief" becomes caption, box
            // and "Eur", while "Omschrijving" is just caption and box.
            if (field.after.isEmpty())
                lines.push_back({field.caption, box});
            else
                lines.push_back({field.caption, box, field.after});
        }
        setContent(Fields(std::move(lines)));
    }
};

const std::vector<std::pair<QString, CodeTable>>& codeTables()
{
    // Built once, on the first call, and constant from then on, so references to its elements stay
    // valid until the program ends. In the first entry the two empty braces skip mask and after in
    // order to reach upper; fields that need none of these stop after the field pointer.
    static const std::vector<std::pair<QString, CodeTable>> tables{
        {formNames::recupel,
         {"Bijdragen",
          recupel::table,
          recupel::tag::code,
          "Code",
          {{"Omschrijving", &recupel::re_oms, {}, {}, true},
           {"Tarief", &recupel::re_tarief, "99999999.9999", "Eur"},
           {"Omschrijving op document", &recupel::re_oms_doc}},
          formNames::serrecup}},
        {formNames::prog_eenheden,
         {"Programmatie eenheden",
          progeenh::table,
          progeenh::tag::code,
          "Code",
          {{"Omschrijving", &progeenh::pr_oms}, {"Eenheid", &progeenh::pr_eenh, "9999.99"}},
          formNames::prog_eenheden_search}},
        {formNames::prog_tarieven,
         {"Programmatie tarieven",
          prog_tarieven::table,
          prog_tarieven::tag::code,
          "Code",
          {{"Omschrijving", &prog_tarieven::pt_oms}, {"Tarieven", &prog_tarieven::pt_tarief}},
          formNames::prog_tarieven_search,
          "PGT"}},
        {formNames::koper,
         {"Coefficiënten koper",
          koper::table,
          koper::tag::code,
          "Groepscode koper",
          {{"Coefficiënt", &koper::kp_coef, "9999.99"}},
          formNames::serkop}},
        {formNames::preflex,
         {"Coefficiënten preflex",
          preflex::table,
          preflex::tag::code,
          "Groepscode preflex",
          {{"Coefficiënt", &preflex::pr_coef, "9999.99"}},
          formNames::serpref}},
        {formNames::filisbel,
         {"Codes Filisbel",
          f_filpx::table,
          f_filpx::tag::filcod,
          "Code Filisbel",
          {{"Verhogingspercentage", &f_filpx::fil_taux, "9999.99"}},
          formNames::serfil}},
        {formNames::filis,
         {"Coefficiënten koper",
          f_filpx::table,
          f_filpx::tag::filcod,
          "Code Filisbel",
          {{"Verhogingspercentage", &f_filpx::fil_taux, "9999.99"}},
          formNames::serfil}},
    };
    return tables;
}

// The code is both the first column and the value returned, and it is the column that has an index
// here. Whether the second column has one is up to the caller: the descriptions come with a tag,
// the coefficients without.
LookupOptions codeLookup(QString caption, const db::Table& table, const db::TextField& code, const db::Tag& byCode,
                         GridColumn second, QString regfrm = {})
{
    // The caption, the second column and regfrm are taken by value and moved on, so the caller's
    // temporaries are not copied again.
    return {.caption = std::move(caption),
            .table = table,
            .returnkey = code,
            .regfrm = std::move(regfrm),
            .columns = {GridColumn("Code", code, byCode), std::move(second)}};
}

} // namespace

void registerCodeTableForms(FormRegistry& forms)
{
    // The loop variable refers to the element in the static list, not to a copy, and std::cref
    // passes that reference on. A reference to a local copy would dangle by the time a form is
    // opened.
    for (const auto& [name, table] : codeTables())
        forms.add<CodeTableForm>(name, std::cref(table));

    forms.add<KivBrowseSearch>(
        formNames::serrecup, codeLookup("Opzoeken recupel tarief", recupel::table, recupel::re_code, recupel::tag::code,
                                        GridColumn("Omschrijving", recupel::re_oms, recupel::tag::oms)));
    forms.add<KivBrowseSearch>(formNames::prog_eenheden_search,
                               codeLookup("Opzoeken programmatie eenheden", progeenh::table, progeenh::pr_cod,
                                          progeenh::tag::code,
                                          GridColumn("Omschrijving", progeenh::pr_oms, progeenh::tag::oms)));
    forms.add<KivBrowseSearch>(formNames::prog_tarieven_search,
                               codeLookup("Opzoeken programmatie eenheden", prog_tarieven::table,
                                          prog_tarieven::pt_code, prog_tarieven::tag::code,
                                          GridColumn("Omschrijving", prog_tarieven::pt_oms, prog_tarieven::tag::oms)));
    // From here on the look-ups also pass a regfrm, which the three above leave empty, and their
    // second column shows a number without an index.
    forms.add<KivBrowseSearch>(formNames::serkop,
                               codeLookup("Opzoeken groepscode koper", koper::table, koper::kp_groep, koper::tag::code,
                                          GridColumn("Coefficient", koper::kp_coef), formNames::serkop));
    forms.add<KivBrowseSearch>(formNames::serpref,
                               codeLookup("Opzoeken groepscode preflex", preflex::table, preflex::pr_groep,
                                          preflex::tag::code, GridColumn("Coefficient", preflex::pr_coef),
                                          formNames::serpref));
    forms.add<KivBrowseSearch>(formNames::serfil, codeLookup("Opzoeken codes filisbel", f_filpx::table,
                                                             f_filpx::fil_code, f_filpx::tag::filcod,
                                                             GridColumn("coefficient", f_filpx::fil_taux), "SERFIL"));
}

} // namespace orbelin
