// SPDX-License-Identifier: MIT
#include "MainForm.h"

#include "CaptureOptionsView.h"
#include "MainPanel.h"
#include "MainTilesView.h"
#include "MainTitleBar.h"
#include "MainTrayIcon.h"
#include "OpenImageDialog.h"
#include "SettingsStore.h"
#include "controls/ClickLabel.h"
#include "controls/ImageFrame.h"
#include "editor/EditorWindow.h"
#include "foundation/CapturoError.h"
#include "foundation/ColorScheme.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "foundation/ProductLogo.h"
#include "foundation/TextCatalogue.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"
#include "foundation/TranslationEngine.h"
#include "foundation/WindowStyle.h"
#include "platform/CaptureTiming.h"
#include "platform/ProcessInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>

namespace {

// The delay after which CreateCaptureSteps warms the capture resources, unless a capture has
// started by then.
constexpr int PrepareCaptureDelayMs = 1000;

// Deployment values: the product's and the companion suite's sites.
const QString SuiteSiteAddress = QStringLiteral("https://orvane.example/");
// Where the WebP notice sends the user: the package that adds WebP to Qt's image plug-ins.
const QString WebPPackageAddress
    = QStringLiteral("https://packages.debian.org/stable/qt6-image-formats-plugins");

} // namespace

// A null instance is replaced by a default TProgramInstance, so every later FInstance call can
// skip a null check.
TMainForm::TMainForm(const TCommandLine &commandLine, TMainFormServices services,
    std::unique_ptr<TProgramInstance> instance)
    : FInstance(instance ? std::move(instance) : std::make_unique<TProgramInstance>())
    , FCommandLine(commandLine)
    , FServices(std::move(services))
{
    // FormCreate dereferences the editor factory unconditionally to build the pipeline.
    Q_ASSERT(FServices.EditorFactory);
    // A missing integration factory becomes one that ignores the restore callback and returns an
    // inactive integration. This lets InitMainWindow always call it.
    if (!FServices.IntegrationFactory)
        FServices.IntegrationFactory
            = [](std::function<void()>) { return std::make_unique<TInactiveDesktopIntegration>(); };
    // FinishFormCreate calls TrayAvailable without checking it, so a default is always put in
    // place.
    if (!FServices.TrayAvailable)
        FServices.TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    // With a debugger attached, a startup switch no longer hides the window, the desktop
    // integration stays inactive, and closing never keeps the program in the tray.
    FDevelopmentMode = IsDebuggerAttached();
    setWindowTitle(ProductDisplayName());
    setWindowIcon(ProductIcon());
    setObjectName(QStringLiteral("MainForm"));
    // The window starts frameless; ApplyWindowStyle adds a standard frame when the style asks for
    // one.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::ClickFocus); // holds the focus while no tile is selected
    // The fader is created here so that KillApplication and the destructor can stop it without a
    // null check, even when FormCreate ends early.
    FFader = std::make_unique<TMainWindowFader>(*this);
}

TMainForm::~TMainForm()
{
    // Set first so that anything still firing during teardown sees IsShuttingDown as true.
    FKilled = true;
    FAsyncCallbacksEnabled = false;
    qApp->removeEventFilter(this);
    FInstance->StopHostCheck();
    FFader->Stop();
    FCaptureOptions.reset();
    if (FPipeline)
        FPipeline->StopPendingImageTimer();
    FInstance->CloseChannel(); // removes the socket; the lock goes with the instance, last
    FCaptureSteps.reset();
    FPipeline.reset();
    FSettings.reset();
    FWindowsIntegration.reset(); // unregisters the hotkey
}

// The pipeline is built first because later steps, KillApplication and the timers all use
// FPipeline. A startup switch (outside development mode), a file argument or a capture request
// each turn off showing the window at start.
void TMainForm::FormCreate()
{
    FPipeline = std::make_unique<TCapturePipeline>(*this, *FServices.EditorFactory);

    FShowAtStart = FCommandLine.ShowsWindowAtStart();
    if (FCommandLine.HasStartupSwitch() && !FDevelopmentMode)
        FShowAtStart = false;

    const QString openImageFileName = FCommandLine.FirstFileArgument();
    if (!openImageFileName.isEmpty())
        FShowAtStart = false;
    const QString captureRequest = FCommandLine.CaptureRequest();
    if (!captureRequest.isEmpty())
        FShowAtStart = false;

    FHiddenStartPending = FCommandLine.IsHiddenStart();
    FOrvaneServerMode = FCommandLine.IsOrvaneServer();
    // A hidden or server start watches its host. If the host is not running, the program ends
    // before any folder, setting or language is loaded.
    if (FHiddenStartPending || FOrvaneServerMode) {
        FShowAtStart = false;
        FInstance->WatchHost(FCommandLine, *this);
        if (!FInstance->IsHostRunning()) {
            KillApplication();
            return;
        }
    }

    // The order is required. DetectInstallKind reads FFolders and creates the settings store, and
    // InitLanguage and StartColorInput read from that store.
    DetectFolders();
    DetectInstallKind();
    InitLanguage();

    // A first start with a capture request (a desktop shortcut while no Capturo runs) shows its
    // overlay before it builds the window, which is not shown at start anyway: everything else
    // would only hold the overlay back. The rest follows once the overlay has been painted.
    if (!captureRequest.isEmpty() && openImageFileName.isEmpty() && !FHiddenStartPending
        && !FOrvaneServerMode) {
        // On failure another instance got the request and this one is ending.
        if (!AcquireSingleInstanceMutex())
            return;
        // While FWindowDeferred is set, eventFilter watches for the first paint of a window other
        // than this one. That paint is the capture overlay, and it schedules BuildDeferredWindow.
        FWindowDeferred = true;
        CreateCaptureSteps();
        qApp->installEventFilter(this);
        QueueCaptureRequest(captureRequest);
        return;
    }
    // On the normal path the colour scheme comes before the window is built.
    ApplyStartColorScheme(StartColorInput());
    FinishFormCreate(false);
}

