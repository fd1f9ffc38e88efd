// SPDX-License-Identifier: MIT
#include "HttpsClient.h"

#include "foundation/PrivateModule.h"
#include "output/HttpsModule.h"

#include <atomic>

namespace {

// Shared by all threads. HttpsGet checks it before each request and hands it to the module, which
// polls it during transfers, so one store stops both new and running requests.
std::atomic<bool> AbortingForExit {false};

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
    // Looked up on every call. A null table means the module could not be loaded or was refused,
    // and error says why.
    const THttpsModule *module
        = PrivateModuleTable<THttpsModule>(HttpsModuleName, HttpsModuleEntry, HttpsModuleVersion, error);
    if (!module)
        throw EHttpsError(QStringLiteral("The HTTPS library cannot be started. ") + error);
    THttpsResponse response;
    if (!module->Get(url, options, AbortingForExit, response, error))
        throw EHttpsError(error);
    return response;
}
