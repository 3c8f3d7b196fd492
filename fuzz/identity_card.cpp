#include "fuzz_input.h"

#include "devices/eid_card.h"

// What an identity card answers: the input as the records of a card file, and its parts, cut at the lines "--", as
// the card's answers in turn to the commands that read the holder.

namespace {

class AnsweringCard : public orbelin::SmartCard {
public:
    explicit AnsweringCard(QList<QByteArray> answers) : m_answers(std::move(answers)) {}
    QByteArray transmit(const QByteArray&) override
    {
        // A card that has run out of answers repeats its last one, as a broken card may do for ever.
        ++m_commands;
        return m_answers.isEmpty() ? QByteArray() : m_next < m_answers.size() ? m_answers[m_next++] : m_answers.last();
    }
    int m_commands = 0;

private:
    QList<QByteArray> m_answers;
    qsizetype m_next = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (const auto records = decodeCardRecords(bytes)) {
        qsizetype used = 0;
        for (const auto& [tag, value] : *records)
            used += 2 + value.size();
        if (used > bytes.size())
            fuzz::broken("records take no more than the file holds", QString::fromLatin1(bytes.toHex()));
    }
    AnsweringCard card(fuzz::partsOf(bytes, 40));
    const IdentityCardReader::Reading reading = readEidCard(card);
    if (reading.outcome == IdentityCardReader::Outcome::Read && reading.holder.NationalIdNumber.isEmpty())
        fuzz::broken("a card read has a national number", QString::fromLatin1(bytes.toHex()));
    const CardHolder& holder = reading.holder;
    for (const QString& text : {holder.NationalIdNumber, holder.LastName, holder.FirstName, holder.StreetAndNumber,
                                holder.Postcode, holder.city})
        for (const QChar character : text)
            if (character.category() == QChar::Other_Control)
                fuzz::broken("a holder's texts hold no control character", QString::fromLatin1(bytes.toHex()));
    if (card.m_commands > 400)
        fuzz::broken("a card that keeps answering is given up", QString::number(card.m_commands));
    return 0;
}
