/*
 * Times how long a program takes to find that its user has no message waiting. The first call of
 * the benchmark builds a dossier in a temporary folder, fills its users and messages and opens a
 * session on it; later calls reuse that session. Each iteration then makes one poll through the
 * message store, and a poll that does find something ends the run with an error, since it would
 * measure other work.
 */
#include "large_firm.h"

#include "core/appl.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/values/fixed_text.h"
#include "schema/berichten.h"
#include "schema/users.h"
#include "setup/installation.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int users = 100;
constexpr int deliveredMessages = 1'000'000;

QString userName(int number)
{
    return "USER" + NullLead(number, 3);
}

/// A dossier of 100 users whose message table holds a million delivered messages, made once for the run.
class MessageFirm {
public:
    MessageFirm()
        : m_installation(m_folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30)))),
          m_dossier(m_folder.filePath("BERICHT.DOS"))
    {
        m_installation.create();
        m_installation.createDossier({.name = m_dossier.name(), .fill = [](Context& ctx) { fill(ctx); }});
        m_session.emplace(m_dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
    }

    Context& context() { return m_session->context(); }

private:
    // Static, as it runs from the constructor before m_session exists and may use only the context
    // that createDossier hands it.
    static void fill(Context& ctx)
    {
        using namespace berichten;
        for (int user = 1; user <= users; ++user)
            ctx.db.insert(db::Row(users::table).set(users::us_naam, userName(user)));
        db::Maintenance(ctx.db).bulkLoad({&table}, [&] {
            std::vector<db::Row> rows;
            // Seven and 100 share no factor, so the receivers are spread evenly, 10,000 messages
            // each: number 63 gives 441 % 100 + 1, which is USER042.
            for (int number = 0; number < deliveredMessages; ++number) {
                const QDate sent = largeFirmDay.addDays(-(number % 700));
                rows.push_back(db::Row(table)
                                   .set(br_type, "B")
                                   .set(br_van, userName(number % users + 1))
                                   .set(br_voor, userName((number * 7) % users + 1))
                                   .set(br_onderwerp, "Bericht " + QString::number(number))
                                   .set(br_bericht, "Een bericht van enkele woorden")
                                   .set(br_datzend, sent)
                                   .set(br_uurzend, "09:15")
                                   .set(br_id, "_" + NullLead(number, 9))
                                   .set(br_getoond, true)
                                   .set(br_datontvang, sent)
                                   .set(br_uurontvang, "09:20"));
                if (rows.size() == 10'000) {
                    ctx.db.insertAll(rows);
                    rows.clear();
                }
            }
            // Takes what is left below a full batch; a million divides evenly by 10,000, so here
            // the list is empty.
            ctx.db.insertAll(rows);
        });
        db::Maintenance(ctx.db).analyse();
    }

    // The folder comes first because the members below use its path, and so it is also destroyed
    // last, after the session.
    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    std::optional<SetupSession> m_session;
};

/// One poll of a program whose user has nothing due, on a table of a million delivered messages.
void poll(benchmark::State& state)
{
    // Static, since the library may call this function several times while it settles the number
    // of iterations.
    static MessageFirm firm;
    Context& ctx = firm.context();
    ctx.appl.username = userName(42);
    KivBerichten messages(ctx);
    for (auto _ : state) {
        if (messages.leesbericht())
            return state.SkipWithError("Something was due.");
    }
}
BENCHMARK(poll)->Name("messaging/poll")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