// The flag is cleared before building, so later paints or a RestoreMainWindow call do nothing
// more. An ECapturoError from building is shown in a dialog rather than leaving the timer
// callback.
void TMainForm::BuildDeferredWindow()
{
    if (!FWindowDeferred || FKilled)
        return;
    FWindowDeferred = false;
    try {
        FinishFormCreate(true);
    } catch (const ECapturoError &error) {
        MessageDialog(error.Message(), mtError, ButtonBit(mbOK));
    }
}

// captureQueued is true only on the deferred path. There the scheme is applied now, and the
// capture request, already queued in FormCreate, is not queued again.
void TMainForm::FinishFormCreate(bool captureQueued)
{
    const QStringList openImageFileNames = FCommandLine.FileArguments();
    const QString captureRequest = FCommandLine.CaptureRequest();
    if (captureQueued) // the overlay needed no colour scheme
        ApplyStartColorScheme(StartColorInput());
    // Probed once here. RefreshWebPCodecs probes again on activation and before the open-file
    // dialog.
    FWebPCodecs = ProbeWebPCodecs();

    // InitMainWindow fails when another instance holds the lock; FKilled also stops the rest once
    // the program is ending.
    if (!InitMainWindow() || FKilled)
        return;
    UI_ApplyColorScheme();
    connect(&TColorSchemeNotifier::Instance(), &TColorSchemeNotifier::SchemeChanged, this,
        &TMainForm::UI_ApplyColorScheme);

    connect(&TWindowStyleNotifier::Instance(), &TWindowStyleNotifier::StyleChanged, this,
        &TMainForm::ApplyWindowStyle);
    // The style is applied at start only when it asks for a standard frame; the frameless default
    // is already set by the constructor.
    if (TWindowStyleNotifier::Instance().Flags().StandardFrame)
        ApplyWindowStyle(TWindowStyleNotifier::Instance().Flags());

    CreateTrayIcon();
    // Hidden in a tray that is not there, the program could not be reached at all.
    FShowMinimizedAtStart = !FShowAtStart && openImageFileNames.isEmpty()
        && captureRequest.isEmpty() && !FHiddenStartPending && !FOrvaneServerMode
        && !FServices.TrayAvailable();
    // On the deferred path CreateCaptureSteps already ran in FormCreate.
    if (!FCaptureSteps)
        CreateCaptureSteps();
    // Without the channel the program still works on its own: later starts cannot reach it, but
    // the file of this start still opens and the suite host is still watched.
    try {
        CreateMessageWindow();
    } catch (const ECapturoError &error) {
        MessageDialog(error.Message(), mtError, ButtonBit(mbOK));
    }

    // Each file of the command line opens in turn, the next once the editor of the one before
    // has closed.
    for (qsizetype i = 0; i < openImageFileNames.size(); ++i) {
        // The second and later files are queued with afterPrevious true. A refusal throws, which
        // skips the capture request and the host check below.
        if (!FPipeline->QueueStartFile(openImageFileNames.at(i), i > 0))
            throw ECapturoError(QStringLiteral("The image file %1 could not be queued for opening.")
                                    .arg(openImageFileNames.at(i)));
    }

    if (!captureRequest.isEmpty() && !captureQueued)
        QueueCaptureRequest(captureRequest);

    // A hosted instance whose periodic host check cannot start ends at once.
    if (FInstance->IsHosted() && !FInstance->StartHostCheck())
        KillApplication();
}

void TMainForm::CreateCaptureSteps()
{
    // Without a factory FCaptureSteps stays null; the capture callbacks then return false and the
    // capture yields no picture.
    if (!FServices.CaptureStepsFactory)
        return;
    // The screen connection and the overlays live as long as the program, so that a capture does
    // not pay for setting them up; they are warmed once the program has settled.
    FCaptureSteps = FServices.CaptureStepsFactory(
        [this] { return !FMainParent || FMainParent->SmartWindowSelection()->isChecked(); });
    // The warm-up is not scheduled on a hidden start or with a capture request. The timer callback
    // re-checks FKilled and whether a snip has started, since either can change within the delay.
    if (!FHiddenStartPending && FCommandLine.CaptureRequest().isEmpty())
        QTimer::singleShot(PrepareCaptureDelayMs, this, [this] {
            if (!FKilled && FCaptureSteps && !FPipeline->IsSnipStarted())
                FCaptureSteps->PrepareResources();
        });
}

