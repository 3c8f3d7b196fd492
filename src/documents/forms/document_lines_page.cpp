// The lines page of the document window: the list, the fields of the current line with what stands beside it, and the
// totals; and the sections page.

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/line_binding.h"
#include "documents/forms/document_form.h"
#include "platform/db/database.h"
#include "pricing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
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

/// The group descriptions in capitals.
Choices groupsInCapitals()
{
    // Only the text shown is in capitals; the code that goes with it stays as stored. The rows are
    // sorted by the database on gr_oms before toUpper, so the order is that of the stored
    // descriptions.
    return Choices([](Context& ctx) {
        using namespace f_grpx;
        std::vector<Choice> rows;
        for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::table).orderBy({gr_oms})))
            rows.push_back({group[gr_oms].toUpper(), group[gr_cod]});
        return rows;
    });
}

} // namespace

// Price and discount are bound this way rather than through lines.field(), because what is typed
// there must pass through the document. The bool that enter returns says whether the document took
// the value.
Binding DocumentForm::lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter)
{
    return currentLineValue(m_document.lines(), field, std::move(enter));
}

GridColumns DocumentForm::lineColumns() const
{
    GridColumns columns;
    // The member hides the free function of the same name, hence the qualified call. The loop
    // variable is a non-const reference because the computed function is moved out of it into the
    // grid column.
    for (LineColumn& column : orbelin::lineColumns(m_kind)) {
        // The field is dereferenced in both branches, so a column needs one even when its text is
        // computed: it then serves only as the model for like().
        GridColumn shown = column.computed
                               ? GridColumn(column.title, [this, computed = std::move(column.computed)](
                                                              const db::Row& line) { return computed(ctx, line); })
                                     .like(*column.field)
                               : GridColumn(column.title, *column.field);
        if (column.width)
            shown.width(*column.width);
        columns.push_back(std::move(shown));
    }
    return columns;
}

// The answer is asked of the document at each call and not fixed when the page is built, so an
// input can appear on one line and be hidden on the next. The function holds this form, which must
// outlive it.
std::function<bool()> DocumentForm::lineInputShown(LineInput input) const
{
    return [this, input] { return m_document.lineInput(input).shown; };
}

std::function<bool()> DocumentForm::lineInputEditable(LineInput input) const
{
    return [this, input] { return m_document.lineInput(input).editable; };
}

Item DocumentForm::sectionChoice()
{
    // The lines of one section are shown at a time; the order has but one.
    const auto sections = [this] {
        std::vector<Choice> rows;
        const DocumentSectionFields& s = sectionsOf(m_kind);
        KivPageControl& engine = m_document.sections();
        for (int index = 0; index < engine.count(); ++index)
            rows.push_back({engine.at(index)[s.oms].left(30), engine.at(index)[s.rnr]});
        return rows;
    };
    ComboBox& section = combo(Binding([this] { return Value(m_document.sectionShown()); },
                                      [this](const Value& code) {
                                          // Choosing the section already shown does nothing;
                                          // showSection is called only for a real change.
                                          if (code.text() != m_document.sectionShown())
                                              m_document.showSection(code.text());
                                      })
                                  .like(sectionsOf(m_kind).rnr),
                              Choices([sections](Context&) { return sections(); }).dependingOn([this] {
                                  // This value tells when the choices are out of date. Document
                                  // 120 with 3 sections gives 1203; adding a section gives 1204,
                                  // and moving to another document changes the front part.
                                  const KivPageControl& engine = m_document.sections();
                                  return Value(record()[h.nr] + QString::number(engine.count()));
                              }))
                            .always()
                            .width(30);
    section.named("Rubriek").showOnlyIf([this] { return rulesOf(m_kind).sectionsAlways || ctx.ms.ms_rub; });
    // Another section means other lines, so the fields of the current line and the totals have to
    // be drawn again.
    section.onChange([this] {
        refreshform();
        return true;
    });
    return section;
}

// A quantity the document refuses ends here with false, so no reel is asked for it. The leave
// handler of the quantity passes that answer on.
bool DocumentForm::enterQuantity(const Decimal& quantity)
{
    if (!m_document.enterQuantity(quantity))
        return false;
    if (rulesOf(m_kind).reservesReels)
        chooseReel();
    return true;
}

