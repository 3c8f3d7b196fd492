/*
 * Sends one message through sendSmtp to a recording sink, saves what arrived as a file and lets
 * Python's email package parse it, so that the encoding is judged by a reader that shares no code
 * with the writer. The script returns JSON: the decoded fields for comparison with the input, and
 * the measured line and word lengths for comparison with the limits. The second test skips the
 * network and compares the output of the field builders with exact text, for the cases where a
 * decoded result would hide how it was written.
 */
#include "messaging/header_fields.h"
#include "messaging/smtp.h"
#include "messaging/smtp_sink.h"
#include "platform/files/whole_file.h"
#include "support/data/outside_programs.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace orbelin {
namespace {

using test::SmtpSink;

/// The message as a mail program's parser reads it: each address with its name, the subject, the date, the
/// attachments; and how long the longest line of the fields that we write (also those of the attachments) and the
/// longest encoded word are.
const QString readMessage = R"(
import base64, email, email.policy, json, re, sys
raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)
head = raw.split(b"\r\n\r\n", 1)[0]
ours, field = [], b""
for line in raw.split(b"\r\n"):
    field = field if line[:1] in (b" ", b"\t") else line.split(b":")[0].lower()
    if field in (b"date", b"from", b"to", b"cc", b"subject", b"content-disposition"):
        ours.append(line)
def addresses(name):
    field = message[name]
    return [[a.display_name, a.addr_spec] for a in field.addresses] if field is not None else []
print(json.dumps({
    "from": addresses("from"), "to": addresses("to"), "cc": addresses("cc"),
    "subject": str(message["subject"]),
    "date": message["date"].datetime.isoformat() if message["date"].datetime else "",
    "defects": sum(len(message[name].defects) for name in ("from", "to", "cc", "subject", "date")),
    "attachments": [[part.get_filename(), part.get_content_type(),
                     base64.b64encode(part.get_payload(decode=True)).decode(),
                     len(part["content-disposition"].defects)] for part in message.iter_attachments()],
    "longestLine": max(len(line) for line in ours),
    "longestWord": max([len(word) for word in re.findall(rb"=\?[^?]+\?[BbQq]\?[^?]*\?=", head)] or [0]),
}))
)";

// Mirrors the [display name, address] lists that addresses() in the script returns, so that a
// whole field compares at once. An address without a name has an empty string in front, not a
// shorter list.
QJsonArray pair(const QString& name, const QString& address)
{
    return QJsonArray{name, address};
}

