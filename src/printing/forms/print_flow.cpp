/*
 * Modal dialogs that edit the paper types and, for one document code, the ordered list of paper
 * types on which it prints. The flow dialog reads both lists in `initvar`, works on its own copy
 * of the flow and writes it back on OK; it runs the paper type dialog and the copies dialog by
 * their form names. A chosen row is counted from 1 and 0 means no row, so a choice is
 * range-checked and lowered by one before it indexes a vector. A flow step refers to its paper
 * type by id.
 */
#include "printing/forms/print_flow.h"

#include "core/appl.h"
#include "printing/form_names.h"
#include "printing/forms/printer_setup.h"
#include "printing/printer_settings.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/list_box.h"

namespace orbelin {
namespace {

using printing::FlowStep;
using printing::PaperType;

/// "Definitie papiersoorten & fysische printers": the paper types of all PCs, with this PC's printer for each.
class KivPrtDef : public KivForm {
public:
    explicit KivPrtDef(Context& ctx)
        : KivForm(ctx, {.caption = "Definitie papiersoorten & fysische printers", .modal = true, .permissions = false})
    {
        setContent(Column{
            Row{make<KivList>(Binding([this] { return Value(m_chosen); },
                                      [this](const Value& v) { m_chosen = int(v.number().toInt()); }),
                              Choices([this](Context&) { return entries(); }))
                    .named("lijst")
                    .size(50, 10),
                Column{button("&Toevoegen", [this] { add(); }), button("&Verwijderen", [this] { remove(); }),
                       button("&Hernoem", [this] { rename(); }),
                       button("Toe&wijzen", [this] { assign(); }).toolTip("Toewijzen fysische printer aan papiersoort"),
                       Stretch()}},
            okCancel([this] {
                // Until this point additions, renames and removals live in `m_types` and
                // `m_removed` alone, so leaving without OK stores nothing. The remaining types are
                // saved first, then the stored ones that were taken out are removed by id.
                // `this->ctx` is the member: the constructor's parameter of the same name is not
                // captured.
                printing::savePaperTypes(this->ctx, m_types);
                for (const QString& id : m_removed)
                    printing::removePaperType(this->ctx, id);
                release();
            }),
        });
    }

protected:
    bool initvar() override
    {
        m_types = printing::readPaperTypes(ctx);
        return true;
    }

private:
    // Row values are the vector index plus one, the same numbering that `chosen` undoes:
    // `m_types[0]` is row 1.
    std::vector<Choice> entries() const
    {
        std::vector<Choice> rows;
        for (size_t i = 0; i < m_types.size(); ++i)
            rows.push_back({printing::dspnaam(m_types[i].naam, m_types[i].printer, m_types[i].tray), int(i + 1)});
        return rows;
    }

    // Null when no row is chosen or the list is empty, as with the initial choice of 1 and no
    // types. The pointer goes into `m_types`, so it is dead after an insertion or an erase.
    PaperType* chosen()
    {
        return m_chosen >= 1 && m_chosen <= int(m_types.size()) ? &m_types[size_t(m_chosen - 1)] : nullptr;
    }

    void reshow()
    {
        // The rows are built from `m_types` by the choices function, so they must be queried again
        // after each change to that vector.
        if (auto* list = dynamic_cast<KivList*>(findControl("lijst")))
            list->requerylist();
        refreshform();
    }

    // Asks for the name, then for the printer; giving up at either question leaves the list as it
    // was. The new entry carries no id, by which `remove` can tell it from a stored one.
    void add()
    {
        const QString name =
            kivInputBox(ctx, "Toevoegen printer & papierlade", "Geef de naam voor de printer & papierbak").trimmed();
        if (name.isEmpty())
            return;
        const auto pick = pickPrinter(*this, {}, 0, {});
        if (!pick)
            return;
        m_types.push_back({.naam = name, .printer = pick->printer, .tray = pick->tray});
        m_chosen = int(m_types.size());
        reshow();
    }