// Leaving comes first, so that the line ends only if the current field lets the cursor go; a
// refused quantity, for example, keeps it there. The result is true in both cases: the key has
// been dealt with, and keyPress must not go on to turn the page with it.
bool DocumentForm::endLineByKey()
{
    if (focus().leave(FocusCause::Keyboard))
        lineOk();
    return true;
}

void DocumentForm::refreshform()
{
    // The price input is null until the lines page has been built, and without lines there is no
    // current one to ask about. One input serves every line, so the colour is set for unmarked
    // lines too; otherwise the red of a marked line would be left standing.
    if (m_priceInput && !m_document.lines().isEmpty())
        m_priceInput->setColors({}, m_document.lineInput(LineInput::Price).marked ? QColor(Qt::red) : QColor());
    KivDataForm::refreshform();
}

/// The cursor moves on to the next line, unless a field of this one that must be filled in is still empty.
void DocumentForm::lineOk()
{
    // m_accountInput is set only by codesRow and stays null for kinds that get purchaseRow. The
    // canFocus test matters as well: an account that cannot take the cursor must not hold up the
    // line, since the user could not fill it in.
    if (m_accountInput && m_document.lineInput(LineInput::Account).required && m_accountInput->canFocus() &&
        m_accountInput->value().isEmpty()) {
        m_accountInput->setFocus();
        return;
    }
    m_document.lines().Down();
}

/// The inputs of the current line that the rows of the lines page share.
struct DocumentForm::LineInputs {
    KivDataDetail& list;
    ComboBox& group;
    KeyInput& article;
    TextBox& quantity;
    TextBox& price;
    TextBox& discount;
    // Made together with the other inputs, but placed by codesRow or purchaseRow, whichever the
    // kind gets, at the end of the row.
    Button& ok;
};

Page& DocumentForm::linesPage()
{
    const DocumentKindRules& rules = rulesOf(m_kind);
    KivDataDetail& lines = lineList();
    const LineInputs inputs = lineInputs(lines);
    std::vector<Labelled> fields{
        articleRow(inputs), {"Omschrijving", text(lines.field(l.oms)).stretch()}, amountsRow(inputs)};
    if (hasLineInput(m_kind, LineInput::DeliveryDay))
        fields.push_back(deliveryDayRow(lines));
    // Exactly one of the two rows is built. Besides placing the Ok button, each one decides which
    // field ends the line on Enter: the account in codesRow, the discount in purchaseRow.
    fields.push_back(hasLineInput(m_kind, LineInput::Account) ? codesRow(inputs) : purchaseRow(inputs));
    for (Labelled& beside : besideTheLine())
        fields.push_back(std::move(beside));
    fields.push_back(lineTotals());

    Item sectionRow = rules.linesInSections ? Item(Fields{{"Rubriek", sectionChoice()}}) : Item();
    return page("&Detail", Column{sectionRow, lines, Fields(std::move(fields))}).onActivate([this] {
        // The lines shown are those of one section, so the sections come first.
        if (rulesOf(m_kind).linesInSections)
            m_document.sections().requery();
        m_document.lines().requery();
    });
}

KivDataDetail& DocumentForm::lineList()
{
    auto& lines = make<KivDataDetail>(m_document.lines(), lineColumns());
    lines.keepOnDelete().datadetail_nosave().autocreatefirstline();
    lines.btDtNew().toolTip("Nieuw lijn toevoegen (CTRL - PgUp)");
    lines.btDtDel().toolTip("Schrap deze lijn (CTRL - DEL)");
    lines.btDtIns().toolTip("Nieuw lijn tussenvoegen (CTRL - INS)");
    // Some kinds insert a line from the toolbar only.
    if (!rulesOf(m_kind).insertsFromList)
        lines.btDtIns().showOnlyIf([] { return false; });
    Button& up = lines.commandButton("", LineCommand::Up).icon("go-up").toolTip("Eén lijn omhoog");
    Button& down = lines.commandButton("", LineCommand::Down).icon("go-down").toolTip("Eén lijn omlaag");
    lines.besideButtons(Row{up, down});
    return lines;
}