void TMainForm::DetectFolders()
{
    // The scope operator reaches the free function, not this member of the same name.
    FFolders = ::DetectFolders();
}

void TMainForm::DetectInstallKind()
{
    FInstallKind = GetInstallKind();
    // The configuration subfolder is always named "Capturo", not after the program file.
    FSettingsDir = GetSettingsFolder(FInstallKind, QStringLiteral("Capturo"));
    // In a suite installation the program's own folder is taken as the suite folder, whatever
    // DetectFolders found.
    if (FInstallKind == ikSuite)
        FFolders.FOVAppDir = FFolders.FAppDir;
    // The store is created with the IPC mode as it stands at this point of start-up.
    FSettingsStore = std::make_unique<TSettingsStore>(FSettingsDir, FInstallKind, IPCMode());
    // Every window of the program, the tray icon too, wears the suite's neutral icon while the
    // suite hosts the program or installed it.
    const QIcon icon = ProductIcon(FInstallKind == ikSuite || IPCMode());
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
}

void TMainForm::InitLanguage()
{
    // The stored language, empty when none is stored, feeds the normal choice.
    InitTranslations(
        TranslationInputs(FSettingsStore->Setting_Load(QStringLiteral("Language"), {})));
    // A language asked for on the command line wins over the stored and the system's one.
    if (const auto requested = FCommandLine.LanguageSwitchValue()) {
        const QString language = ResolveLanguageSwitch(*requested);
        // The switch wins only when it resolves to a name and that name differs from the language
        // already active.
        if (!language.isEmpty() && language != CurrentLanguageName())
            UI_Translate(language);
    }
}

TTranslationInputs TMainForm::TranslationInputs(const QString &storedLanguage) const
{
    // FOVAppDir is empty when no suite folder was found.
    TTranslationInputs inputs = SystemTranslationInputs(
        FFolders.FOVAppDir, FInstallKind == ikSuite, FSettingsDir, storedLanguage);
    inputs.DebuggerAttached = FDevelopmentMode;
    return inputs;
}

TStartColorInput TMainForm::StartColorInput() const
{
    TStartColorInput input;
    // The callback captures this, so the input is only valid while the form lives.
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
    // The catalogue is rebuilt first so that the texts set below are in the new language.
    BuildTextCatalogue(TranslateCatalogueEntry);
    setWindowTitle(ProductDisplayName());
    if (FTrayIcon)
        FTrayIcon->UI_SetStrings();
    // Before the panel exists, only the title and the tray are updated.
    if (!FMainParent)
        return;
    FMainParent->UI_SetStrings(FooterEnabled());
    FVersionCheck->UI_SetStrings();
    FCaptureOptions->UpdateCaptureOptionTexts();
    UI_Responsive();
}

void TMainForm::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    // Until the panel exists, only the form itself takes the palette.
    if (!FMainParent)
        return;
    FMainParent->UI_ApplyColorScheme();
    UI_Responsive();
}

bool TMainForm::InitMainWindow()
{
    // A second instance hands over and stops here, before any control is built.
    if (!AcquireSingleInstanceMutex())
        return false;

    BuildWindowControls();
    ConnectWindowControls();
    UI_SetStrings();

    // Candidate folders for a settings file: the application folder, the program folder and both
    // temporary folders.
    const QStringList deleteCandidates = FSettingsStore->SettingsFileCandidateFolders(
        QCoreApplication::applicationDirPath() + u'/', FFolders.FAppDir, SystemTempFolder(),
        FFolders.FTempDir);
    FSettings = std::make_unique<TSettingsController>(*FSettingsStore, *this, FDevelopmentMode,
        FInstallKind == ikSuite || IPCMode(), deleteCandidates);
    FWindowsIntegration = FServices.IntegrationFactory([this] { RestoreMainWindow(); });
    if (FDevelopmentMode) // a debugged build must leave the desktop's registrations alone
        FWindowsIntegration = std::make_unique<TInactiveDesktopIntegration>();
    FSettings->SetIntegration(FWindowsIntegration.get());
    // A load error does not stop the start. Its message waits in FPendingBalloon until
    // CreateTrayIcon can show it.
    try {
        FSettings->LoadSettings(CurrentLanguage());
    } catch (const ECapturoError &error) {
        FPendingBalloon = error.Message();
    }
    return true;
}

