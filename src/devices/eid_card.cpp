#include "devices/eid_card.h"

namespace orbelin {

namespace {

constexpr char identityFile[] = "3F00DF014031";
constexpr char addressFile[] = "3F00DF014033";

/// A file is never longer than this; a card that keeps answering is broken.
constexpr int largestFile = 16 * 1024;

int statusOf(const QByteArray& answer)
{
    return answer.size() < 2
               ? -1
               : (static_cast<quint8>(answer[answer.size() - 2]) << 8) | static_cast<quint8>(answer[answer.size() - 1]);
}

QByteArray apdu(quint8 instruction, quint8 p1, quint8 p2)
{
    QByteArray command;
    command.append(char(0x00)).append(char(instruction)).append(char(p1)).append(char(p2));
    return command;
}

bool select(SmartCard& card, const QByteArray& path)
{
    // Select by path from the master file, asking for no answer data.
    QByteArray command = apdu(0xA4, 0x08, 0x0C);
    command.append(char(path.size())).append(path);
    return statusOf(card.transmit(command)) == 0x9000;
}

QString textOf(const std::map<int, QByteArray>& records, int tag)
{
    const auto found = records.find(tag);
    if (found == records.end())
        return {};
    // A card's texts are printable; a control character (a zero byte of a badly written card) would end up in the
    // customer's fields, where each engine keeps it differently, so it becomes a blank.
    QString text = QString::fromUtf8(found->second);
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control)
            character = u' ';
    return text.trimmed();
}

class EidCardReader : public IdentityCardReader {
public:
    explicit EidCardReader(std::unique_ptr<SmartCardReaders> readers) : m_readers(std::move(readers)) {}

    Reading read() override
    {
        SmartCardReaders::Connection connection = m_readers->connect();
        switch (connection.state) {
        case SmartCardReaders::State::NoReader:
            return {Outcome::NoReader, {}};
        case SmartCardReaders::State::NoCard:
            return {Outcome::NoCard, {}};
        case SmartCardReaders::State::Connected:
            break;
        }
        return readEidCard(*connection.card);
    }

private:
    std::unique_ptr<SmartCardReaders> m_readers;
};

} // namespace

std::optional<std::map<int, QByteArray>> decodeCardRecords(const QByteArray& file)
{
    std::map<int, QByteArray> records;
    qsizetype at = 0;
    while (at < file.size()) {
        const int tag = static_cast<quint8>(file[at++]);
        qint64 length = 0;
        while (true) {
            if (at >= file.size())
                return std::nullopt;
            const auto byte = static_cast<quint8>(file[at++]);
            length = (length << 7) | (byte & 0x7F);
            if (length > file.size())
                return std::nullopt;
            if (!(byte & 0x80))
                break;
        }
        if (tag == 0 && length == 0)
            break;
        if (length > file.size() - at)
            return std::nullopt;
        records.emplace(tag, file.mid(at, static_cast<qsizetype>(length)));
        at += static_cast<qsizetype>(length);
    }
    return records;
}

std::optional<QByteArray> readCardFile(SmartCard& card, const QByteArray& path)
{
    if (!select(card, QByteArray::fromHex(path)))
        return std::nullopt;
    QByteArray file;
    int wanted = 0; // 0 asks for as much as the card gives, up to 256 bytes
    bool askedAgain = false;
    while (file.size() < largestFile) {
        QByteArray answer =
            card.transmit(apdu(0xB0, quint8(file.size() >> 8), quint8(file.size())).append(char(wanted)));
        const int status = statusOf(answer);
        answer.chop(2);
        if (status >> 8 == 0x6C) {
            // The card tells how many bytes are left: ask again for exactly those, once. A card that then names
            // another length again would keep the reader asking for ever.
            if (askedAgain)
                return std::nullopt;
            askedAgain = true;
            wanted = status & 0xFF;
            continue;
        }
        if (status == 0x6B00 || status == 0x6282) // beyond, or at, the end of the file
            return file + answer;
        if (status != 0x9000)
            return std::nullopt;
        file += answer;
        if (answer.isEmpty() || answer.size() < (wanted ? wanted : 256))
            return file;
        wanted = 0;
        askedAgain = false;
    }
    return std::nullopt;
}

IdentityCardReader::Reading readEidCard(SmartCard& card)
{
    using Outcome = IdentityCardReader::Outcome;
    const std::optional<QByteArray> identity = readCardFile(card, identityFile);
    const std::optional<QByteArray> address = identity ? readCardFile(card, addressFile) : std::nullopt;
    const auto person = identity ? decodeCardRecords(*identity) : std::nullopt;
    const auto home = address ? decodeCardRecords(*address) : std::nullopt;
    if (!person || !home)
        return {Outcome::Unreadable, {}};
    CardHolder holder{.NationalIdNumber = textOf(*person, 0x06),
                      .LastName = textOf(*person, 0x07),
                      .FirstName = textOf(*person, 0x08),
                      .StreetAndNumber = textOf(*home, 0x01),
                      .Postcode = textOf(*home, 0x02),
                      .city = textOf(*home, 0x03)};
    if (holder.NationalIdNumber.isEmpty())
        return {Outcome::Unreadable, {}};
    return {Outcome::Read, holder};
}

std::shared_ptr<IdentityCardReader> eidCardReader(std::unique_ptr<SmartCardReaders> readers)
{
    return std::make_shared<EidCardReader>(std::move(readers));
}

} // namespace orbelin
