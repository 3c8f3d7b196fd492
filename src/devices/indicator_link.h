#pragma once

#include "platform/values/decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace orbelin {

class Context;
class KivBadgeCom;
class WeighbridgeHost;
class WeighingNetwork;

/// One value for each indicator address or touch-screen terminal 1 to 9; index 0 is not used.
template <class T>
using PerAddress = std::array<T, 10>;

/// What the weighbridge program sets for one indicator address: which coil carries which signal, and how the cycles
/// use its inputs. A coil number is text; an empty text reads as 0, no such signal.
struct IndicatorSettings {
    bool ad_volgdisplay = false;
    QString ad_oOverl;
    QString AD_oStab;
    QString AD_oScale;
    double ad_polling = 0;
    QString AD_oFoto1, AD_oFoto2, AD_oFoto3, AD_oFoto4;
    bool AD_PushB1 = false, AD_PushB2 = false;
    QString AD_oPushB1, AD_oPushB2;
    QString AD_iStBar1, AD_iStBar2;
    QString AD_iLichtIV, AD_iLichtIA, AD_iLichtUV, AD_iLichtUA;
    /// The zero band: the bridge is free while the weight is within it.
    Decimal AD_NulGewicht;
    bool ad_ipGseDK1 = false, ad_ipGseDK2 = false;
    int AD_IpGSE1 = 0, AD_IpGSE2 = 0;
};

/// One request slot of an address: free while `code` is empty, pending until `answered`.
struct RequestSlot {
    QString code;
    QString answer;
    bool answered = false;
    std::array<QVariant, 4> data{false, false, false, false};

    bool isFree() const { return code.isEmpty(); }
};

/// What a tag reader last registered: a tractor or lorry, and the trailer joined to a tractor.
struct TagRegistration {
    /// "T" tractor, "V" lorry, empty when nothing is registered.
    QString type;
    QDateTime when;
    QString tag;
    /// The vehicle's number plate (`tar_nrplaat`).
    QString plate;
    QString trailerTag;
    /// The trailer's code (`to_code`).
    QString trailerCode;
};

/// The weight of an address as the weighbridge program keeps it: the weight, and "S" stable or "U" not.
struct CurrentWeight {
    Decimal weight;
    QString status;
};

/// An address as a weighing client sees it in table mode.
struct ClientWeight {
    Decimal weight;
    QString status;
    bool online = false;
};

/// The shared state of a weighbridge's indicators and touch-screen terminals: the commands waiting to be sent, the
/// replies received, one request per address, the coils and registers read from the devices and a message log. It
/// does no input or output itself: a communication centre takes the commands out and puts the replies back, all on
/// the one event loop.
class KivGseCom {
public:
    static constexpr int addresses = 9;
    static constexpr int deviceCoils = 256;
    static constexpr int registers = 30;
    static constexpr int messageLimit = 500;

    /// `internalCoils` is the number of internal coils per address, coils 257 upward.
    KivGseCom(Context& ctx, WeighbridgeHost& host, int internalCoils = 16);

    /// The network between a weighing server and its clients, when there is one; the object does not own it.
    void setNetwork(WeighingNetwork* network) { m_network = network; }
    /// The badge readers that a badge cycle clears; the object does not own them.
    void setBadges(KivBadgeCom* badges) { m_badges = badges; }
    /// Makes rows 1 to `count` of `tTags`, all empty.
    void setTagReaders(int count);

    void Init();

    // Kept for the weighing program; the class does not read them.
    QString touchscreenmess;
    bool ostrel_tanks_form = false;
    bool commcent = false;
    bool client_weight_init = false;
    int weegserver_versie = 1;

    int messagecount = 0;
    struct Message {
        QDateTime when;
        QString text;
    };
    /// Rows 0 to `messagecount` - 1 are valid.
    std::array<Message, messageLimit> Messages;

    // Link state per indicator address.
    PerAddress<QString> CommandBuffer;
    PerAddress<QString> tCommands;
    PerAddress<QString> ResponseBuffer;
    PerAddress<QString> tReceived;
    PerAddress<bool> Exclusive{};
    PerAddress<bool> Idle{};
    PerAddress<bool> ErrMess{};
    PerAddress<bool> OffLine{};
    /// 1 for ASCII frames; 7 for a network link whose stable state stands in `stable_tcp`.
    PerAddress<int> tProt{};
    bool ExclusiveRequest = false;

    // Touch-screen terminals.
    PerAddress<QString> CommandBufferTS;
    PerAddress<QString> tCommandsTS;
    PerAddress<QString> tsResponseBuffer;
    PerAddress<bool> tsOffLine{};
    PerAddress<bool> tsIdle{};
    PerAddress<QString> tSlaveTS;

    PerAddress<RequestSlot> Requests;

    // Coils, registers and settings per address.
    PerAddress<IndicatorSettings> Regs;
    /// Coils 1 to 256 of the device, then the internal coils; index 0 is not used.
    PerAddress<std::vector<bool>> Coils;
    /// Internal coil k at index k; index 0 is not used.
    PerAddress<std::vector<bool>> coils_intern;
    PerAddress<bool> stable_tcp{};
    /// Register 40000 + k at index k; index 0 is not used.
    PerAddress<std::array<quint16, registers + 1>> Register{};

