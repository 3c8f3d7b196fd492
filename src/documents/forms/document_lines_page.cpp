// The lines page of the document window: the list, the fields of the current line with what stands beside it, and the
// totals; and the sections page.

#include "core/amounts.h"
#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "documents/forms/document_form.h"
#include "platform/db/database.h"
#include "pricing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofrpx.h"
#include "schema/rkpx.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/focus_controller.h"
#include "ui/grid/grid.h"
#include "ui/key.h"

namespace orbelin {

namespace {

/// The unit names of the document's language, each its own value.
Choices unitsIn(const std::function<QString()>& language)
{
    return Choices([language](Context& ctx) {
               using namespace f_ehpx;
               const QString taal = language();
               const db::AnyField& name = taal == "F" ? eh_omf : taal == "E" ? eh_ome : taal == "D" ? eh_omd : eh_omn;
               std::vector<Choice> rows;
               for (const db::Row& unit : ctx.db.rows(db::Query(f_ehpx::table).orderBy({name}))) {
                   const QString text = unit.value(name).text().isEmpty() ? unit[eh_omn] : unit.value(name).text();
                   rows.push_back({text, text});
               }
               return rows;
           })
        .dependingOn([language] { return Value(language()); });
}

/// The group descriptions in capitals.
Choices groupsInCapitals()
{
    return Choices([](Context& ctx) {
        using namespace f_grpx;
        std::vector<Choice> rows;
        for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::table).orderBy({gr_oms})))
            rows.push_back({group[gr_oms].toUpper(), group[gr_cod]});
        return rows;
    });
}

} // namespace

Binding DocumentForm::lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter)
{
    return Binding([this, &field] { return m_document.lines().line().value(field); },
                   [enter = std::move(enter), this, &field](const Value& value) {
                       if (value != m_document.lines().line().value(field))
                           enter(value);
                   })
        .like(field);
}

GridColumns DocumentForm::lineColumns() const
{
    const auto manufacturerCode = [this](const db::Row& line) -> Value {
        if (line[*l.art].isEmpty())
            return QString();
        return ctx.db.lookup(f_arpx::tag::arcod, {line[*l.grc], line[*l.art]}, f_arpx::ar_fabcode);
    };
    GridColumns columns;
    if (m_kind != DocumentKind::ReturnSlip)
        columns.push_back(GridColumn("Artikel", *l.art));
    if (m_kind == DocumentKind::Quote || m_kind == DocumentKind::Order)
        columns.push_back(GridColumn("Fabr. code", manufacturerCode).like(f_arpx::ar_fabcode).width(14));
    columns.push_back(GridColumn("Omschrijving", *l.oms).width(40));
    if (m_kind == DocumentKind::Order) {
        columns.push_back(GridColumn("Saldo", *l.aant));
        columns.push_back(GridColumn("Besteld", [](const db::Row& line) -> Value {
                              return line[f_dopx::do_aant] + line[f_dopx::do_gelev];
                          }).like(f_dopx::do_aant));
    } else {
        columns.push_back(GridColumn("Aantal", *l.aant));
    }
    columns.push_back(GridColumn("Per", *l.vke));
    columns.push_back(GridColumn("Prijs", *l.vkp));
    columns.push_back(GridColumn("Korting", *l.kort));
    return columns;
}

Item DocumentForm::sectionChoice()
{
    // The lines of one section are shown at a time; the order has but one.
    const auto sections = [this] {
        std::vector<Choice> rows;
        const DocumentSectionFields& s = sectionsOf(m_kind);
        KivPageControl& engine = m_document.sections();
        for (int index = 0; index < engine.count(); ++index)
            rows.push_back({engine.at(index)[*s.oms].left(30), engine.at(index)[*s.rnr]});
        return rows;
    };
    ComboBox& section = combo(Binding([this] { return Value(m_document.sectionShown()); },
                                      [this](const Value& code) {
                                          if (code.text() != m_document.sectionShown())
                                              m_document.showSection(code.text());
                                      })
                                  .like(*sectionsOf(m_kind).rnr),
                              Choices([sections](Context&) { return sections(); }).dependingOn([this] {
                                  const KivPageControl& engine = m_document.sections();
                                  return Value(record()[*h.nr] + QString::number(engine.count()));
                              }))
                            .always()
                            .width(30);
    section.named("Rubriek").showOnlyIf([this] { return m_kind == DocumentKind::Quote || ctx.ms.ms_rub; });
    section.onChange([this] {
        refreshform();
        return true;
    });
    return section;
}

