/*
 * Keeps the state of the indicator links and touch terminals in arrays indexed by address, and is
 * the way in and out of them. Commands enter through setcommand or setcommandts and leave through
 * the read functions, while replies are fetched with getresponse or tsgetresponse. decodecoils
 * turns a coil reply into flags, which the signal queries such as overload and lights then look up
 * by the coil number in the settings. Init gives the coil rows their size, so it has to run before
 * a reply is decoded. The network role decides whether a command or coil query is handled here or
 * through the weighing network.
 */
#include "devices/indicator_link.h"

#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "devices/weighbridge_host.h"
#include "platform/values/clock.h"

#include <algorithm>
#include <cctype>

namespace orbelin {

namespace {

const QString separator = "|";
// A display command may hold a single "|" but must not end in one: "A|" would be queued as
// "A||||", which leaves a stray "|" in front of the next entry.
const QString separatorTS = "|||";

/// Takes the first entry off a queue of entries each followed by `sep`.
QString takeFirst(QString& queue, const QString& sep)
{
    const qsizetype end = queue.indexOf(sep);
    if (end < 0) {
        // Text without its separator is no whole entry; it is dropped rather than read as a command.
        queue.clear();
        return {};
    }
    const QString first = queue.left(end);
    // The separator goes with the entry: "A|B|" returns "A" and leaves "B|".
    queue.remove(0, end + sep.size());
    return first;
}

/// The commands waiting for one link, an indicator's or a touch display's: its buffer of entries each followed by the
/// separator, its one exclusive command and whether it is off line.
struct CommandQueue {
    // References into the rows of KivGseCom, so a queue object is a short-lived view: each change
    // lands directly in the link's own state.
    QString& buffer;
    QString& exclusiveCommand;
    bool& offLine;
    const QString& separator;

