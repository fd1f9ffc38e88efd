// SPDX-License-Identifier: MIT
// The HTTPS module: libcurl and the TLS, name and directory libraries behind it are loaded by the
// first request of the process, not by every start. Everything here is hidden but the module's
// entry.
#include "output/HttpsModule.h"

#include <QFile>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <new>

namespace {

constexpr long MaxRedirects = 10;

// A failure inside a request, turned into the error text at the module's entry.
struct THttpsFailure
{
    QString Text;
};

// curl_global_init is not safe to race with other curl calls; the first request makes it once
// and nothing ever undoes it (the process ends with it).
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw THttpsFailure(QStringLiteral("The HTTPS library could not be initialised."));
    });
}

class TCurlHandle
{
public:
    TCurlHandle()
        : FHandle(curl_easy_init())
    {
        if (!FHandle)
            throw THttpsFailure(QStringLiteral("The HTTPS library could not make a request."));
    }
    ~TCurlHandle() { curl_easy_cleanup(FHandle); }
    TCurlHandle(const TCurlHandle &) = delete;
    TCurlHandle &operator=(const TCurlHandle &) = delete;

    CURL *Get() const { return FHandle; }

private:
    CURL *FHandle;
};

using TClock = std::chrono::steady_clock;

// What the callbacks of one transfer share with the caller.
struct TTransfer
{
    CURL *Handle = nullptr;
    const std::atomic<bool> *AbortingForExit = nullptr; // the program's: set when it ends
    qsizetype MaxBodyBytes = 0;
    std::chrono::milliseconds ResponseTimeout {0};
    QByteArray Body;
    QByteArray StatusLine; // the last one: a followed redirect brings several
    bool TooLarge = false;
    bool Stalled = false;
    TClock::time_point LastActivity = TClock::now();
    curl_off_t LastDownloaded = 0;
    curl_off_t LastUploaded = 0;
};

size_t WriteBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<TTransfer *>(user);
    const size_t bytes = size * count;
    transfer->LastActivity = TClock::now();
    if (transfer->Body.size() + qsizetype(bytes) > transfer->MaxBodyBytes) {
        transfer->TooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->Body.append(data, qsizetype(bytes));
    return bytes;
}

size_t ReadHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<TTransfer *>(user);
    const size_t bytes = size * count;
    transfer->LastActivity = TClock::now();
    const QByteArray line(data, qsizetype(bytes));
    if (line.startsWith("HTTP/"))
        transfer->StatusLine = line.trimmed();
    return bytes;
}

// Called about once a second while nothing moves, more often while data flows. The wait for
// the answer counts from the end of the handshake; the connect phase has its own time-out.
int CheckProgress(void *user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto *transfer = static_cast<TTransfer *>(user);
    if (transfer->AbortingForExit->load())
        return 1;
    const TClock::time_point now = TClock::now();
    curl_off_t handshakeDone = 0;
    curl_easy_getinfo(transfer->Handle, CURLINFO_APPCONNECT_TIME_T, &handshakeDone);
    if (handshakeDone == 0 || downloaded != transfer->LastDownloaded
        || uploaded != transfer->LastUploaded) {
        transfer->LastDownloaded = downloaded;
        transfer->LastUploaded = uploaded;
        transfer->LastActivity = now;
        return 0;
    }
    if (now - transfer->LastActivity > transfer->ResponseTimeout) {
        transfer->Stalled = true;
        return 1;
    }
    return 0;
}

// "HTTP/1.1 404 Not Found" → "Not Found".
QString ReasonPhrase(const QByteArray &statusLine)
{
    const QList<QByteArray> parts = statusLine.split(' ');
    if (parts.size() < 3)
        return {};
    return QString::fromLatin1(statusLine.mid(parts.at(0).size() + parts.at(1).size() + 2))
        .trimmed();
}

QByteArray ReadCaFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw THttpsFailure(
            QStringLiteral("The certificate authority file %1 cannot be read.").arg(path));
    return file.readAll();
}

// The system's authorities plus the extra file, as one PEM bundle: curl takes either a file
// or a bundle in memory, and replacing the system's would break every other server.
QByteArray TrustedAuthorities(CURL *handle, const QString &extraCaFile)
{
    QByteArray bundle;
    char *systemBundle = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &systemBundle) == CURLE_OK && systemBundle) {
        QFile file(QString::fromLocal8Bit(systemBundle));
        if (file.open(QIODevice::ReadOnly))
            bundle = file.readAll();
    }
    bundle += '\n';
    bundle += ReadCaFile(extraCaFile);
    return bundle;
}

