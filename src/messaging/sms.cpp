/*
 * Sends text messages by placing XML files in a folder for a gateway, and follows them through
 * status files that appear in another folder. A caller runs checkSms first and then sendSms, which
 * draws a number, places the file and records the message in `sms_out` under that number.
 * pollSmsStatus later reads each status file, finds the row by the number in it, stores the status
 * and renames the file so that it is not read again. Both folders and the sender come from the
 * system settings.
 */
#include "messaging/sms.h"

#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/files/plain_files.h"
#include "platform/values/clock.h"
#include "schema/klpx.h"
#include "schema/sms_out.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin {

namespace {

bool isFolder(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path.trimmed()).isDir();
}

// The ampersand is replaced first; done later, it would also change the "&" of the entities just
// made, and "<" would end as "&amp;lt;".
QString escaped(const QString& text)
{
    QString out = text;
    out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return out;
}

// The ampersand comes last, the reverse of escaped(): "&amp;lt;" must become the text "&lt;" and
// not "<".
QString unescaped(const QString& text)
{
    QString out = text;
    out.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    return out;
}

QByteArray latin1(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return bytes;
}

/// The text between the first `<tag>` and the `</tag>` after it; empty when either is missing.
QString element(const QString& file, const QString& tag)
{
    // Only the bare tag matches. A self-closed one such as "<STATUS />" is not found and gives an
    // empty text, just like a missing element.
    const QString open = '<' + tag + '>';
    const qsizetype start = file.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = file.indexOf("</" + tag + '>', from);
    return end < 0 ? QString() : unescaped(file.mid(from, end - from));
}

/// Puts the file in the folder under `name`, or, when another message waits there under it, under the name with "_"
/// and the message number. It is written whole under a name that the gateway does not read, then renamed, so that
/// the gateway never takes half a message.
QString placeMessageFile(const QDir& folder, const QString& customer, const QString& number, const QByteArray& content)
{
    // The customer code becomes part of a file name, which must stay in the folder.
    if (customer.contains('/') || customer.contains('\\') || customer.contains(".."))
        throw FileError(QString("De klantcode %1 kan geen deel van een bestandsnaam zijn.").arg(customer));
    // It lies in the same folder as the target, so that the last step is a mere rename, and its
    // name does not end in ".xml".
    const QString temporary = folder.filePath(QString("~sms%1.tmp").arg(number));
    QFile file(temporary);
    // The flush belongs to the test, as a full disk may show itself only when the buffer is
    // written out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush()) {
        // The reason is fetched before the file is removed, since removing it can change the error
        // that the object holds.
        const QString reason = file.errorString();
        file.remove();
        throw FileError(QString("Het sms-bestand %1 kan niet geschreven worden: %2").arg(temporary, reason));
    }
    // Closed before the rename, which Windows may refuse for an open file.
    file.close();
    // For customer K12 and number 00000042 it tries "smsK12.xml" first and "smsK12_00000042.xml"
    // next. When neither can be had, the temporary file is removed and the caller gets an
    // exception.
    for (const QString& name : {QString("sms%1.xml").arg(customer), QString("sms%1_%2.xml").arg(customer, number)}) {
        const QString target = folder.filePath(name);
        // A rename does not replace a file that is there.
        if (!QFile::exists(target) && QFile::rename(temporary, target))
            return target;
    }
    QFile::remove(temporary);
    throw FileError(QString("Het sms-bestand voor bericht %1 kan niet in %2 gezet worden.").arg(number, folder.path()));
}

} // namespace

// Looks at the leading "+" alone; neither the digits nor the length are judged.
bool isGsmNumber(const QString& gsm)
{
    return gsm.trimmed().startsWith('+');
}

// Turns "+00 123/45.67" into "+001234567". Other signs, such as hyphens and brackets, stay in the
// number.
QString cleanedGsm(const QString& gsm)
{
    QString number = gsm.trimmed();
    number.remove(QRegularExpression("[ ./\\\\]"));
    return number;
}

