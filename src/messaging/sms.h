#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Text messages to a customer's mobile phone, through a gateway that reads one message file per SMS from the
/// outgoing folder and writes one status file per message into the incoming folder.
namespace orbelin {

class Context;

/// One SMS as the form composed it.
struct SmsRequest {
    QString customer;
    QString customerName;
    /// As typed: "+32 475/12.34.56".
    QString gsm;
    QString numberPlate;
    /// Puts "Nrplt : " and the plate in front of the text.
    bool sendNumberPlate = false;
    QString messageCode;
    QString messageTitle;
    QString text;
};

/// Where a refused SMS sends the user.
enum class SmsField { None, Customer, Text, Number };

struct SmsRefusal {
    QString message;
    SmsField field = SmsField::None;
};

/// The first check that the SMS fails, in the order the user is to put them right; none when it may go.
std::optional<SmsRefusal> checkSms(Context& ctx, const SmsRequest& request);

/// Whether the number has the international form the gateway wants: it begins with "+".
bool isGsmNumber(const QString& gsm);
inline constexpr char gsmFormatMessage[] = "Het gsmnummer heeft het verkeerde formaat +99999999999";

/// The number as the gateway dials it: without spaces, ".", "/" and "\".
QString cleanedGsm(const QString& gsm);

struct SmsSent {
    /// 8 digits.
    QString number;
    /// The message file in the outgoing folder.
    QString file;
};

/// Writes the message file and records the SMS in `sms_out`. A second SMS to a customer whose earlier message file
/// the gateway has not yet taken gets a file of its own. Throws `FileError` when the file cannot be written; the
/// SMS is then not recorded.
SmsSent sendSms(Context& ctx, const SmsRequest& request);

/// The message file's content: ISO-8859-1 with LF, a character outside that set as "?".
QByteArray smsMessageFile(const QString& number, const QString& content, const QString& recipient,
                          const QString& sender);

/// What the system reads of a gateway's status file.
struct SmsStatus {
    /// The message number, as written in the message file.
    QString id;
    int status = 0;
    QString scstamp;
    QString stamp;
};

/// Reads the first `SYNSMSID`, `STATUS`, `SCSTAMP` and `STAMP` of the file. A `STATUS` that is empty or no number
/// counts as 0.
SmsStatus parseSmsStatus(const QByteArray& file);

/// A status file is a few lines; one larger than this is no status file.
inline constexpr qint64 longestSmsStatusFile = qint64(64) << 10;

/// The status file at `path`, read as `parseSmsStatus` does; none when it is a link, no regular file or larger than
/// `longestSmsStatusFile`, or cannot be read, of which no more than that bound is read.
std::optional<SmsStatus> readSmsStatusFile(const QString& path);

/// The words stored for a gateway status.
QString smsStatusText(int status);

/// Applies the status files of the incoming folder to their messages and renames each one applied, so that it is
/// not read again; a file of an unknown message stays for the next poll. Tells the user of each message sent. A link,
/// or a file that `readSmsStatusFile` refuses, is passed over, and the poll goes on with the next file.
void pollSmsStatus(Context& ctx);

/// Stores the number, as typed, as the customer's mobile number; false with the format message when it is refused.
bool storeCustomerGsm(Context& ctx, const QString& customer, const QString& gsm);

} // namespace orbelin