    // Link to an indicator. These and the members below are the named operations of the link, there for the host's
    // cycles; nothing in the program calls setcommand, getresponse, setoffline, clearbuffer, getrequest,
    // clearrequest, the touch-screen ones but readcommandts, stable, overload, fotocells, pushbutton, lights,
    // register_value, registerclear, cyclus, tscyclus, badge_ok, addtag, get_taginfo, set_tag_info or aanttickman
    // now.
    bool setcommand(const QString& command, bool exclusive = false, bool serverSupport = false);
    QString readcommand(int address);
    QString readcommandexclusive(int address);
    QString getresponse(int address);
    int countcommands(int address);
    bool setoffline(int address);
    void clearbuffer(int address);
    int polling(int address) const;
    bool setrequest(int address, const QString& code, const QVariant& data1 = false, const QVariant& data2 = false,
                    const QVariant& data3 = false, const QVariant& data4 = false);
    bool getrequest(int address, QString& answer, QString& secondAnswer, QString& thirdAnswer);
    void clearrequest(int address);

    // Touch-screen terminals.
    bool setcommandts(const QString& command, bool exclusive = false);
    QString readcommandts(int terminal);
    QString tsgetresponse(int terminal);
    bool tssetoffline(int terminal);
    int tscountcommands(int terminal);

    // Message log.
    void messageadd(const QString& text);
    void messageclear() { messagecount = 0; }

    // Coils, registers and inputs.
    void decodecoils(int address, const QString& reply, bool ulvard = false);
    bool stable(int address);
    bool overload(int address);
    QString fotocells(int address, int otherAddress = 0);
    bool pushbutton(int address, int button);
    bool lights(int address, const QString& code);
    bool get_coil(int address, int coil);
    /// Empty after a bad type or register, which the user has been told of.
    std::optional<QVariant> register_value(int address, const QString& reg, const QString& type);
    void registerclear(int address, const QString& reg = {});

    int internalCoils() const { return m_internalCoils; }

    // Weighing cycles. A start only sets the row; the weighing program moves it on.
    static constexpr int cycleColumns = 18;
    static constexpr int terminalCycleColumns = 14;
    /// Per address, columns 1 to 18 of its cycle: started, direction, barrier, indicator for the messages, status,
    /// badge, input device, container number and weight, weighing number, language, product, origin, badge kind,
    /// delivery site and three list positions. Index 0 is not used.
    PerAddress<std::array<QVariant, cycleColumns + 1>> Cyclussen;
    /// Per terminal, columns 1 to 14 of its cycle: started, badge, status, (4 unused), plate, product, transporter,
    /// weighing number, weight, kind, customer number and name, delivery site number and name.
    PerAddress<std::array<QVariant, terminalCycleColumns + 1>> tsCyclussen;
    bool WaitUpdateRecord = false;
    bool BadgeTouchScreen = false;
    /// Rows 1 to the number of tag readers; row 0 is not used.
    std::vector<TagRegistration> tTags;
    PerAddress<CurrentWeight> Weight;
    PerAddress<ClientWeight> tWeightclient;

    void cyclus(int address, const QString& device, const QVariant& data = false, const QVariant& data2 = false,
                const QVariant& data3 = false);
    void tscyclus(int terminal, const QString& device, const QVariant& data = false, const QVariant& data2 = false,
                  const QVariant& data3 = false);
    /// Whether the badge may start a cycle at `address`; `message` receives the refusal text, or an empty text.
    bool badge_ok(const QString& badge, int address, QString* message = nullptr);
    void addtag(int reader, const QString& tag);
    /// Kind 1 the plate of the vehicle registered at the reader, kind 2 its trailer; empty when nothing valid is.
    QString get_taginfo(int reader, int kind, bool clear = false);
    void set_tag_info();
    int aanttickman(int kind) const;

private:
    static bool valid(int address) { return address >= 1 && address <= addresses; }
    int networkRole() const;
    bool coil(int address, const QString& number) const;
    bool bridgeFree(int address) const;
    void clearTag(int reader);
    std::optional<std::pair<QString, QString>> vehicleOfTag(const QString& tag);

    Context& m_ctx;
    WeighbridgeHost& m_host;
    WeighingNetwork* m_network = nullptr;
    KivBadgeCom* m_badges = nullptr;
    int m_internalCoils;
};

/// Sets coils 1 to 256 of `coils` (index 0 is not used) from a "read coils" reply: byte count at positions 6-7, then
/// the coil bytes, lowest coil in the lowest bit. A pair that is no hexadecimal byte leaves every coil off and gives
/// false; a reply shorter than its count sets what it holds.
bool readCoilReply(const QString& reply, std::vector<bool>& coils);

/// The coil number that a settings text holds: its whole number, 0 for an empty or unreadable text.
int coilNumber(const QString& text);

} // namespace orbelin
