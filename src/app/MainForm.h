// SPDX-License-Identifier: MIT
#pragma once

#include "CaptureOptionsController.h"
#include "CapturePipeline.h"
#include "CommandLine.h"
#include "DesktopIntegration.h"
#include "InstallFolders.h"
#include "IpcMessages.h"
#include "MainKeyboard.h"
#include "MainWindowFader.h"
#include "SettingsController.h"
#include "output/ImageFiles.h"
#include "platform/SingleInstanceLock.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QDialog;
class TCaptureOptionsView;
class TCaptureSteps;
class TMainPanel;
class TMainTilesView;
class TMainTitleBar;
class TMainTrayIcon;
struct TStartColorInput;
struct TTranslationInputs;
class TIPCHostMonitor;
class TIpcServer;
class TSettingsStore;

class TMainForm;

// What the main window is built from; tests replace the editor, the desktop integration and the
// capture trigger. Without a trigger the delay and shortcut cards stay disabled; without a
// settings dialog the settings tile only brings the window forward.
struct TMainFormServices
{
    IEditorWindowFactory *EditorFactory = nullptr;
    TDesktopIntegrationFactory IntegrationFactory;
    TCaptureTriggerFactory CaptureTriggerFactory;
    std::function<std::unique_ptr<QDialog>(TMainForm &owner)> SettingsDialogFactory;
};

// The program's main window and the owner of everything that lives as long as the program: the
// single-instance lock, the local message channel, the queue of files to open, the capture
// pipeline, the settings and the desktop integration.
class TMainForm : public QWidget,
                  public ICapturePipelineHost,
                  public IIpcMessageHandler,
                  public ISettingsEffects,
                  public IMainKeyboardHost,
                  public IMainFaderHost,
                  public ICaptureOptionsHost
{
    Q_OBJECT

public:
    TMainForm(const TCommandLine &commandLine, TMainFormServices services);
    ~TMainForm() override;

    // Builds the window's services in their fixed order. May end the program (another instance
    // runs, the suite host is gone); IsKilled() tells.
    void FormCreate();

    bool IsKilled() const { return FKilled; }
    bool ShowsAtStart() const { return FShowAtStart; }
    int ExitCode() const { return FExitCode; }
    bool IPCMode() const { return FIPCHostMonitor != nullptr; }
    bool IsDevelopmentMode() const { return FDevelopmentMode; }

    // Orderly shutdown; safe to call more than once.
    void KillApplication();

    // The product's web site, or the companion suite's when the suite runs or installed it.
    QString ProductWebSite() const;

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

    // IIpcMessageHandler
    qint64 HandleWindowStyle(const QByteArray &payload) override;
    qint64 HandleSuiteCommand(const QString &text) override;
    qint64 HandleOpenImage(const QString &path) override;
    qint64 HandleCaptureRequest(const QString &kind) override;

    // Runs the capture a command line asked for ("area" or "window") from the event loop, so
    // that the request is answered before the overlay takes the screen.
    bool QueueCaptureRequest(const QString &kind);

    // ISettingsEffects
    QString CurrentLanguage() const override;
    QString FirstStartLanguage() const override;
    void SwitchLanguage(const QString &languageName) override;
    void SettingsApplied(bool languageChanged) override;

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
    void CreateTrayIcon();
    void ShowTrayBalloon(const QString &message);
    void HostCheckTimer();

    // Declared first so that it is released last, after the message channel is gone.
    TSingleInstanceLock FSingleInstanceLock;

    TCommandLine FCommandLine;
    TMainFormServices FServices;
    bool FHiddenStartPending = false;
    bool FOrvaneServerMode = false;
    bool FKilled = false;
    bool FShowAtStart = true;
    bool FDevelopmentMode = false;
    bool FAsyncCallbacksEnabled = false;
    bool FKeyPreview = true;
    int FVersionCheckRequestID = 0;
    int FExitCode = 0;
    QString FOpenImageFileName;
    QString FPendingBalloon; // a start-up refusal of the hotkey, shown once the tray icon exists
    TAppFolders FFolders;
    QString FSettingsDir;
    TInstallKind FInstallKind = ikInstalled;
    TImageCodecSupport FWebPCodecs;
    bool FSettingsDialogOpen = false;
    std::unique_ptr<TIPCHostMonitor> FIPCHostMonitor;
    std::unique_ptr<TSettingsStore> FSettingsStore;
    std::unique_ptr<TSettingsController> FSettings;
    std::unique_ptr<IDesktopIntegration> FWindowsIntegration;
    std::unique_ptr<TCapturePipeline> FPipeline;
    std::unique_ptr<TIpcServer> FIpcServer;
    std::unique_ptr<TCaptureSteps> FCaptureSteps;
    QTimer FHostCheckTimer;
    std::unique_ptr<TCaptureOptionsController> FCaptureOptions;
    TMainTrayIcon *FTrayIcon = nullptr;
    TMainPanel *FMainParent = nullptr;
    TMainTitleBar *FTitleBar = nullptr;
    TMainTilesView *FTiles = nullptr;
    TCaptureOptionsView *FOptionsView = nullptr;
    std::unique_ptr<TMainWindowFader> FFader;
    std::unique_ptr<TMainKeyboard> FKeyboard;
};
