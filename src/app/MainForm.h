// SPDX-License-Identifier: MIT
#pragma once

#include "CapturePipeline.h"
#include "CommandLine.h"
#include "DesktopIntegration.h"
#include "InstallFolders.h"
#include "IpcMessages.h"
#include "SettingsController.h"
#include "output/ImageFiles.h"
#include "platform/SingleInstanceLock.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QSystemTrayIcon;
class TCaptureSteps;
class TOV9AuxiliaryWindow;
struct TStartColorInput;
struct TTranslationInputs;
class TIPCHostMonitor;
class TIpcServer;
class TSettingsStore;

// What the main window is built from; tests replace the editor and the desktop integration.
struct TMainFormServices
{
    IEditorWindowFactory *EditorFactory = nullptr;
    TDesktopIntegrationFactory IntegrationFactory;
};

// The program's main window and the owner of everything that lives as long as the program: the
// single-instance lock, the local message channel, the queue of files to open, the capture
// pipeline, the settings and the desktop integration.
class TMainForm : public QWidget,
                  public ICapturePipelineHost,
                  public IIpcMessageHandler,
                  public ISettingsEffects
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

    // Brings the main window back (or the editor, while one is open).
    void RestoreMainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // ICapturePipelineHost
    bool IsShuttingDown() const override;
    bool IsHiddenStartPending() const override { return FHiddenStartPending; }
    void EndHiddenStart() override;
    bool HasMessageWindow() const override;
    void CloseCaptureOptions() override { }
    void SetKeyPreview(bool enabled) override { FKeyPreview = enabled; }
    void HideMainWindow() override { hide(); }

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
    void InitLanguage();
    TTranslationInputs TranslationInputs(const QString &storedLanguage) const;
    TStartColorInput StartColorInput() const;
    void UI_SetStrings();
    void UI_ApplyColorScheme();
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
    std::unique_ptr<TIPCHostMonitor> FIPCHostMonitor;
    std::unique_ptr<TSettingsStore> FSettingsStore;
    std::unique_ptr<TSettingsController> FSettings;
    std::unique_ptr<IDesktopIntegration> FWindowsIntegration;
    std::unique_ptr<TCapturePipeline> FPipeline;
    std::unique_ptr<TIpcServer> FIpcServer;
    std::unique_ptr<TCaptureSteps> FCaptureSteps;
    QTimer FHostCheckTimer;
    QSystemTrayIcon *FTrayIcon = nullptr;
    TOV9AuxiliaryWindow *FFrame = nullptr;
};
