// SPDX-License-Identifier: MIT
// Shows one of the shared windows for the tests that look at them on a real X server:
//   ui_preview dialog|frame light|dark
// Prints one line "ready <logical width> <logical height>" once the window is on screen, and
// stays until it is closed.
#include "foundation/AuxiliaryWindow.h"
#include "foundation/ColorScheme.h"
#include "foundation/MessageDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

void ReportWhenShown(QWidget *window)
{
    QTimer::singleShot(300, window, [window] {
        std::printf("ready %d %d\n", window->width(), window->height());
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Capturo"));
    const QStringList arguments = QApplication::arguments();
    const QString what = arguments.value(1);
    SetDarkMode(arguments.value(2) == QLatin1String("dark"));
    Init_SetupColorScheme();

    if (what == QLatin1String("dialog")) {
        TOV9MessageForm *dialog = CreateMessageDialog(
            QStringLiteral("Unable to open the image. The file may be damaged, unsupported, or "
                           "inaccessible."),
            mtError, ButtonBit(mbOK), mbOK, nullptr);
        ReportWhenShown(dialog);
        return dialog->exec() >= 0 ? 0 : 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Capturo"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Framed window content"), &window));
    window.resize(400, 240);
    new TOV9AuxiliaryWindow(&window);
    window.show();
    ReportWhenShown(&window);
    return QApplication::exec();
}
