// SPDX-License-Identifier: MIT
#pragma once

#include "output/VersionCheck.h"

#include <QObject>
#include <QString>

#include <functional>

class TMainTilesView;

// The request the footer runs on a pool thread: the address and user agent in, the answer out.
// Must be safe to run on any thread and must not throw (a throw still counts as a failure).
using TVersionRequest = std::function<TVersionAnswer(const QString &url, const QString &userAgent)>;

// What the footer's version check needs from the main window.
class IFooterVersionHost
{
public:
    virtual ~IFooterVersionHost() = default;
    // Started and watched by the companion suite: the footer is disabled and checks nothing.
    virtual bool IPCMode() const = 0;
    // Installed as part of the companion suite: the footer leads to the suite's site.
    virtual bool IsSuiteInstallation() const = 0;
    // False once the program began to end: answers that arrive later are dropped.
    virtual bool AsyncCallbacksEnabled() const = 0;
    // The product's web site, or the suite's in the suite modes. Empty when the build has no
    // web address: the footer then is a plain version line that checks nothing.
    virtual QString ProductWebSite() const = 0;
};

// The main window's footer as a version check: a click asks the service host in the background
// which version is the latest and shows the answer in the footer; after the first answer or
// failure a click opens the web site instead. The footer underlines itself under the pointer.
class TFooterVersionCheck : public QObject
{
    Q_OBJECT

public:
    TFooterVersionCheck(IFooterVersionHost &host, TMainTilesView &tiles, TVersionRequest request,
        QObject *parent = nullptr);

    // Takes a new request id, disables the footer and starts the request on the shared thread
    // pool; nothing in suite mode. Re-raises a failure to start after undoing that.
    void StartVersionCheck();
    // The answer of request RequestID, on the user-interface thread; applied only while the
    // host accepts answers and RequestID is the check in flight.
    void HandleVersionResponse(
        const QString &responseText, const QString &errorText, int requestID);

    void lblFooterClick();
    void lblFooterMouseEnter();
    void lblFooterMouseLeave();
    // Sets the footer's text again after a language change: the answer when one came.
    void UI_SetStrings();
    // The program ends: the check in flight is forgotten.
    void Stop() { FVersionCheckRequestID = 0; }

    int RequestID() const { return FVersionCheckRequestID; }
    bool ToWebsite() const { return FVersionCheckToWebsite; }

    // "Failed to retrieve ... Please visit <site> to check what is the latest version."
    static QString VersionCheckErrorText(const QString &webSite);

private:
    void SetFooterEnabled(bool enabled);
    void ShowVersionCheckError() const;

    IFooterVersionHost &FHost;
    TMainTilesView &FTiles;
    TVersionRequest FRequest;
    int FVersionCheckRequestID = 0;
    bool FVersionCheckToWebsite = false;
    QString FLatestVersion; // the version of the last answer, empty before one came
};
