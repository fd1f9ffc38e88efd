// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The settings dialog's About page: the product and its version, the check for a newer one,
// the links to the maker's support page and web site, and the icons' attribution and licence.
class TAboutPage : public QWidget
{
    Q_OBJECT

public:
    explicit TAboutPage(QWidget *parent = nullptr);

    void UI_SetStrings();

    // The product's web address. The site's link, the Support Us button and the version check
    // all need one: with none (a build given no address) the page hides them.
    void SetWebAddress(const QString &address);

    // Asks the service for the latest version; empty when it could not be found. It runs on a
    // pool thread, so it must be safe there and may take as long as its own deadline: the page
    // stays usable meanwhile. Empty function: the button reports the failure.
    std::function<std::optional<QString>()> FetchLatestVersion;
    // The error box of a failed check; tests answer it.
    std::function<void(const QString &message)> ShowError;

    QPushButton *CheckButton() const { return btnAboutCheckVersion; }
    QLabel *LatestVersionLabel() const { return lblLatestVersion; }
    QLabel *WebSiteLabel() const { return lblWebSite; }
    QPushButton *SupportButton() const { return btnSupportUs; }
    // Starts the check in the background; the button stays disabled until its answer came.
    void CheckVersion();
    bool IsCheckRunning() const { return FCheckRequestID != 0; }

private:
    QLabel *lblProduct;
    QLabel *lblVersion;
    QPushButton *btnAboutCheckVersion;
    QLabel *lblLatestVersion;
    QPushButton *btnSupportUs;
    QLabel *lblWebSite;
    QLabel *lblAttribution;
    QPushButton *btnShowLicense;
    QString FAboutLatestVersion;
    QString FWebAddress;
    int FCheckRequestID = 0; // the check in flight, 0 for none

    // The answer of check RequestID, on the user-interface thread.
    void HandleLatestVersion(const std::optional<QString> &latest, int requestID);
};
