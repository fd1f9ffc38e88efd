// SPDX-License-Identifier: MIT
#include "MainForm.h"

#include "ImageHandOver.h"
#include "IpcHostMonitor.h"
#include "SettingsStore.h"
#include "capture/CaptureSteps.h"
#include "editor/EditorWindow.h"
#include "foundation/AuxiliaryWindow.h"
#include "foundation/CapturoError.h"
#include "foundation/ColorScheme.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "foundation/ProductLogo.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"
#include "foundation/TranslationEngine.h"
#include "foundation/WindowStyle.h"
#include "platform/IpcServer.h"
#include "platform/ProcessInfo.h"
#include "platform/RuntimeDirectory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QSystemTrayIcon>

namespace {

constexpr int HostCheckIntervalMs = 1000;
constexpr int PrepareCaptureDelayMs = 1000;

// Deployment values: the product's and the companion suite's sites.
const QString ProductSiteAddress = QStringLiteral("https://capturo.example/");
const QString SuiteSiteAddress = QStringLiteral("https://orvane.example/");

} // namespace

TMainForm::TMainForm(const TCommandLine &commandLine, TMainFormServices services)
    : FCommandLine(commandLine)
    , FServices(std::move(services))
{
    Q_ASSERT(FServices.EditorFactory);
    if (!FServices.IntegrationFactory)
        FServices.IntegrationFactory
            = [](std::function<void()>) { return std::make_unique<TInactiveDesktopIntegration>(); };
    FDevelopmentMode = IsDebuggerAttached();
    setWindowTitle(ProductDisplayName());
    setWindowIcon(ProductIcon());
    setObjectName(QStringLiteral("MainForm"));
    resize(720, 420);
    FHostCheckTimer.setInterval(HostCheckIntervalMs);
    connect(&FHostCheckTimer, &QTimer::timeout, this, &TMainForm::HostCheckTimer);
}

TMainForm::~TMainForm()
{
    FKilled = true;
    FHostCheckTimer.stop();
    if (FPipeline)
        FPipeline->StopPendingImageTimer();
    FIpcServer.reset(); // removes the socket before the single-instance lock goes
    FCaptureSteps.reset();
    FIPCHostMonitor.reset();
    FPipeline.reset();
    FSettings.reset();
    FWindowsIntegration.reset(); // unregisters the hotkey
    FAsyncCallbacksEnabled = false;
}

void TMainForm::FormCreate()
{
    FAsyncCallbacksEnabled = true;
    FVersionCheckRequestID = 0;
    FPipeline = std::make_unique<TCapturePipeline>(*this, *FServices.EditorFactory);

    FShowAtStart = FCommandLine.ShowsWindowAtStart();
    if (FCommandLine.HasStartupSwitch() && !FDevelopmentMode)
        FShowAtStart = false;

    FOpenImageFileName = FCommandLine.FirstFileArgument();
    if (!FOpenImageFileName.isEmpty())
        FShowAtStart = false;
    const QString captureRequest = FCommandLine.CaptureRequest();
    if (!captureRequest.isEmpty())
        FShowAtStart = false;

    FHiddenStartPending = FCommandLine.IsHiddenStart();
    FOrvaneServerMode = FCommandLine.IsOrvaneServer();
    if (FHiddenStartPending || FOrvaneServerMode) {
        FShowAtStart = false;
        FIPCHostMonitor = std::make_unique<TIPCHostMonitor>(FCommandLine);
        if (!FIPCHostMonitor->IsHostRunning()) {
            KillApplication();
            return;
        }
    }

    DetectFolders();
    DetectInstallKind();
    InitLanguage();
    ApplyStartColorScheme(StartColorInput());
    FWebPCodecs = ProbeWebPCodecs();

    if (!InitMainWindow() || FKilled)
        return;
    UI_ApplyColorScheme();
    connect(&TColorSchemeNotifier::Instance(), &TColorSchemeNotifier::SchemeChanged, this,
        &TMainForm::UI_ApplyColorScheme);

    CreateTrayIcon();
    // The screen connection and the overlays live as long as the program, so that a capture does
    // not pay for setting them up; they are warmed once the program has settled.
    FCaptureSteps = std::make_unique<TCaptureSteps>([] { return true; });
    if (!FHiddenStartPending)
        QTimer::singleShot(PrepareCaptureDelayMs, this, [this] {
            if (!FKilled && FCaptureSteps && !FPipeline->IsSnipStarted())
                FCaptureSteps->PrepareResources();
        });
    CreateMessageWindow();

    if (!FOpenImageFileName.isEmpty()) {
        const QString fileName = FOpenImageFileName;
        FOpenImageFileName.clear();
        if (!FPipeline->QueueImageFile(fileName))
            throw ECapturoError(
                QStringLiteral("The image file %1 could not be queued for opening.").arg(fileName));
    }

    if (!captureRequest.isEmpty())
        QueueCaptureRequest(captureRequest);

    if (FIPCHostMonitor) {
        if (FIPCHostMonitor->IsHostRunning())
            FHostCheckTimer.start();
        else
            KillApplication();
    }
}

