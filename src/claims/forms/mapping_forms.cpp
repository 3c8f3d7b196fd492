/*
 * Edits the field mapping in memory: the list form loads the table into m_rows, and adding,
 * removing, dragging and editing change that vector alone until store hands it to saveMapping. The
 * list widget is a view of m_rows, so each change to the vector is followed by reload; list
 * positions count from 1, the vector from 0. The row dialog works on its own copy of one row and
 * writes it back through a pointer on OK. The list opens that dialog by its registered name.
 */
#include "claims/forms/mapping_forms.h"

#include "claims/forms/garage_mapping_forms.h"

#include "claims/form_names.h"
#include "claims/forms/list_print_forms.h"
#include "claims/forms/register_forms.h"
#include "claims/mapping.h"
#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"
#include "ui/list_box.h"
#include "ui/text_box.h"
#include "ui/value_boxes.h"

#include <QListWidget>
#include <QTimer>

#include <algorithm>

namespace orbelin::claims {

namespace {

using namespace informex;

} // namespace

KivInformexDefine::KivInformexDefine(Context& ctx)
    : KivForm(ctx, {.caption = "Definitie Informex exportvelden", .modal = true, .closeBox = false})
{
    // The choices are built anew from m_rows at a requery. A choice's value is the row's index
    // plus one, and the tab splits code and expression into the second and third columns.
    m_list = &make<KivList>(m_chosen, Choices([this](Context&) {
                                std::vector<Choice> shown;
                                for (std::size_t i = 0; i < m_rows.size(); ++i) {
                                    const db::Row& row = m_rows[i];
                                    shown.push_back({row[if_oms], Decimal(static_cast<qint64>(i + 1)),
                                                     row[if_informnr] + "\t" + row[if_expr]});
                                }
                                return shown;
                            }))
                  .named("lstExportFields")
                  .size(90, 24)
                  .threeColumns(40, 6)
                  .onDoubleClick([this] { edit(m_list->ListIndex(), false); });
    // Qt moves its own list items on a drop and knows nothing of m_rows; without the handler
    // below, the next edit or removal would hit a different row from the one shown.
    m_list->listWidget()->setDragDropMode(QAbstractItemView::InternalMove);
    connect(m_list->listWidget()->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                moveRows(first, last, before);
            });
    setContent(Column{
        *m_list,
        Row{button("Toevoegen", [this] { add(); }).named("cmdToevoegen"),
            button("Verwijderen", [this] { remove(); }).named("cmdVerwijderen"),
            button("Zoek", [this] { search(); }).named("cmdZoek"), Stretch(),
            button("Bewaren", [this] { store(); }).named("cmdBewaren")},
    });
}

bool KivInformexDefine::initvar()
{
    m_rows = ctx.db.rows(db::Query(tag::volgorde));
    reload(1);
    return true;
}

// edit opens the dialog under this name, so an override must give a registered form that takes a
// MappingRowEdit and the new-row flag.
QString KivInformexDefine::detailForm() const
{
    return formNames::kivinformexdetail;
}

// Rebuilds the list before selecting, because the position must exist in the new list. A position
// of 0 or past the end selects nothing.
void KivInformexDefine::reload(int chosen)
{
    m_list->requerylist();
    if (chosen >= 1 && chosen <= static_cast<int>(m_rows.size()))
        m_list->setListIndex(chosen);
}

// The positions are those of Qt's rowsMoved: they count from 0, and before is numbered as the list
// stood before the move. With rows A B C, dragging A to the end gives 0, 0, 3 and the rotation
// makes B C A; dragging C to the top gives 2, 2, 0 and makes C A B.
void KivInformexDefine::moveRows(int first, int last, int before)
{
    const auto begin = m_rows.begin();
    if (before > last)
        std::rotate(begin + first, begin + last + 1, begin + before);
    else
        std::rotate(begin + before, begin + first, begin + last + 1);
    // After a downward move the block's own length comes off the target: before 3 with one row
    // moved gives 3 - 1 + 1 = 3, the new list position of A. Upward, before 0 gives 1.
    const int moved = (before > last ? before - (last - first + 1) : before) + 1;
    // The list's own rows follow once the drop is over.
    QTimer::singleShot(0, this, [this, moved] { reload(moved); });
}