bool DocumentForm::enterQuantity(const Decimal& quantity)
{
    if (!m_document.enterQuantity(quantity))
        return false;
    if (m_kind == DocumentKind::Order)
        chooseReel();
    return true;
}

bool DocumentForm::endLineByKey()
{
    if (focus().leave(FocusCause::Keyboard))
        lineOk();
    return true;
}

void DocumentForm::refreshform()
{
    // An order line's price shows in red where it is not the price that the system gave it.
    if (m_priceInput && m_kind == DocumentKind::Order && !m_document.lines().isEmpty()) {
        const db::Row& line = m_document.lines().line();
        const Decimal net = MinPercent(line[f_dopx::do_vkp], line[f_dopx::do_kort]).rounded(ctx.ms.ms_rndvkp);
        m_priceInput->setColors({}, net != line[f_dopx::do_systeem] ? QColor(Qt::red) : QColor());
    }
    KivDataForm::refreshform();
}

/// The cursor moves on to the next line, unless a field of this one that must be filled in is still empty.
void DocumentForm::lineOk()
{
    if (m_accountInput && m_accountInput->canFocus() && m_accountInput->value().isEmpty()) {
        m_accountInput->setFocus();
        return;
    }
    m_document.lines().Down();
}

Page& DocumentForm::linesPage()
{
    const bool order = m_kind == DocumentKind::Order;
    const bool quote = m_kind == DocumentKind::Quote;
    const bool returns = m_kind == DocumentKind::ReturnSlip;
    auto& lines = make<KivDataDetail>(m_document.lines(), lineColumns());
    lines.keepOnDelete().datadetail_nosave().autocreatefirstline();
    lines.btDtNew().toolTip("Nieuw lijn toevoegen (CTRL - PgUp)");
    lines.btDtDel().toolTip("Schrap deze lijn (CTRL - DEL)");
    lines.btDtIns().toolTip("Nieuw lijn tussenvoegen (CTRL - INS)");
    // On the order a line is inserted from the toolbar only.
    if (order)
        lines.btDtIns().showOnlyIf([] { return false; });
    Button& up = lines.commandButton("", LineCommand::Up).icon("go-up").toolTip("Eén lijn omhoog");
    Button& down = lines.commandButton("", LineCommand::Down).icon("go-down").toolTip("Eén lijn omlaag");
    lines.besideButtons(Row{up, down});

    ComboBox& group = combo(lines.field(*l.grc), groupsInCapitals()).allowEmpty().width(24);
    group.editOnlyIf([this] { return m_document.lines().line()[*l.art].isEmpty(); });
    lines.groupInput(group);

    // The code typed waits here until the key input has found it, so that an unknown code touches no line.
    KeyInput& article = key(
        Binding(
            [this]() -> Value { return m_typedArticle ? *m_typedArticle : m_document.lines().line().value(*l.art); },
            [this](const Value& code) { m_typedArticle = code.text(); })
            .like(*l.art),
        {.mainindex = f_arpx::tag::arcod,
         .tablegroep = lines.field(*l.grc),
         .retgroep = true,
         .opzform = formNames::serart,
         .opzfilt = formNames::serart2,
         .filtform = formNames::filtart,
         .dataform = returns ? QString() : QString(formNames::artikels)});
    article.editOnlyIf([this] {
        const db::Row& line = m_document.lines().line();
        return !m_document.lines().isEmpty() && (line[*l.art].isEmpty() || line[*l.aant].isZero());
    });
    // Leaving the quantity prices the line again, also when it was not changed.
    TextBox& quantity =
        text(Binding(
                 [this]() -> Value {
                     return m_typedQuantity ? Value(*m_typedQuantity) : m_document.lines().line().value(*l.aant);
                 },
                 [this](const Value& value) { m_typedQuantity = value.number(); })
                 .like(*l.aant));
    quantity.onEnter([this] { m_typedQuantity.reset(); }).onLeave([this] {
        if (m_document.lines().isEmpty())
            return true;
        const Decimal typed = m_typedQuantity.value_or(m_document.lines().line()[*l.aant]);
        m_typedQuantity.reset();
        const bool taken = enterQuantity(typed);
        refreshform();
        return taken;
    });
    article.onEnter([this] { m_typedArticle.reset(); }).onChange([this, &quantity] {
        const QString code = m_typedArticle.value_or(QString());
        m_typedArticle.reset();
        const db::Row& line = m_document.lines().line();
        if (code == line[*l.art])
            return true;
        if (!m_document.chooseArticle(line[*l.grc], code)) {
            refreshform();
            return false;
        }
        refreshform();
        if (ctx.ms.ms_nwoms && !code.isEmpty() && m_kind != DocumentKind::Order)
            quantity.setFocus();
        return true;
    });
    TextBox& price =
        text(lineValue(*l.vkp, [this](const Value& value) { return m_document.enterPrice(value.number()); }));
    TextBox& discount =
        text(lineValue(*l.kort, [this](const Value& value) { return m_document.enterDiscount(value.number()); }));
    const auto priceOpen = [this] { return !priceIsLocked(ctx, m_kind, m_document.lines().line()); };
    price.editOnlyIf(priceOpen);
    m_priceInput = &price;
    // Enter on the price ends the line, as a typed price is the net price; Tab goes on to the discount.
    if (!returns)
        price.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
    discount.editOnlyIf(priceOpen);

    const auto info = [this](QString LineInformation::*text) -> TextBox& {
        return display(Binding([this, text] { return Value(m_document.information().*text); })).width(36);
    };
    const auto total = [this](Decimal PageTotals::*amount) -> TextBox& {
        return display(Binding([this, amount] { return Value(m_document.totals().*amount); })).width(12);
    };
    const auto purchaseData = [this] { return ctx.sysvar.akgeg; };
    DisplayBox& netPrice = display(Binding([this] { return Value(m_document.information().netPrice); }).like(*l.vkp));

    std::vector<Labelled> fields;
    Labelled articleRow{"Groep", group, "Artikel", article};
    if (invoicing()) {
        Button& takeOverButton =
            button("", [this] { takeOver(takeOverForm()); })
                .icon("document-import")
                .toolTip(m_kind == DocumentKind::Invoice ? "Leveringsbon overnemen" : "Retourbon overnemen")
                .mouseOnly();
        takeOverButton.editOnlyIf(
            [this] { return status() == FormStatus::Edit && forms().isRegistered(takeOverForm()); });
        articleRow.items.emplace_back(takeOverButton);
    }
    fields.push_back(articleRow);
    fields.push_back({"Omschrijving", text(lines.field(*l.oms)).stretch()});

    ComboBox& unit =
        combo(lines.field(*l.vke), unitsIn([this] { return record().value(*h.taal).text(); })).allowEmpty().width(8);
    // The unit of an order, delivery note or invoice comes from the article.
    if (!quote && !returns)
        unit.readOnly();
    Labelled amounts{"Aantal", quantity, "Per", unit, "Prijs", price, "Korting", discount};
    if (!returns)
        amounts.items.insert(amounts.items.end(), {Item(QString("Netto")), Item(netPrice)});
    fields.push_back(amounts);

    if (order) {
        using namespace f_dopx;
        // The header gives the day; Enter passes it by, and its access key reaches it.
        fields.push_back({"Le&verdag", text(lines.field(do_levdd)).mask("99").tabStop(false),
                          text(lines.field(do_levww)).mask("99").tabStop(false),
                          text(lines.field(do_levjj)).mask("9999").tabStop(false)});
    }
    Button& ok = button("Ok", [this] { lineOk(); });
    ok.named("Ok").icon("go-down").always().editOnlyIf(
        [this] { return status() == FormStatus::Edit && !m_document.lines().isEmpty(); });
    ok.when([this] {
        const KeyStroke& key = focus().lastKey();
        m_tabbedOntoOk = focus().cause() == FocusCause::Keyboard && (key.isTab() || key.isEnter());
    });
    ok.onEnter([this] {
        if (std::exchange(m_tabbedOntoOk, false))
            lineOk();
    });
    if (!quote) {
        TextBox& vat = display(lines.field(*l.btw)).width(3);
        // Under fiscal representation the return slip's lines have no VAT code of their own.
        if (returns)
            vat.showOnlyIf([this] { return !record()[*h.fisk]; });
        KeyInput& account = key(lines.field(*l.imp), {.mainindex = rkpx::tag::code, .opzform = formNames::serimp});
        account.showOnlyIf([this] { return !ctx.ms.ms_vastimp; });
        TextBox& commission = text(lines.field(*l.kom)).mask("99.99");
        commission.showOnlyIf([this] { return ctx.ms.ms_kommissie; });
        m_accountInput = &account;
        // Enter on the account ends the line, also where a commission follows; Tab goes on to it.
        account.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
        Labelled codes{"",      label("Btw%").shownWith({&vat}),        vat,       label("ImpNr").shownWith({&account}),
                       account, label("Komm").shownWith({&commission}), commission};
        if (order) {
            TextBox& programming = display(lines.field(f_dopx::do_progeenh)).width(8);
            programming.showOnlyIf([this] { return !record()[f_hopx::ho_geen_programmatie]; });
            codes.items.insert(codes.items.end(),
                               {Item(label("Prog. eenh.").shownWith({&programming})), Item(programming)});
        }
        codes.items.emplace_back(ok);
        fields.push_back(codes);
    } else {
        // The discount ends a quote's line when it is left by Enter.
        discount.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
        TextBox& purchase = text(lines.field(f_ofdpx::od_akp));
        purchase.showOnlyIf(purchaseData);
        TextBox& averageCost = info(&LineInformation::averageCost);
        averageCost.showOnlyIf(purchaseData);
        fields.push_back({"Akp", purchase, averageCost, ok});
    }

    // What stands beside the line.
    fields.push_back({"", info(&LineInformation::stock), info(&LineInformation::onOrder)});
    fields.push_back({"", info(&LineInformation::reserved), info(&LineInformation::packing)});
    fields.push_back({"", info(&LineInformation::lastPrice), info(&LineInformation::lastQuote)});
    if (!returns) {
        TextBox& markup = display(Binding([this] {
                              const auto value = m_document.information().markup;
                              return value ? Value(*value) : Value(QString());
                          })).width(8);
        TextBox& margin = display(Binding([this] {
                              const auto value = m_document.information().margin;
                              return value ? Value(*value) : Value(QString());
                          })).width(8);
        markup.showOnlyIf(purchaseData);
        margin.showOnlyIf(purchaseData);
        fields.push_back({"Verhoging %", markup, label("Marge lijn %").shownWith({&margin}), margin});
    }
    Labelled totals{"Totaal", total(&PageTotals::total)};
    if (!returns)
        totals.items.insert(totals.items.end(), {Item(QString("Marge %")), Item(total(&PageTotals::margin))});
    if (quote || order) {
        totals.items.emplace_back(
            display(Binding([this] { return Value(servicesText(m_document.totals())); })).width(28));
        totals.items.emplace_back(
            display(Binding([this] { return Value(kilometresText(m_document.totals())); })).width(30));
    }
    fields.push_back(totals);

    Item sectionRow = order ? Item() : Item(Fields{{"Rubriek", sectionChoice()}});
    return page("&Detail", Column{sectionRow, lines, Fields(std::move(fields))}).onActivate([this] {
        // The lines shown are those of one section, so the sections come first.
        if (m_kind != DocumentKind::Order)
            m_document.sections().requery();
        m_document.lines().requery();
    });
}