void TMainForm::DetectFolders()
{
    FFolders = ::DetectFolders();
}

void TMainForm::DetectInstallKind()
{
    FInstallKind = GetInstallKind();
    FSettingsDir = GetSettingsFolder(FInstallKind, QStringLiteral("Capturo"));
    if (FInstallKind == ikSuite)
        FFolders.FOVAppDir = FFolders.FAppDir;
    FSettingsStore = std::make_unique<TSettingsStore>(FSettingsDir, FInstallKind, IPCMode());
}

void TMainForm::InitLanguage()
{
    InitTranslations(
        TranslationInputs(FSettingsStore->Setting_Load(QStringLiteral("Language"), {})));
    // A language asked for on the command line wins over the stored and the system's one.
    if (const auto requested = FCommandLine.LanguageSwitchValue()) {
        const QString language = ResolveLanguageSwitch(*requested);
        if (!language.isEmpty() && language != CurrentLanguageName())
            UI_Translate(language);
    }
}

TTranslationInputs TMainForm::TranslationInputs(const QString &storedLanguage) const
{
    TTranslationInputs inputs = SystemTranslationInputs(
        FFolders.FOVAppDir, FInstallKind == ikSuite, FSettingsDir, storedLanguage);
    inputs.DebuggerAttached = FDevelopmentMode;
    return inputs;
}

TStartColorInput TMainForm::StartColorInput() const
{
    TStartColorInput input;
    input.HasSwitch = [this](const QString &name) { return FCommandLine.HasSwitch(name); };
    input.StoredDarkMode
        = FSettingsStore->Setting_Load(QString::fromLatin1(ColorModeSettingName), {});
    input.SuiteInstallation = FInstallKind == ikSuite;
    input.SuiteFolderKnown = !FFolders.FOVAppDir.isEmpty();
    input.SettingsFolder = FSettingsDir;
    return input;
}

void TMainForm::UI_SetStrings()
{
    BuildTextCatalogue(TranslateCatalogueEntry);
    setWindowTitle(ProductDisplayName());
    if (FTrayIcon)
        FTrayIcon->setToolTip(ProductDisplayName());
}

void TMainForm::UI_ApplyColorScheme()
{
    ApplyThemeToControl(this, CurrentPalette().Background);
    if (FFrame)
        FFrame->Refresh();
}

bool TMainForm::InitMainWindow()
{
    if (!AcquireSingleInstanceMutex())
        return false;

    FFrame = new TOV9AuxiliaryWindow(this);
    UI_SetStrings();

    const QStringList deleteCandidates = FSettingsStore->SettingsFileCandidateFolders(
        QCoreApplication::applicationDirPath() + u'/', FFolders.FAppDir, SystemTempFolder(),
        FFolders.FTempDir);
    FSettings = std::make_unique<TSettingsController>(*FSettingsStore, *this, FDevelopmentMode,
        FInstallKind == ikSuite || IPCMode(), deleteCandidates);
    FWindowsIntegration = FServices.IntegrationFactory([this] { RestoreMainWindow(); });
    if (FDevelopmentMode) // a debugged build must leave the desktop's registrations alone
        FWindowsIntegration = std::make_unique<TInactiveDesktopIntegration>();
    FSettings->SetIntegration(FWindowsIntegration.get());
    try {
        FSettings->LoadSettings(CurrentLanguage());
    } catch (const ECapturoError &error) {
        FPendingBalloon = error.Message();
    }
    return true;
}

