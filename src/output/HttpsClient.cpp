// SPDX-License-Identifier: MIT
#include "HttpsClient.h"

#include "foundation/PrivateModule.h"
#include "output/HttpsModule.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> AbortingForExit {false};

// The module's table, looked up by the first request; null with Error set when it is missing.
const THttpsModule *LoadedHttpsModule(QString &error)
{
    static std::mutex mutex;
    static const THttpsModule *module = nullptr;
    static QString failure;
    const std::lock_guard lock(mutex);
    if (!module && failure.isEmpty()) {
        QString reason;
        const auto entry = reinterpret_cast<const THttpsModule *(*)()>(
            PrivateModuleSymbol(HttpsModuleName, HttpsModuleEntry, reason));
        const THttpsModule *candidate = entry ? entry() : nullptr;
        if (candidate && candidate->Version == HttpsModuleVersion)
            module = candidate;
        else
            failure = QStringLiteral("The HTTPS library cannot be started. %1")
                          .arg(entry ? QStringLiteral("Its file does not match this version of Capturo; reinstall Capturo.")
                                     : reason);
    }
    error = failure;
    return module;
}

} // namespace

QString EnvironmentExtraCaFile()
{
    return qEnvironmentVariable("CAPTURO_CA_FILE");
}

void SetHttpsRequestsAborted(bool aborted)
{
    AbortingForExit.store(aborted);
}

THttpsResponse HttpsGet(const QString &url, const THttpsOptions &options)
{
    if (AbortingForExit.load())
        throw EHttpsError(QStringLiteral("The request was stopped because the program ends."));
    QString error;
    const THttpsModule *module = LoadedHttpsModule(error);
    THttpsResponse response;
    if (!module || !module->Get(url, options, AbortingForExit, response, error))
        throw EHttpsError(error);
    return response;
}
