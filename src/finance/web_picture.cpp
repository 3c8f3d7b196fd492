#include "finance/web_picture.h"

#include "platform/files/whole_file.h"

#include <QUrl>

#include <curl/curl.h>

namespace orbelin {

namespace {

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

bool isWebAddress(const QString& url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == "http" || scheme == "https";
}

/// The body of a 200 answer, or nothing.
std::optional<QByteArray> fetch(const QByteArray& url, long timeoutSeconds)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (curl == nullptr)
        return std::nullopt;
    QByteArray body;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Neither the address nor a redirection may lead to a file or another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    long status = 0;
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || status != 200)
        return std::nullopt;
    return body;
}

} // namespace

QString Get_Web_Foto(const QString& url, const QString& file, int timeoutSeconds)
{
    if (!isWebAddress(url) || file.isEmpty())
        return file;
    if (const std::optional<QByteArray> body = fetch(url.toUtf8(), std::max(1, timeoutSeconds))) {
        try {
            writeFile(file, *body);
        } catch (const FileError&) {
            // As any other failure of the download, a file that cannot be written is left as it was.
        }
    }
    return file;
}

} // namespace orbelin
