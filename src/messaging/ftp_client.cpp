/*
 * Carries out each FTP call as one blocking libcurl transfer on a handle that keeps its connection
 * between calls. The calls share a path: prepare() resets the handle and sets the common options,
 * the method adds its own, perform() runs the transfer under a time limit, and outcome() turns the
 * code into a text and stores it in m_lastError. connect() has to come first, because it stores
 * the user and password that the other calls send. The callbacks run inside perform(), so the
 * files and buffers they use are locals of the running call.
 */
#include "messaging/ftp_client.h"

#include "core/prompt.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <optional>

namespace orbelin {

// Owns the libcurl handle, which is null when curl_easy_init() fails; the calls test for that.
// libcurl writes its error text into detail, so the buffer has to live as long as the handle uses
// it.
struct FtpClient::Handle {
    Handle() : curl(curl_easy_init()) {}
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
    CURL* curl;
    char detail[CURL_ERROR_SIZE] = {};
    QByteArray user;
    QByteArray password;
};

namespace {

/// A listing as it arrives, which breaks the transfer off once it holds more than a listing may.
struct Listing {
    QByteArray bytes;
    qsizetype names = 0;
    bool tooLong = false;
};

// libcurl calls this for each piece of the listing. Both limits are tested before the piece is
// added, so bytes never grows past longestNameList. Names are counted by their line ends, and
// tooLong tells list() why the transfer broke off.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    Listing& listing = *static_cast<Listing*>(target);
    const qsizetype length = qsizetype(size * count);
    listing.names += QByteArrayView(data, length).count('\n');
    if (listing.bytes.size() + length > longestNameList || listing.names > mostListedNames) {
        listing.tooLong = true;
        return 0; // a short count aborts the transfer
    }
    listing.bytes.append(data, length);
    return size * count;
}

// A failed write returns -1, which as size_t differs from the length offered; libcurl then ends
// the transfer with CURLE_WRITE_ERROR.
size_t writeTo(char* data, size_t size, size_t count, void* target)
{
    return size_t(static_cast<QSaveFile*>(target)->write(data, qint64(size * count)));
}

size_t readFrom(char* data, size_t size, size_t count, void* source)
{
    const qint64 read = static_cast<QFile*>(source)->read(data, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

/// Called by the client every second or sooner while a call runs: the user's stop ends the call.
int watch(void* progress, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A result other than 0 makes libcurl end the call with CURLE_ABORTED_BY_CALLBACK. Without a
    // prompt progress is null and the call runs on.
    return progress && !static_cast<Progress*>(progress)->step() ? 1 : 0;
}

// libcurl does not copy the list, so it must outlive the transfer; remove() keeps it on its stack
// until perform() is done. The next prepare() drops the handle's pointer to it before use.
struct QuoteList {
    ~QuoteList() { curl_slist_free_all(list); }
    curl_slist* list = nullptr;
};

} // namespace

FtpClient::FtpClient(FtpServer server, Prompt* prompt) : m_server(std::move(server)), m_prompt(prompt)
{
    // The static runs the global set-up once, for the first client of the process. If it fails,
    // m_handle stays empty and each call reports CURLE_FAILED_INIT.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (started)
        m_handle = std::make_unique<Handle>();
}

FtpClient::~FtpClient() = default;

void FtpClient::setFolder(const QString& folder)
{
    m_folder = folder.trimmed();
    while (m_folder.endsWith('/'))
        m_folder.chop(1);
}

// Builds the URL part by part, so that a special character in a name cannot change its structure.
// Folder "/in/a b" with name "x#1.txt" gives the path "/%2Fin/a%20b/x%231.txt"; the "%2F" stands
// for the server's root. An empty name leaves a URL ending in "/", which libcurl takes as a
// folder. A host with a colon gets brackets, or the colon would be read as the start of the port.
QByteArray FtpClient::urlOf(const QString& name) const
{
    QString host = m_server.host.trimmed();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    QByteArray url = "ftp://" + QUrl::toPercentEncoding(host, "[]:") + ':' + QByteArray::number(m_server.port) + '/';
    // A folder that starts with "/" is counted from the server's root, else from where the log-on lands.
    QString folder = m_folder;
    if (folder.startsWith('/'))
        url += "%2F", folder.remove(0, 1);
    for (const QString& part : folder.split('/', Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(part) + '/';
    return url + QUrl::toPercentEncoding(name);
}

// The results of all calls pass through here, which keeps m_lastError in step with what the caller
// gets. The detail is shown only for codes without a text of their own: CURLE_QUOTE_ERROR, 21,
// gives "Fout 21: " followed by the detail.
FtpOutcome FtpClient::outcome(int code, const QString& detail)
{
    m_lastError = code;
    if (code == CURLE_OK)
        return {};
    const QString host = m_server.host.trimmed();
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QString("de server %1 is niet gekend").arg(host);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QString("de server %1 is niet bereikbaar op poort %2").arg(host).arg(m_server.port);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QString("de server %1 antwoordt te traag of niet; de opdracht werd afgebroken").arg(host);
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        text = "gestopt op vraag van de gebruiker";
        break;
    case CURLE_USE_SSL_FAILED:
        text = QString("de server %1 biedt geen versleutelde verbinding, en de gebruiker en het paswoord gaan niet "
                       "onversleuteld over het net (zie de FTP-instellingen)")
                   .arg(host);
        break;
    case CURLE_LOGIN_DENIED:
        text = QString("de server %1 weigert de gebruiker en het paswoord").arg(host);
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        text = "het bestand of de map bestaat niet op de server";
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        text = "de server weigert de toegang";
        break;
    case CURLE_WRITE_ERROR:
        text = "het bestand kan op deze pc niet geschreven worden";
        break;
    case CURLE_READ_ERROR:
        text = "het bestand kan op deze pc niet gelezen worden";
        break;
    default:
        text = detail;
    }
    return {.code = code,
            .error = QString("Fout %1: %2").arg(code).arg(text),
            .unknownServer = code == CURLE_COULDNT_RESOLVE_HOST,
            .loginRefused = code == CURLE_LOGIN_DENIED,
            .stopped = code == CURLE_ABORTED_BY_CALLBACK};
}

FtpOutcome FtpClient::perform(int prepared, std::chrono::seconds limit, const QString& doing)
{
    if (prepared != CURLE_OK)
        return outcome(prepared, curl_easy_strerror(CURLcode(prepared)));
    CURL* c = m_handle->curl;
    // Whatever the server does, a call ends: within its time, and at once when the user stops it.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(limit.count()));
    std::optional<Progress> progress;
    if (m_prompt)
        progress.emplace(*m_prompt, doing);
    // libcurl calls watch() only when NOPROGRESS is 0. The pointer given to it is to the local
    // above, which lives until the transfer has returned.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, progress ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watch);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, progress ? &*progress : nullptr);
    const CURLcode result = curl_easy_perform(c);
    // The buffer is empty when libcurl had nothing specific to say; its general text for the code
    // then serves.
    return outcome(result, *m_handle->detail ? QString::fromUtf8(m_handle->detail)
                                             : QString::fromUtf8(curl_easy_strerror(result)));
}

namespace {

/// The settings of every call; curl_easy_reset keeps the connection and drops the rest.
CURLcode prepare(CURL* c, const FtpServer& server, char* detail, const QByteArray& url, const QByteArray& user,
                 const QByteArray& password)
{
    // Comes before the options of the call, since it would wipe them. Without it an upload after
    // connect() would still carry NOBODY, and a deletion's POSTQUOTE would run again. The error
    // buffer is emptied so that an old text is not reported for a new failure.
    curl_easy_reset(c);
    *detail = 0;
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // A transfer that stands still, or nearly, for a while has failed.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, server.limits.slowestBytesPerSecond);
    // With the default limits, a transfer that stays at 400 bytes a second is under 512 and ends
    // after about 60 seconds with CURLE_OPERATION_TIMEDOUT, long before the 3600 seconds allowed
    // for a file.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(server.limits.slowFor.count()));
    // Encrypted when the server offers it, and a log-in only encrypted unless the settings allow it in the clear; a
    // certificate that does not hold is refused all the same.
    const bool login = !server.user.trimmed().isEmpty() || !server.password.isEmpty();
    // With a user or password and plainLogin false, CURLUSESSL_ALL makes the call fail with
    // CURLE_USE_SSL_FAILED on a server without encryption. Otherwise CURLUSESSL_TRY goes on in the
    // clear there. A password of blanks alone still counts as a log-in, since only the user is
    // trimmed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(login && !server.plainLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Null selects passive mode; "-" selects active mode with this machine's default address.
    curl_easy_setopt(c, CURLOPT_FTPPORT, server.passive ? nullptr : "-");
    return CURLE_OK;
}

} // namespace

FtpOutcome FtpClient::connect()
{
    if (!m_handle || !m_handle->curl)
        return outcome(CURLE_FAILED_INIT, "de verbinding kan niet worden voorbereid");
    // Only connect() fills these two, and the other calls send them as they stand, so it is also
    // needed again after disconnect().
    m_handle->user = m_server.user.toUtf8();
    m_handle->password = m_server.password.toUtf8();
    const CURLcode prepared =
        prepare(m_handle->curl, m_server, m_handle->detail, urlOf({}), m_handle->user, m_handle->password);
    // Logs on and enters the folder without transferring anything, so a folder that cannot be
    // entered already fails here.
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    return perform(prepared, m_server.limits.call, "Verbinden met " + m_server.host.trimmed());
}

FtpOutcome FtpClient::list(std::vector<ListedName>& names)
{
    if (!m_handle || !m_handle->curl)
        return outcome(CURLE_FAILED_INIT, "de verbinding kan niet worden voorbereid");
    Listing listing;
    const CURLcode prepared =
        prepare(m_handle->curl, m_server, m_handle->detail, urlOf({}), m_handle->user, m_handle->password);
    curl_easy_setopt(m_handle->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEDATA, &listing);
    FtpOutcome result = perform(prepared, m_server.limits.call, "Lijst van " + m_server.host.trimmed());
    names.clear();
    // Tested before the result, because the abort in collect() comes back as CURLE_WRITE_ERROR,
    // whose text speaks of a file on this PC. The second outcome() also replaces the code in
    // m_lastError.
    if (listing.tooLong) {
        FtpOutcome cut = outcome(CURLE_FILESIZE_EXCEEDED,
                                 QString("de server geeft een lijst van meer dan %1 namen of %2 MB; de lijst werd "
                                         "afgebroken")
                                     .arg(mostListedNames)
                                     .arg(longestNameList >> 20));
        cut.listingCut = true;
        return cut;
    }
    if (result.ok())
        names = parseNameList(listing.bytes);
    return result;
}

FtpOutcome FtpClient::fetch(const QString& serverName, const QString& localPath)
{
    if (!m_handle || !m_handle->curl)
        return outcome(CURLE_FAILED_INIT, "de verbinding kan niet worden voorbereid");
    // QSaveFile writes to a temporary file and puts it in place of localPath at commit(), so a
    // broken transfer leaves an existing file as it was.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return outcome(CURLE_WRITE_ERROR, file.errorString());
    const CURLcode prepared =
        prepare(m_handle->curl, m_server, m_handle->detail, urlOf(serverName), m_handle->user, m_handle->password);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, writeTo);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEDATA, &file);
    FtpOutcome result = perform(prepared, m_server.limits.file, "Ophalen van " + serverName);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    // The last step can still fail after a good transfer; the call then ends as CURLE_WRITE_ERROR.
    if (!file.commit())
        return outcome(CURLE_WRITE_ERROR, file.errorString());
    return result;
}

FtpOutcome FtpClient::send(const QString& localPath, const QString& serverName)
{
    if (!m_handle || !m_handle->curl)
        return outcome(CURLE_FAILED_INIT, "de verbinding kan niet worden voorbereid");
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return outcome(CURLE_READ_ERROR, file.errorString());
    const CURLcode prepared =
        prepare(m_handle->curl, m_server, m_handle->detail, urlOf(serverName), m_handle->user, m_handle->password);
    curl_easy_setopt(m_handle->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_handle->curl, CURLOPT_READFUNCTION, readFrom);
    curl_easy_setopt(m_handle->curl, CURLOPT_READDATA, &file);
    // The _LARGE option takes a curl_off_t, so sizes above 2 GB fit; the cast matters because
    // curl_easy_setopt is variadic and does not convert its argument.
    curl_easy_setopt(m_handle->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    return perform(prepared, m_server.limits.file, "Versturen van " + serverName);
}

FtpOutcome FtpClient::remove(const QString& serverName)
{
    if (!m_handle || !m_handle->curl)
        return outcome(CURLE_FAILED_INIT, "de verbinding kan niet worden voorbereid");
    // The name goes on a command line of its own: a line break in it would add a command.
    if (!isPlainFileName(serverName))
        return outcome(CURLE_QUOTE_ERROR, QString("de naam \"%1\" is geen gewone bestandsnaam").arg(serverName));
    QuoteList commands;
    // The bare name is enough, since the URL brings the session to the folder first. When the
    // server refuses the command, libcurl reports CURLE_QUOTE_ERROR.
    commands.list = curl_slist_append(nullptr, ("DELE " + serverName.toUtf8()).constData());
    const CURLcode prepared =
        prepare(m_handle->curl, m_server, m_handle->detail, urlOf({}), m_handle->user, m_handle->password);
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    // After the change to the folder, so that the name is read where it was listed.
    curl_easy_setopt(m_handle->curl, CURLOPT_POSTQUOTE, commands.list);
    return perform(prepared, m_server.limits.call, "Wissen van " + serverName);
}

// Replacing the handle destroys the old one, and its clean-up closes the connection. The server
// settings and the folder stay; the stored user and password do not.
void FtpClient::disconnect()
{
    // A new handle starts without the connection of the old one.
    if (m_handle)
        m_handle = std::make_unique<Handle>();
}

} // namespace orbelin
