// SPDX-License-Identifier: MIT
// The main window's footer as the version check: its texts, clicks, hover look and the
// background answers, with the service replaced by a recording fake, and once against a real
// HTTPS server on 127.0.0.1.
#include "app/FooterVersionCheck.h"
#include "IdleEditor.h"
#include "app/MainForm.h"
#include "app/MainTilesView.h"
#include "controls/ClickLabel.h"
#include "foundation/ProductBranding.h"
#include "support/LocalHttpsServer.h"
#include "support/PrivateUserFolders.h"
#include "support/QtWait.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace {

const QString StartText = QStringLiteral("Capturo - Version 1.2");
const QString SuiteSite = QStringLiteral("https://orvane.example/");

// Takes the desktop's place for https addresses, so no browser opens.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;
public Q_SLOTS:
    void Open(const QUrl &url) { Opened.append(url); }
};

// Stands in for the service. Runs on pool threads: every field is guarded. While held, a
// request waits for Release().
class TFakeVersionService
{
public:
    TVersionAnswer Request(const QString &url, const QString &userAgent)
    {
        std::unique_lock lock(FMutex);
        ++FStarted;
        FUrls.append(url);
        FUserAgents.append(userAgent);
        FChanged.wait(lock, [this] { return !FHeld; });
        ++FFinished;
        return FAnswer;
    }

    void SetAnswer(const QString &response, const QString &error = {})
    {
        std::lock_guard lock(FMutex);
        FAnswer = {response, error};
    }
    void Hold()
    {
        std::lock_guard lock(FMutex);
        FHeld = true;
    }
    void Release()
    {
        {
            std::lock_guard lock(FMutex);
            FHeld = false;
        }
        FChanged.notify_all();
    }
    int Started() const
    {
        std::lock_guard lock(FMutex);
        return FStarted;
    }
    int Finished() const
    {
        std::lock_guard lock(FMutex);
        return FFinished;
    }
    QStringList Urls() const
    {
        std::lock_guard lock(FMutex);
        return FUrls;
    }
    QStringList UserAgents() const
    {
        std::lock_guard lock(FMutex);
        return FUserAgents;
    }

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    TVersionAnswer FAnswer;
    bool FHeld = false;
    int FStarted = 0;
    int FFinished = 0;
    QStringList FUrls;
    QStringList FUserAgents;
};

class FooterVersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test at once if no temporary directory could be made, because every later path
        // and the user folders are built on it.
        ASSERT_TRUE(Folder.isValid());
        // Built from the temporary directory's path after it is checked valid, and reset in
        // TearDown while Folder still exists.
        UserFolders = std::make_unique<TPrivateUserFolders>(Folder.path());
        // QDesktopServices finds Browser's slot by the name "Open", so every https address passed
        // to openUrl lands in Browser.Opened instead of a browser. It is registered for each test
        // and removed in TearDown.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &Browser, "Open");
    }

    void TearDown() override
    {
        Service.Release(); // a test that failed while holding must not leave a task waiting
        // Unset before the fixture and its Browser are destroyed, so no later openUrl can reach a
        // recorder that is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        UserFolders.reset();
    }

    // Fake: whether the footer asks the recording fake (else the real service host).
    std::unique_ptr<TMainForm> Create(
        const QStringList &arguments = {}, bool fake = true, bool webAddress = true)
    {
        // Starts from the default services and changes only the editor factory, the web address
        // and the version request.
        TMainFormServices services;
        services.EditorFactory = &Editors;
        // An empty WebAddress stands for a build without a product web address. The no-web-address
        // test expects no request and no site to open then.
        if (!webAddress)
            services.WebAddress.clear();
        if (fake)
            services.VersionRequest = [this](const QString &url, const QString &userAgent) {
                return Service.Request(url, userAgent);
            };
        // The first word plays the program's own name, so arguments such as "/HIDDEN" follow it as
        // on a real command line.
        auto form = std::make_unique<TMainForm>(
            TCommandLine(QStringList {QStringLiteral("capturo")} + arguments), services);
        // FormCreate runs before any show. A form that was killed, or that does not show at start,
        // is returned without being shown or exposed.
        form->FormCreate();
        if (!form->IsKilled() && form->ShowsAtStart()) {
            form->show();
            // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in
            // functions returning void.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        return form;
    }

    static TClickLabel *Footer(const TMainForm &form) { return form.Tiles()->Footer(); }

    static void Click(TMainForm &form)
    {
        // The click goes to the label's centre. A disabled label takes no mouse clicks, which the
        // in-flight test relies on.
        QTest::mouseClick(Footer(form), Qt::LeftButton, {}, Footer(form)->rect().center());
    }

    // Waits until the check in flight has been answered and handled.
    static bool WaitForAnswer(TMainForm &form)
    {
        // Both conditions must hold: RequestID back at 0 and the footer enabled again. The 10000
        // ms limit leaves room for the real HTTPS round trip. It returns false on timeout, so
        // callers wrap it in ASSERT or EXPECT.
        return WaitUntil(
            [&] { return form.VersionCheck()->RequestID() == 0 && Footer(form)->isEnabled(); },
            10000);
    }

    QTemporaryDir Folder;
    std::unique_ptr<TPrivateUserFolders> UserFolders;
    TIdleEditorFactory Editors;
    // One fake serves every form in a test, so its counts add up across forms and loop cases.
    TFakeVersionService Service;
    TUrlRecorder Browser;
};

