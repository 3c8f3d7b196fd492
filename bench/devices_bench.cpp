#include "large_firm.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "devices/reference_host.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "schema/weegserver.h"
#include "setup/installation.h"
#include "setup/setup_session.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A dossier on SQLite with nothing but a weighing server's row for address 1.
class WeighingFirm {
public:
    WeighingFirm()
        : m_installation(m_folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30)))),
          m_dossier(m_folder.filePath("WEEG.DOS"))
    {
        m_installation.create();
        m_installation.createDossier({.name = m_dossier.name()});
        m_session.emplace(m_dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
    }

    Context& context() { return m_session->context(); }
    QString statusFile() const { return m_folder.filePath("gewicht.sts"); }

private:
    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    std::optional<SetupSession> m_session;
};

/// One publication of a new weight in the tables, with its status file, as the server makes several a second.
void publishWeight(benchmark::State& state)
{
    static WeighingFirm firm;
    Context& ctx = firm.context();
    ctx.sysvar.__weegnetwerk_type = 2;
    ctx.appl.file_weeg_gewicht_status = firm.statusFile();
    ReferenceHost host;
    Weighbridge bridge(ctx, host);
    bridge.Network.writeweight(1, 0);
    int weight = 0;
    for (auto _ : state)
        bridge.Network.writeweight(1, ++weight);
    if (ctx.db.lookup(weegserver::tag::adres, {1}, weegserver::ws_gewicht) != weight)
        state.SkipWithError("The last weight was not published.");
}
BENCHMARK(publishWeight)->Name("devices/publish_weight")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
