// SPDX-License-Identifier: MIT
#pragma once

#include "SuiteCommand.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// What a companion-suite command acts on: the program's main window and its state.
class ISuiteCommandHost
{
public:
    virtual ~ISuiteCommandHost() = default;
    virtual bool IsShuttingDown() const = 0;
    // The program is hosted by the suite, and the suite's process has ended.
    virtual bool IsSuiteHostGone() const = 0;
    virtual void KillApplication() = 0;
    virtual QString CurrentLanguage() const = 0;
    // Switches the colours for this run only; the choice is not stored.
    virtual void SwitchColorScheme(bool dark) = 0;
    // Applies a registered language and retranslates every open window, the main window last.
    virtual void SwitchLanguageEverywhere(const QString &languageName) = 0;
    // Ends the hidden pre-start (the tray icon appears) and restores the main window, or brings
    // the open editor forward.
    virtual void ShowForSuite() = 0;
    // Whether the main window may be moved: no capture or editor runs and no modal dialog is
    // open.
    virtual bool CanPlaceMainWindow() const = 0;
    // Moves the main window's top-left corner to a point in the desktop's pixels, keeping its
    // size.
    virtual void PlaceMainWindow(QPoint screenPixel) = 0;
};

// Carries out a suite command text ("SKO1"): 1 when it was carried out, 0 when it was refused
// (and nothing changed). A command that arrives after the hosting suite ended ends the program.
qint64 ExecuteSuiteCommand(
    ISuiteCommandHost &host, const QString &text, const TLanguageResolver &resolveLanguage);

// A screen as Qt describes it: its geometry in logical pixels and its device pixel ratio.
struct TScreenScale
{
    QRect Geometry;
    qreal DevicePixelRatio = 1.0;
};

// The logical position of a point given in the desktop's own pixels (the X server's root window
// coordinates). Qt keeps each screen's top-left corner and divides the rest by the screen's
// ratio; the point belongs to the screen whose pixel area holds it, else to the first screen.
QPoint ScreenPixelToLogical(QPoint pixel, const QList<TScreenScale> &screens);
