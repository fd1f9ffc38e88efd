// SPDX-License-Identifier: MIT
#pragma once

#include "CaptureOptionsController.h"
#include "CapturePipeline.h"
#include "CaptureStepsInterface.h"
#include "CommandLine.h"
#include "DesktopIntegration.h"
#include "FooterVersionCheck.h"
#include "InstallFolders.h"
#include "MainKeyboard.h"
#include "MainWindowFader.h"
#include "ProgramInstance.h"
#include "SettingsController.h"
#include "SuiteLink.h"
#include "foundation/ProductBranding.h"
#include "output/ImageFiles.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QDialog;
class TCaptureOptionsView;
class TMainPanel;
class TMainTilesView;
class TMainTitleBar;
class TMainTrayIcon;
struct TStartColorInput;
struct TTranslationInputs;
struct TWindowStyleFlags;
class TSettingsStore;

class TMainForm;

// What the main window is built from; tests replace the editor, the desktop integration, the
// capture trigger and the capture steps. Without a trigger the delay and shortcut cards stay
// disabled; without capture steps a capture shows nothing; without a settings dialog the
// settings tile only brings the window forward. Without a version request the footer asks the
// real service host.
struct TMainFormServices
{
    IEditorWindowFactory *EditorFactory = nullptr;
    TDesktopIntegrationFactory IntegrationFactory;
    TCaptureTriggerFactory CaptureTriggerFactory;
    TCaptureStepsFactory CaptureStepsFactory;
    std::function<std::unique_ptr<QDialog>(TMainForm &owner)> SettingsDialogFactory;
    TVersionRequest VersionRequest;
    // The product's web address, the build's by default. Empty (a build given none, or a test):
    // pictures carry no watermark text, nothing links to a site and no version check runs.
    QString WebAddress = ProductWebAddress();
    // Whether the desktop shows tray icons; the system's answer when not set.
    std::function<bool()> TrayAvailable;
};