template <typename T> void SetOption(CURL *handle, CURLoption option, T value)
{
    if (const CURLcode code = curl_easy_setopt(handle, option, value); code != CURLE_OK)
        throw THttpsFailure(QString::fromUtf8(curl_easy_strerror(code)));
}

QString FailureText(
    const TTransfer &transfer, CURLcode code, const char *details, const THttpsOptions &options)
{
    if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return QStringLiteral("The answer is larger than %1 bytes.").arg(options.MaxBodyBytes);
    if (transfer.Stalled)
        return QStringLiteral("No answer within %1 ms.").arg(options.ResponseTimeout.count());
    if (transfer.AbortingForExit->load())
        return QStringLiteral("The request was stopped because the program ends.");
    const QString text = QString::fromUtf8(details).trimmed();
    return text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : text;
}

THttpsResponse Get(const QString &url, const THttpsOptions &options, const std::atomic<bool> &abortingForExit)
{
    if (abortingForExit.load())
        throw THttpsFailure(QStringLiteral("The request was stopped because the program ends."));
    InitCurlOnce();
    TCurlHandle curl;
    CURL *handle = curl.Get();

    TTransfer transfer;
    transfer.Handle = handle;
    transfer.AbortingForExit = &abortingForExit;
    transfer.MaxBodyBytes = options.MaxBodyBytes;
    transfer.ResponseTimeout = options.ResponseTimeout;
    char details[CURL_ERROR_SIZE] = {};

    const QByteArray address = url.toUtf8();
    const QByteArray userAgent = options.UserAgent.toUtf8();
    const long total
        = long((options.ConnectTimeout + options.SendTimeout + options.ResponseTimeout).count());
    QByteArray authorities;

    SetOption(handle, CURLOPT_URL, address.constData());
    // https only, also where a redirect points; the certificate and its name always verified.
    SetOption(handle, CURLOPT_PROTOCOLS_STR, "https");
    SetOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    SetOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.ExtraCaFile.isEmpty()) {
        authorities = TrustedAuthorities(handle, options.ExtraCaFile);
        curl_blob blob {authorities.data(), size_t(authorities.size()), CURL_BLOB_NOCOPY};
        SetOption(handle, CURLOPT_CAINFO_BLOB, &blob);
    }
    // HTTP/1.1 keeps the reason phrase that error texts quote.
    SetOption(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    SetOption(handle, CURLOPT_HTTPGET, 1L);
    SetOption(handle, CURLOPT_USERAGENT, userAgent.constData());
    SetOption(handle, CURLOPT_FOLLOWLOCATION, options.FollowRedirects ? 1L : 0L);
    SetOption(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    SetOption(handle, CURLOPT_CONNECTTIMEOUT_MS, long(options.ConnectTimeout.count()));
    SetOption(handle, CURLOPT_TIMEOUT_MS, total);
    // Worker threads: no signals for time-outs.
    SetOption(handle, CURLOPT_NOSIGNAL, 1L);
    SetOption(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.MaxBodyBytes));
    SetOption(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    SetOption(handle, CURLOPT_WRITEDATA, &transfer);
    SetOption(handle, CURLOPT_HEADERFUNCTION, &ReadHeader);
    SetOption(handle, CURLOPT_HEADERDATA, &transfer);
    SetOption(handle, CURLOPT_NOPROGRESS, 0L);
    SetOption(handle, CURLOPT_XFERINFOFUNCTION, &CheckProgress);
    SetOption(handle, CURLOPT_XFERINFODATA, &transfer);
    SetOption(handle, CURLOPT_ERRORBUFFER, details);

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK)
        throw THttpsFailure(FailureText(transfer, code, details, options));

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    THttpsResponse response;
    response.Status = int(status);
    response.Reason = ReasonPhrase(transfer.StatusLine);
    response.Body = std::move(transfer.Body);
    return response;
}

bool GetEntry(const QString &url, const THttpsOptions &options, const std::atomic<bool> &aborted,
    THttpsResponse &response, QString &error)
{
    try {
        response = Get(url, options, aborted);
        return true;
    } catch (const THttpsFailure &failure) {
        error = failure.Text;
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("There was not enough memory for the request.");
    }
    return false;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const THttpsModule *capturo_https_module()
{
    static const THttpsModule module {HttpsModuleVersion, &GetEntry};
    return &module;
}