bool TMainForm::AcquireSingleInstanceMutex()
{
    QDir().mkpath(RuntimeDirectory());
    if (FSingleInstanceLock.TryAcquire(SingleInstanceLockPath()))
        return true;

    // Another instance runs: hand the file or the capture request over (if any) and end. A start
    // without either ends silently, without bringing the running instance forward.
    const QString captureRequest = FCommandLine.CaptureRequest();
    if (!captureRequest.isEmpty() && FOpenImageFileName.isEmpty()
        && !ForwardTextToRunningInstance(IpcTagCapture, captureRequest, IpcSocketPath())) {
        MessageDialog(Translate(QStringLiteral("Unable to send the capture request to the running "
                                               "Capturo. Close it and try again."),
                          QStringLiteral("Capturo.capture-forward-failed")),
            mtError, ButtonBit(mbOK));
        FExitCode = 1;
    }
    if (!FOpenImageFileName.isEmpty()
        && !ForwardImageToRunningInstance(FOpenImageFileName, IpcSocketPath())) {
        MessageDialog(Translate(QStringLiteral("Unable to send the image to the running Capturo. "
                                               "Close it and try again."),
                          QStringLiteral("Capturo.open-image-forward-failed")),
            mtError, ButtonBit(mbOK));
        FExitCode = 1;
    }
    KillApplication();
    return false;
}

void TMainForm::CreateMessageWindow()
{
    QString error;
    if (!EnsurePrivateFolder(IpcFolderPath(), &error))
        throw ECapturoError(error);
    auto server = std::make_unique<TIpcServer>(
        [this](quint32 tag, const QByteArray &payload, bool hasPayload) {
            return DispatchIpcMessage(*this, tag, payload, hasPayload);
        });
    if (!server->Listen(IpcSocketPath(), &error))
        throw ECapturoError(QStringLiteral("%1: %2").arg(IpcSocketPath(), error));
    FIpcServer = std::move(server);
}

void TMainForm::CreateTrayIcon()
{
    FTrayIcon = new QSystemTrayIcon(windowIcon(), this);
    FTrayIcon->setToolTip(ProductDisplayName());
    connect(FTrayIcon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                RestoreMainWindow();
        });
    if (!FHiddenStartPending)
        FTrayIcon->show();
    if (!FPendingBalloon.isEmpty()) {
        ShowTrayBalloon(FPendingBalloon);
        FPendingBalloon.clear();
    }
}

void TMainForm::ShowTrayBalloon(const QString &message)
{
    if (FHiddenStartPending || !FTrayIcon)
        return;
    FTrayIcon->showMessage(
        ProductDisplayName(), ApplyProductBranding(message), QSystemTrayIcon::Warning);
}

void TMainForm::HostCheckTimer()
{
    if (FKilled)
        return;
    if (!FIPCHostMonitor || !FIPCHostMonitor->IsHostRunning())
        KillApplication();
}