void TMainForm::BuildWindowControls()
{
    // The window starts transparent and fades in once it is shown.
    FFader->Reset();
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    FMainParent = new TMainPanel(this);
    FTitleBar = FMainParent->TitleBar();
    FTiles = FMainParent->Tiles();
    FOptionsView = FMainParent->OptionsView();
    FTitleBar->SetCompanionMode(IPCMode());
    // Hover tracking runs only while the window is visible, not minimised, the options are closed
    // and no capture is running.
    FTiles->SetTrackingAllowed([this] {
        return isVisible() && !isMinimized() && !IsCaptureOptionsVisible() && !IsPipelineRunning();
    });
    FKeyboard = std::make_unique<TMainKeyboard>(*this, *FTiles);
    FCaptureOptions = std::make_unique<TCaptureOptionsController>(
        *this, *FOptionsView, FServices.CaptureTriggerFactory);
    // Without an injected request function, the footer version check uses RequestFooterVersion.
    FVersionCheck = std::make_unique<TFooterVersionCheck>(*this, *FTiles,
        FServices.VersionRequest ? FServices.VersionRequest
                                 : TVersionRequest([](const QString &url, const QString &agent) {
                                       return RequestFooterVersion(url, agent);
                                   }));
    // The second argument is true when no WebP decoder was found.
    FMainParent->ShowView(false, !FWebPCodecs.CanDecode);
    qApp->removeEventFilter(this); // installed once, also when it was for the deferred window
    qApp->installEventFilter(this);
}

void TMainForm::ConnectWindowControls()
{
    connect(FTitleBar, &TMainTitleBar::LogoClick, this, &TMainForm::OpenProductWebSite);
    connect(FTitleBar, &TMainTitleBar::MinimizeClick, this, &QWidget::showMinimized);
    connect(FTitleBar, &TMainTitleBar::CloseClick, this, &QWidget::close);
    connect(FTiles, &TMainTilesView::TileClicked, this, &TMainForm::RunMainAction);
    connect(FTiles, &TMainTilesView::OptionsClicked, this, &TMainForm::CaptureOptionsClick);
    // Tab and clicks that move the focus onto a tile (or its options button) select that tile.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !IsCaptureOptionsVisible())
            if (const TMainAction action = FTiles->TileOf(now); action != maNone)
                FTiles->SelectMainAction(action, false);
    });
    // A change of selection drops any Space press the keyboard handler was holding.
    connect(FTiles, &TMainTilesView::SelectionChanged, this, [this] { FKeyboard->ForgetSpace(); });
    connect(FTiles, &TMainTilesView::WarningClicked, this, &TMainForm::OpenWebPHelp);
    // The size is recomputed only while the options panel is the one shown.
    connect(FOptionsView, &TCaptureOptionsView::LayoutChanged, this, [this] {
        if (IsCaptureOptionsVisible())
            UI_Responsive();
    });
}

bool TMainForm::AcquireSingleInstanceMutex()
{
    if (FInstance->AcquireLock())
        return true;

    // Another instance runs: hand the files or the capture request over (if any) and end. A
    // plain start brings the running instance forward; a tray or log-in start ends silently.
    const THandOverResult result = TProgramInstance::HandOver(FCommandLine);
    // Only a refused file or capture request shows an error and sets exit code 1. Every other
    // outcome ends silently with the default code.
    if (result == THandOverResult::FileRefused || result == THandOverResult::CaptureRefused) {
        MessageDialog(TProgramInstance::HandOverFailureText(result), mtError, ButtonBit(mbOK));
        FExitCode = 1;
    }
    // The program ends in every case where the lock was not acquired.
    KillApplication();
    return false;
}

void TMainForm::CreateMessageWindow()
{
    // OpenChannel can throw ECapturoError; FinishFormCreate catches it and carries on without the
    // channel.
    FInstance->OpenChannel(*this);
}

void TMainForm::CreateTrayIcon()
{
    // The callback builds the menu state from the current windows. Restore is offered when this
    // window is hidden or minimised or the editor is minimised, and the captions come from the
    // tile labels so they follow the language.
    FTrayIcon = new TMainTrayIcon(
        [this] {
            const IEditorWindow *editor = FPipeline ? FPipeline->EditorWindow() : nullptr;
            TTrayMenuState state;
            state.ShowRestore
                = !isVisible() || isMinimized() || (editor && editor->Window()->isMinimized());
            state.FreeCaption = FTiles->Label(maFree)->text();
            state.WindowCaption = FTiles->Label(maWindow)->text();
            return state;
        },
        this);
    FTrayIcon->SetIcon(windowIcon());
    connect(FTrayIcon, &TMainTrayIcon::RestoreRequested, this, &TMainForm::RestoreMainWindow);
    // The tray items capture at once, whatever the tiles are set to do.
    connect(FTrayIcon, &TMainTrayIcon::SnipRectangleRequested, this, [this] { CaptureNow(false); });
    connect(FTrayIcon, &TMainTrayIcon::SnipWindowRequested, this, [this] { CaptureNow(true); });
    connect(FTrayIcon, &TMainTrayIcon::SettingsRequested, this, &TMainForm::btnSettingsClick);
    connect(FTrayIcon, &TMainTrayIcon::ExitRequested, this, &TMainForm::DoExitExecute);
    // On a hidden start the tray icon stays hidden until EndHiddenStart.
    if (!FHiddenStartPending)
        FTrayIcon->Show();
    if (!FPendingBalloon.isEmpty()) {
        ShowTrayBalloon(FPendingBalloon);
        // Cleared after one attempt, so the load message is offered at most once.
        FPendingBalloon.clear();
    }
}

