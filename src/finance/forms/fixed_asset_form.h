#pragma once

#include "dataentry/forms/data_form.h"

namespace orbelin {

/// "Afschrijvingen": one card per fixed asset and book year, with what may be depreciated this year and the book value.
class Afschrijvingen : public KivDataForm {
public:
    explicit Afschrijvingen(Context& ctx);

    bool nvNew() override;

protected:
    void SetKey() override;
    void InitValues() override;
    SaveCheck controledata() override;
    void nvUpdDel(bool nomessage) override;

private:
    void addActions();
    /// Recomputes and shows the figures after an input changed them.
    void follow(void (*recompute)(Context&, db::Row&));
};

} // namespace orbelin