    /// Queues a command, as the exclusive one or at the end of the buffer; a link off line takes none.
    void add(const QString& command, bool exclusive)
    {
        if (offLine)
            return;
        // There is room for one exclusive command; a second one replaces the first, even if that
        // was not yet taken.
        if (exclusive)
            exclusiveCommand = command;
        else
            buffer += command + separator;
    }
    void clear()
    {
        exclusiveCommand.clear();
        buffer.clear();
    }
    /// Takes the link off line, and drops what it still had queued.
    void takeOffLine()
    {
        clear();
        offLine = true;
    }
    /// A link off line has what was still queued dropped: true when it is.
    bool droppedOffLine()
    {
        // The flag is public and can be set without takeOffLine, so the queue is emptied again
        // whenever it is read.
        if (offLine)
            clear();
        return offLine;
    }
    /// Takes the first command of the buffer; a link off line has none.
    QString next() { return droppedOffLine() ? QString() : takeFirst(buffer, separator); }
};

// Does no range check of its own; callers test the address with `valid` first, as it indexes the
// arrays directly.
CommandQueue indicatorQueue(KivGseCom& gse, int address)
{
    return {gse.CommandBuffer[address], gse.tCommands[address], gse.OffLine[address], separator};
}

CommandQueue displayQueue(KivGseCom& gse, int terminal)
{
    return {gse.CommandBufferTS[terminal], gse.tCommandsTS[terminal], gse.tsOffLine[terminal], separatorTS};
}

/// Characters `from` to `to` (counted from 1) of `text`, fewer where it is shorter.
QString positions(const QString& text, int from, int to)
{
    return text.mid(from - 1, to - from + 1);
}

/// A hexadecimal field; 0 when it is missing or no hexadecimal number.
int hexField(const QString& text, int from, int to)
{
    bool ok = false;
    const int value = positions(text, from, to).toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

// Blanks around the number are accepted, so " 12 " gives 12, but "12a" gives 0, which the callers
// treat as no coil.
int coilNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool readCoilReply(const QString& reply, std::vector<bool>& coils)
{
    // Limits the work to the device coils, or to fewer when the vector is shorter; internal coils
    // behind them keep their value. The vector must at least hold the unused index 0.
    const int last = std::min<int>(KivGseCom::deviceCoils, static_cast<int>(coils.size()) - 1);
    std::fill(coils.begin() + 1, coils.begin() + 1 + std::max(0, last), false);
    // The count is in bytes, two characters each, and the data starts at position 8, directly
    // after it. A missing or unreadable count reads as 0 and leaves the coils off with a true
    // result.
    const int count = hexField(reply, 6, 7);
    for (int k = 0; k < count; ++k) {
        const QString pair = reply.mid(7 + 2 * k, 2);
        if (pair.size() < 2)
            break;
        if (!std::all_of(pair.begin(), pair.end(), [](QChar c) { return isxdigit(c.toLatin1()) != 0; })) {
            // Earlier pairs may already have set coils, so these are switched off again; a damaged
            // reply never leaves half a picture.
            std::fill(coils.begin() + 1, coils.begin() + 1 + std::max(0, last), false);
            return false;
        }
        // With k = 1 and the pair "05", bits 0 and 2 are set, which turns on coils 9 and 11. Bits
        // beyond `last` are ignored.
        const int byte = pair.toInt(nullptr, 16);
        for (int j = 1; j <= 8; ++j)
            if (8 * k + j <= last)
                coils[8 * k + j] = (byte >> (j - 1)) & 1;
    }
    return true;
}

KivGseCom::KivGseCom(Context& ctx, WeighbridgeHost& host, int internalCoils)
    : m_ctx(ctx), m_host(host), m_internalCoils(std::max(0, internalCoils))
{
    setTagReaders(4);
    Init();
}

// Puts every address back to an on-line, idle link with empty queues, free request slots and
// zeroed registers. The settings in `Regs`, the message log and `tTags` are left as they are.
void KivGseCom::Init()
{
    for (int a = 1; a <= addresses; ++a) {
        CommandBuffer[a].clear();
        tCommands[a].clear();
        ResponseBuffer[a].clear();
        tReceived[a].clear();
        Exclusive[a] = false;
        Idle[a] = true;
        ErrMess[a] = false;
        OffLine[a] = false;
        tProt[a] = 1;
        CommandBufferTS[a].clear();
        tCommandsTS[a].clear();
        tsResponseBuffer[a].clear();
        tsOffLine[a] = false;
        tsIdle[a] = true;
        tSlaveTS[a].clear();
        Requests[a] = RequestSlot{};
        // One element more than there are coils, as index 0 is unused: 273 with the default 16
        // internal coils.
        Coils[a].assign(deviceCoils + m_internalCoils + 1, false);
        coils_intern[a].assign(m_internalCoils + 1, false);
        stable_tcp[a] = false;
        Register[a].fill(0);
        Cyclussen[a].fill(false);
        tsCyclussen[a].fill(false);
        Weight[a] = CurrentWeight{0, {}};
        tWeightclient[a] = ClientWeight{};
    }
    ExclusiveRequest = false;
}

int KivGseCom::networkRole() const
{
    // Gives 0 without a network, so a caller that finds role 2 or 3 may use `m_network` without a
    // null test.
    return m_network ? m_ctx.sysvar.__weegnetwerk_type : 0;
}

// Routes a command by its first character and the address in its text. True means accepted, not
// queued: a link off line drops the command in `add`, and this still returns true.
bool KivGseCom::setcommand(const QString& command, bool exclusive, bool serverSupport)
{
    if (command.isEmpty())
        return false;
    // Address "99" is accepted and goes nowhere; it is tested before the host is asked for an
    // address.
    if (positions(command, 2, 3) == "99")
        return true;
    const QChar first = command[0];
    const bool withMode = first == '#' || first == '&' || first == '@';
    // After '#', '&' or '@' comes one extra character, which moves the address from positions 2-3
    // to 3-4.
    const int address = m_host.GetAanduider(withMode ? positions(command, 3, 4) : positions(command, 2, 3));

    if (serverSupport) {
        const int role = networkRole();
        if (role == 2 && positions(command, 4, 5) == "10" && valid(address)) {
            const int firstRegister = hexField(command, 6, 9);
            // Positions 14-15 hold the byte count, so the first value stands at 16-19 and the
            // second at 20-23. Start 0 with count 2 writes registers 1 and 2. In role 2 the
            // command is also queued below; in role 3 it goes to the network alone.
            const int count = hexField(command, 10, 13);
            // A register-write frame carries at most 123 registers; a larger count is no frame.
            for (int n = 1; n <= std::min(count, 123); ++n)
                m_network->writeregister(address, firstRegister + n, hexField(command, 12 + 4 * n, 15 + 4 * n));
        } else if (role == 3) {
            m_network->addCommand(address, command);
            return true;
        }
    }

    QString queued = command;
    // Cuts out the two address characters: "$01ABC" is queued as "$ABC".
    if (first == '$')
        queued = "$" + command.mid(3);

    if (first == '*') {
        if (!valid(address)) {
            m_ctx.prompt.notice("Illegal Slave Address - SetCommand GSE ->" + command);
            return false;
        }
        const QChar action = command.size() > 3 ? command[3] : QChar();
        // For "*01+257" the action is '+' and the internal coil is 257 - 256 = 1. Device coils
        // give a number below 1 and are ignored, though the command still counts as accepted. The
        // change shows in `Coils` after the next full coil reply is decoded.
        const int internal = coilNumber(command.mid(4)) - deviceCoils;
        if ((action == '+' || action == '-') && internal >= 1 && internal <= m_internalCoils)
            coils_intern[address][internal] = action == '+';
        return true;
    }

    if (!valid(address)) {
        m_ctx.prompt.notice("Illegal Slave Address - SetCommand GSE ->" + command);
        return false;
    }
    indicatorQueue(*this, address).add(queued, exclusive);
    return true;
}

QString KivGseCom::readcommand(int address)
{
    return valid(address) ? indicatorQueue(*this, address).next() : QString();
}

// Takes the first '#', '$' or '&' command out of the ordinary buffer, ahead of those before it,
// and keeps the others in order: "01A|#x|$y|" returns "#x" and leaves "01A|$y|". `tCommands` is
// not consulted.
QString KivGseCom::readcommandexclusive(int address)
{
    if (!valid(address) || indicatorQueue(*this, address).droppedOffLine())
        return {};
    QString rest;
    QString taken;
    QString queue = CommandBuffer[address];
    while (!queue.isEmpty()) {
        const qsizetype end = queue.indexOf(separator);
        if (end < 0)
            break;
        const QString entry = queue.left(end);
        // Skips a separator of exactly one character; a longer one would need its size here, as in
        // takeFirst.
        queue.remove(0, end + 1);
        if (taken.isEmpty() && !entry.isEmpty() && QString("#$&").contains(entry[0]))
            taken = entry;
        else
            rest += entry + separator;
    }
    // Works on a copy, so the buffer stays untouched when no such command is found. What is left
    // in `queue` is a tail without separator, and it is kept.
    if (!taken.isEmpty())
        CommandBuffer[address] = rest + queue;
    return taken;
}

// In exclusive mode the whole of `tReceived` is one reply and is emptied by reading it; otherwise
// one entry is taken from the response buffer. An empty result means that nothing has arrived.
QString KivGseCom::getresponse(int address)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Illegal Slave Address - GetResponse GSE");
        return {};
    }
    if (Exclusive[address]) {
        const QString reply = tReceived[address];
        tReceived[address].clear();
        return reply;
    }
    return takeFirst(ResponseBuffer[address], separator);
}

// Counts separators, one for each queued entry; a waiting exclusive command is not included.
int KivGseCom::countcommands(int address)
{
    if (!valid(address))
        return 0;
    if (networkRole() == 3)
        return m_network->countCommands(address);
    return static_cast<int>(CommandBuffer[address].count(separator));
}

bool KivGseCom::setoffline(int address)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldige aanduider (SetOffline) " + QString::number(address));
        return false;
    }
    indicatorQueue(*this, address).takeOffLine();
    return true;
}

