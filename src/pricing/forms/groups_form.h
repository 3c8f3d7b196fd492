#pragma once

#include "dataentry/forms/data_form.h"

namespace orbelin {

/// The article groups: the first part of every article key, with the price rules that their articles share.
class Groepen : public KivDataForm {
public:
    explicit Groepen(Context& ctx);

protected:
    QString deleteGuard() override;

private:
    Page& generalPage();
    Page& categoryPage();
    Page& zonePage();
    Page& priceRequestPage();
};

class FormRegistry;

/// `groepen` and the group look-up `sergrp`.
void registerGroupForms(FormRegistry& forms);

} // namespace orbelin