// The program's main window and the owner of everything that lives as long as the program: the
// program instance (lock, message channel, host watch), the queue of files to open, the capture
// pipeline, the settings and the desktop integration.
class TMainForm : public QWidget,
                  public ICapturePipelineHost,
                  public IProgramInstanceHost,
                  public ISettingsEffects,
                  public IMainKeyboardHost,
                  public IMainFaderHost,
                  public ICaptureOptionsHost,
                  public IFooterVersionHost,
                  public ISuiteCommandHost
{
    Q_OBJECT

public:
    // Instance: the program instance when main() has taken the lock already; made here otherwise.
    TMainForm(const TCommandLine &commandLine, TMainFormServices services,
        std::unique_ptr<TProgramInstance> instance = nullptr);
    ~TMainForm() override;

    // Builds the window's services in their fixed order. May end the program (another instance
    // runs, the suite host is gone); IsKilled() tells. A first start with a capture request
    // builds the window only once the capture's overlay is up (Tiles() is null until then).
    void FormCreate();

    bool IsKilled() const { return FKilled; }
    bool ShowsAtStart() const { return FShowAtStart; }
    // A tray or log-in start on a desktop without a tray (stock GNOME): the window starts
    // minimised instead of hidden, so that it stays within reach (the task list, the overview).
    bool ShowsMinimizedAtStart() const { return FShowMinimizedAtStart && !FKilled; }
    void StartMinimized();
    int ExitCode() const { return FExitCode; }
    // Suite mode: the companion suite started the program and watches it.
    bool IPCMode() const override { return FInstance->IsHosted(); }
    // The footer's version line is shown outside the suite: neither in suite mode nor in the
    // suite's installation.
    bool FooterVisible() const { return !IPCMode() && FInstallKind != ikSuite; }
    // The footer takes clicks (the version check) except in suite mode, where the suite keeps
    // its tools' versions, and in a build without a web address, which has nothing to ask.
    bool FooterEnabled() const { return !IPCMode() && !ProductWebSite().isEmpty(); }
    TProgramInstance &Instance() const { return *FInstance; }
    bool IsDevelopmentMode() const { return FDevelopmentMode; }

    // Orderly shutdown; safe to call more than once.
    void KillApplication() override;

    // The product's web site, or the companion suite's when the suite runs or installed it.
    // Empty outside the suite when the build has no web address.
    QString ProductWebSite() const override;
    // The product's own web address (empty for none), whatever the suite does.
    QString WebAddress() const { return FServices.WebAddress; }
    // Background answers are applied only while this holds: from creation until shutdown.
    bool AsyncCallbacksEnabled() const override { return FAsyncCallbacksEnabled; }

    TCapturePipeline &Pipeline() { return *FPipeline; }
    TInstallKind InstallKind() const { return FInstallKind; }
    const TAppFolders &Folders() const { return FFolders; }
    QString SettingsDir() const { return FSettingsDir; }
    TImageCodecSupport WebPCodecs() const { return FWebPCodecs; }

    const TWindowsSettings &WindowsSettings() const;
    void ApplyWindowsSettings(const TWindowsSettings &settings);
    void RestoreDefaultSettings();
    QString Setting_Load(const QString &settingName, const QString &defaultValue) const;
    void Setting_Save(const QString &settingName, const QString &value);
    bool Settings_CanAutoSave() const;

    // The two captures: a dragged rectangle, or one window, each into the editor.
    void CaptureRectangle(TCaptureShareAction shareAction = csaNone);
    void CaptureWindow(TCaptureShareAction shareAction = csaNone);
    void CaptureNow(bool captureWindow);

    // Brings the main window back (or the editor, while one is open); DoRestoreExecute.
    void RestoreMainWindow() override;
    void CloseCaptureOptions(bool restore);
    // Asks again whether WebP files can be read and shows the notice when they cannot.
    void RefreshWebPCodecs();
    void UI_SetStrings();
    void UI_Responsive();

    // The window's parts, for the integration tests.
    TMainTilesView *Tiles() const { return FTiles; }
    TCaptureOptionsView *CaptureOptionsView() const { return FOptionsView; }
    TMainTitleBar *TitleBar() const { return FTitleBar; }
    TMainTrayIcon *TrayIcon() const { return FTrayIcon; }
    TMainPanel *MainPanel() const { return FMainParent; }
    TMainKeyboard *Keyboard() const { return FKeyboard.get(); }
    TMainWindowFader *Fader() const { return FFader.get(); }
    TCaptureOptionsController *CaptureOptions() const { return FCaptureOptions.get(); }
    TFooterVersionCheck *VersionCheck() const { return FVersionCheck.get(); }
    bool IsCaptureOptionsVisible() const override
    {
        return FCaptureOptions && FCaptureOptions->IsVisible();
    }

    // The tile actions, as a click or the keyboard runs them.
    void ScreenshotActionClick(TMainAction action, Qt::KeyboardModifiers modifiers);
    void CaptureOptionsClick(TMainAction action);
    void ActivateMainAction(bool options) override;
    // What a click on a tile or its caption does.
    void RunMainAction(TMainAction action, Qt::KeyboardModifiers modifiers);
    void OpenImageClick();
    void btnSettingsClick();
    void DoExitExecute();

Q_SIGNALS:
    // A language was applied while the program runs (the suite asked for it). Open dialogs
    // owned by the main window retranslate on it; the editor and the main window itself are
    // retranslated directly, the main window last.
    void LanguageChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ICapturePipelineHost
    bool IsHiddenStartPending() const override { return FHiddenStartPending; }
    void EndHiddenStart() override;
    bool HasMessageWindow() const override;
    void CloseCaptureOptions() override { CloseCaptureOptions(false); }
    void SetKeyPreview(bool enabled) override { FKeyPreview = enabled; }
    void HideMainWindow() override { hide(); }
    bool IsMainWindowOnScreen() const override { return isVisible() && !isMinimized(); }

    // IMainKeyboardHost
    bool IsShuttingDown() const override;
    bool IsPipelineRunning() const override;
    bool IsModalDialogOpen() const override;
    bool IsWindowActive() const override;
    QWidget *FocusedControl() const override;
    quint64 MsSinceLastPipelineChange() const override;
    void LeaveCaptureOptions() override { CloseCaptureOptions(true); }
    void CloseWindow() override { close(); }
    void OpenImage() override { OpenImageClick(); }

    // IMainFaderHost
    bool IsFadeBlocked() const override;
    bool IsEditorVisible() const override;
    void SetWindowAlpha(int alpha) override;
    void CenterOnWorkArea() override;
    void HideWindow() override { hide(); }
    void FadeFinished() override;
    void Relayout() override { UI_Responsive(); }
    void AfterShow() override;

    // ICaptureOptionsHost
    int CaptureDelay(bool captureWindow) const override;
    QString KindCaption(bool captureWindow) const override;
    void ShowCaptureOptions(bool visible) override;
    void MinimizeWindow() override { showMinimized(); }
    void HideMinimizedWindow() override;

    // IFooterVersionHost
    bool IsSuiteInstallation() const override { return FInstallKind == ikSuite; }

    // IProgramInstanceHost
    bool CanRestyleWindows() const override;
    bool QueueImageFile(const QString &path, bool afterPrevious) override;
    bool QueueRestoreRequest() override;
    // Runs the capture a command line asked for ("area" or "window") from the event loop, so
    // that the request is answered before the overlay takes the screen.
    bool QueueCaptureRequest(const QString &kind) override;
    void HostEnded() override { KillApplication(); }
    qint64 ExecuteSuiteCommand(const QString &text) override;

    // ISuiteCommandHost
    bool IsSuiteHostGone() const override;
    void SwitchColorScheme(bool dark) override;
    void SwitchLanguageEverywhere(const QString &languageName) override;
    void ShowForSuite() override;
    bool CanPlaceMainWindow() const override;
    void PlaceMainWindow(QPoint screenPixel) override;

    // ISettingsEffects
    QString CurrentLanguage() const override;
    QString FirstStartLanguage() const override;
    void SwitchLanguage(const QString &languageName) override;
    void SettingsApplied(bool languageChanged) override;

    // The creation steps after the capture of a first start with a capture request.
    void FinishFormCreate(bool captureQueued);
    void BuildDeferredWindow();
    bool InitMainWindow();
    void BuildWindowControls();
    void ConnectWindowControls();
    void InitLanguage();
    TTranslationInputs TranslationInputs(const QString &storedLanguage) const;
    TStartColorInput StartColorInput() const;
    void UI_ApplyColorScheme();
    bool ChooseImageFile(QImage &bitmap);
    void OpenWebPHelp();
    void OpenProductWebSite();
    bool AcquireSingleInstanceMutex();
    void DetectFolders();
    void DetectInstallKind();
    void CreateMessageWindow();
    void CreateCaptureSteps();
    void CreateTrayIcon();
    void ShowTrayBalloon(const QString &message);
    // The suite's frame preference: the desktop's own frame and title, or the window's.
    void ApplyWindowStyle(const TWindowStyleFlags &flags);

    // Declared first so that it goes last, after everything that may still use the channel.
    std::unique_ptr<TProgramInstance> FInstance;

    TCommandLine FCommandLine;
    TMainFormServices FServices;
    bool FHiddenStartPending = false;
    bool FOrvaneServerMode = false;
    bool FKilled = false;
    bool FAsyncCallbacksEnabled = true;
    bool FShowAtStart = true;
    bool FShowMinimizedAtStart = false;
    bool FDevelopmentMode = false;
    bool FKeyPreview = true;
    int FExitCode = 0;
    QString FPendingBalloon; // a start-up refusal of the hotkey, shown once the tray icon exists
    TAppFolders FFolders;
    QString FSettingsDir;
    TInstallKind FInstallKind = ikInstalled;
    TImageCodecSupport FWebPCodecs;
    bool FSettingsDialogOpen = false;
    bool FStandardFrame = false;
    bool FWindowDeferred = false; // the window is built once the first overlay is up
    std::unique_ptr<TSettingsStore> FSettingsStore;
    std::unique_ptr<TSettingsController> FSettings;
    std::unique_ptr<IDesktopIntegration> FWindowsIntegration;
    std::unique_ptr<TCapturePipeline> FPipeline;
    std::unique_ptr<ICaptureStepsService> FCaptureSteps;
    std::unique_ptr<TCaptureOptionsController> FCaptureOptions;
    std::unique_ptr<TFooterVersionCheck> FVersionCheck;
    TMainTrayIcon *FTrayIcon = nullptr;
    TMainPanel *FMainParent = nullptr;
    TMainTitleBar *FTitleBar = nullptr;
    TMainTilesView *FTiles = nullptr;
    TCaptureOptionsView *FOptionsView = nullptr;
    std::unique_ptr<TMainWindowFader> FFader;
    std::unique_ptr<TMainKeyboard> FKeyboard;
};