void KivInformexDefine::edit(int position, bool isNew)
{
    if (position < 1 || position > static_cast<int>(m_rows.size()))
        return;
    // The dialog holds a pointer into m_rows, so nothing may add to, remove from or reorder the
    // vector while it is open.
    forms().run(detailForm(),
                FormArguments::with(MappingRowEdit{&m_rows[static_cast<std::size_t>(position - 1)]}, {Value(isNew)}));
    reload(position);
}

void KivInformexDefine::add()
{
    // The row joins the list before its dialog opens, because edit works on a position in m_rows.
    // Cancelling leaves it in the list with code 0.
    m_rows.push_back(db::Row(informex::table).set(if_informnr, "0"));
    reload(static_cast<int>(m_rows.size()));
    edit(static_cast<int>(m_rows.size()), true);
}

void KivInformexDefine::remove()
{
    const int chosen = m_list->ListIndex();
    if (chosen < 1 || chosen > static_cast<int>(m_rows.size()))
        return;
    // The selection keeps its position, so the next row takes it. Removing the third of three
    // selects min(3, 2) = 2, the new last row; removing the only row gives 0, which selects
    // nothing.
    m_rows.erase(m_rows.begin() + (chosen - 1));
    reload(std::min(chosen, static_cast<int>(m_rows.size())));
}

void KivInformexDefine::search()
{
    const QString code = kivInputBox(ctx, "Zoek informex code", "Informex code");
    if (code.isEmpty())
        return;
    // Filled to the code's width, never cut: a longer answer matches no code.
    const QString wanted = code.leftJustified(4);
    // 0 stands for not found, as list positions start at 1. The loop runs to the end, so of
    // several rows with the same code the last one is selected.
    int found = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i][if_informnr].leftJustified(4) == wanted)
            found = static_cast<int>(i + 1);
    }
    if (found)
        m_list->setListIndex(found);
}

void KivInformexDefine::store()
{
    if (saveMapping(ctx, m_rows))
        release();
}

KivInformexDetail::KivInformexDetail(Context& ctx, bool typedExpression)
    : KivForm(ctx, {.caption = "Informex gegevens", .modal = true, .permissions = false})
{
    const auto fields = [this](Context&) {
        std::vector<Choice> names;
        for (const QString& name : recordFields() + m_typed)
            names.push_back({name, name});
        return names;
    };
    // A name typed into one of the combos is offered by all of them from then on.
    const auto fieldCombo = [&](const db::AnyField& field, const char* name, bool input = true) -> ComboBox& {
        ComboBox& box = combo(Binding(m_row, field), Choices(fields)).named(name);
        if (input)
            box.allowInput();
        box.onChange([this, &field] {
            // The comparison minds case, while the record's own names are in lower case, so a
            // field typed in capitals counts as a new name.
            const QString typed = m_row.value(field).text().trimmed();
            if (typed.isEmpty() || recordFields().contains(typed) || m_typed.contains(typed))
                return;
            m_typed << typed;
            for (ComboBox* other : m_fieldCombos)
                other->requery();
        });
        m_fieldCombos.push_back(&box);
        return box;
    };
    Spinner& from = spinner(Binding(m_row, if_vanpos)).range(Decimal(0), Decimal(9999)).named("txtVan");
    from.onChange([this] { fromPositionLeft(); });
    setContent(Column{
        Fields{{"Omschrijving", text(Binding(m_row, if_oms)).stretch().named("txtOms")}},
        Group(
            "Export",
            Column{
                Fields{{"Expressie", fieldCombo(if_expr, "cbExpressie", typedExpression)},
                       {"Informex nr", text(Binding(m_row, if_informnr)).upper().maxLength(3).named("txtInformnr")},
                       {"Max. lengte",
                        spinner(Binding(m_row, if_maxlen)).range(Decimal(0), Decimal(9999)).named("txtMaxlen")},
                       {"Export als ...", text(Binding(m_row, if_expiff)).maxLength(200).stretch().named("txtExpiff")}},
                Row{check("Exporteren naar winformex", Binding(m_row, if_export)).named("chkExport"),
                    check("Verplicht veld", Binding(m_row, if_verplicht)).named("chkVerplicht"),
                    check("Ook doorsturen indien leeg", Binding(m_row, if_doorsturenleeg)).named("chkLeeg"),
                    check("Audatex veld", Binding(m_row, if_audatex)).named("chkAudatex"), Stretch()}}),
        Group(
            "Import",
            Column{
                Fields{
                    {"Bloknummer", spinner(Binding(m_row, if_blok)).range(Decimal(0), Decimal(9999)).named("txtBlok")},
                    {"Positie",
                     Row{from, spinner(Binding(m_row, if_totpos)).range(Decimal(0), Decimal(9999)).named("txtTot"),
                         Stretch()}},
                    {"Veld", fieldCombo(if_impveld, "cbImpVeld")},
                    {"Functie ($)", text(Binding(m_row, if_impfunctie)).maxLength(200).stretch().named("txtFunctie")},
                    {"Naam relatie", fieldCombo(if_infrelatienaam, "cbRelatienaam")},
                    {"Import als ...", text(Binding(m_row, if_impiff)).maxLength(200).stretch().named("txtImpiff")}},
                Row{check("Importeren uit winformex", Binding(m_row, if_import)).named("chkImport"),
                    check("Informexnummer => Relatiecode", Binding(m_relation)).named("chkRelatie"),
                    check("Inlezen indien leeg", Binding(m_row, if_infupdleeg)).tabStop(false).named("chkInlezenLeeg"),
                    check("Datum : JJMMDD", Binding(m_row, if_datum_jjmmdd)).named("chkJJMMDD"), Stretch()}}),
        Row{Stretch(), okCancel([this] {
                // A party letter of the garage edition goes back as it was unless the box was changed.
                const bool wasRelation = !m_relationLetter.isEmpty();
                // With letter V, a box left ticked gives V back and a cleared one gives an empty
                // text; with no letter, ticking gives Y. A box changed and then put back counts as
                // unchanged.
                m_row.set(if_infrelatie, m_relation == wasRelation ? m_relationLetter : (m_relation ? "Y" : ""));
                *m_target = m_row;
                accept();
            })},
    });
}