TEST_F(FooterVersionCheckTest, AnswersSetTheFooterOrShowTheErrorThenTheFooterLeadsToTheSite)
{
    // The test build has a web address (scripts/build test).
    ASSERT_FALSE(ProductWebAddress().isEmpty());
    const QString error = QStringLiteral("Failed to retrieve what is the currently latest "
                                         "version. Please visit %1 to "
                                         "check what is the latest version.")
                              .arg(ProductWebAddress());
    struct TCase
    {
        const char *Name;
        QString Response;
        QString Error;
        QString FooterText;
        QString Message; // empty: none
    };
    // Every case with a response in brackets sets the footer and shows no message. Blanks around
    // or inside the brackets are tolerated, 1.2.5 counts as newer than 1.2, and 1.1.9 as not
    // newer. The three answers that are unusable or failed leave StartText and show the one error
    // message.
    const TCase cases[] = {
        {"newer", QStringLiteral("[1.3]"), {},
            QStringLiteral("Version: 1.2 - Latest version is: 1.3"), {}},
        {"newer, three pieces", QStringLiteral("  [1.2.5]\n"), {},
            QStringLiteral("Version: 1.2 - Latest version is: 1.2.5"), {}},
        {"blanks inside", QStringLiteral("[ 1.3 ]"), {},
            QStringLiteral("Version: 1.2 - Latest version is: 1.3"), {}},
        {"same", QStringLiteral("[1.2]"), {},
            QStringLiteral("Version: 1.2 - This is the latest version"), {}},
        {"older", QStringLiteral("[1.1.9]"), {},
            QStringLiteral("Version: 1.2 - This is the latest version"), {}},
        {"no brackets", QStringLiteral("1.3"), {}, StartText, error},
        {"garbage", QStringLiteral("<html>Service down</html>"), {}, StartText, error},
        {"failure", {}, QStringLiteral("HTTP 404 Not Found"), StartText, error},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The answer is set before the click, so the pool thread's Request returns it.
        Service.SetAnswer(c.Response, c.Error);
        auto form = Create();
        // Right after creation the footer still shows the start text and is enabled: no check
        // begins without a click.
        ASSERT_EQ(Footer(*form)->text(), StartText);
        ASSERT_TRUE(Footer(*form)->isEnabled());
        // Started keeps counting through the loop's earlier forms, so the check is that exactly
        // one request is added by this click.
        const int requestsBefore = Service.Started();
        {
            // The closer lives only while the answer is awaited, so its Texts hold just the
            // dialogs this answer raised.
            TModalDialogCloser closer;
            Click(*form);
            ASSERT_TRUE(WaitForAnswer(*form));
            EXPECT_EQ(Footer(*form)->text(), c.FooterText);
            EXPECT_EQ(
                closer.Texts(), c.Message.isEmpty() ? QStringList() : QStringList {c.Message});
        }
        EXPECT_EQ(Service.Started(), requestsBefore + 1);
        // The request carries the running version 1.2 as the v parameter after the product web
        // address.
        EXPECT_EQ(Service.Urls().last(), ProductWebAddress() + QStringLiteral("version.php?v=1.2"));
        EXPECT_EQ(
            Service.UserAgents().last(), QStringLiteral("Mozilla/5.0 (Windows; (Capturo:1.2))"));
        // ToWebsite is true after every case, including the failures, which is why the second
        // click below opens the site in all of them.
        EXPECT_TRUE(form->VersionCheck()->ToWebsite());

        // The texts of a language change keep the answer.
        form->UI_SetStrings();
        // Compared as std::string so that gtest prints both texts readably on a mismatch.
        EXPECT_EQ(Footer(*form)->text().toStdString(), c.FooterText.toStdString());

        // From now on a click opens the web site and asks nothing.
        Browser.Opened.clear();
        Click(*form);
        EXPECT_EQ(Browser.Opened, QList<QUrl> {QUrl(ProductWebAddress())});
        // Still one request for this form: the second click went only to the site.
        EXPECT_EQ(Service.Started(), requestsBefore + 1);
    }
}

