// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "editor/ImagePreviewWindow.h"
#include "foundation/CapturoError.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    const TCommandLine commandLine(ArgumentsOf(argc, argv));
    // Answered before any connection to a display is made.
    if (commandLine.WantsVersion()) {
        std::fputs("Capturo " CAPTURO_VERSION "\n", stdout);
        return 0;
    }
    if (commandLine.WantsHelp()) {
        std::fputs(TCommandLine::HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Capturo"));
    QApplication::setApplicationVersion(QStringLiteral(CAPTURO_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    if (commandLine.IsHiddenStart() || commandLine.IsOrvaneServer())
        SetProductDisplayName(QStringLiteral("Screenshot"));
    QApplication::setApplicationDisplayName(ProductDisplayName());

    TImagePreviewWindowFactory editorFactory;
    TMainFormServices services;
    services.EditorFactory = &editorFactory;
    TMainForm mainForm(commandLine, services);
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
    const int result = QApplication::exec();
    return mainForm.ExitCode() != 0 ? mainForm.ExitCode() : result;
}
