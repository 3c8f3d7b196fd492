/*
 * Reads an identity card through scripted cards, which answer commands from a table of files and
 * keep the commands they were sent. The tests go from the bottom up: selecting and reading a file,
 * decoding its records, gathering the holder from the identity and address files, and finally the
 * service that passes a holder to a callback or tells the user why there is none. A reading counts
 * only when both files can be read and the national number is filled in.
 */
#include "dataentry/identity_card.h"
#include "devices/eid_card.h"
#include "scripted_card.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using Outcome = IdentityCardReader::Outcome;

// Returns a fresh card on each call, so that a test can spoil its copy without touching another.
ScriptedCard maes()
{
    return ScriptedCard::of("85073003328", "Maes", "Jan Pieter", "Kerkstraat 1", "9000", "Gent");
}

TEST(IdentityCard, ReadsTheHolderFromTheIdentityAndAddressFiles)
{
    ScriptedCard card = maes();
    const IdentityCardReader::Reading reading = readEidCard(card);
    ASSERT_EQ(reading.outcome, Outcome::Read);
    EXPECT_EQ(reading.holder.NationalIdNumber, "85073003328");
    EXPECT_EQ(reading.holder.LastName, "Maes");
    EXPECT_EQ(reading.holder.FirstName, "Jan Pieter");
    EXPECT_EQ(reading.holder.StreetAndNumber, "Kerkstraat 1");
    EXPECT_EQ(reading.holder.Postcode, "9000");
    EXPECT_EQ(reading.holder.city, "Gent");
    // Each file is selected by its path, asked for whole, and asked again for the length that the card tells.
    const QByteArray identityLength = QByteArray::number(card.files["3F00DF014031"].size(), 16).toUpper();
    // The fourth command reads on from the offset just behind the file, so the reader looks for
    // more after a complete answer too.
    EXPECT_THAT(card.commands.mid(0, 4),
                testing::ElementsAre("00A4080C063F00DF014031", "00B0000000", "00B00000" + identityLength,
                                     "00B000" + identityLength + "00"));
    EXPECT_EQ(card.commands.value(4), "00A4080C063F00DF014033");
}

TEST(IdentityCard, AFileLongerThanOneAnswerIsReadInPieces)
{
    ScriptedCard card = maes();
    // Three leading bytes, 300 letters and the short records make more than 256 bytes, the most
    // that one read command of this form can ask for.
    card.files["3F00DF014033"] = ScriptedCard::records({{1, QByteArray(300, 'a')}, {2, "9000"}, {3, "Gent"}});
    // 300 is written in two bytes of seven bits: 0x82 0x2C.
    card.files["3F00DF014033"].replace(3, 2, QByteArray("\x01\x82\x2C", 3));
    const IdentityCardReader::Reading reading = readEidCard(card);
    ASSERT_EQ(reading.outcome, Outcome::Read);
    EXPECT_EQ(reading.holder.StreetAndNumber, QString(300, 'a'));
    EXPECT_EQ(reading.holder.city, "Gent");
    // Offset 256 is 0x0100, which fills the two offset bytes of the command.
    EXPECT_TRUE(card.commands.contains("00B0010000")) << "the second piece starts at offset 256";
}

TEST(IdentityCard, ACardThatCannotBeReadWhollyIsUnreadable)
{
    struct Case {
        const char* what;
        std::function<void(ScriptedCard&)> spoil;
    };
    const std::vector<Case> cases{
        {"no address file", [](ScriptedCard& card) { card.files.remove("3F00DF014033"); }},
        {"a blank national number",
         [](ScriptedCard& card) {
             card.files["3F00DF014031"] = ScriptedCard::records({{6, "   "}, {7, "Maes"}});
         }},
        {"no national number", [](ScriptedCard& card) { card.files["3F00DF014031"] = ScriptedCard::records({}); }},
        {"a record cut short", [](ScriptedCard& card) { card.files["3F00DF014031"].chop(3); }},
    };
    // Each case spoils its own new card, so the cases do not add up.
    for (const Case& each : cases) {
        ScriptedCard card = maes();
        each.spoil(card);
        EXPECT_EQ(readEidCard(card).outcome, Outcome::Unreadable) << each.what;
    }
}

TEST(IdentityCard, ACardThatKeepsNamingAnotherLengthIsGivenUp)
{
    // A broken card that answers every read with "6C xx", each time another length, is asked again once, not for ever.
    class Wavering : public SmartCard {
    public:
        QByteArray transmit(const QByteArray& command) override
        {
            // Ends a reader that would go on asking for ever, so that the test fails on the count
            // below instead of hanging.
            if (++commands > 50)
                return {};
            if (command.startsWith(QByteArray::fromHex("00A4")))
                return QByteArray::fromHex("9000");
            // The selection is command 1, so the first read, command 2, is told 00 and the
            // repeated read, command 3, is told 10.
            return QByteArray::fromHex(commands % 2 ? "6C10" : "6C00");
        }
        int commands = 0;
    } card;
    EXPECT_EQ(readCardFile(card, "3F00DF014031"), std::nullopt);
    // One selection, one read and one repeat.
    EXPECT_LE(card.commands, 3);
}

