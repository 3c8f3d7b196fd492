#pragma once

#include "devices/badge_slaves.h"
#include "devices/indicator_link.h"
#include "devices/weighing_network.h"

namespace orbelin {

class Context;
class WeighbridgeHost;

/// The device objects of one weighbridge installation, made once by its host program and kept for its life.
struct Weighbridge {
    Weighbridge(Context& ctx, WeighbridgeHost& host, int internalCoils = 16)
        : ctx(ctx), host(host), GSE(ctx, host, internalCoils), Badge(ctx, host, GSE), Network(ctx, GSE)
    {
        GSE.setBadges(&Badge);
        GSE.setNetwork(&Network);
    }
    Weighbridge(const Weighbridge&) = delete;
    Weighbridge& operator=(const Weighbridge&) = delete;

    Context& ctx;
    WeighbridgeHost& host;
    /// The indicators and touch-screen terminals.
    KivGseCom GSE;
    /// The badge readers and I/O slaves on the command bus.
    KivBadgeCom Badge;
    /// The weighing network, which `sysvar.__weegnetwerk_type` switches on.
    KivWeegNetwerk Network;
    /// False while a ticket is under way; true when it was printed, handed over or refused.
    bool TicketOK = true;
};

} // namespace orbelin