// A build without a web address has no service to ask and no site to open: the footer is a plain
// version line.
TEST_F(FooterVersionCheckTest, WithoutAWebAddressTheFooterAsksNothingAndOpensNothing)
{
    Service.SetAnswer(QStringLiteral("[1.3]"));
    // The fake is installed but the web address is cleared, so a Started count of 0 shows the
    // footer never asked.
    auto form = Create({}, true, false);
    ASSERT_FALSE(form->IsKilled());
    EXPECT_TRUE(form->ProductWebSite().isEmpty());
    EXPECT_FALSE(form->FooterEnabled());
    EXPECT_FALSE(Footer(*form)->isEnabled());
    EXPECT_EQ(Footer(*form)->text(), StartText);
    Browser.Opened.clear();
    {
        TModalDialogCloser closer;
        Click(*form);
        form->VersionCheck()->lblFooterClick(); // also when a click reached it
        // The check is also started directly, past the disabled label, and must still do nothing.
        form->VersionCheck()->StartVersionCheck();
        // Lets any queued answer or dialog surface before the closer's texts are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(closer.Texts().isEmpty()) << "no error about a check that never ran";
    }
    EXPECT_EQ(Service.Started(), 0);
    EXPECT_EQ(form->VersionCheck()->RequestID(), 0);
    EXPECT_TRUE(Browser.Opened.isEmpty());
    EXPECT_EQ(Footer(*form)->text(), StartText);
}

TEST_F(FooterVersionCheckTest, ClicksWhileACheckIsInFlightDoNothing)
{
    Service.SetAnswer(QStringLiteral("[1.3]"));
    Service.Hold();
    auto form = Create();
    Click(*form);
    // Started reaching 1 means a pool thread has entered Request and is now blocked on Hold, so
    // the check is truly in flight.
    ASSERT_TRUE(WaitUntil([&] { return Service.Started() == 1; }));
    EXPECT_FALSE(Footer(*form)->isEnabled()) << "the footer waits for the answer";
    // A non-zero RequestID marks the check in flight. WaitForAnswer waits for it to return to 0.
    EXPECT_NE(form->VersionCheck()->RequestID(), 0);

    // The label takes no clicks while disabled; the handler itself ignores them too.
    Click(*form);
    form->VersionCheck()->lblFooterClick();
    form->UI_SetStrings(); // a language change does not enable it either
    EXPECT_FALSE(Footer(*form)->isEnabled());

    Service.Release();
    ASSERT_TRUE(WaitForAnswer(*form));
    EXPECT_EQ(Footer(*form)->text(), QStringLiteral("Version: 1.2 - Latest version is: 1.3"));
    // Only one request for the two clicks and the direct handler call.
    EXPECT_EQ(Service.Started(), 1) << "one request for the clicks";
    EXPECT_TRUE(Browser.Opened.isEmpty());
}

TEST_F(FooterVersionCheckTest, OnlyTheAnswerOfTheCheckInFlightCounts)
{
    Service.SetAnswer(QStringLiteral("[1.3]"));
    Service.Hold();
    auto form = Create();
    TFooterVersionCheck *check = form->VersionCheck();
    Click(*form);
    ASSERT_TRUE(WaitUntil([&] { return Service.Started() == 1; }));
    const int inFlight = check->RequestID();

    // The three stale ids are one value missing, one below and one above the id in flight. For
    // example, with inFlight 5 they are 0, 4 and 6. Each must leave the id, the text and ToWebsite
    // as they were.
    for (const int stale : {0, inFlight - 1, inFlight + 1}) {
        SCOPED_TRACE(stale);
        // "[7.0]" would change the footer text if any stale id were accepted.
        check->HandleVersionResponse(QStringLiteral("[7.0]"), {}, stale);
        EXPECT_EQ(check->RequestID(), inFlight);
        EXPECT_EQ(Footer(*form)->text(), StartText);
        EXPECT_FALSE(check->ToWebsite());
    }

    Service.Release();
    ASSERT_TRUE(WaitForAnswer(*form));
    EXPECT_EQ(Footer(*form)->text(), QStringLiteral("Version: 1.2 - Latest version is: 1.3"));
}