// Drops commands and replies of the indicator but leaves its off-line flag, its request slot and
// the touch terminal with the same number alone.
void KivGseCom::clearbuffer(int address)
{
    if (!valid(address))
        return;
    indicatorQueue(*this, address).clear();
    ResponseBuffer[address].clear();
    tReceived[address].clear();
    messageadd("GSE Clear buffer");
}

int KivGseCom::polling(int address) const
{
    // A polling setting of zero or less counts as not set and gives 500; a fraction is cut off, so
    // 250.7 gives 250.
    if (!valid(address) || Regs[address].ad_polling <= 0)
        return 500;
    return static_cast<int>(Regs[address].ad_polling);
}

// Opens the one request of an address. It stays pending until `answered` is set, and getrequest
// then collects it and frees the slot; until that happens a second request is refused. An empty
// code would leave the slot free.
bool KivGseCom::setrequest(int address, const QString& code, const QVariant& data1, const QVariant& data2,
                           const QVariant& data3, const QVariant& data4)
{
    if (!valid(address)) {
        m_ctx.prompt.tell("Ongeldige aanduider");
        return false;
    }
    RequestSlot& slot = Requests[address];
    if (!slot.isFree()) {
        m_ctx.prompt.notice("Waiting for request " + slot.code);
        return false;
    }
    slot.code = code;
    slot.answer.clear();
    slot.answered = false;
    slot.data = {data1, data2, data3, data4};
    return true;
}

