#include "devices/weighing_client.h"

#include "core/appl.h"
#include "core/context.h"
#include "devices/indicator_link.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/values/clock.h"
#include "schema/weegserver.h"

#include <QFile>

namespace orbelin {

WeighingClient::WeighingClient(Context& ctx, KivGseCom& gse) : m_ctx(ctx), m_gse(gse)
{
    m_timer.setInterval(tickMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { serve(); });
}

void WeighingClient::serve()
{
    QByteArray stamp;
    QFile file(m_ctx.appl.file_weeg_gewicht_status);
    if (!m_ctx.appl.file_weeg_gewicht_status.isEmpty() && file.open(QIODevice::ReadOnly))
        stamp = file.read(16);
    const QDateTime now = m_ctx.clock.exactNow();
    if (stamp != m_stamp || !m_refreshedAt.isValid() || m_refreshedAt.msecsTo(now) >= refreshMilliseconds) {
        m_stamp = stamp;
        m_refreshedAt = now;
        refresh();
    }
}

void WeighingClient::refresh()
{
    using namespace weegserver;
    PerAddress<ClientWeight> seen{};
    for (const db::Row& row : m_ctx.db.rows(db::Query(table))) {
        const int address = static_cast<int>(row[ws_adres].toInt());
        if (address >= 1 && address <= KivGseCom::addresses)
            seen[address] = {row[ws_gewicht], row[ws_status], row[ws_online]};
    }
    m_gse.tWeightclient = seen;
}

} // namespace orbelin
