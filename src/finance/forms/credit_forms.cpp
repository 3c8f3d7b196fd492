// The accountant's credit desk: recomputing the customers' balances, the list of credit limits with the blocking of
// those over theirs, the ageing balance per payment term and the monthly debtor file.

#include "finance/forms/credit_forms.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "finance/ageing_balance.h"
#include "finance/customer_credit.h"
#include "finance/debtor_file.h"
#include "finance/form_names.h"
#include "parties/form_names.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "platform/values/picture.h"
#include "printing/forms/print_dialog.h"
#include "reference/form_names.h"
#include "schema/klpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/text_box.h"

#include <QFileDialog>

namespace orbelin {

namespace {

/// "Herbereken saldo's": the five totals of one customer, or of every customer when the box is left empty.
class UpdSal : public KivForm {
public:
    explicit UpdSal(Context& ctx) : KivForm(ctx, {.caption = "Herbereken saldo's", .modal = true})
    {
        // The box is bound to `klant`, so the OK handler reads the member and not the control.
        KeyInput& customer = keyInput(*this, Binding(klant).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .nulllead = true});
        customer.upper().named("klant");
        // The five totals listed here are explanation for the user; the calculation itself is in
        // updateCustomerBalances. A change to what is calculated there needs a change to these
        // labels as well.
        setContent(Column{
            Fields{{"Klant", customer.described(klpx::kl_nam)}},
            Group("Volgende saldo's worden berekend:",
                  Column{
                      label("Totaal aan openstaande fakturen in boekhouding"),
                      label("Totaal aan openstaande vervallen fakturen in boekhouding"),
                      label("Totaal aan openstaande orders"),
                      label("Totaal aan openstaande leveringsbons verminderd met de retourbons"),
                      label("Totaal aan openstaande fakturen verminderd met de kredietnota's"),
                  }),
            okCancel([this] {
                // Trimming makes a box with nothing but spaces equal to an empty one, which
                // recalculates every customer. `this->ctx` is needed because the plain name would
                // mean the constructor's parameter, which the lambda does not capture. The form
                // closes after the calculation has returned, so an exception leaves it open.
                updateCustomerBalances(this->ctx, klant.trimmed());
                release();
            }),
        });
    }

    // A member and not a local variable, because the binding and the OK handler use it long after
    // the constructor has ended.
    QString klant;
};

// Builds the report from the customers that the blocking returned, not from a new query, so the
// print shows exactly those whom this run reported.
report::Rows blockedRows(const std::vector<BlockedCustomer>& blocked)
{
    std::vector<report::Values> rows;
    for (const BlockedCustomer& each : blocked)
        rows.push_back({each.klant, each.naam, each.limiet, each.openstaand});
    // Values are matched to columns by position, so the order here must stay that of the push_back
    // above. The two amounts are declared as numbers with two decimals; a column without a type
    // holds text.
    return report::Rows({{"Klant"}, {"Naam"}, {"Limiet", ValueType::Number, 2}, {"Openstaand", ValueType::Number, 2}},
                        std::move(rows));
}

/// "Lijst kredietlimieten" and "Blokkeren klanten", over the totals as the last recomputation left them.
class PrtKrLim : public KivMultiPrint {
public:
    explicit PrtKrLim(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken kredietlimieten"})
    {
        m_settings.rapport = "Limiet";
        // printData casts the chosen number straight to CreditSelection, so the order of these
        // captions has to stay in step with the values of that enumeration.
        OptionGroup& selection = options(
            SEL, {"Alle klanten met een kredietlimiet", "Alle klanten waarvan de kredietlimiet is overschreden"});
        selection.named("SEL");
        // The position in this list is what printData tests as `lijst`: the second entry is the
        // one that blocks customers. It offers no selection, hence the empty page.
        setLists({{"Lijst kredietlimieten", Group("Selectie", Column{selection})}, {"Blokkeren klanten", Stretch()}},
                 {});
    }

    int SEL = 1;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        // Building the source for the second list is more than reading: blockCustomersOverLimit
        // runs here, before anything is printed, and runs again with each further call. The first
        // list just hands over a query.
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        if (lijst == 2) {
            // The customers stay blocked whatever becomes of the print.
            m_settings.rapport = "LimGebl";
            source.data.rows = blockedRows(blockCustomersOverLimit(ctx));
        } else {
            // The name is set again for each print, since an earlier run of the other list in the
            // same dialog may have left LimGebl behind.
            m_settings.rapport = "Limiet";
            source.data.rows = report::Rows(ctx.db, creditLimitList(ctx, static_cast<CreditSelection>(SEL)));
        }
        // The limit of those without one of their own, which the lists name.
        source.data.set("sel", SEL).set("algemenelimiet", xTransform(ctx.sysvar.krediet, "999,999,999.99"));
        return source;
    }
};

report::Rows ageingRows(const std::vector<AgeingLine>& lines)
{
    using enum ValueType;
    // Each line becomes 28 values, matched by position to the 28 columns below; a field added or
    // moved in one list must be added or moved in the other. CodeDoc is the fixed "A" and Oms is
    // empty in every row, as AgeingLine supplies neither here.
    std::vector<report::Values> rows;
    rows.reserve(lines.size());
    for (const AgeingLine& l : lines)
        rows.push_back({l.klant, l.naam,   l.straat, l.wpl,   l.pnr, l.telefoon, l.dok,   l.nrDok,  l.datum, l.vvdat,
                        l.afp,   l.afk,    l.inf,    l.bvm,   l.bbf, l.bbf30,    l.bbf60, l.bbf60p, l.munt,  l.key1,
                        l.key2,  l.totaal, l.opr,    l.herin, "A",   QString(),  l.bvw,   l.bvwOms});
    // The date columns are typed as dates and the amounts as numbers with two decimals; NrDok,
    // Key2 and Herin are whole numbers.
    return report::Rows({{"Klant"},
                         {"Naam"},
                         {"Straat"},
                         {"Wpl"},
                         {"Pnr"},
                         {"Telefoon"},
                         {"Dok"},
                         {"NrDok", Number, 0},
                         {"Datum", Date},
                         {"Vvdat", Date},
                         {"Afp"},
                         {"Afk"},
                         {"Inf"},
                         {"Bvm", Number, 2},
                         {"Bbf", Number, 2},
                         {"Bbf30", Number, 2},
                         {"Bbf60", Number, 2},
                         {"Bbf60p", Number, 2},
                         {"Munt"},
                         {"Key1", Date},
                         {"Key2", Number, 0},
                         {"Totaal", Number, 2},
                         {"Opr"},
                         {"Herin", Number, 0},
                         {"CodeDoc"},
                         {"Oms"},
                         {"Bvw"},
                         {"BvwOms"}},
                        std::move(rows));
}

/// "Vervaldagbalans klanten": the open customer lines of the book year per payment term, aged from today.
class PrtVervBvw : public KivMultiPrint {
public:
    explicit PrtVervBvw(Context& ctx) : KivMultiPrint(ctx, {.caption = "Vervaldagbalans klanten"})
    {
        m_settings.rapport = "VervBvw";
        // Empty: every payment term.
        declared.add("SEL_BVW", SEL_BVW).initially(QString()).paymentTerm({.width = 30});
        // The day that the lines are aged from, and whether the layout starts a page per term: no control of theirs.
        declared.add("SEL_DAT", SEL_DAT).initially([&ctx] { return Value(ctx.clock.today()); });
        declared.add("Pagina", Pagina).initially(false);
        // Of the three declared selections just the payment term gets a line on the page. The
        // captions in the second list are the sort orders: printData casts `volgorde` to
        // AgeingOrder, so their order must match that enumeration.
        setLists({{"Vervaldagbalans klanten", Group("Selectie", Fields{declared.line(SEL_BVW)})}},
                 {"Klantnaam", "Oproepnaam klant", "Klantcode"});
    }