// Returns false and leaves the three texts unchanged while no answer is there. The second and
// third answers come back in the first two data fields, over the values that were sent.
bool KivGseCom::getrequest(int address, QString& answer, QString& secondAnswer, QString& thirdAnswer)
{
    if (!valid(address) || Requests[address].isFree() || !Requests[address].answered)
        return false;
    const RequestSlot& slot = Requests[address];
    answer = slot.answer;
    secondAnswer = slot.data[0].toString();
    thirdAnswer = slot.data[1].toString();
    // Must come after the copying, because `slot` refers to the row that is reset here.
    clearrequest(address);
    return true;
}

void KivGseCom::clearrequest(int address)
{
    if (valid(address))
        Requests[address] = RequestSlot{};
}

// The first character alone selects the terminal, and it stays part of the queued command.
bool KivGseCom::setcommandts(const QString& command, bool exclusive)
{
    if (command.isEmpty())
        return false;
    const int terminal = m_host.GetTS(command[0]);
    if (!valid(terminal)) {
        m_ctx.prompt.notice("Illegal Slave Address - SetCommand TS ->" + command);
        return false;
    }
    displayQueue(*this, terminal).add(command, exclusive);
    return true;
}

QString KivGseCom::readcommandts(int terminal)
{
    return valid(terminal) ? displayQueue(*this, terminal).next() : QString();
}

QString KivGseCom::tsgetresponse(int terminal)
{
    if (!valid(terminal)) {
        m_ctx.prompt.notice("Illegal Slave Address - GetResponse TouchDisplay");
        return {};
    }
    return takeFirst(tsResponseBuffer[terminal], separatorTS);
}

bool KivGseCom::tssetoffline(int terminal)
{
    if (!valid(terminal)) {
        m_ctx.prompt.notice("Ongeldige TouchDisplay (SetOffline)");
        return false;
    }
    displayQueue(*this, terminal).takeOffLine();
    return true;
}

int KivGseCom::tscountcommands(int terminal)
{
    return valid(terminal) ? static_cast<int>(CommandBufferTS[terminal].count(separatorTS)) : 0;
}

void KivGseCom::messageadd(const QString& text)
{
    // A full log keeps its oldest 500 messages and drops new ones until messageclear sets the
    // count back to 0.
    if (messagecount >= messageLimit)
        return;
    Messages[messagecount] = {m_ctx.clock.now(), text};
    ++messagecount;
}

// Coils, registers and inputs.