TEST(HeaderFieldsTest, AMailProgramFindsEveryAccentedNameAddressDateAndAttachment)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("Offerte Élodie.pdf");
    writeFile(pdf, "%PDF-1.4 proef");
    // A name long enough to be cut into pieces, with a piece that starts with a character of two bytes.
    const QString photo = folder.filePath("Schade aan de kabelgoot bij Françoise Lefèvre-Dubœuf, keuken één.jpg");
    writeFile(photo, "JFIF");
    // Too long for one encoded word and with characters of two and three bytes, so it has to be
    // split over several words. That it comes back equal shows that no character was cut and no
    // space was lost or added at the joins.
    const QString subject = "Bevestiging van uw bestelling 2026/00417 — levering vóór de eindejaarsperiode, "
                            "met één pallet kabelgoten en één rol grondkabel";
    // The recipients differ in what their names need: accents alone, a comma inside quotes
    // together with an accent, no name at all, and quotes in the middle of a name that are part of
    // it.
    const MailMessage message{
        .from = "Élodie Vermeulen <verkoop@orbelin-proef.be>",
        .to = {"Jérôme Dupont <jerome@maes.be>", "\"Maes, Anaïs\" <anais@maes.be>", "piet@maes.be",
               "Jan \"de Smid\" Peeters <jan@maes.be>"},
        .cc = {"Zoë Claes <zoe@maes.be>", "Boekhouding <boekhouding@maes.be>"},
        .subject = subject,
        .body = "Beste klant,\nbijgaand de offerte.",
        .attachments = {pdf, photo},
        .date = QDateTime(QDate(2026, 1, 13), QTime(9, 5), QTimeZone(3600)),
    };
    ASSERT_TRUE(sendSmtp({.host = "127.0.0.1", .port = sink.port}, message).ok());
    // Fatal, because front() below needs a message to be there.
    ASSERT_EQ(sink.messages().size(), 1);
    const QString file = folder.filePath("sent.eml");
    writeFile(file, sink.messages().front().toUtf8());

    // The script opens the file as bytes and splits it at CRLF, so the lengths it reports are in
    // bytes without the line end, not in characters.
    const QJsonObject read = test::pythonJson(readMessage, {file}).object();
    EXPECT_EQ(read["from"].toArray(), QJsonArray{pair("Élodie Vermeulen", "verkoop@orbelin-proef.be")});
    EXPECT_EQ(read["to"].toArray(),
              (QJsonArray{pair("Jérôme Dupont", "jerome@maes.be"), pair("Maes, Anaïs", "anais@maes.be"),
                          pair("", "piet@maes.be"), pair("Jan \"de Smid\" Peeters", "jan@maes.be")}));
    EXPECT_EQ(read["cc"].toArray(),
              (QJsonArray{pair("Zoë Claes", "zoe@maes.be"), pair("Boekhouding", "boekhouding@maes.be")}));
    EXPECT_EQ(read["subject"].toString(), subject);
    // QTimeZone(3600) lies 3600 seconds east of UTC, which must come back as +01:00 with the local
    // time 09:05 unchanged.
    EXPECT_EQ(read["date"].toString(), "2026-01-13T09:05:00+01:00");
    EXPECT_EQ(read["defects"].toInt(), 0);
    // Each entry is name, type, content in base64 and the number of defects in its disposition
    // field. The .jpg is expected as application/octet-stream, unlike the .pdf, which has a type
    // of its own.
    EXPECT_EQ(read["attachments"].toArray(),
              (QJsonArray{QJsonArray{"Offerte Élodie.pdf", "application/pdf",
                                     QString::fromLatin1(QByteArray("%PDF-1.4 proef").toBase64()), 0},
                          QJsonArray{QFileInfo(photo).fileName(), "application/octet-stream",
                                     QString::fromLatin1(QByteArray("JFIF").toBase64()), 0}}));
    EXPECT_LE(read["longestLine"].toInt(), 78);
    // Without this the upper limit below would also hold if no encoded word had been found at all,
    // since the script then reports 0.
    EXPECT_GT(read["longestWord"].toInt(), 0);
    EXPECT_LE(read["longestWord"].toInt(), 75);
}

TEST(HeaderFieldsTest, FieldsStayPlainWhereTheyCanAndTheDateHasItsOffsetInFigures)
{
    // Spaces around an address go, an empty entry leaves no stray comma, and a bare address in
    // angle brackets keeps them.
    EXPECT_EQ(addressField({"Jan Maes <jan@maes.be>", " piet@maes.be ", "", "<stil@maes.be>"}),
              "Jan Maes <jan@maes.be>, piet@maes.be, <stil@maes.be>");
    // The comma would otherwise end the first address, so the name gets quotes that the caller did
    // not write.
    EXPECT_EQ(addressField({"Maes, Jan <jan@maes.be>"}), "\"Maes, Jan\" <jan@maes.be>");
    // The line break becomes one space, so the rest stays part of the subject instead of starting
    // a Bcc field. The two spaces after "Factuur" are kept.
    EXPECT_EQ(unstructuredField("Factuur  17\r\nBcc: iedereen@elders.be"), "Factuur  17 Bcc: iedereen@elders.be");
    EXPECT_EQ(attachmentField("Factuur \"17\".pdf"), "attachment; filename=\"Factuur \\\"17\\\".pdf\"");
    // ë is the bytes C3 AB in UTF-8 and each is written as a percent code, as is the space.
    EXPECT_EQ(attachmentField("Offerte Zoë.pdf"), "attachment; filename*=UTF-8''Offerte%20Zo%C3%AB.pdf");
    // Plain text that a reader would take for an encoded word is encoded itself.
    EXPECT_TRUE(unstructuredField("=?UTF-8?B?SmFu?=").startsWith("=?UTF-8?B?"));

    struct Case {
        int offset;
        const char* date;
    };
    // The offset is in seconds and is written as hours and minutes: -12600 is three and a half
    // hours west, so -0330 and not -0350. Zero is written as +0000.
    for (const Case& c : {Case{3600, "Tue, 13 Jan 2026 09:05:00 +0100"}, Case{7200, "Tue, 13 Jan 2026 09:05:00 +0200"},
                          Case{0, "Tue, 13 Jan 2026 09:05:00 +0000"}, Case{-12600, "Tue, 13 Jan 2026 09:05:00 -0330"}})
        EXPECT_EQ(dateField(QDateTime(QDate(2026, 1, 13), QTime(9, 5), QTimeZone(c.offset))), c.date);
}

} // namespace
} // namespace orbelin