TEST_F(FooterVersionCheckTest, AnswersAfterShutdownBeganAreDropped)
{
    Service.SetAnswer(QStringLiteral("[1.3]"));
    Service.Hold();
    auto form = Create();
    Click(*form);
    ASSERT_TRUE(WaitUntil([&] { return Service.Started() == 1; }));
    // KillApplication turns async callbacks off and clears RequestID while the request is still
    // held, so the answer that comes later belongs to no check.
    form->KillApplication();
    EXPECT_FALSE(form->AsyncCallbacksEnabled());
    EXPECT_EQ(form->VersionCheck()->RequestID(), 0);

    // Made before Release, so an error dialog raised by the late answer would be recorded.
    TModalDialogCloser closer;
    Service.Release();
    // Finished reaching 1 means the pool thread has returned. The answer then reaches the main
    // thread only through the event loop, hence processEvents.
    ASSERT_TRUE(WaitUntil([&] { return Service.Finished() == 1; }));
    QCoreApplication::processEvents(); // delivers the queued answer
    EXPECT_EQ(Footer(*form)->text(), StartText);
    EXPECT_FALSE(form->VersionCheck()->ToWebsite());
    EXPECT_TRUE(closer.Texts().isEmpty());
}

TEST_F(FooterVersionCheckTest, AnswerForAWindowThatIsGoneIsDropped)
{
    Service.SetAnswer(QStringLiteral("[1.3]"));
    Service.Hold();
    auto form = Create();
    Click(*form);
    ASSERT_TRUE(WaitUntil([&] { return Service.Started() == 1; }));
    // The window is destroyed while its request is still blocked. The test passes if the answer's
    // delivery touches nothing of it.
    form.reset();
    Service.Release();
    ASSERT_TRUE(WaitUntil([&] { return Service.Finished() == 1; }));
    QCoreApplication::processEvents(); // the queued answer finds no window (ASan watches)
}

TEST_F(FooterVersionCheckTest, SuiteModeDisablesTheFooterAndLeadsToTheSuitesSite)
{
    // The test's parent process stands in for the suite that started it.
    auto form = Create({QStringLiteral("/HIDDEN")});
    ASSERT_FALSE(form->IsKilled());
    // The "/HIDDEN" switch is what puts this form in IPC mode, asserted before anything depends on
    // it.
    ASSERT_TRUE(form->IPCMode());
    EXPECT_FALSE(Footer(*form)->isEnabled());
    EXPECT_EQ(Footer(*form)->text(), StartText);

    TFooterVersionCheck *check = form->VersionCheck();
    check->StartVersionCheck();
    EXPECT_EQ(check->RequestID(), 0) << "nothing is checked in suite mode";
    check->lblFooterClick();
    // In suite mode a click opens SuiteSite rather than the product web address.
    EXPECT_EQ(Browser.Opened, QList<QUrl> {QUrl(SuiteSite)});
    EXPECT_EQ(Service.Started(), 0);
}

TEST_F(FooterVersionCheckTest, PointerUnderlinesTheFooterAndShowsTheHand)
{
    auto form = Create();
    TClickLabel *footer = Footer(*form);
    const QPointF inside = footer->rect().center();
    // The enter event is sent straight to the label with its local, window and global positions,
    // so no real pointer is needed.
    QEnterEvent enter(inside, inside, footer->mapToGlobal(inside));
    QCoreApplication::sendEvent(footer, &enter);
    EXPECT_TRUE(footer->font().underline());
    EXPECT_EQ(footer->cursor().shape(), Qt::PointingHandCursor);
    form->UI_Responsive(); // the layout sets the footer's font again
    EXPECT_TRUE(footer->font().underline());

    // The leave event must undo both the underline and, after a relayout, keep it off.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(footer, &leave);
    EXPECT_FALSE(footer->font().underline());
    form->UI_Responsive();
    EXPECT_FALSE(footer->font().underline());
}