    void remove()
    {
        if (PaperType* type = chosen()) {
            // The id must be read before the erase below invalidates `type`. An entry added in
            // this session has no id yet and needs no removal from storage.
            if (!type->id.isEmpty())
                m_removed << type->id;
            m_types.erase(m_types.begin() + (m_chosen - 1));
            // The choice stays on the same row number, or moves to the new last row: removing row
            // 3 of 3 gives 2, removing row 1 of 3 keeps 1, and removing the sole row gives 0, for
            // which `chosen` returns null.
            m_chosen = std::min(m_chosen, int(m_types.size()));
            reshow();
        }
    }

    void rename()
    {
        if (PaperType* type = chosen()) {
            const QString name = kivInputBox(ctx, "Toevoegen printer & papierlade",
                                             "Geef de naam voor de printer & papierbak", type->naam)
                                     .trimmed();
            // A blank answer keeps the old name. The id is untouched, so flow steps that refer to
            // this type keep their link.
            if (!name.isEmpty())
                type->naam = name;
            reshow();
        }
    }

    void assign()
    {
        if (PaperType* type = chosen())
            if (const auto pick = pickPrinter(*this, type->printer, type->tray, {})) {
                // Printer and tray are replaced together, because the tray number belongs to the
                // printer picked with it.
                type->printer = pick->printer;
                type->tray = pick->tray;
                reshow();
            }
    }

    std::vector<PaperType> m_types;
    QStringList m_removed;
    int m_chosen = 1;
};

/// "Instellingen afdruk": the copies and the letterhead of one entry of a flow.
class KivPrinterDocInstel : public KivForm {
public:
    explicit KivPrinterDocInstel(Context& ctx)
        : KivForm(ctx, {.caption = "Instellingen afdruk", .modal = true, .permissions = false, .closeBox = false})
    {
        // The result handed back holds just the copies and the header choice; paper type and name
        // stay at their defaults. The caller must therefore copy these two fields and not replace
        // its whole step.
        setContent(Column{
            Fields{{"Aantal copies", text(m_copies).mask("9999")},
                   {"", check("Afdruk van hoofdgegevens", m_printheader)}},
            Buttons{okButton([this] { accept(m_copies, FlowStep{.copies = m_copies, .printheader = m_printheader}); })},
        });
    }

protected:
    bool initvar() override
    {
        // Without a step among the arguments the fields keep their defaults: one copy, no header.
        if (const auto* step = parameters().get<FlowStep>()) {
            m_copies = step->copies;
            m_printheader = step->printheader;
        }
        return true;
    }

private:
    int m_copies = 1;
    bool m_printheader = false;
};

/// "Instelling documentstroom document": the paper types on which a document code prints, in turn.
class KivPrinterDocSetup : public KivForm {
public:
    explicit KivPrinterDocSetup(Context& ctx)
        : KivForm(ctx, {.caption = "Instelling documentstroom document", .modal = true, .permissions = false})
    {
        auto& flow = make<KivList>(Binding([this] { return Value(m_step); },
                                           [this](const Value& v) { m_step = int(v.number().toInt()); }),
                                   Choices([this](Context&) {
                                       std::vector<Choice> rows;
                                       for (size_t i = 0; i < m_flow.size(); ++i)
                                           rows.push_back({shown(m_flow[i]), int(i + 1)});
                                       return rows;
                                   }))
                         .named("flow")
                         .size(40, 10)
                         .onDoubleClick([this] {
                             // A double click comes after the choice is bound, so `m_step` names
                             // the row to edit; `edit` itself ignores a number outside the flow.
                             edit(m_step);
                             return true;
                         });
        setContent(Column{
            Row{Column{label("Gedefineerde papiersoorten"),
                       make<KivList>(Binding([this] { return Value(m_type); },
                                             [this](const Value& v) { m_type = int(v.number().toInt()); }),
                                     Choices([this](Context&) {
                                         std::vector<Choice> rows;
                                         for (size_t i = 0; i < m_types.size(); ++i)
                                             rows.push_back({m_types[i].naam, int(i + 1)});
                                         return rows;
                                     }))
                           .named("papers")
                           .size(30, 10),
                       button("&Papiersoorten...", [this] { definePaperTypes(); })},
                Column{button(">>", [this] { append(); }).named("toevoegen"),
                       button("<<", [this] { removeStep(); }).named("verwijderen"),
                       button("Omhoog", [this] { move(-1); }), button("Omlaag", [this] { move(1); }), Stretch()},
                Column{label("Document afdrukken op papiersoort"), flow}},
            okCancel([this] {
                printing::saveFlow(this->ctx, m_code, m_flow);
                release();
            }),
        });
    }

protected:
    bool initvar() override
    {
        // The code is brought to trimmed capitals once, and the same form serves for reading the
        // flow here and for saving it on OK.
        m_code = parameters().text(1).trimmed().toUpper();
        setCaption(caption() + " " + m_code);
        m_types = printing::readPaperTypes(ctx);
        m_flow = printing::readFlow(ctx, m_code);
        return true;
    }

private:
    // The name is looked up by id at each showing, so a renamed type appears under its new name.
    // When the lookup gives nothing, the name kept in the step is used up to its first " (": "Lade
    // 2 (x)" shows as "Lade 2 (verwijderd!)".
    QString shown(const FlowStep& step) const
    {
        const QString name = printing::paperTypeName(ctx, step.paperType);
        if (name.isEmpty())
            return step.naam.section(" (", 0, 0) + " (verwijderd!)";
        return printing::flowText(name, step.copies, step.printheader);
    }