void KivGseCom::decodecoils(int address, const QString& reply, bool ulvard)
{
    if (!valid(address))
        return;
    std::vector<bool>& coils = Coils[address];
    // Needed for the branch below that sets a single coil: without it, coils from an earlier reply
    // would stay on.
    std::fill(coils.begin() + 1, coils.begin() + 1 + deviceCoils, false);
    const IndicatorSettings& settings = Regs[address];
    if (!ulvard && settings.ad_volgdisplay) {
        const int overloadCoil = coilNumber(settings.ad_oOverl);
        // Here the reply is a number instead of a coil frame: "1" or " 1.0 " turns the overload
        // coil on, and other or unreadable text leaves it off.
        if (overloadCoil >= 1 && overloadCoil <= deviceCoils)
            coils[overloadCoil] = reply.trimmed().toDouble() == 1;
    } else {
        // After a damaged reply the device coils are all off, the internal ones keep their last
        // state and nothing is published.
        if (!readCoilReply(reply, coils))
            return;
        for (int k = 1; k <= m_internalCoils; ++k)
            coils[deviceCoils + k] = coils_intern[address][k];
    }
    if (networkRole() == 2 && !m_ctx.sysvar.weegnetwerk_weegbestand) {
        QString published;
        published.reserve(deviceCoils);
        // Coil c becomes character c - 1, the position at which get_coil looks it up for role 3.
        // Internal coils are not part of the text.
        for (int c = 1; c <= deviceCoils; ++c)
            published += coils[c] ? '1' : '0';
        m_network->publishCoils(address, published);
    }
}

// Expects an address already checked by the caller. An empty or unreadable number becomes 0 and so
// reads as off.
bool KivGseCom::coil(int address, const QString& number) const
{
    const int n = coilNumber(number);
    return n >= 1 && n < static_cast<int>(Coils[address].size()) && Coils[address][n];
}

bool KivGseCom::stable(int address)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldige aanduider (Stability)");
        return false;
    }
    // Such a link has its stable state set directly, so the coil settings do not matter for it.
    if (tProt[address] == 7)
        return stable_tcp[address];
    const IndicatorSettings& settings = Regs[address];
    if (coilNumber(settings.AD_oStab) == 0) {
        m_ctx.prompt.notice("Ongeldige register (Stability)");
        return false;
    }
    // With a scale coil configured, stable also requires that coil to be off; without one, the
    // stability coil decides alone.
    if (coilNumber(settings.AD_oScale) != 0)
        return coil(address, settings.AD_oStab) && !coil(address, settings.AD_oScale);
    return coil(address, settings.AD_oStab);
}

bool KivGseCom::overload(int address)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldige aanduider (Overload)");
        return false;
    }
    if (coilNumber(Regs[address].ad_oOverl) == 0) {
        m_ctx.prompt.notice("Ongeldige Register (Overload)");
        return false;
    }
    return coil(address, Regs[address].ad_oOverl);
}

// Returns four characters in the order of the cells: "1010" when 1 and 3 are on. The coil numbers
// come from the settings of `address`, the coil states from `otherAddress` when it is not 0. An
// unset cell and an invalid address also read as '0', without a notice.
QString KivGseCom::fotocells(int address, int otherAddress)
{
    const int from = otherAddress != 0 ? otherAddress : address;
    if (!valid(address) || !valid(from))
        return "0000";
    const IndicatorSettings& settings = Regs[address];
    QString cells;
    for (const QString* number : {&settings.AD_oFoto1, &settings.AD_oFoto2, &settings.AD_oFoto3, &settings.AD_oFoto4})
        cells += coil(from, *number) ? '1' : '0';
    return cells;
}

bool KivGseCom::pushbutton(int address, int button)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldige aanduider (PushButton)");
        return false;
    }
    const IndicatorSettings& settings = Regs[address];
    // A button that is not fitted, or a number other than 1 and 2, is simply not pressed; the user
    // is told only when a fitted button has no coil.
    const bool present = button == 1 ? settings.AD_PushB1 : button == 2 ? settings.AD_PushB2 : false;
    if (!present)
        return false;
    const QString& number = button == 1 ? settings.AD_oPushB1 : settings.AD_oPushB2;
    if (coilNumber(number) == 0) {
        m_ctx.prompt.notice("Ongeldige register (PushButton)");
        return false;
    }
    return coil(address, number);
}