void TMainForm::ShowTrayBalloon(const QString &message)
{
    // During a hidden start, or before the tray icon exists, balloons are dropped.
    if (FHiddenStartPending || !FTrayIcon)
        return;
    FTrayIcon->ShowBalloon(
        ProductDisplayName(), ApplyProductBranding(message), QSystemTrayIcon::Warning);
}

void TMainForm::ApplyWindowStyle(const TWindowStyleFlags &flags)
{
    // The native frame changes only when the requested frame differs from the current one; the
    // scheme is re-applied on every call.
    if (flags.StandardFrame != FStandardFrame) {
        FStandardFrame = flags.StandardFrame;
        const bool wasVisible = isVisible();
        // Changing the frame recreates the native window, which hides it.
        setWindowFlag(Qt::FramelessWindowHint, !FStandardFrame);
        if (FStandardFrame)
            setWindowFlags(windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // The custom title bar is shown only without a native frame, so the window never has two
        // title bars.
        if (FTitleBar)
            FTitleBar->setVisible(!FStandardFrame);
        if (wasVisible)
            show();
    }
    UI_ApplyColorScheme();
}

void TMainForm::KillApplication()
{
    // FKilled makes this run once. It stops each timer and tracking source before the queued quit
    // runs.
    if (FKilled)
        return;
    FKilled = true;
    if (FCaptureOptions)
        FCaptureOptions->CancelTrigger();
    if (FTiles)
        FTiles->StopHoverTracking();
    FAsyncCallbacksEnabled = false;
    if (FVersionCheck)
        FVersionCheck->Stop();
    FFader->Stop(); // the show and after-show timers
    if (FTrayIcon)
        FTrayIcon->Hide();
    FInstance->StopHostCheck();
    if (FPipeline)
        FPipeline->StopPendingImageTimer();
    FShowAtStart = false;
    // Queued, so that it also ends a program whose event loop has not started yet; it ends
    // every running loop, the editor's modal one included.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TMainForm::CaptureRectangle(TCaptureShareAction shareAction)
{
    // The callback fails when the capture steps were never created.
    FPipeline->RunCapture(
        [this](QImage &bitmap) { return FCaptureSteps && FCaptureSteps->SnipRectangle(bitmap); },
        true, false, shareAction);
}

void TMainForm::CaptureWindow(TCaptureShareAction shareAction)
{
    FPipeline->RunCapture(
        [this](QImage &bitmap) { return FCaptureSteps && FCaptureSteps->SnipWindow(bitmap); }, true,
        false, shareAction);
}

QString TMainForm::ProductWebSite() const
{
    // Suite installations and IPC mode use the suite site; otherwise the injected address, which
    // may be empty and is checked by OpenProductWebSite.
    return FInstallKind == ikSuite || IPCMode() ? SuiteSiteAddress : FServices.WebAddress;
}

bool TMainForm::IsShuttingDown() const
{
    // Also true while Qt itself is tearing down the application.
    return FKilled || QCoreApplication::closingDown();
}

void TMainForm::EndHiddenStart()
{
    // Clearing the flag lets RestoreMainWindow and balloons work again.
    FHiddenStartPending = false;
    if (FTrayIcon)
        FTrayIcon->Show();
}

bool TMainForm::HasMessageWindow() const
{
    return FInstance->IsChannelOpen();
}

void TMainForm::RestoreMainWindow()
{
    // Nothing is restored during a hidden start; ShowForSuite ends it first.
    if (IsShuttingDown() || FHiddenStartPending)
        return;
    // Restoring may be the first request to show the window after a deferred start.
    BuildDeferredWindow(); // a capture that ended before its overlay was painted
    IEditorWindow *editor = FPipeline ? FPipeline->EditorWindow() : nullptr;
    // A visible editor takes precedence: the main window hides and the editor comes forward,
    // un-minimised.
    if (editor && editor->Window()->isVisible()) {
        hide();
        QWidget *window = editor->Window();
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return;
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    // During a capture the window stays out of the way.
    if (IsPipelineRunning())
        return;
    if (isMinimized())
        showNormal();
    // The window is centred when hidden or when its fade never began (alpha 0); a window already
    // placed keeps its position.
    if (!isVisible() || FFader->Alpha() == 0)
        CenterOnWorkArea();
    show();
    // Finishing the fade makes the restored window fully opaque at once.
    FFader->Finish();
    raise();
    activateWindow();
    FTiles->ResetMainSelection();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (FKilled) {
        event->accept();
        return;
    }
    CloseCaptureOptions(false);
    // Server mode always keeps running. Otherwise the tray setting decides, outside development
    // mode and only once settings exist; before that a close ends the program.
    const bool keepRunning = FOrvaneServerMode
        || (!FDevelopmentMode && FSettings && FSettings->WindowsSettings().KeepRunningInTray);
    if (keepRunning) {
        FFader->Stop();
        if (FTrayIcon)
            FTrayIcon->Show();
        event->ignore();
        hide();
        return;
    }
    event->accept();
    KillApplication();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The early return also covers the deferred start, where no tiles exist yet.
    if (IsShuttingDown() || FHiddenStartPending || !FTiles)
        return;
    if (!IsCaptureOptionsVisible())
        FTiles->StartHoverTracking();
    // Shown minimised, nobody sees a fade: the window is whole when the user brings it up.
    if (isMinimized())
        FFader->Finish();
    else
        FFader->Start();
    // From the first show on, eventFilter handles the window's keys.
    FKeyPreview = true;
    UI_Responsive();
    FTiles->ResetMainSelection();
}

void TMainForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!FTiles)
        return;
    // Hiding stops the fade and hover tracking, so no timer works on a hidden window.
    FKeyboard->ForgetSpace();
    FFader->Stop();
    FTiles->StopHoverTracking();
    FTiles->HideOptionsButtons();
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The WebP state is re-probed whenever the window becomes active, so the view follows a codec
    // that appeared or went away meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !IsShuttingDown()
        && !FHiddenStartPending && FTiles)
        RefreshWebPCodecs();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Several paints can arrive before the timer runs. Each schedules a build, but only the first
    // does any work, because BuildDeferredWindow clears FWindowDeferred.
    if (FWindowDeferred && type == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() != this)
        QTimer::singleShot(0, this, &TMainForm::BuildDeferredWindow); // the overlay is up
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !FKeyboard || !FKeyPreview)
        return QWidget::eventFilter(watched, event);
    // The window sees its keys before its controls do; a key travelling up to the parents of the
    // focused control is the same key and is looked at only once.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    // Only the event sent to the focused control of this window is handled, so a key that
    // propagates to parent widgets is seen once.
    if (watched != target || target->window() != this)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyPress)
        return FKeyboard->FormShortCut(key->key(), key->modifiers());
    // Auto-repeated releases pass on unhandled; only a real key-up reaches the keyboard handler.
    if (key->isAutoRepeat())
        return false;
    return FKeyboard->FormKeyUp(key->key(), key->modifiers());
}

