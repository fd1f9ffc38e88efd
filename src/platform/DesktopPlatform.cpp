// SPDX-License-Identifier: MIT
#include "platform/DesktopPlatform.h"

#include "platform/wayland/WaylandPlatform.h"
#include "platform/x11/X11Platform.h"

namespace {

// This function-local static holds the one back end of the process. It starts empty,
// SelectDesktopPlatform fills it, and DesktopPlatform fills it itself only when nothing has been
// selected.
std::unique_ptr<IDesktopPlatform> &ChosenPlatform()
{
    static std::unique_ptr<IDesktopPlatform> platform;
    return platform;
}

std::unique_ptr<IDesktopPlatform> MakePlatform(TDesktopKind kind)
{
    // Any kind other than Wayland gets the X11 back end.
    if (kind == TDesktopKind::Wayland)
        return std::make_unique<TWaylandPlatform>();
    return std::make_unique<TX11Platform>();
}

} // namespace

QString DesktopKindName(TDesktopKind kind)
{
    return kind == TDesktopKind::Wayland ? QStringLiteral("wayland") : QStringLiteral("x11");
}

std::optional<TDesktopKind> RequestedDesktopKind(const QStringList &arguments, QString &error)
{
    // The loop starts at 1 to skip the program's name. The first switch found decides, and later
    // ones are never read.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString value;
        if (argument.compare(QLatin1String(PlatformSwitch), Qt::CaseInsensitive) == 0) {
            // The switch as the last argument has no value, which is an error.
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs x11 or wayland").arg(QLatin1String(PlatformSwitch));
                return std::nullopt;
            }
            value = arguments.at(i + 1);
        } else if (argument.startsWith(QLatin1String(PlatformSwitch) + u'=', Qt::CaseInsensitive)) {
            // sizeof counts the terminating null, so it equals the switch's length plus the "=".
            // "--platform=wayland" gives mid(11), which is "wayland".
            value = argument.mid(qsizetype(sizeof(PlatformSwitch)));
        } else {
            continue;
        }
        for (const TDesktopKind kind : {TDesktopKind::X11, TDesktopKind::Wayland})
            if (value.compare(DesktopKindName(kind), Qt::CaseInsensitive) == 0)
                return kind;
        // "--platform=" gives an empty value and ends here.
        error = QStringLiteral("%1 takes x11 or wayland, not \"%2\"").arg(QLatin1String(PlatformSwitch), value);
        return std::nullopt;
    }
    return std::nullopt;
}

TDesktopKind SessionDesktopKind(const QProcessEnvironment &environment)
{
    // Either sign is enough. XDG_SESSION_TYPE is compared in any case, and a blank WAYLAND_DISPLAY
    // counts as unset.
    if (environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0
        || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).trimmed().isEmpty())
        return TDesktopKind::Wayland;
    return TDesktopKind::X11;
}

void SelectDesktopPlatform(TDesktopKind kind)
{
    // This replaces any back end chosen or made before, which is destroyed.
    ChosenPlatform() = MakePlatform(kind);
}

IDesktopPlatform &DesktopPlatform()
{
    // When nothing was selected, X11 is made on first use and kept.
    if (!ChosenPlatform())
        ChosenPlatform() = MakePlatform(TDesktopKind::X11);
    return *ChosenPlatform();
}
