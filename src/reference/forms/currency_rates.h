#pragma once

#include "dataentry/forms/data_detail.h"
#include "ui/form.h"

namespace orbelin {

/// The rates of the currency that `currency` gives, the newest first. They are not typed in the list: the functions
/// below add and delete them at once, outside the saving of the form.
KivDataDetail& currencyRateList(KivForm& form, std::function<db::Key()> currency);

/// Asks for a new rate of that currency row and stores it, and shows the rates again.
void addCurrencyRate(KivForm& form, KivDataDetail& rates, const db::Row& currency);

/// Deletes the rate on which the list stands, once the user confirms, and shows the rates again.
void deleteCurrencyRate(KivForm& form, KivDataDetail& rates);

} // namespace orbelin