// Gives the first refusal found, in the order below, or nothing when the message can be sent.
// Refusals about what the user typed name the field concerned; those about the system settings
// name none.
std::optional<SmsRefusal> checkSms(Context& ctx, const SmsRequest& request)
{
    if (request.customer.trimmed().isEmpty())
        return SmsRefusal{"Geleive een klant te selecteren !", SmsField::Customer};
    if (request.text.trimmed().isEmpty())
        return SmsRefusal{"Gelieve een bericht in te vullen !", SmsField::Text};
    if (!isFolder(ctx.sysvar.sms_in))
        return SmsRefusal{"Gelieve een sms-in directory te selecteren (systeem/instellingen) !"};
    if (!isFolder(ctx.sysvar.sms_uit))
        return SmsRefusal{"Gelieve een sms-uit directory te selecteren (systeem/instellingen) !"};
    if (!isGsmNumber(request.gsm))
        return SmsRefusal{gsmFormatMessage, SmsField::Number};
    if (ctx.sysvar.sms_sender.trimmed().isEmpty())
        return SmsRefusal{"Gelieve een verzender in te vullen in systeem/instellingen"};
    return std::nullopt;
}

QByteArray smsMessageFile(const QString& number, const QString& content, const QString& recipient,
                          const QString& sender)
{
    // Every value is escaped here, so callers pass plain text; a "<" in a message would otherwise
    // break the element around it.
    const QStringList lines = {
        R"(<?xml version="1.0" encoding="ISO-8859-1" ?>)",
        "<SMS>",
        "<ID>" + escaped(number) + "</ID>",
        "<CONTENT>" + escaped(content) + "</CONTENT>",
        "<RECIPIENT>" + escaped(recipient) + "</RECIPIENT>",
        "<SENDER>" + escaped(sender) + "</SENDER>",
        "<SMSPORT />",
        "<SMSID />",
        "<STATUS />",
        "<SCSTAMP />",
        "<STAMP />",
        "</SMS>",
    };
    return latin1(lines.join('\n') + '\n');
}

// Does not run checkSms itself: the folder, the sender and the number are taken as they are. An
// exception means that no row was written.
SmsSent sendSms(Context& ctx, const SmsRequest& request)
{
    const QString sender = ctx.sysvar.sms_sender.trimmed();
    // A plate "AB 12" puts "Nrplt : AB 12, " before the text. Without a plate, or when it is not
    // asked for, nothing is added.
    const QString plate = request.sendNumberPlate && !request.numberPlate.trimmed().isEmpty()
                              ? "Nrplt : " + request.numberPlate.trimmed() + ", "
                              : QString();
    const QString text = request.text.trimmed();
    const QString customer = request.customer.trimmed();
    // The number is drawn on its own: a message file, once written, may be taken by the gateway at once, so it is
    // never written inside a transaction that could still be rolled back or run again.
    const QString number = QString::number(NieuwNummer(ctx, "SMS")).rightJustified(8, '0');
    const QString file = placeMessageFile(QDir(ctx.sysvar.sms_uit.trimmed()), customer, number,
                                          smsMessageFile(number, plate + text, cleanedGsm(request.gsm), sender));
    try {
        // The row differs from the file: Content lacks the number plate, Recipient holds the
        // customer code instead of the phone number, and clientgsm keeps the number as it was
        // typed.
        ctx.db.insert(db::Row(sms_out::table)
                          .set(sms_out::smsExternalId, number)
                          .set(sms_out::Content, text)
                          .set(sms_out::Recipient, customer)
                          .set(sms_out::sender, sender)
                          .set(sms_out::clientname, request.customerName)
                          .set(sms_out::clientgsm, request.gsm)
                          .set(sms_out::sms_message_code, request.messageCode)
                          .set(sms_out::sms_message_title, request.messageTitle));
    } catch (...) {
        // Without its row the gateway would send a message that nobody can follow.
        QFile::remove(file);
        // The error goes on to the caller, who thus learns that the message was not recorded.
        throw;
    }
    return SmsSent{number, file};
}

// A status that is missing or no number counts as 0, which smsStatusText shows as "Pending". The
// identifier is not trimmed, unlike the other values, so it has to match the stored number
// exactly.
SmsStatus parseSmsStatus(const QByteArray& file)
{
    const QString text = QString::fromLatin1(file);
    bool isNumber = false;
    const int status = element(text, "STATUS").trimmed().toInt(&isNumber);
    return {.id = element(text, "SYNSMSID"),
            .status = isNumber ? status : 0,
            .scstamp = element(text, "SCSTAMP").trimmed(),
            .stamp = element(text, "STAMP").trimmed()};
}

