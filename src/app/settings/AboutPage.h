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

    // Asks the service for the latest version (blocking, a few seconds at most); empty when
    // it could not be found. Empty function: the button reports the failure.
    std::function<std::optional<QString>()> FetchLatestVersion;
    // The error box of a failed check; tests answer it.
    std::function<void(const QString &message)> ShowError;

    QPushButton *CheckButton() const { return btnAboutCheckVersion; }
    QLabel *LatestVersionLabel() const { return lblLatestVersion; }
    void CheckVersion();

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
};
