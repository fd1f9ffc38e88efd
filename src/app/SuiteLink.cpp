// SPDX-License-Identifier: MIT
#include "SuiteLink.h"

qint64 ExecuteSuiteCommand(
    ISuiteCommandHost &host, const QString &text, const TLanguageResolver &resolveLanguage)
{
    if (host.IsShuttingDown())
        return 0;
    // Commands are taken in every start mode; a hosted program whose suite is gone ends, even
    // when the periodic host check has not noticed yet.
    if (host.IsSuiteHostGone()) {
        host.KillApplication();
        return 0;
    }
    // Everything is checked before anything changes: a refused command leaves no trace.
    const auto command = ParseSuiteCommand(text, resolveLanguage);
    if (!command)
        return 0;

    if (command->DarkMode)
        host.SwitchColorScheme(*command->DarkMode);
    if (!command->Language.isEmpty() && command->Language != host.CurrentLanguage())
        host.SwitchLanguageEverywhere(command->Language);
    host.ShowForSuite();
    // The suite places the tool's main window, but never under a capture, the editor or a
    // dialog, which would then come back somewhere else.
    if (command->Position && host.CanPlaceMainWindow())
        host.PlaceMainWindow(*command->Position);
    return 1;
}

QPoint ScreenPixelToLogical(QPoint pixel, const QList<TScreenScale> &screens)
{
    const TScreenScale *chosen = screens.isEmpty() ? nullptr : &screens.first();
    for (const TScreenScale &screen : screens) {
        const QPoint from = screen.Geometry.topLeft();
        const QSizeF size = QSizeF(screen.Geometry.size()) * screen.DevicePixelRatio;
        if (pixel.x() >= from.x() && pixel.x() - qreal(from.x()) < size.width()
            && pixel.y() >= from.y() && pixel.y() - qreal(from.y()) < size.height()) {
            chosen = &screen;
            break;
        }
    }
    const qreal ratio = chosen && chosen->DevicePixelRatio > 0 ? chosen->DevicePixelRatio : 1.0;
    const QPointF origin = chosen ? QPointF(chosen->Geometry.topLeft()) : QPointF();
    // In floating point, so that no coordinate the suite may send can overflow; a window
    // position beyond the 16-bit range of desktop coordinates means nothing anyway.
    const QPointF logical = (QPointF(pixel) - origin) / ratio + origin;
    const auto bounded = [](qreal value) { return qRound(qBound(-32768.0, value, 32767.0)); };
    return QPoint(bounded(logical.x()), bounded(logical.y()));
}
