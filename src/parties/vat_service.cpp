/*
 * Asks a web service whether a VAT number is valid and turns its JSON reply into a verdict with a
 * text for the user. CheckVatService first looks for a reason not to ask, then calls a VatService
 * up to five times and writes the outcome to the log table, which a later check of the same
 * customer reads back. ViesService sends the request on a worker thread while the calling thread
 * keeps handling events, and readVatReply reduces the reply to the result numbers on which the
 * retry loop decides.
 */
#include "parties/vat_service.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/log_controle_btwnummers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <curl/curl.h>

#include <future>
#include <thread>

namespace orbelin {

namespace {

/// Keeps the windows painted while the service is asked or a pause runs; the user's input waits.
void waitUntil(const std::function<bool()>& done)
{
    // Timers and posted events still run here, so other handlers can be entered before a caller
    // has its answer. Without an application object there are no events to handle and the thread
    // sleeps between two looks.
    while (!done()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void pause(std::chrono::milliseconds length)
{
    const QDeadlineTimer deadline(length);
    waitUntil([&] { return deadline.hasExpired(); });
}

struct HttpReply {
    long status = 0;
    QByteArray body;
    /// The transport's reason, when there is no reply.
    QString failure;
};

// libcurl hands over the body in pieces, so they are appended. A return value other than the
// number of bytes offered would make it abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

HttpReply httpGet(const QByteArray& url, long timeoutSeconds)
{
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        reply.failure = "De verbinding kon niet worden opgezet";
        return reply;
    }
    // libcurl writes to this buffer and to reply.body during the transfer, so both must outlive
    // the handle.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    // The request runs on a worker thread, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // A reply with an HTTP error status is CURLE_OK too, as CURLOPT_FAILONERROR is not set: its
    // body goes on to readVatReply, which may find the service's own error code in it.
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    else
        reply.failure = QString::fromUtf8(error[0] != '\0' ? error : curl_easy_strerror(code));
    // libcurl does not copy the header list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

/// The service's own codes of failure: those of a busy or absent national service are worth another try.
VatAnswer failure(const QString& code)
{
    static const QHash<QString, QString> texts{
        {"INVALID_INPUT", "Ongeldige landcode of ongeldig btw-nummer"},
        {"SERVICE_UNAVAILABLE", "De btw-dienst is niet beschikbaar"},
        {"MS_UNAVAILABLE", "De btw-dienst van de lidstaat is niet beschikbaar"},
        {"TIMEOUT", "De btw-dienst van de lidstaat antwoordde niet op tijd"},
        {"MS_MAX_CONCURRENT_REQ", "Te veel vragen tegelijk aan de btw-dienst van de lidstaat"},
        {"GLOBAL_MAX_CONCURRENT_REQ", "Te veel vragen tegelijk aan de btw-dienst"},
    };
    // These codes give 1, which ends the retries; other codes, known or not, give 0.
    // MS_UNAVAILABLE, for example, is asked again.
    const bool final =
        code == "INVALID_INPUT" || code == "INVALID_REQUESTER_INFO" || code == "VAT_BLOCKED" || code == "IP_BLOCKED";
    // A code without a text of its own, such as VAT_BLOCKED, is shown as it came.
    return {.result = final ? 1 : 0, .error = texts.value(code, "Fout van de btw-dienst: " + code)};
}

/// The service writes "---" where it may not tell the name or the address.
QString known(const QJsonValue& value)
{
    const QString text = value.toString().trimmed();
    return text.isEmpty() || text == "---" ? QString() : text;
}

VatAnswer readAnswer(const HttpReply& reply)
{
    // A lost connection or a timeout gives 0 and so is tried again, like a busy service.
    if (!reply.failure.isEmpty())
        return {.result = 0, .error = "De btw-dienst antwoordt niet: " + reply.failure};
    return readVatReply(reply.body, reply.status);
}

class ViesService : public VatService {
public:
    ViesService(QString address, int timeout) : m_address(std::move(address)), m_timeout(timeout) {}

    VatAnswer controleondernemingsnr(const QString& country, const QString& number) override
    {
        // Runs once, before this class starts its first worker. The outcome is kept: after a
        // failure, later calls also answer 1 without sending anything.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!initialised)
            return {.result = 1, .error = "De verbinding kon niet worden opgezet"};
        // Both parts come from the user: they are escaped, so that they cannot change the question.
        const QString digits = QString(number).remove('.').remove(' ').trimmed();
        QByteArray url = m_address.toUtf8();
        while (url.endsWith('/'))
            url.chop(1);
        url +=
            "/ms/" + QUrl::toPercentEncoding(country.trimmed().toUpper()) + "/vat/" + QUrl::toPercentEncoding(digits);
        // The launch policy matters: a deferred task never reports ready, so the wait below would
        // not end. To libcurl a timeout of 0 means no limit of its own, hence the minimum of one
        // second.
        std::future<HttpReply> asked = std::async(std::launch::async, httpGet, url, std::max(1L, long(m_timeout)));
        waitUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return readAnswer(asked.get());
    }

private:
    QString m_address;
    int m_timeout;
};

/// A valid check of the customer since yesterday.
bool checkedRecently(Context& ctx, const QString& customer)
{
    using namespace log_controle_btwnummers;
    // Only the newest log row counts, so a failed or invalid check after a valid one leads to a
    // new question. Days are compared, not hours: on the 10th, a check from any time on the 9th is
    // still recent.
    const std::optional<db::Row> newest =
        ctx.db.first(db::Query(table).where(lcb_klant == customer).orderBy({descending(lcb_datum)}).limit(1));
    return newest && (*newest)[lcb_datum].date() >= ctx.clock.today().addDays(-1) &&
           (*newest)[lcb_status] == Decimal(2);
}

void writeLog(Context& ctx, const QString& customer, const VatCheck& check)
{
    using namespace log_controle_btwnummers;
    // The status is stored as its number, and checkedRecently looks for 2. Renumbering VatStatus
    // would change the meaning of rows already logged.
    ctx.db.insert(db::Row(table)
                      .set(lcb_klant, customer)
                      .set(lcb_datum, ctx.clock.now())
                      .set(lcb_melding, check.message)
                      .set(lcb_status, Decimal(static_cast<int>(check.status)))
                      .set(lcb_user, ctx.appl.user));
}

QString orUnknown(const QString& text)
{
    return text.isNull() || text.trimmed().isEmpty() ? QString("Onbekend") : text.trimmed();
}

} // namespace

VatAnswer readVatReply(const QByteArray& body, long status)
{
    // JSON that is not an object ends up here as an empty object, and is refused like text that is
    // not JSON. The HTTP status only serves the message.
    QJsonParseError parseError;
    const QJsonObject answer = QJsonDocument::fromJson(body, &parseError).object();
    if (parseError.error != QJsonParseError::NoError || answer.isEmpty())
        return {.result = 0, .error = QString("Onverwacht antwoord van de btw-dienst (status %1)").arg(status)};
    // Only the first entry is read. An empty list gives an empty code, which failure() counts as
    // worth another try.
    if (answer.contains("errorWrappers")) {
        const QJsonObject first = answer.value("errorWrappers").toArray().first().toObject();
        return failure(first.value("error").toString());
    }
    const QString verdict = answer.value("userError").toString();
    if (answer.value("isValid").toBool())
        return {.result = 2, .name = known(answer.value("name")), .address = known(answer.value("address"))};
    // Without a true isValid, an absent userError means invalid, just like INVALID itself. Other
    // words are error codes and say nothing about the number.
    if (verdict == "INVALID" || verdict.isEmpty())
        return {.result = 3};
    return failure(verdict);
}

std::unique_ptr<VatService> viesService(Context& ctx)
{
    if (ctx.sysvar.vatservice_adres.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<ViesService>(ctx.sysvar.vatservice_adres.trimmed(), ctx.sysvar.vatservice_timeout);
}

VatCheck CheckVatService(Context& ctx, const QString& country, const QString& number, const QString& customer,
                         bool force, VatCheckOptions options)
{
    // This return and the next one come before the log is written, so neither leaves a row there.
    if (country.trimmed().isEmpty() || number.trimmed().isEmpty())
        return {.status = VatStatus::NotChecked, .message = "Gegevens onvolledig"};
    if (!force && !customer.isEmpty() && checkedRecently(ctx, customer))
        return {.status = VatStatus::Valid};

    // Keeps a service made here alive until the return; one given in the options stays the
    // caller's.
    std::unique_ptr<VatService> own;
    VatService* service = options.service;
    if (service == nullptr) {
        own = viesService(ctx);
        service = own.get();
    }
    VatCheck check;
    if (service == nullptr) {
        check.message = "Service niet geïnstalleerd op deze pc";
    } else {
        VatAnswer answer;
        // Only a result of 0 leads to another round. After five of them `answer` holds the last
        // failure, whose reason becomes the message.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            answer = service->controleondernemingsnr(country, number);
            if (answer.result > 0)
                break;
            ctx.prompt.notice("poging " + QString::number(attempt) + "..");
            pause(options.pause);
        }
        const QString asked = country + number.trimmed();
        if (answer.result == 2) {
            check = {.status = VatStatus::Valid,
                     .message =
                         asked + " is geldig : \r\n\r\n" + orUnknown(answer.name) + "\r\n" + orUnknown(answer.address)};
        } else if (answer.result > 2) {
            check = {.status = VatStatus::Invalid, .message = asked + " is ongeldig"};
        } else {
            // Also after five failures worth another try: the user is told why.
            check = {.status = VatStatus::NotChecked, .message = answer.error};
        }
    }
    // A check that found no service to ask is logged as well, as NotChecked.
    if (!customer.isEmpty() && ctx.sysvar.optie_vatservice_log)
        writeLog(ctx, customer, check);
    return check;
}

void showVatCheck(Context& ctx, const VatCheck& check)
{
    if (check.message.isEmpty())
        return;
    const MessageKind kind = check.status == VatStatus::Valid ? MessageKind::Information : MessageKind::Stop;
    ctx.prompt.message({.text = check.message, .kind = kind, .caption = "Controle ondernemingsnummer"});
}

} // namespace orbelin
