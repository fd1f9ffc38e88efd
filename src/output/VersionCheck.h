// SPDX-License-Identifier: MIT
#pragma once

#include "HttpsClient.h"

#include <QString>

// Asking the service host which version of the program is the latest. The answer is a dotted
// version number in square brackets ("[1.3]"). Nothing is downloaded or installed: the main
// window's footer and the settings dialog's About page only show the result.

// The program's own version, "1.2".
QString ProgramVersion();
// "Mozilla/5.0 (Windows; (Capturo:1.2))": the service tells its clients apart by this text, so
// it is the same on every platform.
QString VersionCheckUserAgent();
// ServiceAddress + "version.php?v=1.2".
QString VersionCheckUrl(const QString &serviceAddress);
// The address on the product's service host (ProductServiceAddress).
QString VersionCheckUrl();

// Whether Candidate is a later version than Reference: dotted numbers compared piece by piece
// as integers. Pieces of Reference beyond Candidate's count are ignored, so "1.2" is not newer
// than "1.2.1" and "1.2.1" is newer than "1.2"; a piece that is no number counts as 0.
bool IsNewerVersion(const QString &candidate, const QString &reference);

// The footer's reading of an answer: the trimmed text between the first "[" and the next "]"
// within 32 characters. Empty when there is none.
QString FooterVersionFromAnswer(const QString &answer);
// The About page's reading: the whole answer must be a bracketed dotted number, blanks allowed
// only around the brackets. Empty otherwise.
QString AboutVersionFromAnswer(const QString &answer);

// The request settings of the two callers. The footer asks in the background and is patient;
// the About page waits on the user-interface thread and gives up sooner.
THttpsOptions FooterVersionRequestOptions();
THttpsOptions AboutVersionRequestOptions();

// The footer's background request: ResponseText holds the body of a 2xx answer, ErrorText
// "HTTP <status> <reason>" for another status or the failure's text. Never throws, so it can run
// as a pool task.
struct TVersionAnswer
{
    QString ResponseText;
    QString ErrorText;
};
TVersionAnswer RequestFooterVersion(
    const QString &url, const QString &userAgent, const THttpsOptions &options);
// The same with the footer's settings (the production time-outs) and CAPTURO_CA_FILE.
TVersionAnswer RequestFooterVersion(const QString &url, const QString &userAgent);

// The About page's check, blocking: the latest version's number, or empty after any failure
// (no connection, a status other than 200, an answer of another form). Asks VersionCheckUrl()
// with AboutVersionRequestOptions() and CAPTURO_CA_FILE.
QString FetchLatestVersion();
QString FetchLatestVersion(const QString &url, const THttpsOptions &options);