TEST(IdentityCard, AControlCharacterOnTheCardBecomesABlank)
{
    // The explicit length of 13 keeps the two zero bytes behind the eleven digits; without it the
    // text would end at the first. The last name is split into two literals because "\x01e" would
    // take the e as another hexadecimal digit.
    ScriptedCard card = ScriptedCard::of(QByteArray("85073003328\0\0", 13),
                                         "Ma\x01"
                                         "es",
                                         "Jan\r\nPieter", "Kerkstraat 1", "9000\t", "Gent");
    const IdentityCardReader::Reading reading = readEidCard(card);
    ASSERT_EQ(reading.outcome, Outcome::Read);
    EXPECT_EQ(reading.holder.NationalIdNumber, "85073003328");
    EXPECT_EQ(reading.holder.LastName, "Ma es");
    // Each control character becomes a blank of its own, so CR and LF leave two. At the end of a
    // value the blanks are dropped, as with the number and the postcode.
    EXPECT_EQ(reading.holder.FirstName, "Jan  Pieter");
    EXPECT_EQ(reading.holder.Postcode, "9000");
}

TEST(IdentityCard, DecodesRecordsUpToTheFilling)
{
    // Each record is a tag, a length and the value: tag 0 with one byte, tag 6 with "ABC", tag 7
    // empty. The zeros are the filling; the record for tag 6 behind them would replace "ABC" if it
    // were read.
    const auto decoded = decodeCardRecords(QByteArray::fromHex("000101"
                                                               "0603414243"
                                                               "0700"
                                                               "00000000"
                                                               "0601FF"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), 3u);
    EXPECT_EQ(decoded->at(6), "ABC") << "the filling ends the records";
    EXPECT_EQ(decoded->at(7), "");
    // Three lengths that cannot be met: four bytes where three follow, a length byte whose high
    // bit announces another that is missing, and six length bytes of seven bits that together give
    // 2^42 - 1.
    EXPECT_EQ(decodeCardRecords(QByteArray::fromHex("0604414243")), std::nullopt);
    EXPECT_EQ(decodeCardRecords(QByteArray::fromHex("0681")), std::nullopt);
    EXPECT_EQ(decodeCardRecords(QByteArray::fromHex("06FFFFFFFFFF7F")), std::nullopt);
}

class CardReaderService : public EmptyFirmTest {
protected:
    /// What readIdentityCard() handed on, and what the user was told.
    QStringList read(std::shared_ptr<IdentityCardReader> reader)
    {
        ctx.cardReader = std::move(reader);
        QStringList seen;
        // Holder numbers come first and messages after them, so a list with just a number shows
        // that no message was given, and a list with just a message shows that no holder was
        // handed on.
        readIdentityCard(ctx, [&](const CardHolder& holder) { seen << holder.NationalIdNumber; });
        for (const QString& text : prompt.takeTexts())
            seen << text;
        return seen;
    }
};

TEST_F(CardReaderService, TellsWhyNoCardWasReadAndHandsOnlyAReadHolderOn)
{
    EXPECT_EQ(read(nullptr), QStringList{"Geen kaartlezer gevonden"});
    EXPECT_EQ(read(eidCardReader(std::make_unique<ScriptedReaders>(std::nullopt, SmartCardReaders::State::NoReader))),
              QStringList{"Geen kaartlezer gevonden"});
    // Without a state the scripted readers stand for a reader that has no card in it, which has a
    // message of its own.
    EXPECT_EQ(read(eidCardReader(std::make_unique<ScriptedReaders>(std::nullopt))), QStringList{"Geen kaart gevonden"});
    ScriptedCard blank = maes();
    blank.files["3F00DF014031"] = ScriptedCard::records({{6, ""}, {7, "Maes"}});
    EXPECT_EQ(read(eidCardReader(std::make_unique<ScriptedReaders>(blank))), QStringList{"Probeer opnieuw"});
    EXPECT_EQ(read(eidCardReader(std::make_unique<ScriptedReaders>(maes()))), QStringList{"85073003328"});
    // Only the last two notices belong to the reading that succeeded; the earlier attempts left
    // theirs in the same list.
    EXPECT_EQ(prompt.notices.mid(prompt.notices.size() - 2),
              (QStringList{"Bezig met zoeken id ...", "Id ingelezen ..."}))
        << "the waiting text shows while the card is read and its customer sought";
}

TEST(IdentityCard, ThePcscServiceWithoutAReaderFindsNone)
{
    // No reader is attached to a build machine; with or without the PC/SC service that is no reader.
    EXPECT_EQ(pcscCardReaders()->connect().state, SmartCardReaders::State::NoReader);
}

} // namespace
} // namespace orbelin::test
