#pragma once

#include "dataentry/forms/data_form.h"

namespace orbelin {

/// A data form of the small code tables: a key, and the fields of the row beside it, edited in memory until the save.
/// What the members do differently is in their fields and their hooks.
class KivCodeTableForm : public KivDataForm {
public:
    KivCodeTableForm(Context& ctx, FormOptions form, DataFormOptions data) : KivDataForm(ctx, form, data) {}
};

/// "Transporteursbestand".
class Transporteurs : public KivCodeTableForm {
public:
    explicit Transporteurs(Context& ctx);
};

/// "Goederencodes intrastat": a goods code has exactly eight characters.
class IntrastatCodes : public KivCodeTableForm {
public:
    explicit IntrastatCodes(Context& ctx);
};

/// "Sectoren".
class Sectors : public KivCodeTableForm {
public:
    explicit Sectors(Context& ctx);
};

/// "Routings".
class Routings : public KivCodeTableForm {
public:
    explicit Routings(Context& ctx);
};

/// "Oorsprong order".
class OrderOrigins : public KivCodeTableForm {
public:
    explicit OrderOrigins(Context& ctx);
};

/// "Postnummers": a postcode may have several municipalities, so every postcode typed adds a row, which is stored as
/// soon as its postcode is accepted.
class Postcodes : public KivCodeTableForm {
public:
    explicit Postcodes(Context& ctx);
};

/// "Klant types".
class CustomerTypes : public KivCodeTableForm {
public:
    explicit CustomerTypes(Context& ctx);
};

} // namespace orbelin