    // The declarations in the constructor refer to these three members, which therefore have to
    // live as long as the form.
    QString SEL_BVW;
    QDate SEL_DAT;
    bool Pagina = false;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        // The balance is calculated when the print is asked for, with the selections as they stand
        // then. An empty SEL_BVW passes through as no restriction on the payment term.
        source.data.rows = ageingRows(
            ageingBalance(ctx, {.paymentTerm = SEL_BVW, .date = SEL_DAT, .order = static_cast<AgeingOrder>(volgorde)}));
        source.data.set("StMunt", accountingCurrency(ctx));
        return source;
    }
};

/// "Aanmaken infodeb bestand": writes LEV_1.TXT into the chosen folder; a failure is told and the dialog stays.
class InfoDeb : public KivForm {
public:
    explicit InfoDeb(Context& ctx) : KivForm(ctx, {.caption = "Aanmaken infodeb bestand", .modal = true})
    {
        // `folder` refers to the control on the form, not to a local copy, so the OK handler can
        // still use it after the constructor has returned.
        TextBox& folder = text(DirBestand).named("DirBestand").width(40);
        // The limits in these labels are text. The figures that count stand in `threshold` in
        // debtor_file.cpp, 50000 for BEF and 1239.47 for EUR, so a change there must be repeated
        // here.
        setContent(Column{
            label("Hiermee kan je maandelijks het netto bedrag van de onbetaalde facturen per klant doorgeven aan de "
                  "ICGME/FEE."),
            Group("Volgende klanten worden opgenomen : ",
                  Column{
                      label("- Alle klanten waarvan het btw nummer is ingevuld"),
                      label("- En waarvan het openstaand bedrag meer is dan 50.000 Bef (=1239.47 Eur)"),
                  }),
            Group("Opmerking!", label("De gegevens moeten ten laatste tegen de 15de van de maand binnen zijn.")),
            Fields{{"Bestandslocatie", folder, button("...", [this] { chooseFolder(); }).named("cmdDir")}},
            okCancel([this, &folder] {
                // For the failures that it returns as false, writeDebtorFile has already told the
                // user why, so no second message follows here. The form closes on success alone.
                if (writeDebtorFile(this->ctx, DirBestand))
                    release();
                else
                    folder.setFocus(); // to mend the folder at once
            }),
        });
    }

    // Holds the folder whether it was typed or picked; writeDebtorFile receives it as it stands
    // and does the checking.
    QString DirBestand;

private:
    void chooseFolder()
    {
        // The dialog opens at the folder entered so far. Cancelling gives an empty string, and the
        // return below then leaves that folder untouched.
        const QString chosen = QFileDialog::getExistingDirectory(this, "Selecteer een directory", DirBestand);
        if (chosen.isEmpty())
            return;
        // The slash is added just when it is missing: "/srv/infodeb" becomes "/srv/infodeb/",
        // while a root folder, which already ends in one, does not get a second.
        DirBestand = chosen.endsWith('/') ? chosen : chosen + '/';
        // The member was changed from code, so the box must be refreshed to show the new folder.
        refreshform();
    }
};

} // namespace

void registerCreditForms(FormRegistry& forms)
{
    // The names come from finance/form_names.h, which menus and buttons use as well, so a form is
    // registered and opened under one and the same constant. A new form of this group needs its
    // line here to be found by name.
    forms.add<UpdSal>(formNames::updsal);
    forms.add<PrtKrLim>(formNames::prtkrlim);
    forms.add<PrtVervBvw>(formNames::prtvervbvw);
    forms.add<InfoDeb>(formNames::infodeb);
}

} // namespace orbelin
