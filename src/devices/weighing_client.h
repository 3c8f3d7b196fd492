#pragma once

#include <QDateTime>
#include <QTimer>

namespace orbelin {

class Context;
class KivGseCom;

/// The reference host's side of a table-mode weighing client: it keeps `tWeightclient` as the server publishes it in
/// `weegserver`. It looks at the weight status file every tick, and reads the rows when that file's stamp changed, or
/// once a second of the firm's clock in any case. A host program on a client makes one; nothing in the program does
/// now.
class WeighingClient {
public:
    static constexpr int tickMilliseconds = 50;
    static constexpr int refreshMilliseconds = 1000;

    WeighingClient(Context& ctx, KivGseCom& gse);

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    /// Reads the published rows into `tWeightclient`.
    void refresh();
    /// One tick, as the timer runs it.
    void serve();

private:
    Context& m_ctx;
    KivGseCom& m_gse;
    QTimer m_timer;
    QByteArray m_stamp;
    QDateTime m_refreshedAt;
};

} // namespace orbelin
