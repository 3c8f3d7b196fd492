#include "core/date_format.h"

#include "core/appl.h"

namespace orbelin {

void setDateFormat(Context& ctx, int kind)
{
    if (kind != 1 && kind != 2)
        return;
    ctx.appl.numberStyle = {.point = kind == 1 ? u'.' : u',', .group = u'.'};
    ctx.appl.dateStyle = {.separator = u'.', .century = false};
}

} // namespace orbelin
