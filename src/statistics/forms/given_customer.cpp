#include "statistics/forms/given_customer.h"

#include "platform/values/fixed_text.h"

namespace orbelin {

QString givenCustomer(const FormArguments& parameters)
{
    const QString given = parameters.text(1).trimmed();
    return given.isEmpty() ? QString() : NullLead(given, 6);
}

} // namespace orbelin