    void reshow()
    {
        for (const char* list : {"flow", "papers"})
            if (auto* box = dynamic_cast<KivList*>(findControl(list)))
                box->requerylist();
        refreshform();
    }

    void definePaperTypes()
    {
        // That dialog stores its own changes on its OK, apart from this one's. The types are read
        // again afterwards, so that the steps appended later take their ids from storage.
        forms().run(formNames::kivprtdef);
        m_types = printing::readPaperTypes(ctx);
        reshow();
    }

    // Adds the chosen paper type at the end, so the same type may occur more than once, and opens
    // the copies dialog for it at once. `edit` also refreshes the lists, so no `reshow` is needed
    // here.
    void append()
    {
        if (m_type < 1 || m_type > int(m_types.size()))
            return;
        const PaperType& type = m_types[size_t(m_type - 1)];
        m_flow.push_back({.paperType = type.id, .copies = 1, .printheader = false});
        m_flow.back().naam = printing::flowText(type.naam, 1, false);
        m_step = int(m_flow.size());
        edit(m_step);
    }

    void edit(int step)
    {
        if (step < 1 || step > int(m_flow.size()))
            return;
        FlowStep& entry = m_flow[size_t(step - 1)];
        const FormResult result = forms().run(formNames::kivprinterdocinstel, FormArguments::with(entry));
        // The cast gives null when the dialog returned no step; the entry then keeps its values,
        // which for a freshly appended one are one copy and no header.
        if (const auto* changed = std::any_cast<FlowStep>(&result.data)) {
            entry.copies = changed->copies;
            entry.printheader = changed->printheader;
            entry.naam =
                printing::flowText(printing::paperTypeName(ctx, entry.paperType), entry.copies, entry.printheader);
        }
        reshow();
    }

    void removeStep()
    {
        if (m_step < 1 || m_step > int(m_flow.size()))
            return;
        m_flow.erase(m_flow.begin() + (m_step - 1));
        // Keeps the choice within the shortened flow; it becomes 0 when the last step goes.
        m_step = std::min(m_step, int(m_flow.size()));
        reshow();
    }

    void move(int direction)
    {
        // Trades places with the neighbour and lets the choice follow the moved step: from row 3
        // with -1, indexes 2 and 1 are swapped and the choice becomes 2. At either end `to` falls
        // outside the flow and nothing happens.
        const int to = m_step + direction;
        if (m_step < 1 || to < 1 || to > int(m_flow.size()))
            return;
        std::swap(m_flow[size_t(m_step - 1)], m_flow[size_t(to - 1)]);
        m_step = to;
        reshow();
    }

    QString m_code;
    std::vector<PaperType> m_types;
    std::vector<FlowStep> m_flow;
    int m_type = 1;
    int m_step = 1;
};

} // namespace

// The flow dialog opens the other two through these names, so all three have to be registered
// together.
void registerPrintFlow(FormRegistry& forms)
{
    forms.add<KivPrtDef>(formNames::kivprtdef);
    forms.add<KivPrinterDocSetup>(formNames::kivprinterdocsetup);
    forms.add<KivPrinterDocInstel>(formNames::kivprinterdocinstel);
}

} // namespace orbelin