// The inputs are made before the rows that hold them because their handlers refer to one another:
// the article moves the cursor to the quantity. Typed article and quantity wait in holders of the
// form and reach the line through chooseArticle and enterQuantity.
DocumentForm::LineInputs DocumentForm::lineInputs(KivDataDetail& lines)
{
    const DocumentKindRules& rules = rulesOf(m_kind);
    ComboBox& group = combo(lines.field(l.grc), groupsInCapitals()).allowEmpty().width(24);
    group.editOnlyIf(lineInputEditable(LineInput::Group));
    lines.groupInput(group);

    // The code typed waits here until the key input has found it, so that an unknown code touches no line.
    KeyInput& article = key(m_typedArticle.binding(m_document.lines(), l.art),
                            {.mainindex = f_arpx::tag::arcod,
                             .tablegroep = lines.field(l.grc),
                             .retgroep = true,
                             .opzform = formNames::serart,
                             .opzfilt = formNames::serart2,
                             .filtform = formNames::filtart,
                             .dataform = rules.opensArticleForm ? QString(formNames::artikels) : QString()});
    article.editOnlyIf(lineInputEditable(LineInput::Article));
    // Leaving the quantity prices the line again, also when it was not changed.
    TextBox& quantity = text(m_typedQuantity.binding(m_document.lines(), l.aant));
    // Forgetting on entry keeps a value from an earlier visit from being taken on leaving. With no
    // lines there is nothing to price, and true lets the cursor go. Otherwise the form is
    // refreshed before the answer is returned, so that it shows the result also when the quantity
    // is refused.
    quantity.onEnter([this] { m_typedQuantity.forget(); }).onLeave([this] {
        if (m_document.lines().isEmpty())
            return true;
        const Decimal typed = m_typedQuantity.take().number();
        const bool taken = enterQuantity(typed);
        refreshform();
        return taken;
    });
    // Capturing quantity by reference captures the control itself, not the local name, so the
    // handler may run after this method has returned, as long as the control exists.
    article.onEnter([this] { m_typedArticle.forget(); }).onChange([this, &quantity] {
        const QString code = m_typedArticle.take().text();
        // This refers to the current line itself and is not a copy, so the old code and the group
        // are read from it before chooseArticle changes the line. Typing the code the line already
        // has returns early and leaves the line as it is.
        const db::Row& line = m_document.lines().line();
        if (code == line[l.art])
            return true;
        if (!m_document.chooseArticle(line[l.grc], code)) {
            refreshform();
            return false;
        }
        refreshform();
        // The description stands between article and quantity, and this jump passes it by. It
        // comes after the refresh and needs a code: clearing the article leaves the cursor to its
        // normal course.
        if (ctx.ms.ms_nwoms && !code.isEmpty() && rulesOf(m_kind).articleLeadsToQuantity)
            quantity.setFocus();
        return true;
    });
    TextBox& price =
        text(lineValue(l.vkp, [this](const Value& value) { return m_document.enterPrice(value.number()); }));
    TextBox& discount =
        text(lineValue(l.kort, [this](const Value& value) { return m_document.enterDiscount(value.number()); }));
    price.editOnlyIf(lineInputEditable(LineInput::Price));
    m_priceInput = &price;
    // Enter on the price ends the line, as a typed price is the net price; Tab goes on to the discount.
    if (rules.priceEndsLine)
        price.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
    // The discount has no LineInput of its own here; it opens and closes with the price.
    discount.editOnlyIf(lineInputEditable(LineInput::Price));
    return {lines, group, article, quantity, price, discount, okButton()};
}

// The button ends the line in two ways: by being pressed, and by the cursor merely arriving on it
// with Tab or Enter. A click also brings the cursor here, but its cause is not the keyboard, so
// that the line is not ended twice.
Button& DocumentForm::okButton()
{
    Button& ok = button("Ok", [this] { lineOk(); });
    ok.named("Ok").icon("go-down").always().editOnlyIf(
        [this] { return status() == FormStatus::Edit && !m_document.lines().isEmpty(); });
    ok.when([this] {
        const KeyStroke& key = focus().lastKey();
        m_tabbedOntoOk = focus().cause() == FocusCause::Keyboard && (key.isTab() || key.isEnter());
    });
    // The flag is cleared before lineOk runs, because lineOk may itself move the cursor, as to an
    // empty required account. One arrival thus ends the line at most once.
    ok.onEnter([this] {
        if (std::exchange(m_tabbedOntoOk, false))
            lineOk();
    });
    return ok;
}

