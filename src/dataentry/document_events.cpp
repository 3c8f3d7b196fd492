/*
 * Appends document events to a list in order of arrival, sharing the raiser's record without
 * copying it.
 */
#include "dataentry/document_events.h"

namespace orbelin {

void KivAutoCollection::addevent(const QString& event, const QString& dossier, std::shared_ptr<const db::Row> record,
                                 const QString& info)
{
    m_events.push_back({event, dossier, std::move(record), info});
}

} // namespace orbelin
