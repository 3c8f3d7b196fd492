/*
 * Shows a grid of user groups against their rights on one form and stores what was ticked. The
 * constructor fetches the groups to lay out a row of controls for each, bound to the elements of
 * m_rights. When the form opens, initvar puts the rights of the requested form into those same
 * elements. OK hands the whole list to storeRights.
 */
#include "core/forms/form_rights.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

class KivPermis : public KivForm {
public:
    explicit KivPermis(Context& ctx)
        : KivForm(ctx, {.caption = "Instelllen permissies gebruikers"}), m_rights(rightsOnForm(ctx, {}))
    {
        // Evaluated later than it is made: m_browse gets its value in initvar, after the content
        // has been built.
        const auto onlyInBrowse = [this] { return m_browse; };
        std::vector<std::vector<Item>> cells{{"Gebruikersgroep", "Openen", label("Wijzigen").showOnlyIf(onlyInBrowse),
                                              label("Schrap").showOnlyIf(onlyInBrowse),
                                              label("Toevoegen").showOnlyIf(onlyInBrowse)}};
        for (GroupRights& group : m_rights) {
            const QString name = group.group.toLower();
            cells.push_back({display(Binding(group.group)).named("grp_" + name).width(20),
                             check("", group.open).named("open_" + name),
                             check("", group.edit).named("edit_" + name).showOnlyIf(onlyInBrowse),
                             check("", group.remove).named("del_" + name).showOnlyIf(onlyInBrowse),
                             check("", group.add).named("add_" + name).showOnlyIf(onlyInBrowse)});
        }
        setContent(Column{Cells(cells), okCancel([this] { store(); })});
    }

private:
    bool initvar() override
    {
        if (!ctx.appl.advancedaccess && !ctx.appl.kiv)
            return false;
        m_form = capitals(parameters().text(1));
        // The status may arrive as an integer or as a Decimal, so both forms are compared.
        m_browse = parameters().at(2) == Value(static_cast<int>(FormStatus::Browse)) ||
                   parameters().at(2) == Value(Decimal(static_cast<int>(FormStatus::Browse)));
        const std::vector<GroupRights> stored = rightsOnForm(ctx, m_form);
        // Copies into the existing elements, because the controls are bound to them; replacing the
        // vector's storage would leave those bindings dangling. The double bound covers a group
        // added or removed since the constructor ran.
        for (std::size_t row = 0; row < m_rights.size() && row < stored.size(); ++row)
            m_rights[row] = stored[row];
        return true;
    }

    void store()
    {
        // Rights in columns that were hidden go back with the values read in initvar.
        storeRights(ctx, m_form, m_rights);
        release();
    }

    std::vector<GroupRights> m_rights;
    QString m_form;
    bool m_browse = false;
};

} // namespace

void registerFormRights(FormRegistry& forms)
{
    forms.add<KivPermis>(formNames::permis);
}

} // namespace orbelin