bool KivGseCom::lights(int address, const QString& code)
{
    if (!valid(address)) {
        m_ctx.prompt.notice("Ongeldige aanduider (Lights)");
        return false;
    }
    const IndicatorSettings& settings = Regs[address];
    const QString* number = code == "IV"   ? &settings.AD_iLichtIV
                            : code == "IA" ? &settings.AD_iLichtIA
                            : code == "UV" ? &settings.AD_iLichtUV
                            : code == "UA" ? &settings.AD_iLichtUA
                                           : nullptr;
    // The null test must come first, since an unknown code leaves no setting to read.
    if (!number || coilNumber(*number) == 0) {
        m_ctx.prompt.notice("Ongeldige Register (Lights)");
        return false;
    }
    return coil(address, *number);
}

bool KivGseCom::get_coil(int address, int number)
{
    if (!valid(address))
        return false;
    // In role 3 the state comes from the text published on the network, not from this object's own
    // `Coils`.
    if (networkRole() == 3) {
        const QString published = m_network->publishedCoils(address);
        return number >= 1 && number <= published.size() && published[number - 1] == '1';
    }
    return number >= 1 && number < static_cast<int>(Coils[address].size()) && Coils[address][number];
}

// Reads one value from consecutive registers. The type is a three-letter kind and a length: bits
// for "int16" and "int32", but a number of registers for "chr", so "chr5" gives up to 10
// characters.
std::optional<QVariant> KivGseCom::register_value(int address, const QString& reg, const QString& type)
{
    const QString kind = type.left(3).toLower();
    const QString length = type.mid(3).trimmed();
    int count = 0;
    if (kind == "int") {
        if (length == "16")
            count = 1;
        else if (length == "32")
            count = 2;
        else {
            m_ctx.prompt.tell("GSE.Register_value() : ongeldige parameter lengte (N)");
            return std::nullopt;
        }
    } else if (kind == "chr") {
        bool ok = false;
        count = length.toInt(&ok);
        if (!ok || count <= 0) {
            m_ctx.prompt.tell("GSE.Register_value() : ongeldige parameter lengte (C)");
            return std::nullopt;
        }
    } else {
        m_ctx.prompt.tell("GSE.Register_value() : ongeldige parameter type");
        return std::nullopt;
    }
    bool ok = false;
    // Register "40003" is index 3. The whole span has to fit: "int32" at 40030 would need index 31
    // and is refused.
    const int index = reg.trimmed().toInt(&ok) - 40000;
    if (!valid(address) || !ok || index < 1 || index > registers || index + count - 1 > registers) {
        m_ctx.prompt.tell("GSE.Register_value() : ongeldig register");
        return std::nullopt;
    }
    const auto& values = Register[address];
    if (kind == "int") {
        // The first register is the high word: 1 followed by 2 gives 65538. The value is unsigned,
        // so a 16-bit 0xFFFF reads as 65535, not -1.
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 16 | values[index + i];
        return QVariant(static_cast<qlonglong>(value));
    }
    QString text;
    for (int i = 0; i < count; ++i) {
        // High byte first, then low: 0x4142 gives "AB". Zero bytes are skipped and do not end the
        // text.
        for (const int byte : {values[index + i] >> 8, values[index + i] & 0xFF})
            if (byte != 0)
                text += QChar::fromLatin1(static_cast<char>(byte));
    }
    return QVariant(text);
}

void KivGseCom::registerclear(int address, const QString& reg)
{
    // An empty register text clears the registers of all addresses, whatever `address` is; a
    // register outside 40001 to 40030 is ignored silently.
    if (reg.trimmed().isEmpty()) {
        for (int a = 1; a <= addresses; ++a)
            Register[a].fill(0);
        return;
    }
    bool ok = false;
    const int index = reg.trimmed().toInt(&ok) - 40000;
    if (valid(address) && ok && index >= 1 && index <= registers)
        Register[address][index] = 0;
}

} // namespace orbelin