// Turns a file that cannot be read, or that exceeds the size limit, into an empty result, so that
// one such file does not stop the whole poll.
std::optional<SmsStatus> readSmsStatusFile(const QString& path)
{
    try {
        return parseSmsStatus(readPlainFile(path, longestSmsStatusFile));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// Codes without a text of their own, such as 8, 9 or 17 to 97, fall to the default. pollSmsStatus
// stores this text in the row, not the code.
QString smsStatusText(int status)
{
    switch (status) {
    case 0:
        return "Pending";
    case 1:
        return "Sent";
    case 2:
        return "Sent + waiting ack";
    case 3:
        return "Incoming";
    case 4:
        return "Ack ok";
    case 5:
        return "Gateway status not ok";
    case 6:
        return "Wait during retry";
    case 7:
        return "Too many attemps";
    case 10:
        return "License not valid";
    case 11:
        return "License expired";
    case 12:
        return "Xml not correctly formatted";
    case 13:
        return "Unknow user";
    case 14:
        return "User may not send alert";
    case 15:
        return "Alert may not be received by this way";
    case 16:
        return "Out of credit";
    case 98:
        return "Blocked by gateway shutdown - https link failure";
    case 99:
        return "Internal Error";
    default:
        return "Unknow status";
    }
}

void pollSmsStatus(Context& ctx)
{
    const QDir folder(ctx.sysvar.sms_in.trimmed());
    // The empty setting is tested apart, because a QDir with an empty path stands for the current
    // directory, which does exist.
    if (ctx.sysvar.sms_in.trimmed().isEmpty() || !folder.exists())
        return;
    // Folders are listed as well, so that one with a matching name is reported below instead of
    // being passed over in silence.
    for (const QFileInfo& entry : folder.entryInfoList({"sms*.xml"}, QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Whoever writes the folder may leave a link there; the gateway writes files.
        if (entry.isSymLink())
            continue;
        if (!entry.isFile()) {
            Dsp_Message(ctx, entry.absoluteFilePath() + " : Sms File werd niet gevonden !");
            continue;
        }
        // A file that the gateway is still writing is read at the next poll; one far too large for a status never.
        const std::optional<SmsStatus> read = readSmsStatusFile(entry.absoluteFilePath());
        if (!read)
            continue;
        const SmsStatus& status = *read;
        std::optional<db::Row> row = ctx.db.find(sms_out::tag::code, {status.id});
        // A file whose number has no row keeps its name and is looked at again at the next poll.
        if (status.id.isEmpty() || !row)
            continue;
        row->set(sms_out::status, smsStatusText(status.status))
            .set(sms_out::scstamp, status.scstamp)
            .set(sms_out::stamp, status.stamp);
        // Saved before the rename: when the rename fails, the next poll reads the file again and
        // stores the same status. In the other order a failing save would lose it.
        ctx.db.save(*row);
        const QDateTime now = ctx.clock.now();
        // The date is followed by the hour, the minute and the seconds since midnight: 14:05:09
        // gives 14, 5 and 50709. With this behind ".xml" the name no longer matches the filter
        // above.
        const QString suffix = QString(".%1%2%3%4")
                                   .arg(now.date().toString("yyyyMMdd"))
                                   .arg(now.time().hour())
                                   .arg(now.time().minute())
                                   .arg(now.time().msecsSinceStartOfDay() / 1000);
        if (!QFile::rename(entry.absoluteFilePath(), entry.absoluteFilePath() + suffix)) {
            Dsp_Message(ctx, "Probleem tijdens het hernoemen van de sms-xml");
            continue;
        }
        // Reached only after the rename, so the user is not told again at each poll about a file
        // that could not be put aside.
        ctx.prompt.notice("SMS Verzonden Gsmnr : " + (*row)[sms_out::clientgsm] +
                          " Bericht : " + (*row)[sms_out::Content]);
    }
}

// Refuses a number without a leading "+" before touching the database. The number is stored as
// typed, since sendSms cleans it when it writes a message.
bool storeCustomerGsm(Context& ctx, const QString& customer, const QString& gsm)
{
    if (!isGsmNumber(gsm)) {
        Dsp_Message(ctx, gsmFormatMessage);
        return false;
    }
    ctx.db.update(klpx::table, db::Expr(klpx::kl_cod) == customer.trimmed(), {db::assign(klpx::kl_gsm, gsm)});
    Dsp_Message(ctx, "Klantnummer aangepast !");
    return true;
}

} // namespace orbelin