Labelled DocumentForm::articleRow(const LineInputs& inputs)
{
    Labelled row{"Groep", inputs.group, "Artikel", inputs.article};
    if (rulesOf(m_kind).takeOverForm) {
        Button& takeOverButton = button("", [this] { takeOver(takeOverForm()); })
                                     .icon("document-import")
                                     .toolTip(rulesOf(m_kind).takeOverTip)
                                     .mouseOnly();
        // The button exists for each kind that names a form to take over from, but it opens only
        // while that form is registered and the document is being edited.
        takeOverButton.editOnlyIf(
            [this] { return status() == FormStatus::Edit && forms().isRegistered(takeOverForm()); });
        row.items.emplace_back(takeOverButton);
    }
    return row;
}

// The unit texts follow h.taal of the current record, read through the function when needed.
// Whether the unit can be changed is settled once, by the kind, whereas price and discount ask the
// document for each line.
Labelled DocumentForm::amountsRow(const LineInputs& inputs)
{
    ComboBox& unit = combo(inputs.list.field(l.vke), unitChoicesIn([this] { return record().value(h.taal).text(); }))
                         .allowEmpty()
                         .width(8);
    if (!lineInputOpens(m_kind, LineInput::Unit))
        unit.readOnly();
    Labelled row{"Aantal", inputs.quantity, "Per", unit, "Prijs", inputs.price, "Korting", inputs.discount};
    if (hasLineInput(m_kind, LineInput::NetPrice)) {
        DisplayBox& netPrice =
            display(Binding([this] { return Value(m_document.information().netPrice); }).like(l.vkp));
        row.items.insert(row.items.end(), {Item(QString("Netto")), Item(netPrice)});
    }
    return row;
}

// These columns are reached through field(), as not every kind has them; build this row only where
// hasLineInput holds for DeliveryDay, as linesPage does.
Labelled DocumentForm::deliveryDayRow(KivDataDetail& lines)
{
    // The header gives the day; Enter passes it by, and its access key reaches it.
    return {"Le&verdag", text(lines.field(l.levdd.field())).mask("99").tabStop(false),
            text(lines.field(l.levww.field())).mask("99").tabStop(false),
            text(lines.field(l.levjj.field())).mask("9999").tabStop(false)};
}

Labelled DocumentForm::codesRow(const LineInputs& inputs)
{
    KivDataDetail& lines = inputs.list;
    TextBox& vat = display(lines.field(l.btw)).width(3);
    vat.showOnlyIf(lineInputShown(LineInput::Vat));
    KeyInput& account = key(lines.field(l.imp), {.mainindex = rkpx::tag::code, .opzform = formNames::serimp});
    account.showOnlyIf(lineInputShown(LineInput::Account));
    TextBox& commission = text(lines.field(l.kom)).mask("99.99");
    commission.showOnlyIf(lineInputShown(LineInput::Commission));
    // Kept for lineOk, which sends the cursor back here when a required account is empty.
    m_accountInput = &account;
    // Enter on the account ends the line, also where a commission follows; Tab goes on to it.
    account.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
    Labelled codes{"",      label("Btw%").shownWith({&vat}),        vat,       label("ImpNr").shownWith({&account}),
                   account, label("Komm").shownWith({&commission}), commission};
    // The kind decides whether the box is made at all, which guards the use of field() below; the
    // current line then decides whether it is shown.
    if (hasLineInput(m_kind, LineInput::ProgrammingUnits)) {
        TextBox& programming = display(lines.field(l.progeenh.field())).width(8);
        programming.showOnlyIf(lineInputShown(LineInput::ProgrammingUnits));
        codes.items.insert(codes.items.end(),
                           {Item(label("Prog. eenh.").shownWith({&programming})), Item(programming)});
    }
    codes.items.emplace_back(inputs.ok);
    return codes;
}

Labelled DocumentForm::purchaseRow(const LineInputs& inputs)
{
    // The discount ends the line when it is left by Enter.
    inputs.discount.onKey([this](const KeyStroke& key) { return key.isEnter() && endLineByKey(); });
    TextBox& purchase = text(inputs.list.field(l.akp));
    purchase.showOnlyIf(lineInputShown(LineInput::Purchase));
    TextBox& averageCost = lineInformationBox(&LineInformation::averageCost);
    averageCost.showOnlyIf(lineInputShown(LineInput::Purchase));
    return {"Akp", purchase, averageCost, inputs.ok};
}

