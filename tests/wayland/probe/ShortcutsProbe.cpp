// SPDX-License-Identifier: MIT
// Drives the global shortcuts the desktop's portal binds, inside the headless Wayland desktop,
// for the tests. Reads commands from standard input, a line each:
//   register ID MODIFIERS KEY   answers "registered ID 1" (bound) or "registered ID 0"
//   unregister ID               answers "unregistered ID"
// and writes "pressed ID MODIFIERS KEY" when the desktop reports a bound shortcut pressed.
#include "platform/wayland/PortalGlobalShortcuts.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void Perform(TPortalGlobalShortcuts &shortcuts, const QStringList &words)
{
    if (words.size() == 4 && words[0] == QLatin1String("register")) {
        const bool bound = shortcuts.Register(words[1].toInt(), words[2].toUInt(), words[3].toUInt());
        Say(QStringLiteral("registered %1 %2").arg(words[1]).arg(bound ? 1 : 0));
    } else if (words.size() == 2 && words[0] == QLatin1String("unregister")) {
        shortcuts.Unregister(words[1].toInt());
        Say(QStringLiteral("unregistered %1").arg(words[1]));
    } else {
        Say(QStringLiteral("unknown command: ") + words.join(u' '));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (!PortalOffersGlobalShortcuts()) {
        Say(QStringLiteral("no global shortcuts portal"));
        return 1;
    }
    TPortalGlobalShortcuts shortcuts;
    shortcuts.OnHotkey = [](int id, quint32 modifiers, quint32 key) {
        Say(QStringLiteral("pressed %1 %2 %3").arg(id).arg(modifiers).arg(key));
    };

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, got);
        // A registration waits for the desktop's answer in an event loop of its own.
        input.setEnabled(false);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty())
                Perform(shortcuts, line.split(u' ', Qt::SkipEmptyParts));
        }
        input.setEnabled(true);
    });
    Say(QStringLiteral("ready"));
    return application.exec();
}