bool TMainForm::IsPipelineRunning() const
{
    return FPipeline && FPipeline->IsSnipStarted();
}

bool TMainForm::IsModalDialogOpen() const
{
    return TCapturePipeline::IsModalDialogOpen();
}

bool TMainForm::IsWindowActive() const
{
    return isVisible() && isActiveWindow() && !isMinimized();
}

QWidget *TMainForm::FocusedControl() const
{
    QWidget *focused = QApplication::focusWidget();
    // This returns only a control inside this window, never the form itself.
    return focused && focused != this && focused->window() == this ? focused : nullptr;
}

quint64 TMainForm::MsSinceLastPipelineChange() const
{
    const quint64 last = FPipeline ? FPipeline->LastSnipStart() : 0;
    // With no snip started yet, the result is the largest value, meaning "long ago". Otherwise,
    // for example, ticks 5000 and a last start at 4200 give 800.
    return last == 0 ? std::numeric_limits<quint64>::max() : TickCountMs() - last;
}

bool TMainForm::IsFadeBlocked() const
{
    return IsShuttingDown() || FHiddenStartPending;
}

bool TMainForm::IsEditorVisible() const
{
    IEditorWindow *editor = FPipeline ? FPipeline->EditorWindow() : nullptr;
    return editor && editor->Window()->isVisible();
}

void TMainForm::SetWindowAlpha(int alpha)
{
    // alpha runs from 0 to 255; for example, 128 gives an opacity of about 0.5.
    setWindowOpacity(alpha / 255.0);
}

