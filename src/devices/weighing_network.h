#pragma once

#include "devices/indicator_link.h"
#include "devices/weighbridge_host.h"

#include <QString>

#include <functional>
#include <optional>

namespace orbelin {

class Context;
namespace db {
class Row;
}

/// What a client takes from a weight record: its first field as the weight, its third as the status.
struct WeightRecord {
    Decimal weight;
    QString status;
};

/// Reads a weight record, "weight;date and time;status;" and blanks. Empty when the text holds fewer than two words,
/// as the date and time of a written record provide them; a weight that is no number reads as 0.
std::optional<WeightRecord> parseWeightRecord(const QString& text);

/// The network between a weighing server, which is linked to the indicators, and its clients, which show the weights
/// and coils and hand their commands over. The medium is the dossier's tables `weegserver`, `weeg_register` and
/// `weeg_commando`, or files in a shared folder. The server publishes each weight, status, coil state and written
/// register, each as one short write committed at once; a row that another holds is left for the next change. Status
/// files carry a stamp that changes on every renewal, so that clients notice changes without reading the tables.
///
/// In the versioned file mode each record goes under a temporary name and is renamed over the version's file before
/// the version's marker is written; then the address's other markers go, also those that a server which stopped
/// without its shutdown left behind, so that a client always reads the newest complete record.
class KivWeegNetwerk : public WeighingNetwork {
public:
    KivWeegNetwerk(Context& ctx, KivGseCom& gse);

    /// 2 on the weighing server, 3 on a client, anything else: no network.
    int role() const;

    // The server's side.
    void writeweight(int address, const Decimal& weight);
    void writestatus(int address, const QString& status, std::optional<Decimal> weight = std::nullopt);
    void shutdown(int address);
    void writeregister(int address, int number, int value) override;
    void publishCoils(int address, const QString& coils) override;

    // A client's side: named operations of the network, which a client's cycles use; nothing in the program calls
    // readweight or setzero now.
    /// On a client: the published weight, status and online state of the address; true when a value was delivered.
    /// False, with the arguments untouched, on any other machine; false, with 0, empty and offline, when no record
    /// was published.
    bool readweight(int address, Decimal& weight, QString& status, bool& online);
    /// True when the zero request was written.
    bool setzero(int address);
    void addCommand(int address, const QString& command) override;
    int countCommands(int address) override;
    QString publishedCoils(int address) override;

    /// Renews the status file of kind 1 (registers), 2 (weights) or 3 (commands).
    void register_update_status(int kind);
    QString get_weegnetwerk_bestand() const;
    bool readweighttimer() const { return true; }
    bool getweight() const { return true; }

    /// The marker last written for each address.
    PerAddress<QString> weegserver_okfile;
    /// How a client waits before it tries to open a record again; half a second unless a test sets otherwise.
    std::function<void()> pauseBeforeRetry;

    /// The file of the shared folder; empty while no folder is set.
    QString sharedFile(const QString& name) const;
    /// The weight record as it goes into a file.
    QString weightRecord(const Decimal& weight, const QString& status) const;

private:
    bool fileMode() const;
    bool valid(int address) const { return address >= 1 && address <= KivGseCom::addresses; }
    /// Writes the address's row of `weegserver` under its row lock, tried once, or inserts it as `fill` makes it; true
    /// when that changed what clients read. A row that another program holds is left for the next change.
    bool publishRow(int address, const std::function<bool(db::Row&)>& update,
                    const std::function<void(db::Row&)>& fill);
    void publishToFiles(int address, const Decimal& weight, const QString& status, bool fromStatus);
    /// 0 when written; -1 when written short; else the error number of a failed open.
    int writeRecord(const QString& path, const QByteArray& record, bool replace);
    QString stamp();

    Context& m_ctx;
    KivGseCom& m_gse;
    QString m_stampRun;
    qint64 m_stampCount = 0;
};

} // namespace orbelin
