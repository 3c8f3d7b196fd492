#pragma once

#include "dataentry/forms/data_form.h"

namespace orbelin {

/// "Personeelsleden": the firm's employees.
class Personeel : public KivDataForm {
public:
    explicit Personeel(Context& ctx);

protected:
    void InitValues() override;
    SaveCheck controledata() override;
};

} // namespace orbelin