// The pointer to member picks which text of LineInformation the box shows. The binding asks the
// document for the information each time it is read, so one box serves all lines.
TextBox& DocumentForm::lineInformationBox(QString LineInformation::*text)
{
    return display(Binding([this, text] { return Value(m_document.information().*text); })).width(36);
}

std::vector<Labelled> DocumentForm::besideTheLine()
{
    std::vector<Labelled> rows{
        {"", lineInformationBox(&LineInformation::stock), lineInformationBox(&LineInformation::onOrder)},
        {"", lineInformationBox(&LineInformation::reserved), lineInformationBox(&LineInformation::packing)},
        {"", lineInformationBox(&LineInformation::lastPrice), lineInformationBox(&LineInformation::lastQuote)}};
    if (!hasLineInput(m_kind, LineInput::Margin))
        return rows;
    // An absent markup shows as an empty box, while a markup of 0 shows as a number. The
    // information is read once into value, so the test and the use concern the same result.
    TextBox& markup = display(Binding([this] {
                          const auto value = m_document.information().markup;
                          return value ? Value(*value) : Value(QString());
                      })).width(8);
    TextBox& margin = display(Binding([this] {
                          const auto value = m_document.information().margin;
                          return value ? Value(*value) : Value(QString());
                      })).width(8);
    markup.showOnlyIf(lineInputShown(LineInput::Margin));
    margin.showOnlyIf(lineInputShown(LineInput::Margin));
    rows.push_back({"Verhoging %", markup, label("Marge lijn %").shownWith({&margin}), margin});
    return rows;
}

Labelled DocumentForm::lineTotals()
{
    // The return type is written out because a deduced one would drop the reference and yield a
    // TextBox by value. The inner function copies amount, which is gone once total returns.
    const auto total = [this](Decimal PageTotals::*amount) -> TextBox& {
        return display(Binding([this, amount] { return Value(m_document.totals().*amount); })).width(12);
    };
    Labelled totals{"Totaal", total(&PageTotals::total)};
    if (rulesOf(m_kind).hasMargin)
        totals.items.insert(totals.items.end(), {Item(QString("Marge %")), Item(total(&PageTotals::margin))});
    if (rulesOf(m_kind).showsServiceTotals) {
        totals.items.emplace_back(
            display(Binding([this] { return Value(servicesText(m_document.totals())); })).width(28));
        totals.items.emplace_back(
            display(Binding([this] { return Value(kilometresText(m_document.totals())); })).width(30));
    }
    return totals;
}

Page& DocumentForm::sectionsPage()
{
    const DocumentSectionFields& s = sectionsOf(m_kind);
    auto& sections = make<KivDataDetail>(m_document.sections(), GridColumns{GridColumn("Omschrijving", s.oms)});
    sections.keepOnDelete().datadetail_nosave();
    sections.btDtNew().toolTip("Nieuw rubriek toevoegen (CTRL -PgUp)");
    sections.btDtDel().toolTip("Schrap deze rubriek (CTRL - DEL)");
    sections.btDtIns().toolTip("Nieuw rubriek tussenvoegen (CTRL - INS)");
    std::vector<Labelled> fields{{"Omschrijving", text(sections.field(s.oms))}};
    // The rule alone is not enough: both columns must exist before field() is called on them. If
    // either is missing, the section gets the three print checks instead.
    if (rulesOf(m_kind).sectionPrintsTotal && s.afdtot && s.omstot) {
        fields.push_back({"", check("Afdruk totaal", sections.field(s.afdtot.field()))});
        fields.push_back({"Omschrijving totaal", text(sections.field(s.omstot.field()))});
    } else {
        fields.push_back({"", check("Afdruk prijzen", sections.field(s.afdpr))});
        fields.push_back({"", check("Afdruk detail", sections.field(s.afddet))});
        fields.push_back({"", check("Afdruk titel", sections.field(s.afdhf))});
    }
    return page("&Rubrieken", Row{sections, Fields(std::move(fields))}).onActivate([this] {
        m_document.sections().requery();
    });
}

} // namespace orbelin