bool KivInformexDetail::initvar()
{
    const MappingRowEdit* edit = parameters().get<MappingRowEdit>();
    if (!edit || !edit->row)
        return false;
    m_target = edit->row;
    // A new row's dialog starts blank; the list keeps its code "0" unless OK writes the dialog's values.
    m_row = parameters().flag(1) ? db::Row(informex::table) : *m_target;
    m_relationLetter = m_row[if_infrelatie].trimmed();
    m_relation = !m_relationLetter.isEmpty();
    return true;
}

QStringList KivInformexDetail::recordFields() const
{
    // The fields of dossiers come first, then those of dossiers2; a name found in both is listed
    // twice. A field NAAM is offered as .naam.
    QStringList names;
    for (const db::Table* table : {&dossiers::table, &dossiers2::table}) {
        for (const db::AnyField* field : table->fields())
            names << "." + QString::fromLatin1(field->name).toLower();
    }
    return names;
}

// Fills the end position from the start and the maximum length, both ends included: from 11 with
// length 4 gives 11 + 4 - 1 = 14. An end position other than zero is kept.
void KivInformexDetail::fromPositionLeft()
{
    if (m_row[if_totpos] != Decimal())
        return;
    const Decimal from = m_row[if_vanpos];
    m_row.set(if_totpos, from + m_row[if_maxlen] - Decimal(1));
    refreshform();
}

} // namespace orbelin::claims

namespace orbelin {

// The row dialogs are registered beside the lists because edit finds them by name at run time.
// KivInformexDetail is made with its default, so its expression combo accepts typed names.
void registerClaimsForms(FormRegistry& forms)
{
    forms.add(formNames::kivinformexdefine,
              [](Context& ctx) { return std::make_unique<claims::KivInformexDefine>(ctx); });
    forms.add(formNames::kivinformexdetail,
              [](Context& ctx) { return std::make_unique<claims::KivInformexDetail>(ctx); });
    forms.add(formNames::kivinformexdefine_pontel,
              [](Context& ctx) { return std::make_unique<claims::KivInformexDefinePontel>(ctx); });
    forms.add(formNames::kivinformexdetail_pontel,
              [](Context& ctx) { return std::make_unique<claims::KivInformexDetailPontel>(ctx); });
    claims::registerListForms(forms);
}

} // namespace orbelin
