/*
 * Cuts a tag's text out of a line by plain string search, so an opening tag with attributes is not
 * found.
 */
#include "finance/xml_value.h"

namespace orbelin {

QString get_xml_waarde(const QString& line, const QString& tag)
{
    const QString opening = u'<' + tag + u'>';
    const qsizetype start = line.indexOf(opening);
    if (tag.isEmpty() || start < 0)
        return {};
    const qsizetype from = start + opening.size();
    const qsizetype end = line.indexOf("</" + tag + u'>', from);
    return end < 0 ? QString() : line.mid(from, end - from);
}

} // namespace orbelin
