#pragma once

#include "devices/indicator_link.h"

#include <QString>
#include <QVariant>

#include <array>

namespace orbelin {

class Context;
class WeighbridgeHost;

/// The shared state of the badge readers and I/O slaves on a weighbridge's command bus: per slave a queue of
/// commands, a queue of replies, an exclusive slot, the last command for a repetition, an offline flag, one request
/// and the input states last read. It builds the bus frames that open barriers, switch traffic lights and write the
/// reader displays. It does no input or output itself: a bus driver takes the commands out and puts replies, input
/// states and request answers back, on the one event loop.
class KivBadgeCom {
public:
    static constexpr int slaves = 9;

    KivBadgeCom(Context& ctx, WeighbridgeHost& host, KivGseCom& gse);

    void Init();

    PerAddress<QString> CommandBuffer;
    PerAddress<QString> tCommands;
    PerAddress<QString> ResponseBuffer;
    PerAddress<QString> tReceived;
    /// Set by the bus driver: the slave's replies are read from `tReceived`.
    PerAddress<bool> Exclusive{};
    PerAddress<bool> OffLine{};
    // Kept for the bus driver; the class does not read them.
    PerAddress<bool> Idle{};
    PerAddress<QString> ParRec;
    QString errmess = " ";

    struct Command {
        QString text;
        bool exclusive = false;
    };
    /// The last command accepted for each slave.
    PerAddress<Command> LastCommand;

    struct Request {
        QString code;
        QString answer;
        bool answered = false;
        QVariant data1 = false;
        /// The input length of an input request.
        QVariant data2 = false;

        bool isFree() const { return code.isEmpty(); }
    };
    PerAddress<Request> Requests;

    /// One character "0" or "1" per input as the bus driver read them; input i stands at position length - i.
    PerAddress<QString> Inputs;
    /// Input i (1 to 9) of a slave counts as active whatever `Inputs` says.
    PerAddress<std::array<bool, 10>> InputsForceActive{};

    // The bus's named operations. Of them, getresponse, clearbuffer, retry, setrequest, getrequest, clearrequests,
    // nocommands and inputactive are there for the host's cycles; nothing in the program calls them now.
    void setcommand(const QString& command, bool exclusive = false);
    QString readcommand(int slave);
    QString getresponse(int slave);
    void clearbuffer(int slave);
    void retry(int slave);
    bool setoffline(int slave);
    bool setrequest(int slave, const QString& request, const QVariant& data1 = false, const QVariant& data2 = false);
    bool getrequest(int slave, QString& answer);
    void clearrequests(int slave);
    /// Queues the frames of a named command; "INPT" queues nothing and returns its frame.
    QString commandshell(const QString& code, int slave, const QString& message = {});
    bool nocommands(int slave) const;
    int countcommands(int slave) const;
    bool inputactive(int slave, int input) const;

private:
    static bool valid(int slave) { return slave >= 1 && slave <= slaves; }
    QString frame(int slave, const QString& body) const;
    QString output(int slave, int number, const QString& time, bool beep = true) const;
    QString pulseTime() const;

    Context& m_ctx;
    WeighbridgeHost& m_host;
    KivGseCom& m_gse;
};

/// A text for a reader display, cut or padded to 20 characters, with the characters that would split a command queue
/// or start a bus frame ("|", "*", carriage return) made blanks.
QString displayText(const QString& text);

} // namespace orbelin
