/*
 * Adds a key box for a code to the caller's data form, with the index, look-up and data form of
 * its table.
 */
#include "pricing/forms/code_keys.h"

#include "dataentry/forms/key_input.h"
#include "pricing/form_names.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"

namespace orbelin {

KeyInput& levyKey(KivDataForm& form, const db::TextField& field)
{
    KeyInput& levy = form.key(
        field, {.mainindex = recupel::tag::code, .opzform = formNames::serrecup, .dataform = formNames::recupel});
    // The forms of these code tables also take their keys in capitals, so what is typed here can
    // match.
    levy.upper();
    return levy;
}

KeyInput& programmingUnitKey(KivDataForm& form, const db::TextField& field)
{
    KeyInput& unit = form.key(field, {.mainindex = progeenh::tag::code,
                                      .opzform = formNames::prog_eenheden_search,
                                      .dataform = formNames::prog_eenheden});
    unit.upper();
    return unit;
}

} // namespace orbelin
