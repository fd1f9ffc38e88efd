// SPDX-License-Identifier: MIT
#include "FooterVersionCheck.h"

#include "MainTilesView.h"
#include "controls/ClickLabel.h"
#include "foundation/MessageDialog.h"
#include "foundation/RequestIds.h"
#include "foundation/Translate.h"
#include "output/ShellOpen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

TFooterVersionCheck::TFooterVersionCheck(
    IFooterVersionHost &host, TMainTilesView &tiles, TVersionRequest request, QObject *parent)
    : QObject(parent)
    , FHost(host)
    , FTiles(tiles)
    , FRequest(std::move(request))
{
    Q_ASSERT(FRequest);
    connect(&FTiles, &TMainTilesView::FooterClicked, this, &TFooterVersionCheck::lblFooterClick);
    connect(FTiles.Footer(), &TClickLabel::OnMouseEnter, this,
        &TFooterVersionCheck::lblFooterMouseEnter);
    connect(FTiles.Footer(), &TClickLabel::OnMouseLeave, this,
        &TFooterVersionCheck::lblFooterMouseLeave);
}

QString TFooterVersionCheck::VersionCheckErrorText(const QString &webSite)
{
    return Translate(QStringLiteral("Failed to retrieve what is the currently latest version. "
                                    "Please visit {1} to check what is the latest version."),
        QStringLiteral("Capturo.version-check-error"), {webSite});
}

void TFooterVersionCheck::StartVersionCheck()
{
    // A build without a web address has no service to ask.
    if (FHost.IPCMode() || FHost.ProductWebSite().isEmpty())
        return;
    FVersionCheckRequestID = NextRequestID();
    SetFooterEnabled(false);
    try {
        // The task gets copies of everything it uses and hands its answer to the user-interface
        // thread through the application object, which outlives the pool's tasks; the pointer
        // to this check is looked at only there.
        QPointer<TFooterVersionCheck> receiver(this);
        QThreadPool::globalInstance()->start(
            [request = FRequest, url = VersionCheckUrl(), userAgent = VersionCheckUserAgent(),
                requestID = FVersionCheckRequestID, receiver] {
                TVersionAnswer answer;
                try {
                    answer = request(url, userAgent);
                } catch (const std::exception &error) {
                    answer.ErrorText = QString::fromLocal8Bit(error.what());
                }
                QMetaObject::invokeMethod(
                    qApp,
                    [receiver, answer, requestID] {
                        if (receiver)
                            receiver->HandleVersionResponse(
                                answer.ResponseText, answer.ErrorText, requestID);
                    },
                    Qt::QueuedConnection);
            });
    } catch (...) {
        FVersionCheckRequestID = 0;
        SetFooterEnabled(true);
        throw;
    }
}

void TFooterVersionCheck::HandleVersionResponse(
    const QString &responseText, const QString &errorText, int requestID)
{
    if (!FHost.AsyncCallbacksEnabled() || FHost.IPCMode() || requestID == 0
        || requestID != FVersionCheckRequestID)
        return;
    FVersionCheckRequestID = 0;
    SetFooterEnabled(true);

    QString version;
    if (errorText.isEmpty())
        version = FooterVersionFromAnswer(responseText);
    if (!version.isEmpty()) {
        FLatestVersion = version;
        UI_SetStrings();
    }
    FVersionCheckToWebsite = true;
    // The error text itself says little to a user (a status line, a TLS message): the message
    // points to the web site instead.
    if (version.isEmpty())
        ShowVersionCheckError();
}

void TFooterVersionCheck::lblFooterClick()
{
    if (FHost.ProductWebSite().isEmpty())
        return;
    if (FHost.IsSuiteInstallation() || FHost.IPCMode()) {
        ShellOpen(FHost.ProductWebSite());
        return;
    }
    if (FVersionCheckRequestID != 0)
        return;
    if (FVersionCheckToWebsite) {
        ShellOpen(FHost.ProductWebSite());
        return;
    }
    try {
        StartVersionCheck();
    } catch (const std::exception &) {
        ShowVersionCheckError();
    }
}

void TFooterVersionCheck::lblFooterMouseEnter()
{
    if (!FTiles.Footer()->isEnabled() || FHost.ProductWebSite().isEmpty())
        return;
    FTiles.Footer()->setCursor(Qt::PointingHandCursor);
    FTiles.SetFooterUnderlined(true);
}

void TFooterVersionCheck::lblFooterMouseLeave()
{
    FTiles.SetFooterUnderlined(false);
}

void TFooterVersionCheck::UI_SetStrings()
{
    TClickLabel *footer = FTiles.Footer();
    if (!FLatestVersion.isEmpty()) {
        const QString current = ProgramVersion();
        footer->setText(IsNewerVersion(FLatestVersion, current)
                ? Translate(QStringLiteral("Version: {1} - Latest version is: {2}"),
                    QStringLiteral("Capturo.new-version-yes"), {current, FLatestVersion})
                : Translate(QStringLiteral("Version: {1} - This is the latest version"),
                    QStringLiteral("Capturo.new-version-no"), {current}));
    }
    // The window's own texts enable the footer outside suite mode; a check in flight keeps it
    // disabled.
    if (FVersionCheckRequestID != 0)
        SetFooterEnabled(false);
}

void TFooterVersionCheck::SetFooterEnabled(bool enabled)
{
    TClickLabel *footer = FTiles.Footer();
    footer->setEnabled(enabled);
    // A disabled label may not hear the pointer leave; its look follows the pointer again.
    if (enabled)
        FTiles.SetFooterUnderlined(footer->underMouse());
}

void TFooterVersionCheck::ShowVersionCheckError() const
{
    ShowMessage(VersionCheckErrorText(FHost.ProductWebSite()));
}
