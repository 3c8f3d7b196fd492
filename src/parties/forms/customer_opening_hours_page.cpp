// The tab "Openingsuren" of the customer form: two ranges of opening hours per weekday.

#include "core/prompt.h"
#include "parties/forms/customer_form.h"
#include "ui/date_boxes.h"
#include "ui/label.h"

namespace orbelin {

// Each weekday gets four boxes: slots 0 and 1 are the first range, 2 and 3 the second. Names count
// from 1, so the last box of Monday is "tbxDag1Uur4".
Page& KivKlanten::openingHoursPage()
{
    static const char* const days[]{"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
    std::vector<std::vector<Item>> rows;
    for (int day = 0; day < 7; ++day) {
        const auto box = [this, day](int slot) -> Item {
            return time(m_openingHours[day][slot])
                .named(QString("tbxDag%1Uur%2").arg(day + 1).arg(slot + 1))
                .onValidate([this, day, slot] {
                    // The check gets the whole table as well as the place, since a time is judged
                    // against others. A complaint is shown and the value refused.
                    const QString complaint = openingHoursOrderComplaint(m_openingHours, day, slot);
                    if (!complaint.isEmpty())
                        ctx.prompt.notice(complaint);
                    return complaint.isEmpty();
                });
        };
        rows.push_back({label(days[day]), box(0), label("-"), box(1), label(""), box(2), label("-"), box(3)});
    }
    return page("Openingsuren", Column{Row{Group("Openingsuren", Cells(std::move(rows))), Stretch()}, Stretch()});
}

} // namespace orbelin
