// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/CapturoError.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// A transport failure: no connection, a certificate that does not verify, a time-out, an answer
// larger than allowed. The message is English; callers that show it translate their own text.
class EHttpsError : public ECapturoError
{
public:
    using ECapturoError::ECapturoError;
};

struct THttpsOptions
{
    QString UserAgent;
    // Up to the end of the TLS handshake.
    std::chrono::milliseconds ConnectTimeout {10000};
    // Sending the request. A GET's few hundred bytes leave at once, so this only widens the
    // overall limit (connect + send + response) that bounds every request.
    std::chrono::milliseconds SendTimeout {0};
    // The longest wait for the next part of the answer once connected.
    std::chrono::milliseconds ResponseTimeout {15000};
    // Redirects are followed to https addresses only, at most 10 in a row.
    bool FollowRedirects = true;
    // The most of a body that is kept; a larger answer is a failure, not a truncated body, so a
    // caller never reads a cut-off answer as a whole one.
    qsizetype MaxBodyBytes = 64 * 1024;
    // A PEM file of certificate authorities trusted besides the system's; empty for none.
    QString ExtraCaFile;
};

struct THttpsResponse
{
    int Status = 0;
    QString Reason; // the status line's reason phrase, e.g. "Not Found"
    QByteArray Body;
};

// CAPTURO_CA_FILE of the environment: a certificate authority the test servers' certificates
// are signed with, or a company's own. Empty when unset.
QString EnvironmentExtraCaFile();

// A blocking HTTPS GET through libcurl, certificates always verified. Any status is returned;
// transport failures throw EHttpsError. Safe to call from several threads at once.
THttpsResponse HttpsGet(const QString &url, const THttpsOptions &options);

// While set, every running and later request fails within about a second. For the end of the
// program: the thread pool waits for its tasks before the process exits, and a request must not
// hold that up for its whole time-out.
void SetHttpsRequestsAborted(bool aborted);