void TMainForm::KillApplication()
{
    if (FKilled)
        return;
    FKilled = true;
    FAsyncCallbacksEnabled = false;
    FVersionCheckRequestID = 0;
    if (FTrayIcon)
        FTrayIcon->hide();
    FHostCheckTimer.stop();
    if (FPipeline)
        FPipeline->StopPendingImageTimer();
    FShowAtStart = false;
    // Queued, so that it also ends a program whose event loop has not started yet; it ends
    // every running loop, the editor's modal one included.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TMainForm::CaptureRectangle(TCaptureShareAction shareAction)
{
    FPipeline->RunCapture([this](QImage &bitmap) { return FCaptureSteps->SnipRectangle(bitmap); },
        true, false, shareAction);
}

void TMainForm::CaptureWindow(TCaptureShareAction shareAction)
{
    FPipeline->RunCapture([this](QImage &bitmap) { return FCaptureSteps->SnipWindow(bitmap); },
        true, false, shareAction);
}

QString TMainForm::ProductWebSite() const
{
    return FInstallKind == ikSuite || IPCMode() ? SuiteSiteAddress : ProductSiteAddress;
}

bool TMainForm::IsShuttingDown() const
{
    return FKilled || QCoreApplication::closingDown();
}

void TMainForm::EndHiddenStart()
{
    FHiddenStartPending = false;
    if (FTrayIcon)
        FTrayIcon->show();
}

bool TMainForm::HasMessageWindow() const
{
    return FIpcServer && FIpcServer->IsListening();
}

void TMainForm::RestoreMainWindow()
{
    if (FKilled || FHiddenStartPending)
        return;
    if (FPipeline && FPipeline->IsSnipStarted()) {
        if (IEditorWindow *editor = FPipeline->EditorWindow(); editor && editor->IsShownModally()) {
            QWidget *window = editor->Window();
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
        return;
    }
    showNormal();
    raise();
    activateWindow();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (FKilled) {
        event->accept();
        return;
    }
    const bool keepRunning = FOrvaneServerMode
        || (!FDevelopmentMode && FSettings && FSettings->WindowsSettings().KeepRunningInTray);
    if (keepRunning) {
        event->ignore();
        hide();
        return;
    }
    event->accept();
    KillApplication();
}

qint64 TMainForm::HandleWindowStyle(const QByteArray &payload)
{
    // Restyling windows under a running capture or editor would disturb it.
    if (FPipeline && FPipeline->IsSnipStarted())
        return 0;
    if (!TWindowStyleNotifier::Instance().ApplyMessage(payload))
        return 0;
    UI_ApplyColorScheme();
    return 1;
}

qint64 TMainForm::HandleSuiteCommand(const QString &text)
{
    Q_UNUSED(text); // the companion suite's commands are not supported yet
    return 0;
}

qint64 TMainForm::HandleCaptureRequest(const QString &kind)
{
    return QueueCaptureRequest(kind) ? 1 : 0;
}

bool TMainForm::QueueCaptureRequest(const QString &kind)
{
    const bool area = kind == QLatin1String("area");
    if ((!area && kind != QLatin1String("window")) || FKilled || FHiddenStartPending
        || (FPipeline && FPipeline->IsSnipStarted()) || TCapturePipeline::IsModalDialogOpen())
        return false;
    QTimer::singleShot(0, this, [this, area] {
        if (area)
            CaptureRectangle();
        else
            CaptureWindow();
    });
    return true;
}

qint64 TMainForm::HandleOpenImage(const QString &path)
{
    return FPipeline && FPipeline->QueueImageFile(path) ? 1 : 0;
}

const TWindowsSettings &TMainForm::WindowsSettings() const
{
    return FSettings->WindowsSettings();
}

void TMainForm::ApplyWindowsSettings(const TWindowsSettings &settings)
{
    FSettings->ApplySettings(settings, false);
}

void TMainForm::RestoreDefaultSettings()
{
    FSettings->ApplySettings(TWindowsSettings::Defaults(), true);
    if (FInstallKind != ikSuite && !IPCMode()) // with the file gone this is the automatic mode
        SetDarkMode(StartDarkFlag(StartColorInput()));
}

QString TMainForm::Setting_Load(const QString &settingName, const QString &defaultValue) const
{
    return FSettingsStore ? FSettingsStore->Setting_Load(settingName, defaultValue) : defaultValue;
}

void TMainForm::Setting_Save(const QString &settingName, const QString &value)
{
    if (FSettingsStore)
        FSettingsStore->Setting_Save(settingName, value);
}

bool TMainForm::Settings_CanAutoSave() const
{
    return FSettingsStore && FSettingsStore->Settings_CanAutoSave();
}

QString TMainForm::CurrentLanguage() const
{
    return CurrentLanguageName();
}

QString TMainForm::FirstStartLanguage() const
{
    return ChooseLanguage(TranslationInputs(QString()));
}

void TMainForm::SwitchLanguage(const QString &languageName)
{
    UI_Translate(languageName);
}

void TMainForm::SettingsApplied(bool languageChanged)
{
    if (languageChanged)
        UI_SetStrings();
}
