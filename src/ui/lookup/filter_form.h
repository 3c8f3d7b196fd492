#pragma once

#include "ui/form.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

/// A row of a filter form. What is typed is in capitals, so give `upper(field)` to ignore letter case.
struct FilterRow {
    QString caption;
    db::Expr field;
    /// One box, without the one for "contains".
    bool equalsOnly = false;
    /// "Contains" takes * and ? as they are, not as any text and any character.
    bool literal = false;
};
using FilterRows = std::vector<FilterRow>;

/// Asks what fields begin with or contain: `forms.add<KivFilter>("filtart", FilterRows{{"Code", upper(ar_cod)}})`.
/// Read its result with `filterOf`; the value is "EXIT" when it was cancelled.
class KivFilter : public KivForm {
public:
    KivFilter(Context& ctx, FilterRows rows);

protected:
    void closing() override;

private:
    struct Criterion {
        FilterRow row;
        QString begint;
        QString bevat;
    };

    void ok();

    std::vector<Criterion> m_criteria;
};

} // namespace orbelin
