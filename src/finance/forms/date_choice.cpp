/*
 * Maps the empty optional of a cancelled calendar to a null QDate.
 */
#include "finance/forms/date_choice.h"

#include "ui/date_boxes.h"

namespace orbelin {

QDate Kies_Datum(Context& ctx, QDate date)
{
    return pickDate(ctx, date).value_or(QDate());
}

} // namespace orbelin
