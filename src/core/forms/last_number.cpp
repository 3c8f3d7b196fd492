/*
 * Shows the counter of one numbering code in a box and writes the box's value back when the button
 * is pressed.
 */
#include "core/forms/last_number.h"

#include "core/numbering.h"
#include "platform/db/row.h"
#include "schema/nrpx.h"
#include "ui/controls.h"

namespace orbelin {

KivLastNumber::KivLastNumber(KivForm& form, const QString& code) : m_form(form)
{
    m_item = Row{
        form.text(m_laatstenummer).mask("99999999").named("laatstenummer").always(),
        form.button("", [this] { save(); })
            .icon("document-save")
            .toolTip("Bewaren")
            .named("btSave")
            .always()
            .editOnlyIf([this] { return !m_bestandscode.isEmpty(); }),
    };
    // The first code takes the same path as a later change of code.
    bestandscode_aanpassen(code);
}

void KivLastNumber::bestandscode_aanpassen(const QString& code)
{
    // A code of blanks counts as none: the box shows 0 and the button is locked.
    m_bestandscode = code.trimmed();
    m_laatstenummer = m_bestandscode.isEmpty() ? 0 : counterRow(m_form.context(), m_bestandscode)[nrpx::nr_laatste];
    // During construction the form is not yet visible and needs no refresh.
    if (m_form.isVisible())
        m_form.refreshform();
}

void KivLastNumber::save()
{
    setLastNumber(m_form.context(), m_bestandscode, m_laatstenummer);
}

} // namespace orbelin
