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

PrintedFormats::PrintedFormats(Context& ctx) : m_ctx(ctx), m_numbers(ctx.appl.numberStyle), m_dates(ctx.appl.dateStyle)
{
    setDateFormat(ctx, 2);
}

PrintedFormats::~PrintedFormats()
{
    m_ctx.appl.numberStyle = m_numbers;
    m_ctx.appl.dateStyle = m_dates;
}

} // namespace orbelin
