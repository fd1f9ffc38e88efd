// SPDX-License-Identifier: MIT
#include "app/settings/AboutPage.h"

#include "foundation/LucideLicenseForm.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "foundation/RequestIds.h"
#include "foundation/Translate.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 16;
constexpr int Gap = 8;
const QString ProgramVersion = QStringLiteral(CAPTURO_VERSION);
const QString LucideWebSite = QStringLiteral("https://lucide.dev/");

// Qt's build architecture name, except that "x86_64" is shown as "x64".
QString Architecture()
{
    const QString arch = QSysInfo::buildCpuArchitecture();
    return arch == QStringLiteral("x86_64") ? QStringLiteral("x64") : arch;
}

// Address and text are both HTML-escaped, so characters such as "&" or "<" in them cannot break
// the rich-text label.
QString Link(const QString &address, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

TAboutPage::TAboutPage(QWidget *parent)
    : QWidget(parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(Margin, Margin, Margin, Margin);
    page->setSpacing(Gap);
    lblProduct = new QLabel(this);
    QFont bold = lblProduct->font();
    bold.setBold(true);
    // The product line is bold at 1.4 times the label's default point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblProduct->setFont(bold);
    lblVersion = new QLabel(this);
    btnAboutCheckVersion = new QPushButton(this);
    btnAboutCheckVersion->setObjectName(QStringLiteral("btnAboutCheckVersion"));
    lblLatestVersion = new QLabel(this);
    lblLatestVersion->setObjectName(QStringLiteral("lblLatestVersion"));
    btnSupportUs = new QPushButton(this);
    btnSupportUs->setObjectName(QStringLiteral("btnSupportUs"));
    lblWebSite = new QLabel(this);
    // The label opens its links with the desktop itself; no handler on the page is involved.
    lblWebSite->setOpenExternalLinks(true);
    lblAttribution = new QLabel(this);
    lblAttribution->setOpenExternalLinks(true);
    lblAttribution->setWordWrap(true);
    btnShowLicense = new QPushButton(this);
    btnShowLicense->setObjectName(QStringLiteral("btnShowLicense"));
    for (QWidget *widget : {static_cast<QWidget *>(lblProduct), static_cast<QWidget *>(lblVersion),
             static_cast<QWidget *>(btnAboutCheckVersion), static_cast<QWidget *>(lblLatestVersion),
             static_cast<QWidget *>(btnSupportUs), static_cast<QWidget *>(lblWebSite),
             static_cast<QWidget *>(lblAttribution), static_cast<QWidget *>(btnShowLicense)}) {
        // Wrapping text takes the page's width; the rest keeps its own size at the left.
        page->addWidget(widget, 0, widget == lblAttribution ? Qt::Alignment() : Qt::AlignLeft);
    }
    page->addStretch(1);
    // Hidden until a check has found a version; UI_SetStrings shows it from then on.
    lblLatestVersion->setVisible(false);

    // The default error report is a modal message box; ShowError is a member, so it can be
    // replaced.
    ShowError = [](const QString &message) { MessageDialog(message, mtError, ButtonBit(mbOK)); };
    connect(btnAboutCheckVersion, &QPushButton::clicked, this, &TAboutPage::CheckVersion);
    connect(btnSupportUs, &QPushButton::clicked, this, [this] {
        // "support/" is appended directly to the stored address; without an address the button
        // does nothing.
        if (!FWebAddress.isEmpty())
            QDesktopServices::openUrl(QUrl(FWebAddress + QStringLiteral("support/")));
    });
    connect(btnShowLicense, &QPushButton::clicked, this, [this] {
        // The license dialog is modal, parented to the page's window, and destroyed when exec
        // returns.
        TLucideLicenseForm license(window());
        license.exec();
    });
    // Setting the address also fills every text for the first time.
    SetWebAddress(ProductWebAddress());
}

// Without an address the check button, the support button and the web-site label are hidden,
// because each of them needs it.
void TAboutPage::SetWebAddress(const QString &address)
{
    FWebAddress = address;
    for (QWidget *widget : {static_cast<QWidget *>(btnAboutCheckVersion),
             static_cast<QWidget *>(btnSupportUs), static_cast<QWidget *>(lblWebSite)})
        widget->setVisible(!FWebAddress.isEmpty());
    UI_SetStrings();
}

// Every text is rebuilt here, so the page can be refreshed after a language change; "{1}" is
// replaced after translating, so a translation may move it.
void TAboutPage::UI_SetStrings()
{
    lblProduct->setText(ProductDisplayName() + QStringLiteral(" (") + Architecture() + u')');
    lblVersion->setText(Translate(QStringLiteral("Version: {1}"), QStringLiteral("Capturo.version"))
                            .replace(QStringLiteral("{1}"), ProgramVersion));
    btnAboutCheckVersion->setText(
        Translate(QStringLiteral("Check for latest version"), QStringLiteral("Capturo.about-check-version")));
    btnSupportUs->setText(QStringLiteral("\u2665 ")
        + Translate(QStringLiteral("Support Us"), QStringLiteral("Capturo.button-support-us")));
    lblWebSite->setText(Link(FWebAddress, FWebAddress));
    lblAttribution->setText(Translate(QStringLiteral("This software uses Lucide icons."),
                                QStringLiteral("Capturo.about-lucide-attribution"))
        + QStringLiteral(" ") + Link(LucideWebSite, LucideWebSite));
    btnShowLicense->setText(Translate(QStringLiteral("Show License"), QStringLiteral("Capturo.about-show-license")));
    // Versions are compared as plain text: any fetched text that differs from this program's
    // version, not only a newer one, is shown as the latest version.
    lblLatestVersion->setVisible(!FAboutLatestVersion.isEmpty());
    if (!FAboutLatestVersion.isEmpty())
        lblLatestVersion->setText(FAboutLatestVersion != ProgramVersion
                ? Translate(QStringLiteral("Latest version: {1}"), QStringLiteral("Capturo.about-latest-version"))
                      .replace(QStringLiteral("{1}"), FAboutLatestVersion)
                : Translate(QStringLiteral("This is the latest version."), QStringLiteral("Capturo.about-version-latest")));
}

void TAboutPage::CheckVersion()
{
    // A nonzero request id means a check is still running, so only one runs at a time; without a
    // web address there is nothing to check.
    if (FCheckRequestID != 0 || FWebAddress.isEmpty())
        return;
    if (!FetchLatestVersion) {
        // With no fetch function the check fails at once; id 0 matches the idle FCheckRequestID of
        // 0, so the error is shown.
        HandleLatestVersion(std::nullopt, 0);
        return;
    }
    // A server that answers a byte at a time would hold the dialog for the request's whole
    // deadline: the request runs on the pool, and the page shows that it is busy while the
    // dialog stays usable (the button is the only thing that waits).
    FCheckRequestID = NextRequestID();
    // The button stays disabled until HandleLatestVersion takes the matching answer.
    btnAboutCheckVersion->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The task gets a copy of the request and hands its answer to the user-interface thread
    // through the application object, which outlives the pool's tasks; the page, which may be
    // gone by then, is looked at only there.
    QPointer<TAboutPage> receiver(this);
    QThreadPool::globalInstance()->start(
        [fetch = FetchLatestVersion, requestID = FCheckRequestID, receiver] {
            std::optional<QString> latest;
            try {
                // Exceptions must not leave the pool thread; any of them counts as no answer.
                latest = fetch();
            } catch (...) {
                latest.reset(); // a failure like any other
            }
            QMetaObject::invokeMethod(
                qApp,
                [receiver, latest, requestID] {
                    // The QPointer is null once the page is destroyed, so a late answer is
                    // dropped.
                    if (receiver)
                        receiver->HandleLatestVersion(latest, requestID);
                },
                Qt::QueuedConnection);
        });
}

void TAboutPage::HandleLatestVersion(const std::optional<QString> &latest, int requestID)
{
    // An answer whose id differs from the pending request is ignored.
    if (requestID != FCheckRequestID)
        return;
    // Clearing the id allows the next check; the button and cursor return to normal before any
    // error box opens.
    FCheckRequestID = 0;
    btnAboutCheckVersion->setEnabled(true);
    unsetCursor();
    // A missing or empty answer reports an error and leaves any earlier result shown.
    if (!latest || latest->isEmpty()) {
        // What was found before stays shown.
        ShowError(Translate(QStringLiteral("Failed to retrieve what is the currently latest version!"),
            QStringLiteral("Capturo.version-check-fail")));
        return;
    }
    // The new version is shown through UI_SetStrings, which also makes its label visible.
    FAboutLatestVersion = *latest;
    UI_SetStrings();
}