TEST_F(FooterVersionCheckTest, RealServiceThroughTheEnvironment)
{
    TLocalHttpsServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Problem().toStdString();
    // Saved before any change and restored at the end. isNull tells an unset variable from one set
    // to an empty value.
    const QByteArray savedAddress = qgetenv("CAPTURO_SERVICE_ADDRESS");
    const QByteArray savedCa = qgetenv("CAPTURO_CA_FILE");
    // The local server's CA file is set once for both cases.
    qputenv("CAPTURO_CA_FILE", server.CaFile().toUtf8());
    struct TCase
    {
        const char *Name;
        QString Address;
        QString FooterText;
        int Messages;
    };
    // The first case reaches the answer through a redirect. The second presents a certificate for
    // another host name, so the footer keeps its start text and exactly one message is shown.
    const TCase cases[] = {
        {"newer", server.Address(QStringLiteral("redirect/say/%5B1.3%5D/")),
            QStringLiteral("Version: 1.2 - Latest version is: 1.3"), 0},
        {"certificate for another name",
            server.Address(QStringLiteral("say/%5B1.3%5D/"), TLocalHttpsServer::WrongName),
            StartText, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Set for each case before Create, so the form built next sees that case's address.
        qputenv("CAPTURO_SERVICE_ADDRESS", c.Address.toUtf8());
        // fake false leaves the default VersionRequest, which talks to the local server.
        auto form = Create({}, false);
        TModalDialogCloser closer;
        Click(*form);
        // EXPECT rather than ASSERT, so a failure does not return before the environment is
        // restored below.
        EXPECT_TRUE(WaitForAnswer(*form));
        EXPECT_EQ(Footer(*form)->text().toStdString(), c.FooterText.toStdString());
        EXPECT_EQ(closer.Texts().size(), c.Messages);
    }
    savedAddress.isNull() ? qunsetenv("CAPTURO_SERVICE_ADDRESS")
                          : qputenv("CAPTURO_SERVICE_ADDRESS", savedAddress);
    savedCa.isNull() ? qunsetenv("CAPTURO_CA_FILE") : qputenv("CAPTURO_CA_FILE", savedCa);
}

// The check on its own, with a host whose answers the test sets.
class TFakeFooterHost : public IFooterVersionHost
{
public:
    // IPCMode, IsSuiteInstallation and AsyncCallbacksEnabled return the public fields, which a
    // test may change while a check is running.
    bool IPCMode() const override { return Hosted; }
    bool IsSuiteInstallation() const override { return SuiteInstallation; }
    bool AsyncCallbacksEnabled() const override { return CallbacksEnabled; }
    // A fixed site, so the suite-installation test can tell which address was opened.
    QString ProductWebSite() const override { return QStringLiteral("https://site.example/"); }

    bool Hosted = false;
    bool SuiteInstallation = false;
    bool CallbacksEnabled = true;
};

TEST_F(FooterVersionCheckTest, AnswersAreDroppedWhileTheWindowTakesNone)
{
    QWidget panel;
    TMainTilesView tiles(&panel);
    TFakeFooterHost host;
    Service.SetAnswer(QStringLiteral("[1.3]"));
    Service.Hold();
    // The check is built on the fake host and a bare tiles view, without a main window, using the
    // same held fake service.
    TFooterVersionCheck check(host, tiles,
        [this](const QString &url, const QString &agent) { return Service.Request(url, agent); });
    check.lblFooterClick();
    ASSERT_TRUE(WaitUntil([&] { return Service.Started() == 1; }));
    const int inFlight = check.RequestID();
    ASSERT_NE(inFlight, 0);

    // Callbacks are turned off after the request started and before it is released.
    host.CallbacksEnabled = false;
    Service.Release();
    ASSERT_TRUE(WaitUntil([&] { return Service.Finished() == 1; }));
    QCoreApplication::processEvents(); // delivers the queued answer
    // RequestID still equals inFlight and the footer stays disabled: the answer was dropped
    // without being handled.
    EXPECT_EQ(check.RequestID(), inFlight) << "dropped unseen";
    EXPECT_FALSE(tiles.Footer()->isEnabled());

    host.CallbacksEnabled = true;
    // Once callbacks are back on, the same id is still accepted, which shows the dropped answer
    // did not end the check.
    check.HandleVersionResponse(QStringLiteral("[1.3]"), {}, inFlight);
    EXPECT_EQ(tiles.Footer()->text(), QStringLiteral("Version: 1.2 - Latest version is: 1.3"));
}

TEST_F(FooterVersionCheckTest, SuiteInstallationLeadsToItsSiteWithoutAsking)
{
    QWidget panel;
    TMainTilesView tiles(&panel);
    TFakeFooterHost host;
    host.SuiteInstallation = true;
    TFooterVersionCheck check(host, tiles,
        [this](const QString &url, const QString &agent) { return Service.Request(url, agent); });
    check.lblFooterClick();
    EXPECT_EQ(Browser.Opened, QList<QUrl> {QUrl(QStringLiteral("https://site.example/"))});
    // A suite installation neither starts a request nor sets a request id.
    EXPECT_EQ(check.RequestID(), 0);
    EXPECT_EQ(Service.Started(), 0);
}

} // namespace

#include "FooterVersionCheckTest.moc"
