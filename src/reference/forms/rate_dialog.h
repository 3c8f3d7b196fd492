#pragma once

#include "ui/form.h"

namespace orbelin {

/// "Ingave Koers": asks for one new rate of the currency whose code and abbreviation it is given. OK answers with the
/// rate row; cancelling gives none.
class KivKoers : public KivForm {
public:
    explicit KivKoers(Context& ctx);

protected:
    bool initvar() override;

private:
    QString m_currency;
    QString m_abbreviation;
    QDate m_date;
    Decimal m_rate;
};

} // namespace orbelin
