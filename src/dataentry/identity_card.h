#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// What a Belgian identity card says of its holder.
struct CardHolder {
    QString NationalIdNumber;
    QString LastName;
    QString FirstName;
    QString StreetAndNumber;
    QString Postcode;
    QString city;
};

/// The number of the customer with that national number; empty when there is none.
QString customerOfCard(Context& ctx, const CardHolder& holder);

/// Stores the holder as a new customer under the next free number of `series`, and returns that number.
QString createCustomerOfCard(Context& ctx, const CardHolder& holder, const QString& series);

} // namespace orbelin