void TMainForm::CenterOnWorkArea()
{
    // The primary screen is used when the window has no screen yet; with no screen at all the
    // window is not moved.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame geometry includes any native frame, so the whole window is centred.
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void TMainForm::FadeFinished()
{
    // After the fade, the scheme is re-applied over the whole window.
    UI_ApplyColorScheme();
}

void TMainForm::AfterShow()
{
    if (IsShuttingDown() || FHiddenStartPending || IsModalDialogOpen())
        return;
    // The editor window is prepared in the background while no capture is running.
    if (!IsPipelineRunning())
        FPipeline->PrepareEditorWindow();
    // A window that started minimised stays so: activating it would bring it up by itself.
    if (!IsEditorVisible() && isVisible() && !isMinimized() && isEnabled()) {
        raise();
        activateWindow();
    }
}

void TMainForm::UI_Responsive()
{
    if (!FMainParent)
        return;
    // The size follows the panel's layout for the current footer visibility and is fixed, so the
    // user cannot resize the window.
    setFixedSize(FMainParent->Layout(FooterVisible()));
}

void TMainForm::ShowCaptureOptions(bool visible)
{
    FCaptureOptions->SetVisible(visible);
    // Hover tracking runs only when the options are closed and the window is shown.
    if (!visible && isVisible() && !IsShuttingDown())
        FTiles->StartHoverTracking();
    else
        FTiles->StopHoverTracking();
    FMainParent->ShowView(visible, !FWebPCodecs.CanDecode);
    UI_Responsive();
    FTiles->ResetMainSelection();
}

void TMainForm::CaptureOptionsClick(TMainAction action)
{
    // The window tile opens the window-capture options; every other tile opens the free-area
    // options.
    FCaptureOptions->CaptureOptionsClick(action == maWindow);
}

void TMainForm::CloseCaptureOptions(bool restore)
{
    if (FCaptureOptions)
        FCaptureOptions->CloseCaptureOptions(restore);
}

int TMainForm::CaptureDelay(bool captureWindow) const
{
    // The per-kind delay comes from the loaded settings; FSettings must exist.
    const TCaptureDefaults &capture = FSettings->WindowsSettings().CaptureDefaults;
    return captureWindow ? capture.WindowDelay : capture.FreeDelay;
}

QString TMainForm::KindCaption(bool captureWindow) const
{
    // The caption is read from the tile label, so it is already translated.
    return FTiles->Label(captureWindow ? maWindow : maFree)->text();
}

void TMainForm::HideMinimizedWindow()
{
    if (!isMinimized())
        return;
    hide();
    // The minimised state is cleared after hiding, so the next show comes up normal.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TMainForm::RefreshWebPCodecs()
{
    FWebPCodecs = ProbeWebPCodecs();
    // FMainParent is dereferenced, so this runs only after the window controls exist.
    FMainParent->ShowView(IsCaptureOptionsVisible(), !FWebPCodecs.CanDecode);
    UI_Responsive();
}

void TMainForm::CaptureNow(bool captureWindow)
{
    if (captureWindow)
        CaptureWindow();
    else
        CaptureRectangle();
}

void TMainForm::ScreenshotActionClick(TMainAction action, Qt::KeyboardModifiers modifiers)
{
    // Capturing, opening a file and opening the settings are refused while a capture or a modal
    // dialog is running.
    if (IsShuttingDown() || IsPipelineRunning() || IsModalDialogOpen())
        return;
    const bool captureWindow = action == maWindow;
    FTiles->SelectMainAction(action, true);
    // Any of Ctrl, Shift or Alt opens the options instead of the tile's configured action.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) {
        CaptureOptionsClick(action);
        return;
    }
    const TCaptureDefaults &capture = FSettings->WindowsSettings().CaptureDefaults;
    switch (captureWindow ? capture.WindowAction : capture.FreeAction) {
    case caCapture:
        CaptureNow(captureWindow);
        break;
    case caDelay:
        CaptureOptionsClick(action);
        FCaptureOptions->CaptureDelayClick();
        break;
    case caShortcut:
        CaptureOptionsClick(action);
        FCaptureOptions->CaptureShortcutClick();
        break;
    case caOptions:
        CaptureOptionsClick(action);
        break;
    case caShareCopy:
    case caShareOpen: {
        // caShareCopy copies the URL and caShareOpen opens it.
        const TCaptureShareAction share
            = (captureWindow ? capture.WindowAction : capture.FreeAction) == caShareCopy
            ? csaCopyURL
            : csaOpenURL;
        if (captureWindow)
            CaptureWindow(share);
        else
            CaptureRectangle(share);
        break;
    }
    }
}

void TMainForm::ActivateMainAction(bool options)
{
    const TMainAction selected = FTiles->Selected();
    // A disabled or missing selection does nothing.
    if (selected == maNone || !FTiles->Tile(selected)->isEnabled())
        return;
    // The options variant applies only to the capture tiles; other tiles simply run.
    if (options && IsCaptureTile(selected)) {
        CaptureOptionsClick(selected);
        return;
    }
    RunMainAction(selected, Qt::NoModifier);
}

void TMainForm::RunMainAction(TMainAction action, Qt::KeyboardModifiers modifiers)
{
    switch (action) {
    case maFree:
    case maWindow:
        ScreenshotActionClick(action, modifiers);
        break;
    case maOpenImage:
        OpenImageClick();
        break;
    case maSettings:
        btnSettingsClick();
        break;
    default:
        break;
    }
}

void TMainForm::OpenImageClick()
{
    if (IsShuttingDown() || IsPipelineRunning() || IsModalDialogOpen())
        return;
    FTiles->SelectMainAction(maOpenImage, true);
    // The file dialog takes the place of the capture step, so the chosen picture goes through the
    // same pipeline as a capture.
    FPipeline->RunCapture(
        [this](QImage &bitmap) { return ChooseImageFile(bitmap); }, false, true, csaNone);
}

bool TMainForm::ChooseImageFile(QImage &bitmap)
{
    // Re-probing first makes the dialog's WebP choice match the codecs present now.
    RefreshWebPCodecs();
    const QString fileName = ChooseImageFileName(this, FWebPCodecs.CanDecode);
    // Cancelling the dialog, or a shutdown while it was open, counts as a failed capture.
    if (fileName.isEmpty() || IsShuttingDown())
        return false;
    return FPipeline->LoadImageFromFile(fileName, bitmap);
}

void TMainForm::btnSettingsClick()
{
    // The flag blocks a second settings dialog while exec's nested event loop runs, for example
    // one requested from the tray.
    if (FSettingsDialogOpen || IsPipelineRunning())
        return;
    CloseCaptureOptions(false);
    RestoreMainWindow();
    FTiles->SelectMainAction(maSettings, true);
    if (!FServices.SettingsDialogFactory)
        return;
    FSettingsDialogOpen = true;
    const std::unique_ptr<QDialog> dialog = FServices.SettingsDialogFactory(*this);
    if (dialog)
        dialog->exec();
    FSettingsDialogOpen = false;
}

void TMainForm::DoExitExecute()
{
    // Killing first makes closeEvent accept the close instead of hiding to the tray.
    KillApplication();
    close();
}

void TMainForm::OpenProductWebSite()
{
    if (ProductWebSite().isEmpty())
        return;
    // Nothing opens when the product site address is empty.
    QDesktopServices::openUrl(QUrl(ProductWebSite()));
}

void TMainForm::OpenWebPHelp()
{
    QDesktopServices::openUrl(QUrl(WebPPackageAddress));
}

bool TMainForm::CanRestyleWindows() const
{
    return !IsPipelineRunning();
}

bool TMainForm::QueueCaptureRequest(const QString &kind)
{
    const bool area = kind == QLatin1String("area");
    // Only "area" or "window" is accepted, and never while ending, during a hidden start, during a
    // snip or with a modal dialog open.
    if ((!area && kind != QLatin1String("window")) || FKilled || FHiddenStartPending
        || (FPipeline && FPipeline->IsSnipStarted()) || TCapturePipeline::IsModalDialogOpen())
        return false;
    MarkCaptureTime("request");
    // The capture runs from the event loop, so the caller, such as an IPC answer, returns first.
    // true means queued, not captured.
    QTimer::singleShot(0, this, [this, area] {
        if (area)
            CaptureRectangle();
        else
            CaptureWindow();
    });
    return true;
}

bool TMainForm::QueueImageFile(const QString &path, bool afterPrevious)
{
    // This is false before the pipeline exists.
    return FPipeline && FPipeline->QueueImageFile(path, afterPrevious);
}

bool TMainForm::QueueRestoreRequest()
{
    if (IsShuttingDown() || FHiddenStartPending)
        return false;
    // Answered first: the sender waits for the answer, not for the window.
    QTimer::singleShot(0, this, &TMainForm::RestoreMainWindow);
    return true;
}

void TMainForm::StartMinimized()
{
    // Centring first means the window comes up centred when the user restores it.
    CenterOnWorkArea(); // where it appears when the user brings it up
    showMinimized();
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
    // Outside the suite and IPC mode, the start-up dark-mode choice is recomputed from the
    // restored inputs.
    if (FInstallKind != ikSuite && !IPCMode()) // with the file gone this is the automatic mode
        SetDarkMode(StartDarkFlag(StartColorInput()));
}

QString TMainForm::Setting_Load(const QString &settingName, const QString &defaultValue) const
{
    // Before the store exists, the default is returned and a save is dropped.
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
    // An empty stored language gives the choice for a first start.
    return ChooseLanguage(TranslationInputs(QString()));
}

void TMainForm::SwitchLanguage(const QString &languageName)
{
    UI_Translate(languageName);
}

void TMainForm::SettingsApplied(bool languageChanged)
{
    // The editor takes the general settings in every case and new strings only when the language
    // changed.
    if (languageChanged)
        UI_SetStrings();
    if (IEditorWindow *editor = FPipeline ? FPipeline->EditorWindow() : nullptr) {
        editor->ApplyGeneralSettings();
        if (languageChanged)
            editor->UI_SetStrings();
    }
}

qint64 TMainForm::ExecuteSuiteCommand(const QString &text)
{
    // The suite command handler gets the same language resolver as the command line.
    return ::ExecuteSuiteCommand(*this, text, ResolveLanguageSwitch);
}

bool TMainForm::IsSuiteHostGone() const
{
    // This is false when the program is not hosted at all.
    return FInstance->IsHosted() && !FInstance->IsHostRunning();
}

void TMainForm::SwitchColorScheme(bool dark)
{
    SetDarkMode(dark); // every open window follows through the scheme notifier
}

void TMainForm::SwitchLanguageEverywhere(const QString &languageName)
{
    // This goes on only when the translation switched. The editor, the LanguageChanged listeners
    // and then the main window take the new strings.
    if (!UI_Translate(languageName))
        return;
    if (IEditorWindow *editor = FPipeline ? FPipeline->EditorWindow() : nullptr)
        editor->UI_SetStrings();
    Q_EMIT LanguageChanged();
    UI_SetStrings();
}

void TMainForm::ShowForSuite()
{
    // The hidden start ends first; otherwise RestoreMainWindow would return without showing
    // anything.
    EndHiddenStart();
    RestoreMainWindow();
}

bool TMainForm::CanPlaceMainWindow() const
{
    // The window is not moved during a capture or while a modal dialog is open.
    return !IsPipelineRunning() && !IsModalDialogOpen();
}

void TMainForm::PlaceMainWindow(QPoint screenPixel)
{
    QList<TScreenScale> screens;
    // The primary screen comes first in the list, followed by the other screens in Qt's order; the
    // screen-pixel point is converted with these scales.
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.append({primary->geometry(), primary->devicePixelRatio()});
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.append({screen->geometry(), screen->devicePixelRatio()});
    move(ScreenPixelToLogical(screenPixel, screens));
}
