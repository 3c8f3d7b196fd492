/*
 * Supplies the forms and the fixture that the data entry tests share. The fixture empties the
 * transporters, resets their number series and registers the forms by name; a test then opens one
 * through the simulated interface and works on it as a user would. The forms are a data form in
 * field or record mode, a plain form that refers to a transporter, and a customer form with lines.
 * Names such as sertransp tie them together: a form asks for its lookup by the name under which
 * the fixture registered it.
 */
#pragma once

#include "core/numbering.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/data_form.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"
#include "schema/transp.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin::test {

/// The transporters, numbered from the series "TRA": the plainest of data forms.
class Transporters : public KivDataForm {
public:
    explicit Transporters(Context& ctx, DataFormOptions options = fieldMode())
        : KivDataForm(ctx, {.caption = "Transporteurs"}, std::move(options))
    {
        setContent(Fields{
            {"Code", masterKey()},
            {"Naam", text(transp::tr_naam)},
            {"Postcode", text(transp::tr_pnr).onValidate([this] { return postcodeIsValid(); })},
            {"Gemeente", text(transp::tr_wpl)},
        });
    }

    // Lets an empty postcode pass and otherwise asks for exactly four digits: 9000 is accepted,
    // 900 is reported and refused. It reads the record, so the typed text must be there before the
    // validation runs.
    bool postcodeIsValid()
    {
        const QString postcode = record()[transp::tr_pnr];
        static const QRegularExpression fourDigits("^[0-9]{4}$");
        if (postcode.isEmpty() || fourDigits.match(postcode).hasMatch())
            return true;
        context().prompt.tell("Een postcode heeft vier cijfers");
        return false;
    }

    static DataFormOptions fieldMode()
    {
        return {.table = transp::table,
                .keys = {.bestandscode = "TRA", .nulllead = true},
                .lookup = {.opzform = "sertransp"}};
    }
    // Starts from the field mode options, so both variants keep the same table, number series and
    // lookup.
    static DataFormOptions recordMode()
    {
        DataFormOptions options = fieldMode();
        options.formfield = EditMode::Record;
        options.lookup.direct_search_enable = true;
        return options;
    }
};

/// A form that refers to a transporter by its code.
class Shipment : public KivForm {
public:
    explicit Shipment(Context& ctx) : KivForm(ctx, {.caption = "Zending"})
    {
        // The string is no table field itself; like() lends it the shape of the transporter code,
        // and described() adds the name that goes with it.
        KeyInput& carrier =
            keyInput(*this, Binding(m_transporter).like(transp::tr_cod),
                     {.mainindex = transp::tag::code, .opzform = "sertransp", .dataform = "transp", .nulllead = true});
        setContent(Fields{{"Transporteur", carrier.described(transp::tr_naam)}, {"Opmerking", text(m_remark)}});
    }

    QString m_transporter;
    QString m_remark;
};

/// The customers with their delivery addresses: record mode, with lines that are stored with the customer.
class Customers : public KivDataForm {
public:
    explicit Customers(Context& ctx)
        : KivDataForm(
              ctx, {.caption = "Klanten", .sizeable = true},
              {.table = klpx::table, .formfield = EditMode::Record, .keys = {.bestandscode = "KLT", .nulllead = true}})
    {
        using namespace f_kapx;
        // The line control is made before the pages, because the delivery page places both the
        // control and its OK button. masterfield is a function, so the customer's code is read at
        // the time of each call and follows the current record.
        m_addresses =
            &make<KivDataDetail>(LineSettings{.basefile = table,
                                              .hoofd = {ka_ref},
                                              .masterfield = [this] { return db::Key{record()[klpx::kl_cod]}; },
                                              .detail = &ka_cod,
                                              .storage = LineStorage::Offline},
                                 GridColumns{{"Code", ka_cod}, {"Naam", ka_nam}, {"Gemeente", ka_gem}});
        Page& data = page("Gegevens", Fields{{"Naam", text(klpx::kl_nam)},
                                             {"Straat", text(klpx::kl_str)},
                                             {"Gemeente", Row{text(klpx::kl_pnr), text(klpx::kl_wpl)}}});
        Page& delivery = page("Levering", Row{*m_addresses, Fields{{"Naam", text(ka_nam)},
                                                                   {"Straat", text(ka_str)},
                                                                   {"Gemeente", Row{text(ka_pnr), text(ka_gem)}},
                                                                   {"", m_addresses->okButton()}}});
        setContent(Column{Fields{{"Klant", masterKey()}}, pages({data, delivery})});
    }

    KivPageControl& addresses() const { return m_addresses->engine(); }

private:
    KivDataDetail* m_addresses;
};

/// Forms over the transporters, in an empty series.
class DataFormTest : public FormTest {
protected:
    DataFormTest()
    {
        // An empty expression sets no condition, so all transporters go. With the series reset as
        // well, a test starts from the same numbers whatever was there before.
        ctx.db.remove(transp::table, db::Expr());
        ResetNummer(ctx, "TRA");
        ctx.appl.bevcre = false;
        ui.forms().add<Transporters>("transp");
        ui.forms().add<Transporters>("transprec", Transporters::recordMode());
        ui.forms().add<Shipment>("zending");
        ui.forms().add<Customers>("klanten");
        ui.forms().add<KivBrowseSearch>("sertransp",
                                        LookupOptions{.caption = "Opzoeken transporteurs",
                                                      .table = transp::table,
                                                      .returnkey = transp::tr_cod,
                                                      .columns = {{"Naam", transp::tr_naam, transp::tag::naam},
                                                                  {"Code", transp::tr_cod, transp::tag::code, 6}}});
    }

    void add(const QString& code, const QString& name)
    {
        // Inserts straight into the table, past the forms and their padding, so give the code in
        // full, as 000001.
        ctx.db.insert(db::Row(transp::table).set(transp::tr_cod, code).set(transp::tr_naam, name));
    }
    QString nameOf(const QString& code) { return ctx.db.lookup(transp::tag::code, {code}, transp::tr_naam); }
    // Meant for when a data form is active: Shipment, for one, is a plain KivForm.
    KivDataForm& form() { return ui.form<KivDataForm>(); }
    RecordStatus status() { return form().editor().status(); }
};

} // namespace orbelin::test