Page& DocumentForm::sectionsPage()
{
    const DocumentSectionFields& s = sectionsOf(m_kind);
    auto& sections = make<KivDataDetail>(m_document.sections(), GridColumns{GridColumn("Omschrijving", *s.oms)});
    sections.keepOnDelete().datadetail_nosave();
    sections.btDtNew().toolTip("Nieuw rubriek toevoegen (CTRL -PgUp)");
    sections.btDtDel().toolTip("Schrap deze rubriek (CTRL - DEL)");
    sections.btDtIns().toolTip("Nieuw rubriek tussenvoegen (CTRL - INS)");
    std::vector<Labelled> fields{{"Omschrijving", text(sections.field(*s.oms))}};
    if (m_kind == DocumentKind::Quote) {
        fields.push_back({"", check("Afdruk totaal", sections.field(f_ofrpx::or_afdtot))});
        fields.push_back({"Omschrijving totaal", text(sections.field(f_ofrpx::or_omstot))});
    } else {
        fields.push_back({"", check("Afdruk prijzen", sections.field(*s.afdpr))});
        fields.push_back({"", check("Afdruk detail", sections.field(*s.afddet))});
        fields.push_back({"", check("Afdruk titel", sections.field(*s.afdhf))});
    }
    return page("&Rubrieken", Row{sections, Fields(std::move(fields))}).onActivate([this] {
        m_document.sections().requery();
    });
}

} // namespace orbelin
