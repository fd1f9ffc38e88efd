// SPDX-License-Identifier: MIT
#include "app/CaptureTrigger.h"
#include "app/ClipboardKeeper.h"
#include "app/CommandLine.h"
#include "app/FrameCommand.h"
#include "app/RedactCommand.h"
#include "app/MainEditorHost.h"
#include "app/MainForm.h"
#include "app/MainSettingsFormHost.h"
#include "app/ProgramInstance.h"
#include "app/ScreenCaptureSteps.h"
#include "app/WindowsIntegration.h"
#include "editor/EditorForm.h"
#include "foundation/CapturoError.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "output/HttpsClient.h"
#include "platform/DesktopPlatform.h"
#include "recognition/OcrSession.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void PrintLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
}

// A later start whose work the running instance did not take: the box when a display is there
// to show it, else a line on the terminal.
int ReportFailedHandOver(int argc, char **argv, THandOverResult result)
{
    const QString text = TProgramInstance::HandOverFailureText(result);
    if (!DesktopPlatform().DisplayProblem().isEmpty()) {
        PrintLine(stderr, text);
        return 1;
    }
    QApplication application(argc, argv);
    MessageDialog(text, mtError, ButtonBit(mbOK));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    // The helper that keeps a copied picture after the program ended: no lock, no window.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(ServeClipboardSwitch))
        return ServeClipboard(argc, argv, arguments.at(2));
    // Framing a picture file is a job of its own: no lock, no window, no display.
    if (IsFrameCommand(arguments))
        return RunFrameCommand(argc, argv, arguments);
    if (IsRedactCommand(arguments)) {
        const int status = RunRedactCommand(argc, argv, arguments);
        StopTextRecognition();
        return status;
    }
    const TCommandLine commandLine(arguments);
    // Answered before any connection to a display is made.
    if (commandLine.WantsVersion()) {
        std::fputs("Capturo " CAPTURO_VERSION "\n", stdout);
        return 0;
    }
    if (commandLine.WantsHelp()) {
        std::fputs(TCommandLine::HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // The back end for the kind of desktop, chosen before anything reaches a display.
    QString platformError;
    const std::optional<TDesktopKind> requestedKind = RequestedDesktopKind(arguments, platformError);
    if (!platformError.isEmpty()) {
        PrintLine(stderr, QStringLiteral("capturo: ") + platformError);
        return 2;
    }
    SelectDesktopPlatform(requestedKind.value_or(SessionDesktopKind(QProcessEnvironment::systemEnvironment())));

    // The lock and the channel need no display: a later start hands its file or capture request
    // over before it builds anything of a user interface, which is most of the time it takes.
    auto instance = std::make_unique<TProgramInstance>();
    if (!instance->AcquireLock()) {
        const THandOverResult result = TProgramInstance::HandOver(commandLine);
        if (result == THandOverResult::Handed || result == THandOverResult::NothingToHand)
            return 0;
        return ReportFailedHandOver(argc, argv, result);
    }

    // Qt would end with a list of its platform plug-ins; one line says what is wrong.
    if (const QString problem = DesktopPlatform().DisplayProblem(); !problem.isEmpty()) {
        const bool wayland = DesktopPlatform().Kind() == TDesktopKind::Wayland;
        PrintLine(stderr,
            (wayland ? QStringLiteral("Capturo needs a Wayland display: ") : QStringLiteral("Capturo needs an X11 display: "))
                + problem);
        return 1;
    }

    // Qt starts on the back end's plug-in unless the user chose one. The choice is not handed on
    // to the programs Capturo starts: an image editor picks its own.
    const bool choosesQtPlugin = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (choosesQtPlugin)
        qputenv("QT_QPA_PLATFORM", DesktopPlatform().QtPlatformPlugins());
    DesktopPlatform().PrepareQtStart();
    QApplication application(argc, argv);
    if (choosesQtPlugin)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("Capturo"));
    QApplication::setApplicationVersion(QStringLiteral(CAPTURO_VERSION));
    // The installed desktop entry's name. X11 desktops match windows to the entry by WM_CLASS
    // (its StartupWMClass); Wayland compositors and the desktop portals go by this name.
    QApplication::setDesktopFileName(ProductDesktopId());
    QApplication::setQuitOnLastWindowClosed(false);
    if (commandLine.IsHiddenStart() || commandLine.IsOrvaneServer())
        SetProductDisplayName(QStringLiteral("Screenshot"));
    QApplication::setApplicationDisplayName(ProductDisplayName());

    TEditorFormFactory editorFactory;
    TMainFormServices services;
    services.EditorFactory = &editorFactory;
    services.CaptureStepsFactory = TScreenCaptureSteps::Factory();
    services.CaptureTriggerFactory = TCaptureTrigger::Factory();
    services.IntegrationFactory = TWindowsIntegration::Factory();
    services.SettingsDialogFactory = &TMainSettingsFormHost::CreateDialog;
    TMainForm mainForm(commandLine, services, std::move(instance));
    TMainEditorHost editorHost(mainForm);
    editorFactory.SetHost(&editorHost);
    try {
        mainForm.FormCreate();
    } catch (const ECapturoError &error) {
        // A failure while the window is being built is reported; the program keeps what it has.
        MessageDialog(error.Message(), mtError, ButtonBit(mbOK));
    }
    if (mainForm.IsKilled())
        return mainForm.ExitCode();
    if (mainForm.ShowsAtStart())
        mainForm.show();
    else if (mainForm.ShowsMinimizedAtStart())
        mainForm.StartMinimized();
    // A session ending or `kill` ends the program the way the tray's Exit does.
    TTerminationSignals termination;
    QObject::connect(&termination, &TTerminationSignals::TerminationRequested, &mainForm,
        [&mainForm] { mainForm.KillApplication(); });
    const int result = QApplication::exec();
    // The thread pool waits for its tasks when the application object goes; a version check
    // still waiting for its answer ends now instead of after its time-out.
    SetHttpsRequestsAborted(true);
    StopTextRecognition();
    KeepClipboardAfterExit(QCoreApplication::applicationFilePath());
    return mainForm.ExitCode() != 0 ? mainForm.ExitCode() : result;
}
