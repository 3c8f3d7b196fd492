#pragma once

#include "platform/db/row.h"

#include <memory>
#include <vector>

/// The document events that a data form or the claims exchange records for the letters that are made unattended: an
/// event code, the dossier it concerns, the raiser's record of it and a free text.
namespace orbelin {

/// One document event: what happened, to which dossier, with the raiser's record of it.
struct KivAutoEvent {
    QString event;
    QString dossier;
    /// The raiser's own record of the dossier, not a copy; may be null.
    std::shared_ptr<const db::Row> record;
    QString info;
};

/// The events that a data form or the claims exchange recorded, in their order. The letters read them and leave them.
class KivAutoCollection {
public:
    void addevent(const QString& event, const QString& dossier, std::shared_ptr<const db::Row> record = {},
                  const QString& info = {});
    void removeall() { m_events.clear(); }

    const std::vector<KivAutoEvent>& events() const { return m_events; }
    int size() const { return static_cast<int>(m_events.size()); }
    /// Counted from 1, as the proposed letters name it.
    const KivAutoEvent& at(int position) const { return m_events.at(static_cast<std::size_t>(position - 1)); }

    /// The event run keeps a copy of every letter it makes in the folder "LogInformex" of the form's folder.
    bool logWordDocs = false;

private:
    std::vector<KivAutoEvent> m_events;
};

} // namespace orbelin
